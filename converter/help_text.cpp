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
// into the description instead of the REQUIRED label. Each line fits a terminal of 80 columns.
const HelpText kJapanese{
    .description = "電子申請で保存した申請書（.zip、.xml）を、紙の様式どおりの PDF にします。",
    .input = "入力ファイル名（.zip または .xml、必須）",
    .output = "出力ファイル名（省略時は入力と同じ名前の .pdf）",
    .browse = "PDF を表示します（指定しなくても表示します）",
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
