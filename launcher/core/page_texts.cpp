/*
 * Holds the page's own texts in one table and looks them up by PageText. Each entry gives the name
 * the page knows the text by and its English and Japanese wording. A PageText value indexes kTexts
 * directly, which works because a compile-time check ties the table to the enumeration's order and
 * size. "%1" in a text is the place Format fills, with a file or licence name.
 */
#include "page_texts.h"

#include <cstddef>
#include <iterator>

namespace launcher {
namespace {

// One row of the table. The id is used only by the compile-time check, since lookups index by
// position.
struct Entry {
    PageText id;
    // The key PageDesignFor pairs with the text, by which the page finds each text.
    const char* name;
    // The texts are string literals with static storage, so every string_view made from them stays
    // valid for the whole run.
    const char* english;
    const char* japanese;
};

// Kept in the order of PageText; the check below stops the build when they part.
constexpr Entry kTexts[] = {
    {PageText::Tagline, "Tagline",
     "Turns a saved licence e-application (.zip or .xml) into a PDF laid out like the paper forms.",
     "電子申請で保存した申請書（.zip または .xml）を、紙の様式と同じ並びの PDF にします。"},
    {PageText::Privacy, "Privacy",
     "Everything happens in this page: your files never leave this device. The page asks the network for "
     "nothing (its security policy forbids it), and your settings and model tables stay in this browser.",
     "処理はすべてこのページの中で行われ、ファイルがこの機器の外に出ることはありません。ページはネットワーク"
     "に何も要求しません（セキュリティポリシーで禁じています）。設定と型式表はこのブラウザーの中に保存されます。"},
    {PageText::DropHint, "DropHint", "Drop a saved application here, or", "保存した申請書をここにドロップするか、"},
    {PageText::ChooseFile, "ChooseFile", "Choose a file…", "ファイルを選ぶ…"},
    {PageText::ConvertAgain, "ConvertAgain", "Convert again", "もう一度変換"},
    {PageText::ShowModel, "ShowModel", "Model table…", "型式表…"},
    {PageText::FileLabel, "FileLabel", "File", "ファイル"},
    {PageText::ApplicationLabel, "ApplicationLabel", "Application", "申請"},
    {PageText::LicenseLabel, "LicenseLabel", "License", "免許番号"},
    {PageText::CallsignLabel, "CallsignLabel", "Callsign", "呼出符号"},
    {PageText::PdfHeading, "PdfHeading", "The PDF", "PDF"},
    {PageText::PdfFrame, "PdfFrame", "The PDF of the application", "申請書の PDF"},
    {PageText::NoPdf, "NoPdf", "The PDF appears here once a file is converted.",
     "変換すると、ここに PDF が表示されます。"},
    {PageText::DownloadPdf, "DownloadPdf", "Save %1", "%1 を保存"},
    {PageText::OpenPdfInTab, "OpenPdfInTab", "Open in a new tab", "新しいタブで開く"},
    {PageText::SettingsHeading, "SettingsHeading", "Settings file", "設定ファイル"},
    {PageText::SettingsNote, "SettingsNote",
     "Tessvik.ini holds your model tables and the code tables. Export it to keep a copy or to use it with "
     "Orvane on Windows or Linux; import one from there to bring its model tables here.",
     "Tessvik.ini には型式表とコード表が入っています。控えを取るときや Windows・Linux の Orvane で使うときは書"
     "き出し、そちらの型式表をここで使うときは読み込みます。"},
    {PageText::ExportSettings, "ExportSettings", "Export Tessvik.ini", "Tessvik.ini を書き出す"},
    {PageText::ImportSettings, "ImportSettings", "Import Tessvik.ini…", "Tessvik.ini を読み込む…"},
    {PageText::Imported, "Imported", "%1 was imported: its model tables are yours now.",
     "%1 を読み込みました。その型式表が使われます。"},
    {PageText::ImportUnreadable, "ImportUnreadable", "%1 could not be read. Your settings are unchanged.",
     "%1 を読めませんでした。設定は変わっていません。"},
    {PageText::ImportUndecodable, "ImportUndecodable",
     "%1 was not imported: it is neither UTF-8 nor CP932 text. Your settings are unchanged.",
     "%1 は読み込みませんでした。UTF-8 でも CP932 (シフトJIS) でもありません。設定は変わっていません。"},
    {PageText::ImportRefused, "ImportRefused",
     "%1 was not imported: the converter cannot read it. Your settings are unchanged. Correct the line it "
     "names, or export your settings again from Orvane.",
     "%1 は読み込みませんでした。変換プログラムが読めないファイルです。設定は変わっていません。示された行を直"
     "すか、Orvane から設定をもう一度書き出してください。"},
    {PageText::DropRefused, "DropRefused", "Drop one .zip or .xml file at a time.",
     ".zip か .xml のファイルを一つずつドロップしてください。"},
    {PageText::ModelSaved, "ModelSaved", "The model table of %1 was saved: convert again to print it.",
     "%1 の型式表を保存しました。もう一度変換すると印刷されます。"},
    {PageText::StorageInMemory, "StorageInMemory",
     "This browser does not let the page keep anything: your settings last until the page is closed. "
     "Export Tessvik.ini to keep them.",
     "このブラウザーではページが設定を保存できません。設定はページを閉じるまでのものです。残すには "
     "Tessvik.ini を書き出してください。"},
    {PageText::Licences, "Licences", "Licences", "ライセンス"},
    {PageText::LicencesNote, "LicencesNote",
     "This page holds Tessvik and Orvane, the libraries built into them and two small fonts for rare kanji, "
     "under these licences:",
     "このページには Tessvik と Orvane、その中に組み込んだライブラリー、まれな漢字のための小さなフォント二つが"
     "入っています。それぞれのライセンスは次のとおりです。"},
    {PageText::NoticeOk, "NoticeOk", "OK", "OK"},
    {PageText::ModelGrid, "ModelGrid", "Model table of the licence", "免許の型式表"},
    {PageText::Navigator, "Navigator", "Rows", "行の操作"},
};

// Returns false when the count differs from PageText::Count or when any entry's id differs from
// its index. A new enumerator without a row, or two rows swapped, fails the check.
constexpr bool InOrder() {
    if (std::size(kTexts) != static_cast<std::size_t>(PageText::Count)) return false;
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    return true;
}
static_assert(InOrder(), "kTexts must list every PageText once, in the enumeration's order");

}  // namespace

// The lookup has no range check: Count itself or a value outside the enumeration indexes past the
// table.
std::string_view PageTextName(PageText text) { return kTexts[static_cast<std::size_t>(text)].name; }

std::string_view PageTr(PageText text, Language language) {
    const Entry& e = kTexts[static_cast<std::size_t>(text)];
    // Any language other than Japanese gets the English text.
    return language == Language::Japanese ? e.japanese : e.english;
}

}  // namespace launcher
