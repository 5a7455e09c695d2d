#include "help_text.h"

#include "user_language.h"

namespace {

const HelpText kEnglish{
    .description = "Converts a saved radio e-application (.zip or .xml) into a PDF.",
    .input = "Input file name",
    .output = "Output file name",
    .browse = "Browse PDF file",
    .help = "Print this help message and exit",
    .version = "Print the version and exit",
};

// The parser pads the left column by bytes, so everything printed there stays ASCII: "必須" goes
// into the description instead of the REQUIRED label.
const HelpText kJapanese{
    .description = "電子申請で保存した申請書（.zip または .xml）を、紙の申請書と同じ様式の PDF に変換します。",
    .input = "入力ファイル名（必須）。電子申請で保存した .zip または .xml",
    .output = "出力ファイル名（PDF）。省略すると入力ファイルの拡張子を .pdf にした名前",
    .browse = "変換した PDF を表示します（指定しなくても表示します）",
    .help = "この使い方を表示して終了します",
    .version = "バージョンを表示して終了します",
    .labels = {{"Usage", "使い方"}, {"OPTIONS", "オプション"}, {"Positionals", "引数"}, {"REQUIRED", ""}},
    .optionsGroup = "オプション",
    .missingInput = "入力ファイル名を 1 つ指定してください。",
    .unexpected = "解釈できない引数があります（入力ファイルは 1 つだけ指定できます）:",
    .noValue = "-o（--output）の後に出力ファイル名を指定してください。",
};

}  // namespace

const HelpText& ConverterHelpText() { return CurrentUserLanguage() == UserLanguage::Japanese ? kJapanese : kEnglish; }
