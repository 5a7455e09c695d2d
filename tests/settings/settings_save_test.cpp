// The save at the end of a run: replayed onto a fresh reading under the write lock, written
// through a temporary file, never from a reading that failed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <system_error>

#include "atomic_file.h"
#include "run_helpers.h"
#include "settings.h"
#include "settings_lock.h"

namespace {

using runtest::ReadFile;
using runtest::TempDir;
using runtest::WriteFile;

const std::string kBom = "\xEF\xBB\xBF";

// What run control does in a run that ends in an error after the output check.
void RecordARun() {
    ConfigRemoveSection("ERROR");
    ConfigSet("Args", "inFileName", "x.zip");
    ConfigSet("Args", "outFileName", "");
    ConfigSetBool("Args", "Browse", true);
    ConfigSet("ERROR", "Error", "0005");
    ConfigSet("ERROR", "Message", "The form of input file is different.");
    ConfigSet("main", "fileName", "x.zip");
}

// Another program that takes the settings lock, says so, then does `whileHeld`; returns once the
// lock is held. -1 when the program could not be started or did not get the lock.
pid_t HoldTheLock(const std::string& ini, const std::function<void()>& whileHeld) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        settingsfile::WriteLock lock(ini);
        char c = 'x';
        (void)!::write(ready[1], &c, 1);
        whileHeld();
        ::_exit(0);
    }
    ::close(ready[1]);  // so that a child that dies early ends the wait below
    char c;
    if (child > 0 && ::read(ready[0], &c, 1) != 1) {
        ::waitpid(child, nullptr, 0);
        child = -1;
    }
    ::close(ready[0]);
    return child;
}

TEST(SettingsSave, FirstRunCreatesArgsErrorMainInThatOrder) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    ConfigLoad(ini);
    RecordARun();
    ConfigSave(ini);
    EXPECT_EQ(ReadFile(ini), kBom +
                                 "[Args]\r\ninfilename = x.zip\r\noutfilename = \r\nbrowse = True\r\n\r\n"
                                 "[ERROR]\r\nerror = 0005\r\nmessage = The form of input file is different.\r\n\r\n"
                                 "[main]\r\nfilename = x.zip\r\n\r\n");
}

TEST(SettingsSave, WhatAnotherWriterSavedMeanwhileSurvives) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    WriteFile(ini, "[main]\r\nTop=1\r\nfilename=old.zip\r\n\r\n[ERROR]\r\nerror = 0003\r\n\r\n");
    ConfigLoad(ini);
    RecordARun();
    // The launcher saves a model table and its window position while the conversion runs.
    WriteFile(ini,
              "[main]\r\nTop=99\r\nfilename=old.zip\r\n\r\n[ERROR]\r\nerror = 0003\r\n\r\n"
              "[関ア第1号]\r\nunit1=TF-991\r\n\r\n");
    ConfigSave(ini);
    Settings saved = Settings::FromBytes(ReadFile(ini));
    EXPECT_EQ(saved.Get("main", "top"), "99");
    EXPECT_EQ(saved.Get("関ア第1号", "unit1"), "TF-991");
    EXPECT_EQ(saved.Get("main", "filename"), "x.zip");
    EXPECT_EQ(saved.Get("ERROR", "error"), "0005");
    EXPECT_EQ(saved.Get("Args", "infilename"), "x.zip");
}

TEST(SettingsSave, AFileGoneDuringTheRunIsWrittenBackWithTheModelTables) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    WriteFile(ini, "[main]\r\nTop=1\r\n\r\n[関ア第1号]\r\nunit1=TF-991\r\n\r\n");
    ConfigLoad(ini);
    RecordARun();
    std::filesystem::remove(ini);  // e.g. a replace that left the name missing for a moment
    ConfigSave(ini);
    Settings saved = Settings::FromBytes(ReadFile(ini));
    EXPECT_EQ(saved.Get("関ア第1号", "unit1"), "TF-991");
    EXPECT_EQ(saved.Get("main", "top"), "1");
    EXPECT_EQ(saved.Get("main", "filename"), "x.zip");
}

TEST(SettingsSave, KeepsPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    WriteFile(ini, "[A]\nk = v\n");
    ::chmod(ini.c_str(), 0640);
    ConfigLoad(ini);
    ConfigSet("A", "k", "w");
    ConfigSave(ini);
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename();
        EXPECT_TRUE(name == "Tessvik.ini" || name == ".Tessvik.ini.lock") << name;
    }
}

TEST(SettingsSave, AFreshReadingThatFailsLeavesTheFileAlone) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    WriteFile(ini, "[A]\nk = v\n");
    ConfigLoad(ini);
    RecordARun();
    const std::string broken = "[A]\nk = v\n[A]\n";
    WriteFile(ini, broken);
    EXPECT_THROW(ConfigSave(ini), SettingsError);
    EXPECT_EQ(ReadFile(ini), broken);
}

TEST(SettingsSave, UnreadableOrUnwritableSettingsThrow) {
    TempDir dir;
    std::filesystem::create_directory(dir / "Tessvik.ini");
    EXPECT_THROW(ConfigLoad(dir / "Tessvik.ini"), std::system_error);
    ConfigReset();
    ConfigSet("A", "k", "v");
    EXPECT_THROW(ConfigSave(dir / "missing/Tessvik.ini"), std::system_error);
    EXPECT_FALSE(runtest::Exists(dir / "missing"));
}

TEST(SettingsSave, WaitsForAWriterHoldingTheLock) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    WriteFile(ini, "[main]\r\nTop=1\r\n\r\n");
    ConfigLoad(ini);
    RecordARun();

    // The other program writes only after a pause.
    pid_t child = HoldTheLock(ini, [&] {
        ::usleep(300 * 1000);
        files::ReplaceFile(ini, "[main]\r\nTop=2\r\n\r\n[関ア第2号]\r\nunit1=CI-7300\r\n\r\n");
    });
    ASSERT_GT(child, 0);
    ConfigSave(ini);  // must not read before the other writer is done
    ::waitpid(child, nullptr, 0);

    Settings saved = Settings::FromBytes(ReadFile(ini));
    EXPECT_EQ(saved.Get("main", "top"), "2");
    EXPECT_EQ(saved.Get("関ア第2号", "unit1"), "CI-7300");
    EXPECT_EQ(saved.Get("main", "filename"), "x.zip");
}

}  // namespace

namespace {

// The save takes the run's copy as it stands when nobody wrote meanwhile; the result is the same
// as replaying the run's changes onto a fresh reading.
TEST(SettingsSave, AnUnchangedFileGivesWhatAReplayWouldGive) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    const std::string start =
        "; a comment\r\n[main]\r\nTop=1\r\nfilename=old.zip\r\n\r\n[ERROR]\r\nerror = 0003\r\n\r\n"
        "[関ア第1号]\r\nUnit1=TF-991\r\n";
    WriteFile(ini, start);
    ConfigLoad(ini);
    RecordARun();
    ConfigSave(ini);
    Settings replayed = Settings::FromBytes(start);
    replayed.RemoveSection("ERROR");
    replayed.Set("Args", "inFileName", "x.zip");
    replayed.Set("Args", "outFileName", "");
    replayed.Set("Args", "Browse", "True");
    replayed.Set("ERROR", "Error", "0005");
    replayed.Set("ERROR", "Message", "The form of input file is different.");
    replayed.Set("main", "fileName", "x.zip");
    EXPECT_EQ(ReadFile(ini), replayed.Serialize());

    // A second save in the same run starts from what the first one wrote.
    ConfigSet("main", "callsign", "JA1ZZZ");
    ConfigSave(ini);
    replayed.Set("main", "callsign", "JA1ZZZ");
    EXPECT_EQ(ReadFile(ini), replayed.Serialize());
}

// The same run again (the same document converted twice) changes nothing, so nothing is written:
// the file keeps its inode and its time.
TEST(SettingsSave, ARunThatChangesNothingWritesNothing) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    auto convert = [&] {
        ConfigLoad(ini);
        ConfigRemoveSection("ERROR");
        ConfigSet("Args", "inFileName", "x.zip");
        ConfigSet("main", "license", "関ア第1号");
        ConfigSave(ini);
    };
    convert();
    struct stat before {};
    ASSERT_EQ(::stat(ini.c_str(), &before), 0);
    convert();
    struct stat after {};
    ASSERT_EQ(::stat(ini.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A writer stopped while it holds the lock must not stop the next one for good.
TEST(SettingsSave, GivesUpOnALockHeldTooLong) {
    TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    WriteFile(ini, "[main]\r\nTop=1\r\n\r\n");
    pid_t child = HoldTheLock(ini, [] { ::pause(); });
    ASSERT_GT(child, 0);
    EXPECT_THROW(settingsfile::WriteLock(ini, std::chrono::milliseconds(100)), settingsfile::LockedByAnother);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    settingsfile::WriteLock lock(ini, std::chrono::milliseconds(100));  // free again
}

}  // namespace
