// The moment a PDF shows (header time and creation date): local time as before, or the moment
// SOURCE_DATE_EPOCH names, in UTC, so that builds anywhere write the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "pdf.h"
#include "timestamp.h"

using pelmora::Pdf;

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is saved before it is overwritten, and a null value unsets the variable. tzset
    // is called so that the C library's local time picks up a changed TZ.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
        ::tzset();
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
        ::tzset();
    }

private:
    // Holds the caller's pointer rather than a copy, so the name must outlive the object. had_
    // tells a variable that was unset apart from one that was set to an empty value.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

std::string Format(const timestamp::Moment& m) {
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &m.fields);
    // The offset is in minutes, so Tokyo shows as 540, nine hours.
    return text + std::string(" ") + std::to_string(m.utcOffsetMinutes);
}

TEST(PdfDate, SourceDateEpochFixesTheMomentInUtc) {
    // Under Tokyo time the local fallback, 2023-11-15 07:13:20, differs from the UTC reading, so
    // each case shows which path was taken.
    ScopedEnv zone("TZ", "Asia/Tokyo");
    const std::time_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
    struct Case {
        const char* value;  // nullptr: unset
        std::string shown;
    };
    // Only plain digit strings from 0 up to 253402300799, the last second of year 9999, are used.
    // Empty, negative, non-digit, space-led and larger values fall back to local time.
    const Case kCases[] = {
        {nullptr, "2023-11-15 07:13:20 540"},
        {"0", "1970-01-01 00:00:00 0"},
        {"1767225600", "2026-01-01 00:00:00 0"},
        {"253402300799", "9999-12-31 23:59:59 0"},
        {"", "2023-11-15 07:13:20 540"},
        {"-1", "2023-11-15 07:13:20 540"},
        {"12a", "2023-11-15 07:13:20 540"},
        {" 5", "2023-11-15 07:13:20 540"},
        {"253402300800", "2023-11-15 07:13:20 540"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnv epoch("SOURCE_DATE_EPOCH", c.value);
        EXPECT_EQ(Format(timestamp::ForStamp(now)), c.shown);
    }
}

TEST(PdfDate, CreationDateOfTheFileFollowsIt) {
    ScopedEnv zone("TZ", "Asia/Tokyo");
    auto build = [] {
        Pdf pdf("", "", [] { return std::time_t{1700000000}; });
        pdf.PrintHeader();
        return pdf.FinalizeToMemory();
    };
    {
        ScopedEnv epoch("SOURCE_DATE_EPOCH", "1767225600");
        EXPECT_NE(build().find("/CreationDate (D:20260101000000+00'00')"), std::string::npos);
    }
    // Unset explicitly, so that a SOURCE_DATE_EPOCH in the test run's environment cannot send the
    // local-time check down the fixed path.
    ScopedEnv epoch("SOURCE_DATE_EPOCH", nullptr);
    EXPECT_NE(build().find("/CreationDate (D:20231115071320+09'00')"), std::string::npos);
}

}  // namespace
