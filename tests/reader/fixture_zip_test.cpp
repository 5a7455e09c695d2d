// The on-the-fly ZIP helper that other tests feed to the converter: members, names and bytes must
// come back exactly as given, read by minizip directly rather than by the converter's own reader.
#include <gtest/gtest.h>
#include <unzip.h>

#include <cstdio>

#include "fixture_zip.h"
#include "run_helpers.h"

namespace {

// The members of the archive, in the order of its directory.
std::vector<std::pair<std::string, std::string>> Members(const std::string& archive) {
    runtest::TempDir dir;
    const std::string path = dir / "a.zip";
    runtest::WriteFile(path, archive);
    std::vector<std::pair<std::string, std::string>> members;
    unzFile zf = unzOpen64(path.c_str());
    if (!zf) return members;
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        char name[1024];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        std::string bytes(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zf);
        EXPECT_EQ(unzReadCurrentFile(zf, bytes.data(), static_cast<unsigned>(bytes.size())),
                  static_cast<int>(bytes.size()));
        EXPECT_EQ(unzCloseCurrentFile(zf), UNZ_OK) << name;
        members.emplace_back(name, bytes);
    }
    unzClose(zf);
    return members;
}

TEST(FixtureZip, HoldsTheMembersInOrderWithTheirBytes) {
    const std::string xml = fixture::Read("d052_0009.xml");
    const std::vector<std::pair<std::string, std::string>> members = {
        {"sinsei.xml", "first"}, {"data/shinsei.xml", xml}, {"SHINSEI.XML", ""}, {"添付/説明.txt", "x"}};
    EXPECT_EQ(Members(fixture::Zip(members)), members);
}

TEST(FixtureZip, ZipsAFixtureAsTheApplicationMember) {
    const auto members = Members(fixture::ZipFixture("d055_club.xml"));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, "shinsei.xml");
    EXPECT_EQ(members[0].second, fixture::Read("d055_club.xml"));
}

}  // namespace
