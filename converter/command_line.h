#pragma once
// The converter's command line over run control (run_control.h): `Tessvik inp [-o out] [-b]`.
#include <string_view>

// Runs the whole sequence on the given command line and returns the process exit status: 0 when
// the run reached its end (also after a reported error), 1 when the settings file could not be
// read or written, or the conversion failed in a way no error number covers. A command line the
// parser does not accept, and --help, are error 1; --version prints and leaves the file as it is.
// "Tessvik --user-folder", alone, prints the user's own folder (common/user_folder.h) and touches
// no settings: the start scripts ask it rather than keep a copy of the rule. Not in the help.
int RunTessvik(int argc, char** argv);
inline constexpr std::string_view kUserFolderOption = "--user-folder";
