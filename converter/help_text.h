#pragma once
// What `Tessvik --help` and the parser's complaints say, in the user's language. The numbered
// error messages are not here: they stay in English, since settings files and callers match them.
// Plain texts only: the parser's headers are costly to compile and stay in run control.
#include <string>
#include <vector>

struct HelpText {
    const char* description;
    const char* input;
    const char* output;
    const char* browse;
    const char* help;
    const char* version;
    // The parser's own English words, replaced where the language has its own: the usage's labels
    // (by the parser's key), the name of the options' group, and the complaints.
    struct Label {
        const char* key;
        const char* text;
    };
    std::vector<Label> labels = {};
    const char* optionsGroup = "Options";
    const char* missingInput = nullptr;
    const char* unexpected = nullptr;
    const char* noValue = nullptr;
};

// The texts in the user's language.
const HelpText& ConverterHelpText();
