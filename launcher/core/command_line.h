#pragma once
// Orvane's command line: `orvane [FILE]`, as a file manager's "Open With" calls it, and the two
// questions a terminal user asks, --help and --version, answered without opening a window. A file
// dropped on the window takes the same way as one named here.
#include <optional>
#include <string>
#include <vector>

#include "texts.h"

namespace launcher {

class System;

struct OrvaneCommand {
    enum Kind { Window, Help, Version, Wrong } kind = Window;
    std::string file;     // Window: the file to convert at once, made absolute; empty for none
    std::string problem;  // Wrong: what is wrong with the arguments
};

// The arguments after the program's name. "--" ends the options, so a file may begin with "-".
OrvaneCommand ParseOrvaneCommand(const std::vector<std::string>& arguments, const std::string& currentDir,
                                 Language language);
// True when the arguments ask for help or the version: those are answered before any window
// system is touched, so they work without a display.
bool AsksForTerminalAnswer(const std::vector<std::string>& arguments);

std::string OrvaneHelpText(Language language);
std::string OrvaneVersionText(const std::string& version);

// One item of a drag over the window: a local file's path, or something else (text, a web
// address), which is never taken.
struct DraggedItem {
    std::string path;
    bool localFile = false;
};
// The application a drop would choose: exactly one local .zip or .xml file (in any letter case:
// the converter then says what is wrong with the name) that exists; nothing otherwise.
std::optional<std::string> DroppedApplication(const std::vector<DraggedItem>& items, const System& system);

}  // namespace launcher
