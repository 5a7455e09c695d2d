#include "input_names.h"

std::string FileExtension(std::string_view name) {
    auto slash = name.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    auto dot = base.find_last_of('.');
    if (dot == std::string_view::npos) return "";
    if (base.substr(0, dot).find_first_not_of('.') == std::string_view::npos) return "";
    return std::string(base.substr(dot));
}

std::string DefaultOutputName(std::string_view inName) {
    std::string ext = FileExtension(inName);
    return std::string(inName.substr(0, inName.size() - ext.size())) + ".pdf";
}
