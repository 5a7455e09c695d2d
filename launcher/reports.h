#pragma once
// What the launcher tells the user about the failures it meets: the converter's recorded errors
// and abnormal ends, and a settings file it cannot decode or cannot write. Each text says what
// happened and what to do, in the user's language where a translation exists.
#include <QString>
#include <exception>
#include <stdexcept>

// Raised instead of writing a settings file whose bytes could not be decoded.
struct UndecodableSettingsError : std::runtime_error {
    UndecodableSettingsError() : std::runtime_error("settings file is neither UTF-8 nor CP932") {}
};

// "Error N: " + the converter's own message, then one sentence on what to do. `number` is the
// text recorded in the settings file ("0005").
QString ConverterErrorText(const QString& number, const QString& message);
// The converter ended with a non-zero code: it recorded nothing of this run. `errorOutput` is what
// it wrote on its standard error.
QString ConverterExitText(int exitCode, const QString& errorOutput);
QString ConverterCrashText();
// The settings file holds bytes that are neither UTF-8 nor CP932: it is left as it is.
QString UndecodableSettingsText(const QString& path);
// Writing the settings file failed; `what` says what was to be saved. The reason is told in
// plain words from the system's error code where it is a known one.
QString SaveFailureText(const QString& what, const QString& path, const std::exception& failure);
QString ModelTableSaveFailureText(const QString& path, const std::exception& failure);
QString WindowStateSaveFailureText(const QString& path, const std::exception& failure);
