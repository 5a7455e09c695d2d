#include "help_text.h"

#include <CLI/CLI.hpp>

#include "user_language.h"

namespace {

constexpr HelpText kEnglish{
    .description = "Converts a saved radio e-application (.zip or .xml) into a PDF.",
    .input = "Input file name",
    .output = "Output file name",
    .browse = "Browse PDF file",
    .help = "Print this help message and exit",
    .version = "Print the version and exit",
};

// CLI11 pads the left column by bytes, so everything printed there stays ASCII: "必須" goes into
// the description instead of the REQUIRED label.
constexpr HelpText kJapanese{
    .description = "電子申請で保存した申請書（.zip または .xml）を、紙の申請書と同じ様式の PDF に変換します。",
    .input = "入力ファイル名（必須）。電子申請で保存した .zip または .xml",
    .output = "出力ファイル名（PDF）。省略すると入力ファイルの拡張子を .pdf にした名前",
    .browse = "変換した PDF を表示します（指定しなくても表示します）",
    .help = "この使い方を表示して終了します",
    .version = "バージョンを表示して終了します",
    .ownWords = true,
    .usage = "使い方",
    .optionsBadge = "オプション",
    .positionals = "引数",
    .options = "オプション",
    .required = "",
    .missingInput = "入力ファイル名を 1 つ指定してください。",
    .unexpected = "解釈できない引数があります（入力ファイルは 1 つだけ指定できます）:",
    .noValue = "-o（--output）の後に出力ファイル名を指定してください。",
    .notUnderstood = "コマンドラインを解釈できません:",
};

}  // namespace

const HelpText& ConverterHelpText() {
    return CurrentUserLanguage() == UserLanguage::Japanese ? kJapanese : kEnglish;
}

namespace {

std::shared_ptr<CLI::Formatter> LabelledFormatter(const HelpText& text) {
    auto formatter = std::make_shared<CLI::Formatter>();
    if (text.ownWords) {
        formatter->label("Usage", text.usage);
        formatter->label("OPTIONS", text.optionsBadge);
        formatter->label("Positionals", text.positionals);
        formatter->label("REQUIRED", text.required);
    }
    return formatter;
}

std::string Complaint(const CLI::App& app, const CLI::ParseError& e, const HelpText& text) {
    if (!text.ownWords) return e.what();
    if (dynamic_cast<const CLI::RequiredError*>(&e)) return text.missingInput;
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string complaint = text.unexpected;
        for (const std::string& extra : app.remaining()) complaint += " " + extra;
        return complaint;
    }
    // -o is the only option that takes a value.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return text.noValue;
    return std::string(text.notUnderstood) + " " + e.what();
}

}  // namespace

void SetHelpLabels(CLI::App& app, const HelpText& text) {
    app.formatter(LabelledFormatter(text));
    if (text.ownWords) app.option_defaults()->group(text.options);
}

std::string UsageAndComplaint(const CLI::App& app, const CLI::ParseError& e, const HelpText& text) {
    return LabelledFormatter(text)->make_usage(&app, app.get_name()) + Complaint(app, e, text);
}
