// What Windows does with files and names, through Tessvik.exe under Wine: Unicode and long names,
// names that are no plain files, files other programs hold open, attributes, the settings lock and
// its temporaries, converters side by side, the command line and the working folder.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "fixture_zip.h"
#include "hardening_support.h"
#include "run_helpers.h"
#include "settings.h"
#include "wine_support.h"

namespace {

const std::string kE4 = "Error=0004 ---Other application use this output file. \"";
const std::string kE7 = "Error=0007 ---Cannot Open Tessvik.ini file. \"./Tessvik.ini\"\n";

// The converter under Wine in a folder with the delivered data.
struct Box : runtest::Sandbox {
    Box() : runtest::Sandbox(TESSVIK_BIN) {
        for (const char* data : {"Tessvik.ini", "JichitaiCode.txt"})
            Put(data, runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/" + data));
    }
    void Put(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
        runtest::WriteFile(*this / name, bytes);
    }
    std::string Get(const std::string& name) const { return runtest::ReadFile(*this / name); }
    bool Has(const std::string& name) const { return runtest::Exists(*this / name); }
    Settings Saved() const { return Settings::FromBytes(runtest::ReadFile(ini())); }
};

std::string App() { return fixture::ZipFixture("d055_individual.xml"); }

// What the folder holds that was not in `before`, once a file set aside while another program
// held it has gone with that program (the system removes it when the last handle closes).
std::vector<std::string> AddedOnceLetGo(const std::set<std::string>& before, const std::string& folder,
                                        const std::vector<std::string>& expected) {
    std::vector<std::string> added = hardening::Added(before, folder);
    for (int i = 0; i < 100 && added != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        added = hardening::Added(before, folder);
    }
    return added;
}

// The "\\?\" name of a file in the box, as long-path users write them.
std::string LongForm(const std::string& path) { return "\\\\?\\" + wine::WindowsPath(path); }

struct NameCase {
    const char* what;
    std::string input, output, pdf;  // output empty: the default name, which is `pdf`
    bool longForm = false;           // input and output given as "\\?\" names of the box's files
};

TEST(WindowsNames, UnicodeSpacesAndLongPathsConvert) {
    // 表 and ソ end in the byte 0x5C in CP932, the ANSI code page of Japanese Windows.
    const std::string deep = std::string(100, 'd') + "/" + std::string(100, 'e') + "/" + std::string(80, 'f');
    const NameCase kCases[] = {
        {"0x5C in CP932", "表.zip", "", "表.pdf"},
        {"0x5C in a plain document", "ソフト.xml", "", "ソフト.pdf"},
        {"folders with spaces and Japanese", "申請 フォルダ/表 ソフト 1.zip", "出力 先/結果.pdf", "出力 先/結果.pdf"},
        {"path longer than 260 characters", deep + "/申請.zip", "", deep + "/申請.pdf"},
        {"output past 260 characters", "a.zip", deep + "/表.pdf", deep + "/表.pdf"},
        {"backslashes", "x/y/a.zip", "x\\y\\b.pdf", "x/y/b.pdf"},
        {"trailing dot and blank of the output dropped", "a.zip", "dot.pdf. ", "dot.pdf"},
        {"\\\\?\\ input, so a \\\\?\\ default PDF", "sub/s.zip", "", "sub/s.pdf", true},
        {"\\\\?\\ input and output", "sub/s.zip", "sub/o7.pdf", "sub/o7.pdf", true},
    };
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Box box;
        const bool plain = c.input.ends_with(".xml");
        box.Put(c.input, plain ? fixture::Read("d055_individual.xml") : App());
        if (!c.output.empty()) std::filesystem::create_directories(std::filesystem::path(box / c.pdf).parent_path());
        const std::string input = c.longForm ? LongForm(box / c.input) : c.input;
        std::vector<std::string> args{input};
        if (!c.output.empty()) args.insert(args.end(), {"-o", c.longForm ? LongForm(box / c.output) : c.output});
        // Nothing but the PDF is left beside it (no temporary of ours, no "rf*.tmp" of the system's).
        const std::string pdfFolder = box / std::filesystem::path(c.pdf).parent_path().string();
        const std::set<std::string> names = hardening::Listing(pdfFolder);
        runtest::RunResult r = box.Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_TRUE(box.Has(c.pdf));
        EXPECT_EQ(box.Get(c.pdf).substr(0, 5), "%PDF-");
        EXPECT_EQ(box.Saved().Get("main", "filename"), input);
        EXPECT_EQ(hardening::Added(names, pdfFolder),
                  std::vector<std::string>{std::filesystem::path(c.pdf).filename()});
        ASSERT_EQ(r.opened.size(), 1u);
        ASSERT_EQ(r.opened[0].size(), 1u);
        std::string shown = c.pdf;
        for (char& ch : shown)
            if (ch == '/') ch = '\\';
        if (shown.size() < 200) {
            EXPECT_EQ(r.opened[0][0], shown);
        } else {
            // Too long for viewers: handed over in its short form.
            EXPECT_LT(r.opened[0][0].size(), 260u);
            EXPECT_TRUE(r.opened[0][0].ends_with(".PDF")) << r.opened[0][0];
        }
    }
}

TEST(WindowsNames, FolderAndNameOfEveryKindOfName) {
    // The temporaries and the lock are made beside a file by joining its folder and a name: a root
    // keeps its separator ("\\?\Z:" is the volume, not its root folder), and no "/" may enter a
    // "\\?\" name, where Windows takes it for a character of the name.
    struct PathCase {
        const char *path, *folder, *name, *joined;
    };
    const PathCase kCases[] = {
        {"a.pdf", ".", "a.pdf", ".\\a.pdf"},
        {"d/x.pdf", "d", "x.pdf", "d\\x.pdf"},
        {"x.pdf. ", ".", "x.pdf", ".\\x.pdf"},
        {"C:x.pdf", "C:", "x.pdf", "C:x.pdf"},
        {"C:\\x.pdf", "C:\\", "x.pdf", "C:\\x.pdf"},
        {"C:\\d\\x.pdf", "C:\\d", "x.pdf", "C:\\d\\x.pdf"},
        {"\\x.pdf", "\\", "x.pdf", "\\x.pdf"},
        {"\\\\server\\share\\x.pdf", "\\\\server\\share\\", "x.pdf", "\\\\server\\share\\x.pdf"},
        {"\\\\?\\Z:\\tmp\\sub\\s.zip", "\\\\?\\Z:\\tmp\\sub", "s.zip", "\\\\?\\Z:\\tmp\\sub\\s.zip"},
        {"\\\\?\\Z:\\x.pdf", "\\\\?\\Z:\\", "x.pdf", "\\\\?\\Z:\\x.pdf"},
        {"\\\\?\\UNC\\server\\share\\x.pdf", "\\\\?\\UNC\\server\\share\\", "x.pdf",
         "\\\\?\\UNC\\server\\share\\x.pdf"},
        {"\\\\?\\UNC\\server\\share\\d\\x.pdf", "\\\\?\\UNC\\server\\share\\d", "x.pdf",
         "\\\\?\\UNC\\server\\share\\d\\x.pdf"},
    };
    std::vector<std::string> args{"paths"};
    for (const PathCase& c : kCases) args.push_back(c.path);
    std::istringstream lines(wine::Output(COMMON_PROBE, args));
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(c.path);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, std::string(c.folder) + "\t" + c.name + "\t" + c.joined);
    }
}

TEST(WindowsNames, VariablesInTheOutputNameAreNotExpanded) {
    Box box;
    box.Put("a.zip", App());
    runtest::RunResult r = box.Run({"a.zip", "-o", "report %USERNAME% %TEMP%.pdf"});
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(box.Has("report %USERNAME% %TEMP%.pdf"));
    EXPECT_EQ(r.opened, std::vector<std::vector<std::string>>{{"report %USERNAME% %TEMP%.pdf"}});
}

TEST(WindowsNames, StreamsAndDevicesAreRefusedAsOutputs) {
    for (const char* output : {"x.pdf:stream", "x.pdf::$DATA", "CON", "con.pdf", "NUL.txt", "Aux.pdf", "COM1.pdf",
                               "lpt9", "prn .pdf", "COM¹.pdf"}) {
        SCOPED_TRACE(output);
        Box box;
        box.Put("a.zip", App());
        box.Put("x.pdf", "OLD");
        runtest::RunResult r = box.Run({"a.zip", "-o", output});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kE4 + output + "\"\n");
        EXPECT_EQ(box.Get("x.pdf"), "OLD");
        EXPECT_EQ(box.Saved().Get("ERROR", "error"), "0004");
        EXPECT_TRUE(r.opened.empty());
    }
}

TEST(WindowsOutputs, APdfHeldWithoutDeleteSharingIsError4AndStaysWhole) {
    Box box;
    box.Put("a.zip", App());
    ASSERT_EQ(box.Run({"a.zip"}).out, "");
    const std::string before = box.Get("a.pdf");
    const std::set<std::string> names = hardening::Listing(box.dir());
    for (const char* share : {"rw", "r", "-"}) {
        SCOPED_TRACE(share);
        {
            wine::Holder viewer("hold", box / "a.pdf", share);
            runtest::RunResult r = box.Run({"a.zip"});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, kE4 + "a.pdf\"\n");
            EXPECT_EQ(box.Get("a.pdf"), before);
        }
        EXPECT_EQ(hardening::Added(names, box.dir()), std::vector<std::string>{});
    }
    // A viewer that shares deletion lets the new PDF take the name; the old one goes with the viewer.
    {
        wine::Holder viewer("hold", box / "a.pdf", "rwd");
        runtest::RunResult r = box.Run({"a.zip"}, {{"SOURCE_DATE_EPOCH", "0"}});
        EXPECT_EQ(r.out, "");
        EXPECT_NE(box.Get("a.pdf"), before);
    }
    EXPECT_EQ(AddedOnceLetGo(names, box.dir(), {}), std::vector<std::string>{});
}

TEST(WindowsOutputs, TenConvertersWritingOnePdfAllFinish) {
    // Each start meets the others' looks at the file and their renames over it: a moment's block
    // that none may take for a viewer holding the PDF, nor for a missing file. bench/ runs more
    // rounds (windows_one_pdf.sh).
    Box box;
    for (int i = 0; i < 10; ++i) box.Put("a" + std::to_string(i) + ".zip", App());
    const std::set<std::string> names = hardening::Listing(box.dir());
    runtest::TempDir outs;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> runs;
        for (int i = 0; i < 10; ++i)
            runs.push_back(wine::StartConverter(box.dir(), {"a" + std::to_string(i) + ".zip", "-o", "same.pdf"},
                                                outs / ("out" + std::to_string(i))));
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(wine::Wait(runs[i]), 0);
            EXPECT_EQ(runtest::ReadFile(outs / ("out" + std::to_string(i))), "");
        }
    }
    EXPECT_EQ(box.Get("same.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(hardening::Added(names, box.dir()), std::vector<std::string>{"same.pdf"});
}

TEST(WindowsOutputs, TheSettingsFileNamedInAnotherCaseIsError4BeforeItExists) {
    // A first start in the program's folder: no settings file yet, and names that differ only in
    // case are one file on Windows. The PDF would take the settings file's name and the end of the
    // run would write the settings over it.
    runtest::TempDir program;
    std::filesystem::copy_file(std::getenv("TESSVIK_WINDOWS_EXE"), program / "Tessvik.exe");
    runtest::WriteFile(program / "JichitaiCode.txt",
                       runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/JichitaiCode.txt"));
    runtest::WriteFile(program / "a.zip", App());
    runtest::TempDir out;
    const int status = wine::Wait(
        wine::StartConverter(program.path(), {"a.zip", "-o", "tessvik.INI"}, out / "out", program / "Tessvik.exe"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runtest::ReadFile(out / "out").rfind(kE4, 0), 0u) << runtest::ReadFile(out / "out");
    int settingsFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(program.path())) {
        std::string name = entry.path().filename();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name != "tessvik.ini") continue;
        ++settingsFiles;
        EXPECT_EQ(Settings::FromBytes(runtest::ReadFile(entry.path())).Get("ERROR", "error"), "0004");
    }
    EXPECT_EQ(settingsFiles, 1);
}

TEST(WindowsOutputs, AnInputHeldOpenByAnotherProgramIsRead) {
    Box box;
    box.Put("a.zip", App());
    wine::Holder editor("hold", box / "a.zip", "rw");
    runtest::RunResult r = box.Run({"a.zip"});
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(box.Has("a.pdf"));
}

TEST(WindowsSettings, HiddenSettingsStayHiddenAndReadOnlySettingsStayAsTheyWere) {
    Box box;
    box.Put("a.zip", App());
    wine::Helper({"attrib", wine::WindowsPath(box.ini()), "+H"});
    runtest::RunResult r = box.Run({"a.zip"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(box.Saved().Get("main", "filename"), "a.zip");
    EXPECT_EQ(wine::Helper({"attrs", wine::WindowsPath(box.ini())}), "H\n");

    wine::Helper({"attrib", wine::WindowsPath(box.ini()), "+R"});
    const std::string before = box.Get("Tessvik.ini");
    r = box.Run({"missing.zip"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error=0003 ---Input file doesn't exist. \"missing.zip\"\n" + kE7);
    EXPECT_EQ(box.Get("Tessvik.ini"), before);
    EXPECT_EQ(wine::Helper({"attrs", wine::WindowsPath(box.ini())}), "HR\n");
    wine::Helper({"attrib", wine::WindowsPath(box.ini()), "-R"});
}

TEST(WindowsSettings, SettingsHeldByAnEditorLeaveNoFileBehind) {
    // An editor that keeps the file open sharing reading (and writing) only: no replace can get
    // past it, so none is tried beyond the wait, and the run ends in error 7 with the file as it
    // was. One that shares deletion too lets the new file take the name.
    for (const std::string share : {"r", "rw", "rwd"}) {
        SCOPED_TRACE(share);
        Box box;
        box.Put("a.zip", App());
        const std::string before = box.Get("Tessvik.ini");
        const std::set<std::string> names = hardening::Listing(box.dir());
        runtest::RunResult r;
        {
            wine::Holder editor("hold", box.ini(), share);
            r = box.Run({"a.zip"});
        }
        if (share == "rwd") {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(box.Saved().Get("main", "filename"), "a.zip");
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, kE7);
            EXPECT_EQ(box.Get("Tessvik.ini"), before);
        }
        EXPECT_EQ(AddedOnceLetGo(names, box.dir(), {"a.pdf"}), std::vector<std::string>{"a.pdf"});
    }
}

TEST(WindowsSettings, ALockHeldByAnotherProgramEndsInError7WithTheFileUnchanged) {
    Box box;
    box.Put("a.zip", App());
    const std::string before = box.Get("Tessvik.ini");
    wine::Holder launcher("lock", box / ".Tessvik.ini.lock");
    runtest::RunResult r = box.Run({"a.zip"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kE7);
    EXPECT_NE(r.err.find("locked by another program"), std::string::npos) << r.err;
    EXPECT_EQ(box.Get("Tessvik.ini"), before);
}

TEST(WindowsSettings, LeftoverTemporariesOfGoneWritersAreRemovedAndOthersKept) {
    Box box;
    box.Put("a.zip", App());
    box.Put(".Tessvik.ini.~tmp-99999999-AbCdEf", "left by a killed run");
    box.Put(".Tessvik.ini.backup", "the user's own");
    box.Put(".Tessvik.ini.~tmp-notapid-AbCdEf", "not ours");
    EXPECT_EQ(box.Run({"a.zip"}).out, "");
    EXPECT_FALSE(box.Has(".Tessvik.ini.~tmp-99999999-AbCdEf"));
    EXPECT_TRUE(box.Has(".Tessvik.ini.backup"));
    EXPECT_TRUE(box.Has(".Tessvik.ini.~tmp-notapid-AbCdEf"));
}

TEST(WindowsSettings, LeftoverTemporariesAreFoundInEveryKindOfFolder) {
    for (const bool longForm : {false, true}) {
        SCOPED_TRACE(longForm ? "\\\\?\\ name" : "plain name");
        Box box;
        box.Put("sub/.x.pdf.~tmp-99999999-AbCdEf", "left by a killed run");
        box.Put("sub/.x.pdf.backup", "the user's own");
        const std::string target = box / "sub/x.pdf";
        wine::Output(COMMON_PROBE, {"sweep", longForm ? LongForm(target) : wine::WindowsPath(target)});
        EXPECT_FALSE(box.Has("sub/.x.pdf.~tmp-99999999-AbCdEf"));
        EXPECT_TRUE(box.Has("sub/.x.pdf.backup"));
    }
}

TEST(WindowsSettings, TenConvertersInOneFolderAllSave) {
    Box box;
    std::vector<std::string> pdfs;
    for (int i = 0; i < 10; ++i) {
        box.Put("a" + std::to_string(i) + ".zip", App());
        pdfs.push_back("a" + std::to_string(i) + ".pdf");
    }
    const std::set<std::string> names = hardening::Listing(box.dir());
    runtest::TempDir outs;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> runs;
        for (int i = 0; i < 10; ++i)
            runs.push_back(wine::StartConverter(box.dir(), {"a" + std::to_string(i) + ".zip"},
                                                outs / ("out" + std::to_string(i))));
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(wine::Wait(runs[i]), 0);
            EXPECT_EQ(runtest::ReadFile(outs / ("out" + std::to_string(i))), "");
        }
        const Settings s = box.Saved();
        EXPECT_TRUE(s.Get("ERROR", "error").empty());
        EXPECT_EQ(s.Get("main", "application"), "無線局廃止届");
    }
    EXPECT_EQ(hardening::Added(names, box.dir()), pdfs);
}

TEST(WindowsCommandLine, UsageNamesTheProgramWithoutFolderOrExtension) {
    Box box;
    runtest::RunResult r = box.Run({});
    EXPECT_EQ(r.out, "Error=0001 ---Input file name isn't designated.\n");
    EXPECT_EQ(r.err.rfind("Usage: Tessvik [OPTIONS] inp", 0), 0u) << r.err;
    // "/x.xml" is a name, not an option in the Windows style.
    box.Put("x.zip", App());
    r = box.Run({"/x.zip"});
    EXPECT_EQ(r.out, "Error=0003 ---Input file doesn't exist. \"/x.zip\"\n");
}

TEST(WindowsCommandLine, HelpFollowsTheUsersLanguage) {
    Box box;
    // Wine takes the user's Windows language from the locale it starts in.
    runtest::RunResult ja = box.Run({"--help"}, {{"LC_ALL", "ja_JP.UTF-8"}});
    EXPECT_NE(ja.out.find("使い方: Tessvik [オプション] inp"), std::string::npos) << ja.out;
    runtest::RunResult en = box.Run({"--help"}, {{"LC_ALL", "C"}});
    EXPECT_NE(en.out.find("Usage: Tessvik [OPTIONS] inp"), std::string::npos) << en.out;
}

TEST(WindowsWorkingFolder, WithoutSettingsHereTheProgramsFolderIsUsed) {
    runtest::TempDir program;
    std::filesystem::copy_file(std::getenv("TESSVIK_WINDOWS_EXE"), program / "Tessvik.exe");
    for (const char* data : {"Tessvik.ini", "JichitaiCode.txt"})
        runtest::WriteFile(program / data, runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/" + data));
    runtest::TempDir here;
    runtest::WriteFile(here / "a.zip", App());
    runtest::TempDir out;
    const int status = wine::Wait(
        wine::StartConverter(here.path(), {"a.zip", "-o", "sub/../b.pdf"}, out / "out", program / "Tessvik.exe"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runtest::ReadFile(out / "out"), "");
    EXPECT_TRUE(runtest::Exists(here / "b.pdf"));
    EXPECT_FALSE(runtest::Exists(here / "Tessvik.ini"));
    const Settings s = Settings::FromBytes(runtest::ReadFile(program / "Tessvik.ini"));
    EXPECT_EQ(s.Get("main", "filename"), wine::WindowsPath(here / "a.zip"));
    EXPECT_EQ(s.Get("Args", "outfilename"), wine::WindowsPath(here / "b.pdf"));
}

}  // namespace
