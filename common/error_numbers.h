#pragma once
// The converter's numbered errors with their fixed English messages: the converter prints and
// records them ("Error=0005 ---…", [ERROR]), the launcher tells the user what each one means.
// Both programs read them from this one table; callers, and settings files, match the messages.
#include <optional>

enum class ErrorNumber {
    CommandLineRefused = 1,  // the command line was not accepted, or help was asked for
    WrongExtension = 2,      // the input's extension is neither ".zip" nor ".xml"
    InputMissing = 3,        // the input is not an existing regular file
    OutputUnwritable = 4,    // the PDF cannot be produced where asked
    FormDifferent = 5,       // the document is no application the forms can print
    NoApplicationInZip = 6,  // the ZIP holds no shinsei.xml
    SettingsUnusable = 7,    // Tessvik.ini cannot be read or written
};

// The number printed and recorded: 5 for FormDifferent.
constexpr int NumberOf(ErrorNumber error) { return static_cast<int>(error); }

// The error's fixed message, such as "The form of input file is different.".
const char* ErrorMessage(ErrorNumber error);

// The error a recorded number stands for; none for a number outside the table.
std::optional<ErrorNumber> ErrorNumberFrom(int number);
