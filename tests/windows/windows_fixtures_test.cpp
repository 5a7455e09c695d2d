// Every fixture through both builds with the clock fixed by SOURCE_DATE_EPOCH: the Windows exe
// under Wine must write the very bytes of the Linux binary (PDF, report line, settings file).
#include <gtest/gtest.h>

#include <filesystem>

#include "fixture_zip.h"
#include "run_helpers.h"

namespace {

// This clock is passed to every run of both binaries, so any time the converter writes into the
// PDF, report line or settings file comes out the same from each build.
const std::map<std::string, std::string> kFixedClock{{"SOURCE_DATE_EPOCH", "1767225600"}};  // 2026-01-01

// The three results compared between the builds: standard output, the PDF bytes (empty when no PDF
// was written) and the settings file left in the sandbox.
struct Outcome {
    std::string out, pdf, ini;
};

// Each call gets a fresh sandbox holding copies of both data files and the input, so the two
// builds start from identical folders and one run cannot affect the other.
Outcome Convert(const std::string& binary, const std::string& input, const std::string& bytes) {
    runtest::Sandbox box(binary);
    for (const char* data : {"Tessvik.ini", "JichitaiCode.txt"})
        runtest::WriteFile(box / data, runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/" + data));
    runtest::WriteFile(box / input, bytes);
    runtest::RunResult r = box.Run({input, "-b"}, kFixedClock);
    EXPECT_EQ(r.status, 0) << r.err;
    // The PDF is named after the input up to its last dot, so "申請.zip" and "申請.xml" both give
    // "申請.pdf".
    const std::string pdf = box / (input.substr(0, input.rfind('.')) + ".pdf");
    return {r.out, runtest::Exists(pdf) ? runtest::ReadFile(pdf) : "", runtest::ReadFile(box.ini())};
}

std::vector<std::string> Fixtures() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TESSVIK_FIXTURES))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so sorting keeps the run order the same each time.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WindowsFixtures, SameBytesAsTheLinuxBuild) {
    const std::vector<std::string> names = Fixtures();
    // Guards against a wrong or empty fixture folder, which would let the loop pass without
    // checking anything.
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        for (const bool zipped : {true, false}) {
            SCOPED_TRACE(name + (zipped ? " in a ZIP" : ""));
            const std::string input = zipped ? "申請.zip" : "申請.xml";
            const std::string bytes = zipped ? fixture::ZipFixture(name) : fixture::Read(name);
            const Outcome linux = Convert(LINUX_TESSVIK_BIN, input, bytes);
            const Outcome windows = Convert(TESSVIK_BIN, input, bytes);
            EXPECT_EQ(windows.out, linux.out);
            EXPECT_EQ(windows.ini, linux.ini);
            // Needed because two missing PDFs would be two equal empty strings and pass the next
            // check.
            EXPECT_FALSE(linux.pdf.empty());
            // EXPECT_TRUE prints only the message on failure, not the bytes of both PDFs.
            EXPECT_TRUE(windows.pdf == linux.pdf) << "the PDFs differ";
        }
    }
}

}  // namespace
