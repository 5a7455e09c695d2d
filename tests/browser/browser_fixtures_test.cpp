// Every fixture, and the inputs in other encodings, through the Linux build and the browser build
// with the clock fixed by SOURCE_DATE_EPOCH: the browser build must write the very bytes of the
// Linux binary (PDF, report line, settings file), under node as a command line and in Chromium as
// a page runs its library.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "browser_build.h"
#include "browser_cases.h"
#include "fixture_zip.h"
#include "run_helpers.h"

namespace browser {

namespace {

// Converts UTF-8 text into `encoding` with one iconv call, giving room for four output bytes per
// input byte plus 16. It throws if iconv does not know the name, or if the call fails, for example
// on a character the encoding cannot hold.
std::string Encode(const std::string& utf8, const char* encoding) {
    iconv_t cd = iconv_open(encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv knows no ") + encoding);
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* dst = out.data();
    size_t inLeft = utf8.size(), outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) throw std::runtime_error(std::string("not encodable in ") + encoding);
    // Keeps only the bytes iconv wrote: the buffer's size minus the room it left.
    out.resize(out.size() - outLeft);
    return out;
}

// The fixture with its declaration naming `declared`, in the bytes of `encoding`.
std::string Reencoded(const std::string& fixture, const char* declared, const char* encoding) {
    // Only the first `encoding="UTF-8"` is rewritten, and the fixture must have one. For
    // ("Shift_JIS", "CP932") the declaration says Shift_JIS while the bytes are CP932.
    std::string text = fixture::Read(fixture);
    const std::string from = "encoding=\"UTF-8\"";
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error(fixture + " declares no UTF-8");
    text.replace(at, from.size(), "encoding=\"" + std::string(declared) + "\"");
    return Encode(text, encoding);
}

}  // namespace

// Builds the cases in a fixed order: each fixture both as a bare 申請.xml and zipped as 申請.zip, then
// the example, the five encodings, the CP932 settings file, and two runs that end without a PDF.
std::vector<Case> Cases() {
    const std::string data = TESSVIK_DATA_DIR;
    const std::string ini = runtest::ReadFile(data + "/Tessvik.ini");
    std::vector<Case> cases;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TESSVIK_FIXTURES))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().filename());
    // The directory iterator's order is unspecified. Sorting keeps the case order stable, and with
    // it the Chromium test's numbered folders.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        cases.push_back({name, "申請.xml", fixture::Read(name), ini});
        cases.push_back({name + " in a ZIP", "申請.zip", fixture::ZipFixture(name), ini});
    }
    cases.push_back({"the example", "shinsei.zip", runtest::ReadFile(TESSVIK_SOURCE_DIR "/examples/shinsei.zip"), ini});
    // The encodings a saved application may come in, each in a ZIP member that declares it.
    const char* kApp = "d051_individual.xml";
    const struct {
        const char* declared;
        const char* bytes;
    } kEncodings[] = {{"Shift_JIS", "CP932"},
                      {"Windows-31J", "CP932"},
                      {"EUC-JP", "EUC-JP"},
                      {"ISO-2022-JP", "ISO-2022-JP"},
                      {"UTF-16", "UTF-16"}};
    // Each pair gives a ZIP with one member, shinsei.xml. Shift_JIS and Windows-31J share the
    // CP932 bytes and differ only in the name declared.
    for (const auto& e : kEncodings)
        cases.push_back({std::string("a ZIP member in ") + e.declared, "app.zip",
                         fixture::Zip({{"shinsei.xml", Reencoded(kApp, e.declared, e.bytes)}}), ini});
    // As a Japanese editor saves it: CP932 without a byte-order mark.
    const std::string text = ini.substr(0, 3) == "\xEF\xBB\xBF" ? ini.substr(3) : ini;
    // The UTF-8 byte-order mark, if present, is dropped first, so the settings file reaches the
    // run as plain CP932.
    cases.push_back({"a settings file in CP932", "app.zip", fixture::ZipFixture(kApp), Encode(text, "CP932")});
    // An error reported, and a document refused.
    cases.push_back({"a ZIP without the application", "none.zip", fixture::Zip({{"other.xml", "<a/>"}}), ini, false});
    // An unclosed element. Like the ZIP above, it expects no PDF, yet RunCommandLine still expects
    // exit status 0.
    cases.push_back({"not XML", "bad.xml", "<a>", ini, false});
    return cases;
}

Result RunLinux(const Case& c) { return RunCommandLine(LINUX_TESSVIK_BIN, c); }

// Each run gets its own sandbox holding the settings file, the municipality table and the input.
// The settings file is read back after the run, so any change the run makes to it is compared too.
Result RunCommandLine(const std::string& binary, const Case& c) {
    runtest::Sandbox box(binary);
    runtest::WriteFile(box / "Tessvik.ini", c.ini);
    runtest::WriteFile(box / "JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
    runtest::WriteFile(box / c.input, c.bytes);
    runtest::RunResult r = box.Run({c.input, "-b"}, {{"SOURCE_DATE_EPOCH", kFixedClock}});
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    const std::string pdf = box / PdfName(c.input);
    return {r.out, runtest::Exists(pdf) ? runtest::ReadFile(pdf) : "", runtest::ReadFile(box.ini())};
}

// Cuts at the last dot, so "申請.zip" gives "申請.pdf". A name with no dot keeps its whole text and
// gains ".pdf".
std::string PdfName(const std::string& input) { return input.substr(0, input.rfind('.')) + ".pdf"; }

void ExpectSame(const Case& c, const Result& linux, const Result& wasm) {
    SCOPED_TRACE(c.name);
    // Only the Linux run is checked against `c.pdf`; the browser run must then match it byte for
    // byte.
    EXPECT_EQ(!linux.pdf.empty(), c.pdf) << linux.out;
    EXPECT_EQ(wasm.out, linux.out);
    EXPECT_EQ(wasm.ini, linux.ini);
    // EXPECT_TRUE rather than EXPECT_EQ, so that a failure reports the two sizes instead of
    // printing both PDFs.
    EXPECT_TRUE(wasm.pdf == linux.pdf) << "the PDFs differ (" << wasm.pdf.size() << " and " << linux.pdf.size()
                                       << " bytes)";
}

namespace {

TEST(BrowserFixtures, SameBytesAsTheLinuxBuildUnderNode) {
    for (const Case& c : Cases()) ExpectSame(c, RunLinux(c), RunCommandLine(TESSVIK_BIN, c));
}

TEST(BrowserFixtures, SameBytesAsTheLinuxBuildInChromium) {
    const std::vector<Case> cases = Cases();
    runtest::TempDir dir;
    // Each case gets a folder case100, case101 and so on, with its files and an `input` file
    // naming the one to convert. The script's report line is read back from `out` in the same
    // folder.
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string folder = dir / ("case" + std::to_string(100 + i));
        std::filesystem::create_directory(folder);
        runtest::WriteFile(folder + "/Tessvik.ini", cases[i].ini);
        runtest::WriteFile(folder + "/JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
        runtest::WriteFile(folder + "/" + cases[i].input, cases[i].bytes);
        runtest::WriteFile(folder + "/input", cases[i].input);
    }
    // One script run covers every folder, with the clock fixed and NODE_PATH pointing at the
    // browser build's node modules.
    const std::string command = "SOURCE_DATE_EPOCH=" + std::string(kFixedClock) +
                                " NODE_PATH=" + runtest::Quoted(Dir() + "/npm/node_modules") + " node " +
                                runtest::Quoted(BROWSER_TESTS "/chromium-convert.cjs") + " " +
                                runtest::Quoted(Dir() + "/tessvik-wasm.js") + " " + runtest::Quoted(dir.path());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string folder = dir / ("case" + std::to_string(100 + i));
        const std::string pdf = folder + "/" + PdfName(cases[i].input);
        const Result page{runtest::ReadFile(folder + "/out"), runtest::Exists(pdf) ? runtest::ReadFile(pdf) : "",
                          runtest::ReadFile(folder + "/Tessvik.ini")};
        // The Linux run for each case happens here, after the page has run, in a sandbox of its
        // own.
        ExpectSame(cases[i], RunLinux(cases[i]), page);
    }
}

}  // namespace

}  // namespace browser
