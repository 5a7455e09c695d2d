// The on-the-fly ZIP helper that other tests feed to the converter: members, names and bytes must
// come back exactly as given.
#include <gtest/gtest.h>
#include <zip.h>

#include "fixture_zip.h"

namespace {

TEST(FixtureZip, HoldsTheMembersInOrderWithTheirBytes) {
    const std::string xml = fixture::Read("d052_0009.xml");
    const std::string bytes = fixture::Zip({{"sinsei.xml", "first"}, {"data/shinsei.xml", xml}, {"SHINSEI.XML", ""}});
    zip_error_t error;
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(src, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
    const char* names[] = {"sinsei.xml", "data/shinsei.xml", "SHINSEI.XML"};
    const std::string contents[] = {"first", xml, ""};
    for (zip_int64_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(zip_get_name(archive, i, 0), names[i]);
        zip_stat_t st;
        zip_stat_index(archive, i, 0, &st);
        std::string got(st.size, '\0');
        zip_file_t* f = zip_fopen_index(archive, i, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(zip_fread(f, got.data(), got.size()), static_cast<zip_int64_t>(got.size()));
        zip_fclose(f);
        EXPECT_EQ(got, contents[i]);
    }
    zip_close(archive);
}

TEST(FixtureZip, ZipsAFixtureAsTheApplicationMember) {
    const std::string bytes = fixture::ZipFixture("d055_club.xml");
    zip_error_t error;
    zip_t* archive = zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(zip_name_locate(archive, "shinsei.xml", 0), 0);
    zip_close(archive);
}

}  // namespace
