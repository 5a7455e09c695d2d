// Hostile inputs through the real binary. Each must end in a finished PDF or in its numbered
// error, with nothing of the settings file lost, the output untouched unless a PDF was finished,
// nothing read from outside the document and no temporary file left behind.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>

#include "fixture_zip.h"
#include "hardening_support.h"
#include "pdf_content.h"
#include "utf8.h"

namespace {

using namespace hardening;

// Placed at the output name before each run; a run that ends in an error must leave these bytes.
const std::string kOldOutput = "an earlier PDF that must not be touched";

// A TCP listener on the loopback interface that records whether anybody connected.
class Listener {
public:
    // sin_port stays 0, so the kernel picks a free port, and getsockname reads it back.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot listen on the loopback interface");
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() { ::close(fd_); }
    // A DTD path on the listener; fetching it would require a connection.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/shinsei.dtd"; }
    // poll with a zero timeout: an incoming connection makes the listening socket readable.
    // Nothing accepts, so a connection stays queued until this check.
    bool Contacted() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// The text between <element> and </element>, and where it starts.
std::pair<size_t, std::string> Element(const std::string& doc, const std::string& element) {
    const std::string open = "<" + element + ">";
    // Example: doc "<a><b>x</b></a>" and element "b" give start 6 and text "x"; the first opening
    // tag and the first closing tag after it are used.
    size_t start = doc.find(open) + open.size();
    return {start, doc.substr(start, doc.find("</" + element + ">", start) - start)};
}

// The abolition fixture with a document type declaration and the call sign replaced.
std::string WithDoctype(const std::string& doctype, const std::string& callsign) {
    std::string doc = fixture::Read("d055_individual.xml");
    auto [at, old] = Element(doc, "p:呼出符号");
    doc.replace(at, old.size(), callsign);
    // The declaration goes right after the first "?>", the end of the XML declaration, so it comes
    // before the root element.
    return doc.insert(doc.find("?>") + 2, "\n" + doctype);
}

std::string BillionLaughs() {
    std::string dtd = "<!DOCTYPE 申請データ [\n<!ENTITY lol0 \"lol\">\n";
    // lol0 is "lol" and each lolN holds ten references to lolN-1, so &lol9; would expand to 10^9
    // copies of "lol", about 3 GB.
    for (int i = 1; i <= 9; ++i)
        dtd += "<!ENTITY lol" + std::to_string(i) + " \"" + Repeat("&lol" + std::to_string(i - 1) + ";", 10) + "\">\n";
    return WithDoctype(dtd + "]>", "&lol9;");
}

std::string ToEncoding(const std::string& utf8, const char* encoding) {
    iconv_t cd = iconv_open(encoding, "UTF-8");
    // CP932 and Shift_JIS use at most two bytes per character and UTF-8 at least one, so twice the
    // input length is enough.
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* dst = out.data();
    size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // A character the target encoding cannot hold, or bad input, makes iconv return -1, which
    // throws; otherwise the buffer is cut to the bytes written.
    if (rc == static_cast<size_t>(-1))
        throw std::runtime_error(std::string("the fixture is not ") + encoding + " text");
    out.resize(out.size() - outLeft);
    return out;
}

std::string ToShiftJis(const std::string& utf8) { return ToEncoding(utf8, "SHIFT_JIS"); }

std::string ShiftJisApplication() {
    std::string doc = fixture::Read("d052_0009.xml");
    const std::string decl = "encoding=\"UTF-8\"";
    // The declaration is rewritten before the conversion, so the converted bytes and the encoding
    // they declare agree.
    doc.replace(doc.find(decl), decl.size(), "encoding=\"Shift_JIS\"");
    return ToShiftJis(doc);
}

// Windows writes its code page 932 under the name Shift_JIS, vendor characters and all.
const std::string kCp932CallSign = "ＪＡ１~\\①";
std::string Cp932Application() {
    std::string doc = fixture::Read("d052_0009.xml");
    const std::string decl = "encoding=\"UTF-8\"";
    doc.replace(doc.find(decl), decl.size(), "encoding=\"Shift_JIS\"");
    auto [at, old] = Element(doc, "p:呼出符号");
    doc.replace(at, old.size(), kCp932CallSign);
    // Converted as CP932 while the declaration still says Shift_JIS; the case's check expects
    // kCp932CallSign back exactly.
    return ToEncoding(doc, "CP932");
}

// The abolition fixture with `junk` put in just before the root's end tag.
std::string WithInside(const std::string& junk) {
    std::string doc = fixture::Read("d055_individual.xml");
    // rfind, so the junk goes before the last end tag of the root.
    return doc.insert(doc.rfind("</申請データ>"), junk);
}

// The abolition fixture with `attributes` on the root element's start tag.
std::string WithOnRoot(const std::string& attributes) {
    std::string doc = fixture::Read("d055_individual.xml");
    // Inserted right after the element name and before anything else in the tag, so `attributes`
    // must begin with a space.
    return doc.insert(doc.find("<申請データ") + std::string("<申請データ").size(), attributes);
}

// Example: (" a", "=\"x\"", 3) gives ` a0="x" a1="x" a2="x"`, so every name is distinct.
std::string Numbered(const std::string& before, const std::string& after, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += before + std::to_string(i) + after;
    return out;
}

// The abolition fixture with the text of a printed field replaced.
std::string WithField(const std::string& element, const std::string& text) {
    std::string doc = fixture::Read("d055_individual.xml");
    auto [at, old] = Element(doc, element);
    return doc.replace(at, old.size(), text);
}

// A ZIP whose member claims 10 bytes in both headers but inflates to 100 MiB.
std::string LyingZip() {
    // 100 MiB of spaces compress to a small member, so the lie about its size is what the
    // converter has to catch.
    std::string zip = fixture::Zip({{"shinsei.xml", "<a>" + std::string(100u << 20, ' ') + "</a>"}});
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(v >> (8 * i));
    };
    // Offset 22 of the first local header, which is at the start of the archive, holds the
    // uncompressed size; it is written little-endian.
    put32(22, 10);                           // local header: uncompressed size
    // In the central directory entry, the uncompressed size sits 24 bytes after the signature;
    // this is the archive's only entry.
    put32(zip.find("PK\x01\x02") + 24, 10);  // central directory: uncompressed size
    return zip;
}

std::string ManyMembers(bool withApplication) {
    std::vector<std::pair<std::string, std::string>> members;
    for (int i = 0; i < 5000; ++i) members.emplace_back("attachments/" + std::to_string(i) + ".txt", "x");
    // When requested, the application comes after all 5000 attachments.
    if (withApplication) members.emplace_back("shinsei.xml", fixture::Read("d055_individual.xml"));
    return fixture::Zip(members);
}

// Model tables enough to make the settings file 10 MB.
void GrowSettings(const Box& box, bool oneSection) {
    // Appends until the added text reaches 10 MiB (10,485,760 bytes), with CR LF line ends. With
    // oneSection, the single header is written when i is 0 and keys are numbered i*8+u, so keys
    // stay distinct: i=0 gives 1 to 8 and i=1 gives 9 to 16.
    std::string ini = box.Get("Tessvik.ini");
    std::string more;
    for (int i = 0; more.size() < (10u << 20); ++i) {
        if (!oneSection)
            more += "\r\n[関ア第" + std::to_string(100000 + i) + "号]\r\n";
        else if (i == 0)
            more += "\r\n[関ア第99999号]\r\n";
        for (int u = 1; u <= 8; ++u) {
            std::string n = oneSection ? std::to_string(i * 8 + u) : std::to_string(u);
            more += "unit" + n + "=モデル" + std::to_string(i) + "\r\ncomment" + n + "=コメント\r\n";
        }
    }
    box.Put("Tessvik.ini", ini + more);
}

// One hostile input. error 0 expects a PDF; otherwise the numbered error whose option text, after
// a double quote, starts with reason. recorded is the name expected in Args and, on success, in
// main.
struct Hostile {
    std::string name;
    std::string input;  // its name in the work folder
    std::function<std::string()> bytes;
    int error;                // 0: a finished PDF
    std::string reason = {};  // the start of the error's option text
    std::string output = {};  // empty: the default output name, the input's with ".pdf"
    std::function<void(const Box&)> prepare = {};
    std::function<void(const Box&, const runtest::RunResult&)> check = {};
    std::string recorded = {};  // the input name as recorded; empty: unchanged
};

// Cut at the last '.', so "a.b.zip" gives "a.b.pdf".
std::string DefaultOutput(const std::string& input) { return input.substr(0, input.rfind('.')) + ".pdf"; }

// Whether Windows can name a file so: UTF-8, without the characters its file names exclude. The
// Windows leg (tests/windows) runs this table against the Windows build under Wine.
bool WindowsCanName(const std::string& name) {
    return utf8::IsValid(name) && name.find_first_of("\"<>|?*") == std::string::npos;
}

void RunCase(const Hostile& c) {
    // An empty output name is valid UTF-8 and contains none of the excluded characters, so a case
    // with the default output is not skipped for it.
    if (std::getenv("TESSVIK_WINDOWS_EXE") && !(WindowsCanName(c.input) && WindowsCanName(c.output))) {
        std::cout << c.name << ": no Windows file name, left out\n";
        return;
    }
    // node hands a program its arguments as text: a name that is not UTF-8 never reaches it whole.
    if (BrowserBuild() && !(utf8::IsValid(c.input) && utf8::IsValid(c.output))) {
        std::cout << c.name << ": not UTF-8, which node cannot pass on, left out\n";
        return;
    }
    // Every failure below is reported with the case's name.
    SCOPED_TRACE(c.name);
    Box box;
    box.Put(c.input, c.bytes());
    // prepare runs after the input is written and before the settings and listing are taken, so
    // its changes belong to the state before the run.
    if (c.prepare) c.prepare(box);
    const std::string output = c.output.empty() ? DefaultOutput(c.input) : c.output;
    box.Put(output, kOldOutput);
    const Settings before = box.Saved();
    const std::set<std::string> names = Listing(box.dir());

    std::vector<std::string> args{c.input};
    if (!c.output.empty()) args.insert(args.end(), {"-o", c.output});
    args.push_back("-b");
    // Input first, then -o when an output is given, and -b last.
    runtest::RunResult r = box.Run(args);

    // Every case in the table must exit with status 0; numbered errors are reported on standard
    // output, not through the status.
    EXPECT_EQ(r.status, 0) << r.err;
    std::cout << c.name << ": " << (r.out.empty() ? "finished PDF\n" : r.out);
    const Settings after = box.Saved();
    EXPECT_EQ(Lost(before, after), "");
    EXPECT_EQ(after.Get("Args", "infilename"), c.recorded.empty() ? c.input : c.recorded);
    // Success means no output text, no ERROR section, main updated, a file starting with "%PDF-",
    // and one opener call with the output name, which the browser build does not make.
    if (c.error == 0) {
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(after.sections().end() ==
                    std::find_if(after.sections().begin(), after.sections().end(),
                                 [](const Settings::Section& s) { return s.name == "ERROR"; }));
        EXPECT_EQ(after.Get("main", "filename"), c.recorded.empty() ? c.input : c.recorded);
        EXPECT_EQ(box.Get(output).substr(0, 5), "%PDF-");
        if (!BrowserBuild()) EXPECT_EQ(r.opened, (std::vector<std::vector<std::string>>{{output}}));
    } else {
        // Example: error 5 gives "0005", and the first 14 characters must be "Error=0005 ---".
        const std::string no = "000" + std::to_string(c.error);
        EXPECT_EQ(r.out.substr(0, 14), "Error=" + no + " ---") << r.out;
        EXPECT_NE(r.out.find("\"" + c.reason), std::string::npos) << r.out;
        EXPECT_EQ(after.Get("ERROR", "error"), no);
        // After an error, main still names the earlier run's file, the old output is untouched,
        // and nothing was opened.
        EXPECT_EQ(after.Get("main", "filename"), kEarlierFile);
        EXPECT_EQ(box.Get(output), kOldOutput);
        EXPECT_TRUE(r.opened.empty());
    }
    // The output name was placed before the listing was taken, so a finished PDF there is not a
    // new name.
    EXPECT_EQ(Added(names, box.dir()), std::vector<std::string>{});
    if (c.check) c.check(box, r);
}

TEST(HostileInputs, EndInAPdfOrTheirErrorWithNothingLost) {
    runtest::TempDir secretDir;
    const std::string secret = "the contents of a private file";
    runtest::WriteFile(secretDir / "secret.txt", secret);
    Listener listener;
    // Names with quotes, percent signs and command substitutions; noShell checks that no "pwned"
    // file appeared in the box.
    const std::string oddInput = "a b \"q\" 100% $(touch pwned) 申請.zip";
    const std::string oddOutput = "出力 $(touch pwned) `touch pwned` \"x\" 5%.pdf";
    const std::string d053 = fixture::Read("d053_change.xml");
    const std::string d053License = "関ア第654321号";
    // 5000 full-width characters followed by 5000 ASCII characters, 10,000 in all.
    const std::string longModel = Repeat("型", 5000) + Repeat("X", 5000);
    auto secretNotRead = [&](const Box& box, const runtest::RunResult& r) {
        EXPECT_EQ(box.Get("Tessvik.ini").find(secret), std::string::npos);
        EXPECT_EQ(r.out.find(secret), std::string::npos);
    };
    auto noShell = [](const Box& box, const runtest::RunResult&) { EXPECT_FALSE(runtest::Exists(box / "pwned")); };

    // clang-format off
    const Hostile cases[] = {
        {"deeply nested elements", "deep.xml",
         [] { return "<?xml version=\"1.0\"?>" + Repeat("<a>", 100000) + Repeat("</a>", 100000); }, 5,
         "the elements nest deeper than 256 levels"},
        {"billion laughs", "laughs.xml", BillionLaughs, 5, "the document has a document type declaration"},
        // Shapes of about 1 to 2 MB whose handling must stay linear in their size; an application
        // reads none of what they add.
        {"80,000 attributes on one element", "attributes.xml",
         [] { return WithOnRoot(Numbered(" a", "=\"x\"", 80000)); }, 0},
        {"80,000 namespace declarations on one element", "declarations.xml",
         [] { return WithOnRoot(Numbered(" xmlns:q", "=\"urn:x\"", 80000)); }, 0},
        {"99,000 siblings", "siblings.xml", [] { return WithInside("<x>" + Repeat("<y>0123456789</y>", 99000) + "</x>"); },
         0},
        {"more elements than any application has", "elements.xml", [] { return WithInside(Repeat("<y/>", 500000)); }, 5,
         "the document has more than 100000 elements"},
        {"99,000 distinct element names", "names.xml", [] { return WithInside(Numbered("<e", "/>", 99000)); }, 0},
        {"an element name of 2 MB", "name.xml", [] { return WithInside("<" + Repeat("n", 2u << 20) + "/>"); }, 0},
        {"250,000 character references", "references.xml",
         [] { return WithInside("<x>" + Repeat("&#x3042;", 250000) + "</x>"); }, 0},
        {"a printed remark of 2 MB", "remark.xml", [] { return WithField("p:廃止_備考", Repeat("あ", 700000)); }, 0},
        {"external entity naming a local file", "local.xml",
         [&] {
             // Refused on the declaration alone; secretNotRead checks that the secret's text
             // appears neither in the settings nor in the output.
             return WithDoctype("<!DOCTYPE 申請データ [<!ENTITY x SYSTEM \"file://" + (secretDir / "secret.txt") + "\">]>",
                                "JA6&x;");
         },
         5, "the document has a document type declaration", "", {}, secretNotRead},
        {"external entity naming a URL", "url.xml",
         [&] { return WithDoctype("<!DOCTYPE 申請データ [<!ENTITY x SYSTEM \"" + listener.Url() + "\">]>", "JA6&x;"); },
         5, "the document has a document type declaration"},
        {"external DTD naming a URL", "dtd.zip",
         [&] {
             // The external DTD sits inside a ZIP member, so the archive path must refuse
             // declarations too.
             return fixture::Zip(
                 {{"shinsei.xml", WithDoctype("<!DOCTYPE 申請データ SYSTEM \"" + listener.Url() + "\">", "JA6ZZZ")}});
         },
         5, "the document has a document type declaration"},
        {"Shift_JIS with its declaration in a ZIP", "sjis.zip",
         [] { return fixture::Zip({{"shinsei.xml", ShiftJisApplication()}}); }, 0, "", "", {},
         [](const Box& box, const runtest::RunResult&) {
             // The expected call sign comes from the UTF-8 fixture, which the Shift_JIS case was
             // converted from.
             std::string callsign = Element(fixture::Read("d052_0009.xml"), "p:呼出符号").second;
             ASSERT_FALSE(callsign.empty());
             EXPECT_EQ(box.Saved().Get("main", "callsign"), callsign);
         }},
        {"Shift_JIS with vendor characters in a ZIP", "cp932.zip",
         [] { return fixture::Zip({{"shinsei.xml", Cp932Application()}}); }, 0, "", "", {},
         [](const Box& box, const runtest::RunResult&) {
             EXPECT_EQ(box.Saved().Get("main", "callsign"), kCp932CallSign);
         }},
        {"Shift_JIS as a plain file", "sjis.xml", ShiftJisApplication, 5, "the file is not UTF-8 text"},
        {"ZIP bomb member", "bomb.zip",
         [] { return fixture::Zip({{"shinsei.xml", std::string(80u << 20, '\0')}}); }, 5,
         "shinsei.xml in the archive is larger than 64 MiB"},
        {"ZIP bomb member with lying sizes", "liar.zip", LyingZip, 5, "shinsei.xml in the archive"},
        {"ZIP of 5000 members and the application", "many.zip", [] { return ManyMembers(true); }, 0, ""},
        {"ZIP of 5000 members without the application", "none.zip", [] { return ManyMembers(false); }, 6,
         "shinsei.xml"},
        {"odd input and output names", oddInput, [] { return fixture::ZipFixture("d055_individual.xml"); }, 0, "",
         oddOutput, {}, [&](const Box& box, const runtest::RunResult& r) {
             // The odd output name is recorded exactly, and its shell syntax ran nothing.
             EXPECT_EQ(box.Saved().Get("Args", "outfilename"), oddOutput);
             noShell(box, r);
         }},
        {"odd input name, default output", "it's 100% $HOME $(touch pwned) 申請 (1).xml",
         [] { return fixture::Read("d055_individual.xml"); }, 0, "", "", {}, noShell},
        {"input name that is not UTF-8", "\x82\xa0\x83\x41.xml", [] { return fixture::Read("d055_individual.xml"); }, 0, "",
         "", {},
         [](const Box& box, const runtest::RunResult&) {
             // The next run still reads the settings file as UTF-8.
             box.Put("next.xml", fixture::Read("d055_individual.xml"));
             // A later run with an ordinary name must still succeed and record that name in main.
             runtest::RunResult next = box.Run({"next.xml"});
             EXPECT_EQ(next.out, "");
             EXPECT_EQ(box.Saved().Get("main", "filename"), "next.xml");
         },
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "A.xml"},
        {"settings file of 10 MB in many sections", "big.xml", [] { return fixture::Read("d055_individual.xml"); }, 0, "", "",
         [](const Box& box) { GrowSettings(box, false); }},
        {"settings file of 10 MB in one section", "wide.xml", [] { return fixture::Read("d055_individual.xml"); }, 0, "", "",
         [](const Box& box) { GrowSettings(box, true); }},
        {"model name of 10,000 characters", "long.xml", [&] { return d053; }, 0, "", "",
         [&](const Box& box) {
             // The long model and comment are stored under the license of the d053 fixture before
             // the run.
             Settings s = box.Saved();
             s.Set(d053License, "unit1", longModel);
             s.Set(d053License, "comment1", longModel);
             box.Put("Tessvik.ini", s.Serialize());
         },
         [&](const Box& box, const runtest::RunResult&) {
             // At least six 型 in a row in the drawn text, so the long model was printed rather
             // than dropped.
             bool shown = false;
             for (const DrawnPage& page : ReadPdfFile(box / "long.pdf"))
                 for (const DrawnText& t : page.texts) shown = shown || t.text.find("型型型型型型") != std::string::npos;
             EXPECT_TRUE(shown);
         }},
    };
    // clang-format on
    for (const Hostile& c : cases) RunCase(c);
    // Checked once after every case: no connection reached the listener.
    EXPECT_FALSE(listener.Contacted());
}

TEST(HostileInputs, SettingsFileOf10MbThatIsNotTextIsLeftAlone) {
    Box box;
    std::string garbage(10u << 20, '\0');
    // Every byte lies between 0x80 and 0xFE: i=0 gives 0x80, and i=1 gives 0x80 + 7919 mod 127 =
    // 0xAD.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(0x80 + (i * 7919 % 0x7F));
    box.Put("Tessvik.ini", garbage);
    box.Put("app.xml", fixture::Read("d055_individual.xml"));
    const std::set<std::string> names = Listing(box.dir());
    runtest::RunResult r = box.Run({"app.xml"});
    // Unlike the table's cases, this error ends with status 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error=0007 ---Cannot Open Tessvik.ini file. \"./Tessvik.ini\"\n");
    // EXPECT_TRUE on == keeps a failure from printing both 10 MiB strings.
    EXPECT_TRUE(box.Get("Tessvik.ini") == garbage);
    EXPECT_FALSE(runtest::Exists(box / "app.pdf"));
    // Nothing is added to the folder, not even the lock file.
    EXPECT_EQ(Added(names, box.dir()), std::vector<std::string>{});
}

}  // namespace
