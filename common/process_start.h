#pragma once
// Windows only: starting a program, tried again while the failure may pass. Wine, while many of
// its processes start at once, now and then fails a start with ERROR_INTERNAL_ERROR (the new
// process did not come up; the same start a moment later works), and a program file that another
// program is still writing (a copy, an update) refuses to start for a moment. A program that is
// missing, or a file that is no program, does not come right by waiting.
#include <functional>
#include <string>

#include "win32_io.h"

namespace win32 {

// CreateProcessW with these arguments, no working folder of its own and the caller's environment,
// tried until it works, fails for good, or about two seconds have passed; `wait(ms)` is called
// between the attempts (a window answers its messages there). False with GetLastError() as the
// last attempt left it.
bool StartProcess(const wchar_t* program, const std::wstring& commandLine, bool inheritHandles, DWORD flags,
                  STARTUPINFOW& start, PROCESS_INFORMATION& process, const std::function<void(DWORD ms)>& wait);

}  // namespace win32
