#pragma once
// What the launcher tells the user about the failures it meets: the converter's recorded errors
// and abnormal ends, and a settings file it cannot decode or cannot write. Each notice says what
// happened and what to do, in the user's language, with the converter's or the system's own words
// and the file concerned as its detail. Kind and title are the caller's (ErrorBoxNotice).
#include <exception>
#include <string>
#include <string_view>

#include "notices.h"
#include "texts.h"

namespace launcher {

// A recorded error; `number` is the text recorded in the settings file ("0005"). The converter
// writes its messages in English: for an English reader "Error N: " + that message leads, and the
// sentence on what to do follows; for a Japanese one what happened and what to do come first, in
// Japanese, and the converter's line follows as the detail.
Notice ConverterErrorNotice(std::string_view number, std::string_view message, Language language);
// The converter ended with a non-zero code: it recorded nothing of this run. `errorOutput` is what
// it wrote on its standard error.
Notice ConverterExitNotice(int exitCode, std::string_view errorOutput, Language language);
Notice ConverterCrashNotice(Language language);
// The settings file holds bytes that are neither UTF-8 nor CP932: it is left as it is.
Notice UndecodableSettingsNotice(std::string_view path, Language language);
// Writing the settings file failed: what was to be saved, the reason in plain words where the
// system's error is a known one, what to do, and the file.
Notice ModelTableSaveFailureNotice(std::string_view path, const std::exception& failure, Language language);
Notice WindowStateSaveFailureNotice(std::string_view path, const std::exception& failure, Language language);

}  // namespace launcher
