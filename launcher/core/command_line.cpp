/*
 * The same command-line rules as the Qt launcher's parser, on std::string, with messages from the
 * text table in the given language. ParseOrvaneCommand returns at the first help, version or
 * unknown option, and checks the collected files only after the loop. DroppedApplication decides
 * whether a drop on the window chooses a file, which then takes the same way as one named on the
 * command line.
 */
#include "command_line.h"

#include "path_names.h"
#include "system.h"
#include "text_rules.h"

namespace launcher {
namespace {

bool IsHelp(const std::string& a) { return a == "-h" || a == "--help"; }
bool IsVersion(const std::string& a) { return a == "-v" || a == "--version"; }

}  // namespace

bool AsksForTerminalAnswer(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        if (a == "--") return false;
        if (IsHelp(a) || IsVersion(a)) return true;
    }
    return false;
}

OrvaneCommand ParseOrvaneCommand(const std::vector<std::string>& arguments, const std::string& currentDir,
                                 Language language) {
    std::vector<std::string> files;
    bool options = true;
    for (const std::string& a : arguments) {
        if (options && a == "--") {
            options = false;
        } else if (options && IsHelp(a)) {
            return {OrvaneCommand::Help, {}, {}};
        } else if (options && IsVersion(a)) {
            return {OrvaneCommand::Version, {}, {}};
        } else if (options && a.starts_with('-') && a.size() > 1) {
            // "-x" gives Wrong, and Format puts the option itself into the message; a lone "-"
            // falls through as a file.
            return {OrvaneCommand::Wrong, {}, Format(Tr(TextId::UnknownOption, language), {a})};
        } else {
            files.push_back(a);
        }
    }
    // More than one file is refused here, before the command is built, so a Wrong result never
    // carries a file.
    if (files.size() > 1) return {OrvaneCommand::Wrong, {}, std::string(Tr(TextId::OneFileAtATime, language))};
    OrvaneCommand command;
    if (files.size() == 1) {
        if (files[0].empty()) return {OrvaneCommand::Wrong, {}, std::string(Tr(TextId::EmptyFileName, language))};
        // AbsoluteClean makes the name absolute from currentDir, as the window expects a full
        // path.
        command.file = AbsoluteClean(files[0], currentDir);
    }
    return command;
}

std::string OrvaneHelpText(Language language) { return std::string(Tr(TextId::Usage, language)); }

std::string OrvaneVersionText(const std::string& version) { return "Orvane " + version + "\n"; }

std::optional<std::string> DroppedApplication(const std::vector<DraggedItem>& items, const System& system) {
    // Only a drag of exactly one item, which is a local file, goes on. Text, links or several
    // files give nothing.
    if (items.size() != 1 || !items[0].localFile) return std::nullopt;
    const std::string& path = items[0].path;
    // The extension is checked on the folded name, so "APP.ZIP" passes; the path must then also
    // pass system.IsFile.
    std::string name = FoldCase(FileNamePart(path));
    if (!name.ends_with(".zip") && !name.ends_with(".xml")) return std::nullopt;
    if (!system.IsFile(path)) return std::nullopt;
    return path;
}

}  // namespace launcher
