#include "document.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "errors.h"
#include "settings_text.h"

namespace {

constexpr std::string_view kTooLarge = "larger than 64 MiB";

[[noreturn]] void NotAnApplication(const std::string& reason) { throw TessvikError(5, reason); }

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct ZipClose {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct ZipFileClose {
    void operator()(zip_file_t* zf) const { zip_fclose(zf); }
};

// Takes ownership of source in every case.
std::string ChooseMember(zip_source_t* source) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_t, ZipClose> za(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!za) {
        zip_source_free(source);
        NotAnApplication("not a readable ZIP archive");
    }

    zip_int64_t chosen = -1;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name) continue;
        std::string lower = LowerAscii(name);
        if (lower == "sinsei.xml" || lower == "shinsei.xml") chosen = i;
    }
    if (chosen < 0) throw TessvikError(6, "shinsei.xml");

    auto index = static_cast<zip_uint64_t>(chosen);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > kMaxDocumentBytes)
        NotAnApplication("shinsei.xml in the archive is " + std::string(kTooLarge));

    std::unique_ptr<zip_file_t, ZipFileClose> zf(zip_fopen_index(za.get(), index, 0));
    if (!zf) NotAnApplication("shinsei.xml in the archive cannot be read");
    // The recorded size may lie; the cap holds for what actually comes out.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        zip_int64_t n = zip_fread(zf.get(), buffer, sizeof buffer);
        if (n < 0) NotAnApplication("shinsei.xml in the archive cannot be read");
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > kMaxDocumentBytes)
            NotAnApplication("shinsei.xml in the archive is " + std::string(kTooLarge));
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

// No document of ours needs anything from outside itself.
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

struct CtxtFree {
    void operator()(xmlParserCtxtPtr ctxt) const { xmlFreeParserCtxt(ctxt); }
};

XmlDocument Parse(std::string_view bytes, const char* encoding) {
    if (bytes.size() > kMaxDocumentBytes) NotAnApplication("the document is " + std::string(kTooLarge));
    static const bool initialised = [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternal);
        return true;
    }();
    (void)initialised;

    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw std::bad_alloc();
    // No entity substitution, no DTD loading, no network; libxml2's own limits on nesting and on
    // entity amplification stay in force.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (encoding) options |= XML_PARSE_IGNORE_ENC;
    XmlDocument doc(xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), "shinsei.xml",
                                      encoding, options));
    if (!doc || !ctxt->wellFormed || !xmlDocGetRootElement(doc.get())) {
        std::string reason = "not well-formed XML";
        if (const xmlError* err = xmlCtxtGetLastError(ctxt.get()); err && err->line > 0)
            reason += " at line " + std::to_string(err->line);
        NotAnApplication(reason);
    }
    // The service never writes a document type declaration. One that declares entities would
    // have its references silently dropped from the printed fields (external ones are never
    // read), so such a document is refused rather than printed with gaps.
    if (doc->intSubset || doc->extSubset) NotAnApplication("the document has a document type declaration");
    return doc;
}

std::string ReadPlainFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) NotAnApplication("the file cannot be read");
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + static_cast<size_t>(in.gcount()) > kMaxDocumentBytes)
            NotAnApplication("the file is " + std::string(kTooLarge));
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) NotAnApplication("the file cannot be read");
    return bytes;
}

}  // namespace

std::string ReadZipMember(const std::string& path) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    zip_error_fini(&error);
    if (!source) NotAnApplication("not a readable ZIP archive");
    return ChooseMember(source);
}

std::string ZipMemberFromBytes(std::string_view archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_error_fini(&error);
    if (!source) NotAnApplication("not a readable ZIP archive");
    return ChooseMember(source);
}

XmlDocument ParseZipMember(std::string_view bytes) { return Parse(bytes, nullptr); }

XmlDocument ParsePlainXml(std::string_view bytes) {
    if (!settingsfile::IsValidUtf8(bytes)) NotAnApplication("the file is not UTF-8 text");
    return Parse(bytes, "UTF-8");
}

XmlDocument LoadDocument(const std::string& path, std::string_view extension) {
    if (extension == ".zip") return ParseZipMember(ReadZipMember(path));
    return ParsePlainXml(ReadPlainFile(path));
}

XmlDocument LoadDocumentFromBytes(std::string_view bytes, std::string_view extension) {
    if (extension == ".zip") return ParseZipMember(ZipMemberFromBytes(bytes));
    return ParsePlainXml(bytes);
}
