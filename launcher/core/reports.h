#pragma once
// What the launcher tells the user about the failures it meets: the converter's recorded errors
// and abnormal ends, and a settings file it cannot decode or cannot write. Each text says what
// happened and what to do, in the user's language.
#include <exception>
#include <string>
#include <string_view>

#include "texts.h"

namespace launcher {

// "Error N: " + the converter's own message, then one sentence on what to do. `number` is the
// text recorded in the settings file ("0005").
std::string ConverterErrorText(std::string_view number, std::string_view message, Language language);
// The converter ended with a non-zero code: it recorded nothing of this run. `errorOutput` is what
// it wrote on its standard error.
std::string ConverterExitText(int exitCode, std::string_view errorOutput, Language language);
std::string ConverterCrashText(Language language);
// The settings file holds bytes that are neither UTF-8 nor CP932: it is left as it is.
std::string UndecodableSettingsText(std::string_view path, Language language);
// Writing the settings file failed: what was to be saved, the file, and the reason in plain words
// where the system's error is a known one.
std::string ModelTableSaveFailureText(std::string_view path, const std::exception& failure, Language language);
std::string WindowStateSaveFailureText(std::string_view path, const std::exception& failure, Language language);

}  // namespace launcher
