// Our decimal-to-double conversion against the C++ library's std::from_chars, which the powers
// were read with before: the same double, or the same "out of range", for the cases where
// rounding is hardest (halfway points, the ends of the range, digits far past the 17th).
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "decimal_number.h"
#include "reader.h"

namespace {

// What the reader did before: from_chars on "0" + text, the value left at 0 when out of range.
std::optional<double> FromChars(const std::string& text) {
    const std::string padded = "0" + text;
    double value = 0;
    auto [end, ec] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
    if (ec != std::errc()) return std::nullopt;
    return value;
}

void ExpectSame(const std::string& text) {
    const std::optional<double> want = FromChars(text), got = DecimalToDouble(text);
    ASSERT_EQ(got.has_value(), want.has_value()) << text;
    if (want) {
        EXPECT_EQ(*got, *want) << text << ": " << std::hexfloat << *got << " instead of " << *want;
    }
}

// The exact decimal expansion of a long double, without exponent.
std::string Exact(long double v) {
    std::string text(8000, '\0');
    text.resize(std::snprintf(text.data(), text.size(), "%.1100Lf", v));
    return text;
}

// The point halfway between d and the next double up: a tie, exactly.
long double Halfway(double d) {
    return (static_cast<long double>(d) + static_cast<long double>(std::nextafter(d, INFINITY))) / 2;
}

TEST(DecimalToDouble, ChosenCases) {
    const std::string zeros(900, '0');
    const std::string cases[] = {
        "", ".", "0", "000.000", "1", "1.", ".5", "0.7", "0.1", "0.0005", "2.5", "123456789012345678901234567890",
        // 2^53 + 1 and 2^53 + 3 are ties: to the even neighbour, down and up.
        "9007199254740993", "9007199254740995",
        // A tie decided by a digit far past the ones that are kept whole.
        "9007199254740993." + zeros + "1", "9007199254740993" + zeros + "1",
        // The largest double, the tie above it (rounds to infinity) and just below that tie.
        Exact(DBL_MAX), Exact(static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970)),
        Exact(static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970)).substr(0, 309) + "." + zeros + "1",
        "1" + std::string(308, '0'), "1" + std::string(309, '0'), "1" + std::string(400, '0'),
        // The smallest normal double, the smallest subnormal, half of it (a tie, to 0) and just above.
        Exact(DBL_MIN), Exact(std::ldexp(1.0L, -1074)), Exact(std::ldexp(1.0L, -1075)),
        Exact(std::ldexp(1.0L, -1075)) + "1", "0." + std::string(330, '0') + "1",
        // Digits beyond what is kept, with and without a nonzero among the dropped ones.
        "0.3" + std::string(2000, '3'), "1" + zeros + "." + zeros};
    for (const std::string& text : cases) ExpectSame(text);
}

TEST(DecimalToDouble, HalfwayPointsAcrossTheRange) {
    std::mt19937_64 random(20240305);
    for (int i = 0; i < 1500; ++i) {
        // Any finite positive double, subnormals included.
        double d;
        do {
            const std::uint64_t bits = random() >> 1;
            std::memcpy(&d, &bits, sizeof d);
        } while (!std::isfinite(d) || d == 0 || !std::isfinite(std::nextafter(d, INFINITY)));
        const std::string tie = Exact(Halfway(d));
        ExpectSame(tie);
        ExpectSame(tie + "000000000000000000000000000000000000000000000000000000000000000001");
        ExpectSame(Exact(d));
    }
}

TEST(DecimalToDouble, RandomDigits) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string text(1 + random() % (i % 10 ? 40 : 1200), '0');
        for (char& c : text) c = static_cast<char>('0' + random() % 10);
        if (random() % 4) text.insert(random() % (text.size() + 1), ".");
        ExpectSame(text);
    }
}

TEST(DecimalToDouble, RefusesWhatIsNoPlainDecimal) {
    for (const char* text : {"-1", "+1", "1e3", "1.2.3", " 1", "1,5", "0x10"})
        EXPECT_EQ(DecimalToDouble(text), std::nullopt) << text;
}

// A figure too large for a double was left at 0 and printed nothing: so it stays.
TEST(XmlPower, AFigureBeyondADoubleStillPrintsNothing) { EXPECT_EQ(XmlPower("1" + std::string(400, '0')), ""); }

}  // namespace
