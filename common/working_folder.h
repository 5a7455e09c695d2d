#pragma once
// Windows only: the folder a run reads and records Tessvik.ini in. There is no start script on
// Windows to choose it, so both programs do what the Linux start script does:
// - the current folder when it holds a Tessvik.ini (a folder the user keeps, as always);
// - otherwise the program's own folder when Tessvik.ini can be written there ("folder copy": the
//   ZIP unpacked into a folder of the user's);
// - otherwise the user's own folder (common/user_folder.h: %LOCALAPPDATA%\Tessvik), filled on first
//   use with Tessvik.ini and JichitaiCode.txt from the program's folder (the ZIP unpacked under
//   Program Files).
// When the folder changes, the file names among the arguments are made absolute first, so they
// still mean what the user typed.
#include <string>
#include <vector>

void EnterWorkingFolder(std::vector<std::string>& args);
