/*
 * Builds and recognises the names of temporaries placed beside a target. NewTemporaryName appends
 * the process id and six random letters or digits to TemporaryPrefix. TemporaryWriter reverses
 * this and returns the id only for a name of exactly that shape, so the platform files can create
 * temporaries and later clean them up with one rule.
 */
#include "temporary_files.h"

#include <algorithm>
#include <random>

#include "file_paths.h"

namespace files {

namespace {

const std::string kTempTag = ".~tmp-";

bool IsAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string TemporaryPrefix(const std::string& target) { return "." + NameOf(target) + kTempTag; }

std::string NewTemporaryName(const std::string& target, unsigned long pid) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Only makes names unlikely to be taken; the exclusive create of the callers keeps two writers
    // apart.
    static std::mt19937 random{std::random_device{}()};
    std::string path = JoinPath(FolderOf(target), TemporaryPrefix(target) + std::to_string(pid) + "-");
    // sizeof kLetters - 1 leaves out the terminating null, so each pick is one of the 62 letters
    // and digits.
    for (int i = 0; i < 6; ++i) path += kLetters[random() % (sizeof kLetters - 1)];
    return path;
}

std::optional<unsigned long> TemporaryWriter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    auto dash = name.find('-');
    // The id must have 1 to 9 digits and be followed by a dash and exactly six more characters:
    // "123-ABCdef" passes with the dash at 3 and size 10.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() != dash + 7) return std::nullopt;
    unsigned long pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + static_cast<unsigned long>(c - '0');
    }
    if (!std::all_of(name.begin() + dash + 1, name.end(), IsAlnum)) return std::nullopt;
    return pid;
}

}  // namespace files
