#include "input_names.h"

#include "file_paths.h"

std::string FileExtension(std::string_view name) {
    const std::string base = files::NameOf(std::string(name));
    auto dot = base.find_last_of('.');
    if (dot == std::string::npos) return "";
    if (base.substr(0, dot).find_first_not_of('.') == std::string::npos) return "";
    return base.substr(dot);
}

std::string DefaultOutputName(std::string_view inName) {
    std::string ext = FileExtension(inName);
    // Found from the end rather than cut by length: on Windows the name may go on past its
    // extension with the dots and blanks the system ignores.
    return std::string(inName.substr(0, inName.rfind(ext))) + ".pdf";
}
