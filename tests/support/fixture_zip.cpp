#include "fixture_zip.h"

#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixture {

std::string Read(std::string_view name) {
    std::string path = std::string(TESSVIK_FIXTURES) + "/" + std::string(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no fixture " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& members) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (buffer) zip_source_free(buffer);
        throw std::runtime_error(std::string("zip: ") + zip_error_strerror(&error));
    }
    zip_source_keep(buffer);  // the archive's bytes are read back from it after closing
    for (const auto& [name, bytes] : members) {
        zip_source_t* src = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!src || zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(archive);
            zip_source_free(buffer);
            throw std::runtime_error("zip: cannot add " + name);
        }
    }
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw std::runtime_error("zip: cannot write the archive");
    }
    std::string out;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        out.resize(static_cast<size_t>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, out.data(), out.size());
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

std::string ZipFixture(std::string_view name, std::string_view member) {
    return Zip({{std::string(member), Read(name)}});
}

void WriteZip(const std::string& path, std::string_view name, std::string_view member) {
    std::ofstream out(path, std::ios::binary);
    std::string bytes = ZipFixture(name, member);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace fixture
