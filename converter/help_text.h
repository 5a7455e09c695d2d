#pragma once
// What `Tessvik --help` and the parser's complaints say, in the user's language. The numbered
// error messages are not here: they stay in English, since settings files and callers match them.
#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

struct HelpText {
    const char* description;
    const char* input;
    const char* output;
    const char* browse;
    const char* help;
    const char* version;
    // Japanese replaces the parser's own English words too: the usage's labels and its complaints.
    bool ownWords = false;
    const char* usage = nullptr;
    const char* optionsBadge = nullptr;
    const char* positionals = nullptr;
    const char* options = nullptr;
    const char* required = nullptr;
    const char* missingInput = nullptr;
    const char* unexpected = nullptr;
    const char* noValue = nullptr;
    const char* notUnderstood = nullptr;
};

// The texts in the user's language.
const HelpText& ConverterHelpText();

// Gives the usage's own headings and labels in the text's language; call before adding options,
// so that they fall into the renamed group.
void SetHelpLabels(CLI::App& app, const HelpText& text);

// The usage line and the complaint about a command line the parser did not accept.
std::string UsageAndComplaint(const CLI::App& app, const CLI::ParseError& e, const HelpText& text);
