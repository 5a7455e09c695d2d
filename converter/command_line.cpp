// The command line (CLI11) and the run it asks for, over run control's three steps. The parser
// lives here alone, so that a build without it (the browser page) links run control.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "environment.h"
#include "error_report.h"
#include "file_paths.h"
#include "help_text.h"
#include "report_line.h"
#include "run_control.h"
#include "user_folder.h"

namespace {

struct CommandLine {
    std::string inFileName;
    std::string outFileName;
};

// What the command line asks for: a conversion, nothing the parser accepted (it has then said so
// itself: complaints on standard error, help on standard output), or only the version.
struct Request {
    std::optional<CommandLine> conversion;
    bool versionOnly = false;
};

// The name the user typed, for the usage line: a start script that runs the program by its full
// path passes it in TESSVIK_COMMAND_NAME; otherwise the final component of argv[0].
std::string CommandName(int argc, char** argv) {
    std::string name = env::Get("TESSVIK_COMMAND_NAME").value_or("");
    // Not handed on to the viewer.
    env::Unset("TESSVIK_COMMAND_NAME");
    if (name.empty() && argc > 0 && argv[0] && *argv[0]) name = files::NameOf(argv[0]);
    return name.empty() ? "Tessvik" : Printable(name);
}

// The parser's complaint about a command line, in the help text's language where it has one.
std::string Complaint(const CLI::App& app, const CLI::ParseError& e, const HelpText& text) {
    if (text.missingInput && dynamic_cast<const CLI::RequiredError*>(&e)) return text.missingInput;
    if (text.noValue && dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return text.noValue;  // only -o takes one
    if (text.unexpected && dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string complaint = text.unexpected;
        for (const std::string& extra : app.remaining()) complaint += " " + extra;
        return complaint;
    }
    return e.what();
}

Request ParseCommandLine(int argc, char** argv) {
    const HelpText& text = ConverterHelpText();
    CLI::App app{text.description, CommandName(argc, argv)};
    auto formatter = std::make_shared<CLI::Formatter>();
    for (const HelpText::Label& label : text.labels) formatter->label(label.key, label.text);
    app.formatter(formatter);
    app.option_defaults()->group(text.optionsGroup);
    CommandLine cl;
    bool isBrowse = true;  // the viewer always opens; -b is accepted for the launcher's sake
    // "/x.xml" is a file name on every platform, not an option in the Windows style.
    app.allow_windows_style_options(false);
    app.set_help_flag("-h,--help", text.help);
    app.add_option("inp", cl.inFileName, text.input)->required();
    app.add_option("-o,--output", cl.outFileName, text.output);
    app.add_flag("-b,--browse", isBrowse, text.browse);
    app.set_version_flag("--version", std::string("Tessvik ") + TESSVIK_VERSION, text.version);
    try {
        app.parse(argc, argv);
        return {cl};
    } catch (const CLI::CallForVersion& e) {
        PrintText(stdout, std::string(e.what()) + "\n");
        return {std::nullopt, true};
    } catch (const CLI::CallForHelp&) {
        PrintText(stdout, app.help());
    } catch (const CLI::ParseError& e) {
        PrintText(stderr, formatter->make_usage(&app, app.get_name()) + Complaint(app, e, text) + "\n");
    }
    return {};
}

// The start scripts' question: where the user's own folder lies. Answered before the settings are
// read, so that asking changes nothing.
int PrintUserFolder() {
    const std::string folder = userfolder::Path();
    if (folder.empty()) {
        PrintText(stderr, std::string("Tessvik: ") + userfolder::kRequiredVariable +
                              " is not set; cannot find the working folder\n");
        return 1;
    }
    PrintText(stdout, folder + "\n");
    return 0;
}

}  // namespace

int RunTessvik(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == kUserFolderOption) return PrintUserFolder();
    if (!LoadRunSettings()) return 1;
    Request request = ParseCommandLine(argc, argv);
    // Asking for the version is no run: the settings file is left as it is.
    if (request.versionOnly) return 0;
    if (const std::optional<CommandLine>& cl = request.conversion) {
        if (!ConvertAndReport(cl->inFileName, cl->outFileName)) return 1;
    } else {
        OutErrMsg(ErrorNumber::CommandLineRefused);
    }
    return SaveRunSettings() ? 0 : 1;
}
