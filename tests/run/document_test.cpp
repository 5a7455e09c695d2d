// Which input names are taken, which ZIP member is the application, and how documents parse.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <functional>

#include "document.h"
#include "errors.h"
#include "fixture_zip.h"
#include "run_helpers.h"

namespace {

using fixture::Zip;

// The extension is taken from the last dot of the final path part, with its case kept; a final
// part that starts with a dot (".xml", "..xml", "dir/.zip") has none, yet "..a.xml" gives ".xml",
// a trailing dot gives ".", and dots in folder names are ignored.
TEST(InputNames, Extension) {
    struct Case {
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        {"a.zip", ".zip"},      {"a.b.xml", ".xml"},  {"report.XML", ".XML"}, {".xml", ""},
        {"..xml", ""},          {"dir/.zip", ""},     {"a", ""},              {"", ""},
        {"x.d/name", ""},       {"x.d/a.zip", ".zip"}, {"a.", "."},           {"..a.xml", ".xml"},
        {"/tmp/a b/c.zip", ".zip"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExtension(c.name), c.ext) << c.name;
}

// Only the final extension is replaced with .pdf; folders, spaces and earlier dots stay as they
// are.
TEST(InputNames, DefaultOutputName) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"x.y.zip", "x.y.pdf"}, {"/apps/x.y.zip", "/apps/x.y.pdf"}, {"a b/c.xml", "a b/c.pdf"}, {"s.d/a.zip", "s.d/a.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultOutputName(c.in), c.out) << c.in;
}

// The error number and option a load ends with; 0 when it succeeds.
std::pair<int, std::string> Outcome(const std::function<void()>& load) {
    // Any exception other than TessvikError passes through, so an unexpected error type fails the
    // calling test.
    try {
        load();
        return {0, ""};
    } catch (const TessvikError& e) {
        return {e.no, e.option};
    }
}

// Only top-level members match, by either spelling and in any case; when both spellings are
// present the later entry in the archive wins, and no match is error 6 naming shinsei.xml.
TEST(ZipMember, Choice) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
        std::string chosen;  // "" when error 6 is expected
    };
    const Case cases[] = {
        {"plain name", {{"readme.txt", "r"}, {"shinsei.xml", "S"}}, "S"},
        {"short spelling", {{"sinsei.xml", "s"}}, "s"},
        {"upper case", {{"SHINSEI.XML", "U"}}, "U"},
        {"both spellings: the later wins", {{"shinsei.xml", "first"}, {"sinsei.xml", "second"}}, "second"},
        {"other order", {{"sinsei.xml", "first"}, {"Shinsei.Xml", "second"}}, "second"},
        {"inside a folder never matches", {{"data/shinsei.xml", "d"}}, ""},
        {"similar names do not match", {{"shinsei.xml.bak", "b"}, {"xshinsei.xml", "x"}, {"shinsei.zip", "z"}}, ""},
        {"empty archive", {}, ""},
    };
    for (const Case& c : cases) {
        std::string member;
        auto [no, option] = Outcome([&] { member = ZipMemberFromBytes(Zip(c.members)); });
        if (c.chosen.empty()) {
            EXPECT_EQ(no, 6) << c.name;
            EXPECT_EQ(option, "shinsei.xml") << c.name;
        } else {
            EXPECT_EQ(no, 0) << c.name;
            EXPECT_EQ(member, c.chosen) << c.name;
        }
    }
}

TEST(ZipMember, UnreadableArchivesAndMembersAreError5) {
    // One byte over the document cap, so the member is refused by its size rather than by its
    // content.
    const std::string bomb(kMaxDocumentBytes + 1, '<');
    std::string truncated = Zip({{"shinsei.xml", std::string(4000, 'a')}});
    // Cutting the archive in half removes the central directory at its end, so the archive cannot
    // be listed at all.
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::string archive;
    };
    const Case cases[] = {
        {"not a ZIP", "<申請データ/>"},
        {"truncated archive", truncated},
        {"member over the cap", Zip({{"shinsei.xml", bomb}})},
    };
    for (const Case& c : cases) {
        auto [no, option] = Outcome([&] { ZipMemberFromBytes(c.archive); });
        EXPECT_EQ(no, 5) << c.name;
        EXPECT_FALSE(option.empty()) << c.name;
    }
    // libzip reads a file of no bytes as an archive without members.
    EXPECT_EQ(Outcome([] { ZipMemberFromBytes(""); }).first, 6);
}

// xmlNodeGetContent joins the text of all descendants into a buffer the caller frees; a null
// result is read as "".
std::string RootText(const XmlDocument& doc) {
    xmlChar* content = xmlNodeGetContent(xmlDocGetRootElement(doc.get()));
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// A ZIP member is decoded by its own declaration, while a plain file is always read as UTF-8, with
// or without a byte order mark.
TEST(ParseDocument, Encodings) {
    // 無線 in Shift_JIS.
    const std::string sjis = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x96\xb3\x90\xfc</a>";
    EXPECT_EQ(RootText(ParseZipMember(sjis)), "無線");
    // A plain file is UTF-8 whatever its declaration says.
    EXPECT_EQ(RootText(ParsePlainXml("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>無線</a>")), "無線");
    EXPECT_EQ(RootText(ParsePlainXml("\xEF\xBB\xBF<a>無線</a>")), "無線");
    EXPECT_EQ(RootText(ParseZipMember("<a>無線</a>")), "無線");
}

// Only the start of the option is compared, so the reason must come first; the first case also
// shows the parser's line number being reported.
TEST(ParseDocument, FailuresAreError5WithAReason) {
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* reason;
    };
    const Case cases[] = {
        {"not well-formed", [] { ParseZipMember("<a>\n<b></a>"); }, "not well-formed XML at line 2"},
        {"empty", [] { ParsePlainXml(""); }, "not well-formed XML"},
        {"plain file not UTF-8", [] { ParsePlainXml("<a>\x96\xb3</a>"); }, "the file is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        auto [no, option] = Outcome(c.load);
        EXPECT_EQ(no, 5) << c.name;
        EXPECT_EQ(option.substr(0, std::string(c.reason).size()), c.reason) << c.name << ": " << option;
    }
}

// The test passes whether the parse fails or succeeds, as long as the file's text never appears,
// so the error number is ignored.
TEST(ParseDocument, ExternalEntitiesAreNeverRead) {
    runtest::TempDir dir;
    runtest::WriteFile(dir / "secret.txt", "SECRET");
    const std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + (dir / "secret.txt") +
                            "\">]><a>&x;</a>";
    std::string text;
    auto [no, option] = Outcome([&] { text = RootText(ParseZipMember(doc)); });
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    (void)no;
}

// LoadDocument follows the extension it is given, not the file's contents: the plain a.xml read as
// ".zip" is error 5.
TEST(LoadDocument, FromFilesAndBytesAlike) {
    runtest::TempDir dir;
    const std::string xml = "<a>無線</a>";
    runtest::WriteFile(dir / "a.xml", xml);
    runtest::WriteFile(dir / "a.zip", Zip({{"shinsei.xml", xml}}));
    EXPECT_EQ(RootText(LoadDocument(dir / "a.xml", ".xml")), "無線");
    EXPECT_EQ(RootText(LoadDocument(dir / "a.zip", ".zip")), "無線");
    EXPECT_EQ(RootText(LoadDocumentFromBytes(Zip({{"sinsei.xml", xml}}), ".zip")), "無線");
    EXPECT_EQ(Outcome([&] { LoadDocument(dir / "a.xml", ".zip"); }).first, 5);
}

}  // namespace
