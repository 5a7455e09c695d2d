#include "output_check.h"

#include "atomic_file.h"
#include "error_report.h"
#include "file_paths.h"
#include "input_names.h"
#include "output_place.h"
#include "settings_lock.h"
#include "user_folder.h"

namespace {

using files::FolderOf;
using files::NameOf;

// Whether two names lead to one file, also when it does not exist yet (same folder, same name).
bool SamePlace(const std::string& a, const std::string& b) {
    const bool aExists = output::Exists(a), bExists = output::Exists(b);
    if (aExists || bExists) return aExists && bExists && output::SameFile(a, b);
    try {
        const std::string finalA = files::FinalPath(a), finalB = files::FinalPath(b);
        return output::SameName(NameOf(finalA), NameOf(finalB)) && output::SameFile(FolderOf(finalA), FolderOf(finalB));
    } catch (const std::exception&) {
        return false;
    }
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
    return output::Prepare(outName);
}

std::string UnwritableOutputAdvice(const std::string& outName, const std::string& inFileName) {
    if (files::CheckReplace(outName) != files::ReplaceCheck::FolderNotWritable) return "";
    std::string folder;
    try {
        folder = FolderOf(files::FinalPath(outName));
    } catch (const std::exception&) {
        return "";
    }
    // The installed example lies in a folder of the system; each user has a copy of it in their
    // own folder, beside which its PDF can be written.
    const std::string work = userfolder::Path();
    const std::string copy = work.empty() ? "" : work + "/examples/" + NameOf(inFileName);
    if (!work.empty() && files::IsRegularFile(copy) && !output::SameFile(copy, inFileName))
        return "Tessvik: the folder " + Printable(folder) +
               " is not writable; convert your own copy of this example instead: " + Printable(copy);
    return "Tessvik: the folder " + Printable(folder) + " is not writable; name a PDF in a folder of yours with -o.";
}
