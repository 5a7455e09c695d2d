// File names that carry line breaks and terminal controls: every message stays one line on
// standard output, shows the controls as escapes, and is recorded as printed.
#include <gtest/gtest.h>

#include <algorithm>

#include "files_box.h"

namespace {

using namespace hardening;

struct NameCase {
    const char* name;
    std::vector<std::string> args;
    std::string line;  // standard output, exactly
};

// clang-format off
const NameCase kNames[] = {
    {"line break forging a second line", {"no\nError=0000 ---fake.zip"},
     "Error=0003 ---Input file doesn't exist. \"no\\nError=0000 ---fake.zip\"\n"},
    {"carriage return overwriting the line", {"ok.zip\rError=0000 ---x.zip"},
     "Error=0003 ---Input file doesn't exist. \"ok.zip\\rError=0000 ---x.zip\"\n"},
    {"escape sequence clearing the terminal", {"a\x1b[2J\x1b[H.xml"},
     "Error=0003 ---Input file doesn't exist. \"a\\x1B[2J\\x1B[H.xml\"\n"},
    {"C1 control introducing a sequence", {"a\xc2\x9b" "31m.zip"},
     "Error=0003 ---Input file doesn't exist. \"a\\u009B31m.zip\"\n"},
    {"tab and delete", {"a\tb\x7f.XML"}, "Error=0002 ---Input file extension isn't 'zip' and 'xml'. \"a\\tb\\x7F.XML\"\n"},
    {"output name with a line break", {"app.xml", "-o", "nodir/x\nError=0000 ---y.pdf"},
     "Error=0004 ---Other application use this output file. \"nodir/x\\nError=0000 ---y.pdf\"\n"},
    {"backslashes and Japanese pass unchanged", {"C:\\申請\\x.zip"},
     "Error=0003 ---Input file doesn't exist. \"C:\\申請\\x.zip\"\n"},
};
// clang-format on

TEST(HostileNames, EveryMessageIsOneLine) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        FilesBox box;
        runtest::RunResult r = box.Convert(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.line);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
        EXPECT_EQ(box.Saved().Get("ERROR", "message"), c.line.substr(14, c.line.size() - 15));
    }
}

}  // namespace
