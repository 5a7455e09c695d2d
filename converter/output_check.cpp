#include "output_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "atomic_file.h"
#include "errors.h"
#include "file_paths.h"
#include "input_names.h"
#include "settings_lock.h"

namespace {

using files::FolderOf;
using files::NameOf;

bool SameInode(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Whether two names lead to one file, also when it does not exist yet (same folder, same name).
bool SamePlace(const std::string& a, const std::string& b) {
    struct stat st {};
    const bool aExists = ::stat(a.c_str(), &st) == 0, bExists = ::stat(b.c_str(), &st) == 0;
    if (aExists || bExists) return aExists && bExists && SameInode(a, b);
    try {
        const std::string finalA = files::FinalPath(a), finalB = files::FinalPath(b);
        return NameOf(finalA) == NameOf(finalB) && SameInode(FolderOf(finalA), FolderOf(finalB));
    } catch (const std::exception&) {
        return false;
    }
}

// The user's working folder, as the start scripts choose it.
std::string WorkingFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/tessvik";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tessvik";
    return "";
}

}  // namespace

bool OutputWritable(const std::string& outName, const std::string& inFileName) {
    // A PDF written over the input, the settings file, its lock or the municipality list would
    // leave every later run without its data.
    std::string lock;
    try {
        lock = settingsfile::LockFilePath(kIniFileName);
    } catch (const std::exception&) {
    }
    for (const std::string& own : {inFileName, std::string(kIniFileName), std::string(kJichitaiFileName), lock})
        if (!own.empty() && SamePlace(outName, own)) return false;
    // Checked before the file is opened: a device would be replaced by the PDF, a FIFO would hold
    // the run at the open, and a PDF emptied in a folder where no temporary file can be made would
    // be lost for nothing.
    if (files::CheckReplace(outName) != files::ReplaceCheck::Ok) return false;
    // Created or emptied now, as users of the converter expect; non-blocking and checked once
    // more, in case something else took the name since.
    int fd = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0;
    return ::close(fd) == 0 && ok;
}

void ExplainUnwritableOutput(const std::string& outName, const std::string& inFileName) {
    if (files::CheckReplace(outName) != files::ReplaceCheck::FolderNotWritable) return;
    std::string folder;
    try {
        folder = FolderOf(files::FinalPath(outName));
    } catch (const std::exception&) {
        return;
    }
    // The installed example lies in a folder of the system; each user has a copy of it in the
    // working folder, beside which its PDF can be written.
    const std::string work = WorkingFolder();
    const std::string copy = work.empty() ? "" : work + "/examples/" + NameOf(inFileName);
    if (!work.empty() && files::IsRegularFile(copy) && !SameInode(copy, inFileName)) {
        std::cerr << "Tessvik: the folder " << Printable(folder)
                  << " is not writable; convert your own copy of this example instead: " << Printable(copy)
                  << std::endl;
    } else {
        std::cerr << "Tessvik: the folder " << Printable(folder)
                  << " is not writable; name a PDF in a folder of yours with -o." << std::endl;
    }
}
