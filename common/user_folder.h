#pragma once
// The user's own folder for Tessvik's data: where the settings file, the municipality list and the
// example live when the programs run from an installation the user cannot write. The rule has this
// one home; the Linux start scripts ask the converter for it (Tessvik --user-folder).
#include <string>

namespace userfolder {

// The folder, which need not exist yet; "" when the environment names none.
// Linux: $XDG_DATA_HOME/tessvik when XDG_DATA_HOME is absolute (a relative one is ignored, as the
// XDG rules say), else $HOME/.local/share/tessvik. Windows: %LOCALAPPDATA%\Tessvik.
std::string Path();

// The environment variable without which there is no such folder, for the message that says so.
extern const char* const kRequiredVariable;

}  // namespace userfolder
