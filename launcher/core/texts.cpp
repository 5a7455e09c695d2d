/*
 * Holds every TextId's wording in English and Japanese in one constant table, indexed by the
 * enumerator's value, which a compile-time check keeps aligned. Tr picks the Japanese column only
 * when that language is asked for and the entry has one, and the English otherwise. Format fills
 * %1 to %9 in a looked-up pattern with the caller's arguments by position, so one call serves both
 * languages even where they place the arguments differently.
 */
#include "texts.h"

#include <array>
#include <cstddef>

namespace launcher {
namespace {

// One row of the table: the enumerator it belongs to, used only by the order check, and the two
// wordings as static strings that Tr returns as views.
struct Entry {
    TextId id;
    const char* english;
    // Rows whose English column already holds the Japanese wording set nullptr here, so both
    // languages show that same text.
    const char* japanese;  // nullptr: the same as the English one
};

// Kept in the order of TextId; the check below stops the build when they part.
constexpr Entry kTexts[] = {
    {TextId::FileNameLabel, "&File name :", "ファイル(&F):"},
    {TextId::OutputPdf, "Output PDF file", "PDFファイルを出力"},
    {TextId::Refer, "&Refer", "参照(&R)"},
    {TextId::Browse, "&Browse", "表示(&B)"},
    {TextId::ShowModelAction, "&Show Model table", "型式表を表示(&S)"},
    {TextId::ShowModelButton, "&Show Model", "型式表(&S)"},
    {TextId::Exit, "Exit", "終了"},
    {TextId::ApplicationLabel, "Application :", "申請:"},
    {TextId::LicenseLabel, "License :", "免許番号:"},
    {TextId::CallsignLabel, "Callsign :", "呼出符号:"},
    {TextId::SelectFile, "Select file", "ファイルの選択"},
    {TextId::FilterZip, "shinsei file(Zip)", "申請ファイル(Zip)"},
    {TextId::FilterXml, "shinsei file(XML)", "申請ファイル(XML)"},

    {TextId::ModelTableCaption, "Model Table", "型式表"},
    {TextId::Ok, "Ok", "OK"},
    {TextId::Cancel, "Cancel", "キャンセル"},
    {TextId::ColumnUnitNo, "UnitNo", "番号"},
    {TextId::ColumnModel, "Model", "型式"},
    {TextId::ColumnComment, "Comment", "コメント"},
    {TextId::NavFirst, "最初のレコード", nullptr},
    {TextId::NavPrior, "前のレコード", nullptr},
    {TextId::NavNext, "次のレコード", nullptr},
    {TextId::NavLast, "最後のレコード", nullptr},
    {TextId::NavInsert, "レコードの挿入", nullptr},
    {TextId::NavDelete, "レコードの削除", nullptr},
    {TextId::NavEdit, "レコードの編集", nullptr},
    {TextId::NavPost, "レコードの登録", nullptr},
    {TextId::NavCancel, "編集の取り消し", nullptr},
    {TextId::DeleteQuestion, "レコードを削除しますか？", nullptr},

    {TextId::ConfirmCaption, "確認", nullptr},
    {TextId::FileNotFound, "ファイルが見つかりません", nullptr},
    {TextId::PdfNotFound, "PDFファイルが見つかりません", nullptr},
    {TextId::ConverterNotFound, "実行ファイルが見つかりません", nullptr},
    {TextId::StartFailed, "起動の失敗", nullptr},
    {TextId::NotAnInteger, "'%1' は整数ではありません", nullptr},
    {TextId::OutOfRange, "%1 は項目 '%2' に適した値ではありません。%3 から %4 の範囲が許されます", nullptr},

    {TextId::ErrorNumbered, "Error %1: %2", "エラー %1: %2"},
    // What happened at each of the converter's errors, then what to do about it.
    {TextId::ErrorWhat1, "The converter was not given a file it understood.",
     "変換プログラムにファイルが正しく渡されませんでした。"},
    {TextId::ErrorWhat2, "Only a file whose name ends in lower-case .zip or .xml can be converted.",
     "変換できるのは、名前が小文字の .zip または .xml で終わるファイルだけです。"},
    {TextId::ErrorWhat3, "The file does not exist.", "ファイルがありません。"},
    {TextId::ErrorWhat4, "The PDF could not be written.", "PDFを書き込めませんでした。"},
    {TextId::ErrorWhat5, "The file is not a saved application, or it is damaged.",
     "保存された申請書ではないか、ファイルが壊れています。"},
    {TextId::ErrorWhat6, "The ZIP archive holds no shinsei.xml.", "ZIPファイルに shinsei.xml がありません。"},
    {TextId::ErrorWhat7, "Tessvik.ini could not be read.", "Tessvik.ini を読めませんでした。"},
    {TextId::Advice1, "The converter was not given a file it understood: choose the file again with Refer.",
     "「参照」でファイルを選び直してください。"},
    {TextId::Advice2,
     "Only a file whose name ends in lower-case .zip or .xml can be converted: rename the file, or choose the saved "
     "application with Refer.",
     "ファイル名を変えるか、「参照」で保存した申請書を選んでください。"},
    {TextId::Advice3, "The file does not exist: check its name and folder, or choose it with Refer.",
     "名前とフォルダーを確かめるか、「参照」で選んでください。"},
    {TextId::Advice4,
     "The PDF could not be written: it may be open in another program (close it there), or its folder is not "
     "writable (keep the application in your Documents folder, or untick Output PDF file).",
     "ほかのプログラムでPDFを開いているときは、そちらで閉じてください。フォルダーに書き込めないときは、申請書をドキュ"
     "メントフォルダーに置くか、「PDFファイルを出力」のチェックを外してください。"},
    {TextId::Advice5,
     "The file is not a saved application, or it is damaged: save it again from the e-application service. If every "
     "file ends in this error, Tessvik.ini may have lost its code tables.",
     "電子申請のサービスからもう一度保存してください。どのファイルでもこのエラーになるときは、Tessvik.ini のコード表が"
     "失われているかもしれません。"},
    {TextId::Advice6,
     "The ZIP archive holds no shinsei.xml: choose the archive exactly as the service saved it, or unpack it and "
     "choose its shinsei.xml.",
     "サービスで保存したままのZIPファイルを選ぶか、展開して中の shinsei.xml を選んでください。"},
    {TextId::Advice7, "Tessvik.ini could not be read: check that it is a readable text file.",
     "読み取りできるテキストファイルか確かめてください。"},
    {TextId::ConverterExit,
     "The converter ended with code %1 and could not record its result: the settings file could not be written (or "
     "read), so nothing is shown for this conversion.",
     "変換プログラムが終了コード %1 "
     "で終了し、結果を記録できませんでした。設定ファイルを書き込め(または読め)なかったため、この変換の結果は表示されま"
     "せん。"},
    {TextId::ConverterCrash, "The converter stopped abnormally; nothing is shown for this conversion.",
     "変換プログラムが異常終了しました。この変換の結果は表示されません。"},
    {TextId::UndecodableSettings,
     "The settings file is neither UTF-8 nor CP932 text. The window leaves it untouched and does not remember its "
     "position, the chosen file or model tables until the file is repaired or removed.",
     "設定ファイルが UTF-8 でも CP932 (シフトJIS) "
     "でもありません。このファイルは変更しません。ファイルを直すか削除するまで、ウィンドウの位置、選んだファイル、型式"
     "表は保存されません。"},
    {TextId::ReasonUndecodable, "The file is neither UTF-8 nor CP932 text, so the window leaves it untouched.",
     "このファイルは UTF-8 でも CP932 (シフトJIS) でもないため、変更しません。"},
    {TextId::ReasonProtected, "The file or its folder is read-only or protected.",
     "ファイルまたはフォルダーが読み取り専用か、保護されています。"},
    {TextId::ReasonReadOnlyDisk, "The disk is read-only.", "ディスクが読み取り専用です。"},
    {TextId::ReasonDiskFull, "The disk is full.", "ディスクがいっぱいです。"},
    {TextId::ReasonSystem, "The system reported: %1.", "システムからの報告: %1。"},
    {TextId::ModelTableSaveFailed, "The model table could not be saved; your changes are still in the table.",
     "型式表を保存できませんでした。変更は表に残っています。"},
    {TextId::ModelTableSaveAdvice,
     "Make the file writable or free some space and press Ok again, or press Cancel to discard them.",
     "ファイルを書き込めるようにするか空き容量を作ってからもう一度「OK」を押すか、「キャンセル」で変更を破棄してくださ"
     "い"
     "。"},
    {TextId::WindowStateSaveFailed, "The window's position and the chosen file could not be saved.",
     "ウィンドウの位置と選んだファイルを保存できませんでした。"},

    {TextId::Usage,
     "Usage: orvane [FILE]\n"
     "Opens the window for printing a saved radio licence e-application as a PDF.\n"
     "With FILE (a .zip or .xml application), the window opens with that file chosen and\n"
     "converts it at once, as Refer does.\n"
     "\n"
     "  -h, --help     show this help and exit\n"
     "  -v, --version  show the version and exit\n",
     "使い方: orvane [ファイル]\n"
     "電子申請で保存した無線局の申請書をPDFにするウィンドウを開きます。\n"
     "ファイル(.zip または .xml の申請書)を指定すると、そのファイルを選んだ状態で\n"
     "ウィンドウを開き、「参照」で選んだときと同じようにすぐ変換します。\n"
     "\n"
     "  -h, --help     この説明を表示して終了します\n"
     "  -v, --version  バージョンを表示して終了します\n"},
    {TextId::UnknownOption, "unknown option %1", "不明なオプション %1"},
    {TextId::OneFileAtATime, "one file at a time, please", "ファイルは一度に一つだけ指定してください"},
    {TextId::EmptyFileName, "the file name is empty", "ファイル名が空です"},
};

// True only when the table has exactly TextId::Count rows and row i holds the enumerator with
// value i, so a row that is added, dropped, duplicated or moved in either list is caught.
constexpr bool InOrder() {
    if (std::size(kTexts) != static_cast<std::size_t>(TextId::Count)) return false;
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    return true;
}
// Tr indexes kTexts by the enumerator's value instead of searching, so this check is what makes
// that index land on the matching row.
static_assert(InOrder(), "kTexts must list every TextId once, in the enumeration's order");

}  // namespace

std::string_view Tr(TextId id, Language language) {
    // A constant-time lookup: the enumerator's value is the row's position.
    const Entry& e = kTexts[static_cast<std::size_t>(id)];
    // A missing Japanese entry falls back to the English column; English never looks at the
    // Japanese one.
    return language == Language::Japanese && e.japanese ? e.japanese : e.english;
}

// A placeholder is '%' with one digit from 1 to 9, naming the argument at that position counting
// from one: Format("Error %1: %2", {"5", "disk"}) gives "Error 5: disk".
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    // The pattern's length is only a starting capacity; the arguments may make the result longer.
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the pattern's end the next character is '\0', which no digit matches, so a trailing
        // '%' is copied as it stands.
        char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        std::size_t n = static_cast<std::size_t>(next - '1');
        // A placeholder beyond the arguments given stays in the text: "%3" with two arguments is
        // copied as "%3", "%0" is always literal, and "%10" gives the first argument followed by
        // "0".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < arguments.size()) {
            // Arguments are appended as they are and never scanned again, so a "%1" inside an
            // argument stays literal.
            out += *(arguments.begin() + n);
            // Steps past the digit so that it is not copied after the argument.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace launcher
