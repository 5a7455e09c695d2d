// Which input names are taken, which ZIP member is the application, and how documents parse.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "document.h"
#include "fixture_zip.h"
#include "run_helpers.h"
#include "tessvik_error.h"

namespace {

using fixture::Zip;

TEST(InputNames, Extension) {
    struct Case {
        const char* name;
        const char* ext;
    };
    // A name's extension runs from the last dot of its final path component, with case kept. Dots
    // at the start of a name do not count, so ".xml" and "..xml" have none while "..a.xml" gives
    // ".xml". A dot in a folder name is ignored, so "x.d/name" gives "". A trailing dot gives ".".
    const Case cases[] = {
        {"a.zip", ".zip"},
        {"a.b.xml", ".xml"},
        {"report.XML", ".XML"},
        {".xml", ""},
        {"..xml", ""},
        {"dir/.zip", ""},
        {"a", ""},
        {"", ""},
        {"x.d/name", ""},
        {"x.d/a.zip", ".zip"},
        {"a.", "."},
        {"..a.xml", ".xml"},
        {"/tmp/a b/c.zip", ".zip"},
    };
    // Streaming the name labels each failing case, since one test covers the whole table.
    for (const Case& c : cases) EXPECT_EQ(FileExtension(c.name), c.ext) << c.name;
}

TEST(InputNames, DefaultOutputName) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only the final extension of the last path component becomes .pdf, and folders and earlier
    // dots stay: "s.d/a.zip" gives "s.d/a.pdf" and "x.y.zip" gives "x.y.pdf".
    const Case cases[] = {
        {"x.y.zip", "x.y.pdf"},
        {"/apps/x.y.zip", "/apps/x.y.pdf"},
        {"a b/c.xml", "a b/c.pdf"},
        {"s.d/a.zip", "s.d/a.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultOutputName(c.in), c.out) << c.in;
}

// The error and option a load ends with; none when it succeeds.
std::pair<std::optional<ErrorNumber>, std::string> Outcome(const std::function<void()>& load) {
    // Only TessvikError is caught, so any other exception still fails the calling test; the
    // error's number and option text come back as a pair.
    try {
        load();
        return {std::nullopt, ""};
    } catch (const TessvikError& e) {
        return {e.no, e.option};
    }
}

TEST(ZipMember, Choice) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
        std::string chosen;  // "" when error 6 is expected
    };
    // A member counts as the application only at the top level and only when its whole name equals
    // shinsei.xml or sinsei.xml, with letters compared without case. When several qualify, the one
    // later in the archive is taken, whichever spelling it uses.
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
        // The lambda stores the chosen member's bytes, so member stays empty when the call throws.
        auto [no, option] = Outcome([&] { member = ZipMemberFromBytes(Zip(c.members)); });
        if (c.chosen.empty()) {
            EXPECT_EQ(no, ErrorNumber::NoApplicationInZip) << c.name;
            // The option names shinsei.xml whatever the archive held, even for an archive with no
            // members.
            EXPECT_EQ(option, "shinsei.xml") << c.name;
        } else {
            EXPECT_EQ(no, std::nullopt) << c.name;
            EXPECT_EQ(member, c.chosen) << c.name;
        }
    }
}

// The archive with every header of its first member changed: bytes at `local` in the local header
// and at `central` in the central directory entry.
std::string Patched(std::string zip, size_t local, size_t central, uint16_t value) {
    // The local offset counts from the start of the archive, which takes the first local header to
    // begin at byte zero, while the central offset counts from the first central directory
    // signature. In ZIP headers, bytes 6 and 8 of the local header and bytes 8 and 10 of the
    // central entry hold the flags and the compression method.
    for (size_t at : {local, zip.find("PK\x01\x02") + central}) {
        // The value is written little-endian, as ZIP stores it: 12 becomes 0x0C, then 0x00.
        zip[at] = static_cast<char>(value & 0xFF);
        zip[at + 1] = static_cast<char>(value >> 8);
    }
    return zip;
}

TEST(ZipMember, UnreadableArchivesAndMembersAreError5) {
    // One byte more than kMaxDocumentBytes, which the reasons below name as 64 MiB.
    const std::string bomb(kMaxDocumentBytes + 1, '<');
    const std::string app = Zip({{"shinsei.xml", std::string(4000, 'a')}});
    std::string truncated = app;
    // Halving drops the end of the archive, with its central directory, so the archive as a whole
    // cannot be opened.
    truncated.resize(truncated.size() / 2);
    std::string damaged = app;
    damaged[damaged.find("PK\x01\x02") - 10] ^= 0x55;  // inside the deflated bytes or the checksum
    struct Case {
        const char* name;
        std::string archive;
        const char* reason;
    };
    // Faults in the archive itself and faults in its shinsei.xml member give different reasons,
    // but every case is error 5 (FormDifferent) with the reason as the option.
    const Case cases[] = {
        {"not a ZIP", "<申請データ/>", "not a readable ZIP archive"},
        {"truncated archive", truncated, "not a readable ZIP archive"},
        {"damaged member", damaged, "shinsei.xml in the archive cannot be read"},
        {"member over the cap", Zip({{"shinsei.xml", bomb}}), "shinsei.xml in the archive is larger than 64 MiB"},
        {"encrypted member", Patched(app, 6, 8, 1), "shinsei.xml in the archive is encrypted"},
        {"unknown method", Patched(app, 8, 10, 12), "shinsei.xml in the archive is compressed by an unknown method"},
    };
    for (const Case& c : cases) {
        auto [no, option] = Outcome([&] { ZipMemberFromBytes(c.archive); });
        EXPECT_EQ(no, ErrorNumber::FormDifferent) << c.name;
        EXPECT_EQ(option, c.reason) << c.name;
    }
    // A file of no bytes reads as an archive without members.
    EXPECT_EQ(Outcome([] { ZipMemberFromBytes(""); }).first, ErrorNumber::NoApplicationInZip);
}

std::string RootText(const XmlDocument& doc) { return doc.root()->text; }

// Converts UTF-8 text into the named iconv encoding. The output buffer allows four bytes per input
// byte, and any iconv failure, such as a character the target lacks, throws instead of returning
// partial bytes.
std::string Encode(const std::string& utf8, const char* encoding) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open(encoding, "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* dst = out.data();
    size_t inLeft = utf8.size(), outLeft = out.size();
    size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) throw std::runtime_error(std::string("not encodable in ") + encoding);
    // outLeft is the unused tail of the buffer, so this keeps just the converted bytes.
    out.resize(out.size() - outLeft);
    return out;
}

// Wraps text in a root element a under a declaration naming the encoding: Declared("UTF-8", "x")
// gives <?xml version="1.0" encoding="UTF-8"?><a>x</a>.
std::string Declared(const char* encoding, const std::string& text) {
    return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?><a>" + text + "</a>";
}

TEST(ParseDocument, AZipMemberFollowsItsDeclaration) {
    struct Case {
        const char* declared;
        const char* bytesIn;  // the iconv name the bytes are written in
        std::string text;
    };
    // The declared name is matched without case and through aliases: shift_jis, Windows-31J and
    // CP932 all read as CP932, and utf8 reads as UTF-8.
    const Case cases[] = {
        {"Shift_JIS", "CP932", "無線"},
        // Writers on Windows call their code page Shift_JIS: its vendor characters convert, and
        // ASCII stays ASCII.
        {"Shift_JIS", "CP932", "①Ⅱ㈱ a~b\\c"},
        {"shift_jis", "CP932", "無線"},
        {"Windows-31J", "CP932", "①"},
        {"CP932", "CP932", "無線"},
        {"EUC-JP", "EUC-JP", "無線局"},
        {"ISO-2022-JP", "ISO-2022-JP", "無線局"},
        {"UTF-8", "UTF-8", "無線"},
        {"utf8", "UTF-8", "無線"},
        {"UTF-16", "UTF-16", "無線"},  // with its byte-order mark
        {"ISO-8859-1", "ISO-8859-1", "Ærø"},
    };
    for (const Case& c : cases) {
        // The whole document, declaration included, is converted, so the parser must find the
        // declaration in the converted bytes themselves, as with UTF-16.
        const std::string bytes = Encode(Declared(c.declared, c.text), c.bytesIn);
        std::string text;
        auto [no, option] = Outcome([&] { text = RootText(ParseZipMember(bytes)); });
        EXPECT_EQ(no, std::nullopt) << c.declared << ": " << option;
        EXPECT_EQ(text, c.text) << c.declared;
    }
    // Without a declaration a member is read as UTF-8, and a leading UTF-8 byte-order mark is
    // skipped.
    EXPECT_EQ(RootText(ParseZipMember("<a>無線</a>")), "無線") << "UTF-8 without a declaration";
    EXPECT_EQ(RootText(ParseZipMember("\xEF\xBB\xBF<a>無線</a>")), "無線");
}

// ParsePlainXml always decodes UTF-8, so UTF-8 bytes under a declaration naming Shift_JIS or
// UTF-16 still parse.
TEST(ParseDocument, APlainFileIsUtf8WhateverItsDeclarationSays) {
    EXPECT_EQ(RootText(ParsePlainXml(Declared("Shift_JIS", "無線"))), "無線");
    EXPECT_EQ(RootText(ParsePlainXml(Declared("UTF-16", "無線"))), "無線");
    EXPECT_EQ(RootText(ParsePlainXml("\xEF\xBB\xBF<a>無線</a>")), "無線");
}

TEST(ParseDocument, FailuresAreError5WithAReason) {
    // Real Shift_JIS bytes, so a plain file that is well-formed but not UTF-8 is rejected for its
    // encoding alone.
    const std::string sjis = Encode(Declared("Shift_JIS", "無線"), "CP932");
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* reason;
    };
    const Case cases[] = {
        {"not well-formed", [] { ParseZipMember("<a>\n<b></a>"); }, "not well-formed XML at line 2"},
        {"empty", [] { ParsePlainXml(""); }, "not well-formed XML"},
        {"undefined entity", [] { ParsePlainXml("<a>&x;</a>"); }, "not well-formed XML"},
        {"plain file not UTF-8", [&] { ParsePlainXml(sjis); }, "the file is not UTF-8 text"},
        {"bytes that are not Shift_JIS", [] { ParseZipMember(Declared("Shift_JIS", "\x81")); },
         "the document is not Shift_JIS text"},
        {"an encoding nobody knows", [] { ParseZipMember(Declared("X-NO-SUCH", "a")); },
         "the document's encoding X-NO-SUCH is not supported"},
        {"member over the cap", [] { ParseZipMember(std::string(kMaxDocumentBytes + 1, ' ')); },
         "the document is larger than 64 MiB"},
        {"document type declaration", [] { ParseZipMember("<!DOCTYPE a><a/>"); },
         "the document has a document type declaration"},
    };
    for (const Case& c : cases) {
        auto [no, option] = Outcome(c.load);
        EXPECT_EQ(no, ErrorNumber::FormDifferent) << c.name;
        // Compares only as many leading characters as the expected reason has.
        EXPECT_EQ(option.substr(0, std::string(c.reason).size()), c.reason) << c.name << ": " << option;
    }
}

// The document names a real file through an external entity. Both parsers refuse any document type
// declaration, so the file's text never reaches the tree.
TEST(ParseDocument, ExternalEntitiesAreNeverRead) {
    runtest::TempDir dir;
    runtest::WriteFile(dir / "secret.txt", "SECRET");
    const std::string doc =
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + (dir / "secret.txt") + "\">]><a>&x;</a>";
    // Both functions take the document bytes alone, so one loop puts them through the same check.
    for (const auto& parse : {ParseZipMember, ParsePlainXml}) {
        auto [no, option] = Outcome([&] { parse(doc); });
        EXPECT_EQ(no, ErrorNumber::FormDifferent);
        EXPECT_EQ(option, "the document has a document type declaration");
    }
}

// LoadDocument reads the file and, like LoadDocumentFromBytes, chooses how to parse from the
// extension it is given, not from the file's name.
TEST(LoadDocument, FromFilesAndBytesAlike) {
    runtest::TempDir dir;
    const std::string xml = "<a>無線</a>";
    runtest::WriteFile(dir / "a.xml", xml);
    runtest::WriteFile(dir / "a.zip", Zip({{"shinsei.xml", xml}}));
    runtest::WriteFile(dir / "empty.zip", "");
    EXPECT_EQ(RootText(LoadDocument(dir / "a.xml", ".xml")), "無線");
    EXPECT_EQ(RootText(LoadDocument(dir / "a.zip", ".zip")), "無線");
    EXPECT_EQ(RootText(LoadDocumentFromBytes(Zip({{"sinsei.xml", xml}}), ".zip")), "無線");
    // An XML file treated as .zip fails as an unreadable archive, error 5.
    EXPECT_EQ(Outcome([&] { LoadDocument(dir / "a.xml", ".zip"); }).first, ErrorNumber::FormDifferent);
    // A zero-byte .zip is an archive with no members, so it ends in error 6, not error 5.
    EXPECT_EQ(Outcome([&] { LoadDocument(dir / "empty.zip", ".zip"); }).first, ErrorNumber::NoApplicationInZip);
}

}  // namespace
