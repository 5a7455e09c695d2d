/*
 * Retries CreateProcessW with growing pauses until it succeeds, fails with an error that waiting
 * cannot fix, or two seconds have passed since the first try.
 */
#include "process_start.h"

#include <algorithm>
#include <chrono>

namespace win32 {

namespace {

constexpr auto kStartRetry = std::chrono::milliseconds(2000);

// Errors naming a missing, malformed, forbidden or unrunnable program; every other error is tried
// again.
bool FailsForGood(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
    case ERROR_ACCESS_DENIED:  // no right to run it, or a policy that forbids it
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: return true;
    default: return false;
    }
}

}  // namespace

bool StartProcess(const wchar_t* program, const std::wstring& commandLine, bool inheritHandles, DWORD flags,
                  STARTUPINFOW& start, PROCESS_INFORMATION& process, const std::function<void(DWORD ms)>& wait) {
    const auto deadline = std::chrono::steady_clock::now() + kStartRetry;
    // Pauses run 50, 100, 200 and 400 ms, then stay at 400 ms.
    for (DWORD pause = 50;; pause = std::min<DWORD>(pause * 2, 400)) {
        std::wstring line = commandLine;  // CreateProcessW may write into it
        if (::CreateProcessW(program, line.data(), nullptr, nullptr, inheritHandles, flags, nullptr, nullptr, &start,
                             &process))
            return true;
        const DWORD error = ::GetLastError();
        // The deadline is checked only after a failure, so a start that succeeds late still
        // counts, and returning before wait leaves the last attempt's error in place for
        // GetLastError.
        if (FailsForGood(error) || std::chrono::steady_clock::now() >= deadline) return false;
        wait(pause);
    }
}

}  // namespace win32
