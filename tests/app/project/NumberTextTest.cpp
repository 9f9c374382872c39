/*
 * Holds the number reader and writer to the behaviour of the C library. The readers are checked
 * against a table of texts with one expected result per reader. The writer is compared with
 * snprintf, so most of its expected texts are made while the test runs.
 */
#include "app/project/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

using namespace Project;

namespace {

// The largest double has 309 digits before the point; with a sign, the point and the 20 decimals
// asked for below that makes 331 characters, which fit.
std::string Printf(double value, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

// Numbers the writer makes and texts it never makes read alike: the longest
// valid prefix as the C library reads it, whatever the text looks like.
TEST(NumberText, ReadersTakeWhatTheCLibraryTakes) {
    struct SCase {
        // A string with a length, so that a case can carry a zero byte. The literal of that case
        // is split because "\034" would be one octal character instead of a zero byte followed by
        // "34".
        std::string text;
        int64_t asInt64;
        uint32_t asUInt32;
        double asDouble;
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The integer readers stop at a point or an exponent, so "1e3" is 1 for them and 1000 as a
    // double. The signed reader clamps to the 64-bit limits. The unsigned one keeps the low 32
    // bits of an unsigned 64-bit reading: -7 becomes 2^32 - 7 = 4294967289, 2^63 becomes 0, and
    // 2^64, clamped to all ones, becomes 4294967295.
    const SCase cases[] = {
        {"44100", 44100, 44100, 44100.0},
        {"-7", -7, 4294967289u, -7.0},
        {"0.500000", 0, 0, 0.5},
        {"-1234567.000000", -1234567, 4293732729u, -1234567.0},
        {"+5", 5, 5, 5.0},
        {"0x10", 0, 0, 16.0},
        {"1e3", 1, 1, 1000.0},
        {"1.", 1, 1, 1.0},
        {".25", 0, 0, 0.25},
        {"12abc", 12, 12, 12.0},
        {"", 0, 0, 0.0},
        {"abc", 0, 0, 0.0},
        {"9223372036854775808", INT64_MAX, 0, 9223372036854775808.0},
        {"-9223372036854775809", INT64_MIN, 4294967295u, -9223372036854775809.0},
        {"4294967296", 4294967296, 0, 4294967296.0},
        {"18446744073709551616", INT64_MAX, 4294967295u, 18446744073709551616.0},
        {"1e400", 1, 1, kInf},
        {"-1e400", -1, 4294967295u, -kInf},
        {"inf", 0, 0, kInf},
        {"4.9406564584124654e-324", 4, 4, 4.9406564584124654e-324},
        {"0.1000000000000000055511151231257827", 0, 0, 0.1},
        {std::string(80, '0') + "3.75", 3, 3, 3.75},
        {std::string("12\0"
                     "34",
                     5),
         12, 12, 12.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::ParseInt64(c.text), c.asInt64);
        EXPECT_EQ(NumberText::ParseUInt32(c.text), c.asUInt32);
        EXPECT_EQ(NumberText::ParseDouble(c.text), c.asDouble);
    }
    // These stay out of the table because equality can't check them: nan differs from itself, and
    // -0.0 equals 0.0.
    EXPECT_TRUE(std::isnan(NumberText::ParseDouble("nan")));
    EXPECT_TRUE(std::signbit(NumberText::ParseDouble("-nan")));
    EXPECT_TRUE(std::signbit(NumberText::ParseDouble("-0.000000")));
}

TEST(NumberText, FixedNotationWritesWhatPrintfWrites) {
    // The values sit where writers tend to differ: 2.5 without decimals is an exact tie, -0.0 has
    // to keep its sign, and 9007199254740993 has no double of its own and becomes
    // 9007199254740992.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -3.0,
                             44100.0,
                             0.1,
                             0.5,
                             2.5,
                             -0.0000005,
                             0.0000015,
                             1234567.0000004,
                             999999999999999.0,
                             1e15,
                             -1e15 - 2,
                             9007199254740993.0,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const int decimals : {0, 2, 6}) {
        for (const double value : values) {
            // Twenty decimals keep values such as 0.0000015 recognizable in a failure message.
            SCOPED_TRACE(Printf(value, 20));
            NumberText::TBuffer buffer;
            EXPECT_EQ(NumberText::FormatFixed(value, buffer, decimals), Printf(value, decimals));
        }
        // Adds 4001 ordinary values from -740 to 740 for each number of decimals.
        for (int32_t step = -2000; step <= 2000; ++step) {
            const double value = step * 0.37;
            NumberText::TBuffer buffer;
            EXPECT_EQ(NumberText::FormatFixed(value, buffer, decimals), Printf(value, decimals));
        }
    }
    NumberText::TBuffer buffer;
    EXPECT_EQ(NumberText::FormatFixed(std::nan(""), buffer), "nan");
    // The sign of a nan is written too, so both signs are checked.
    EXPECT_EQ(NumberText::FormatFixed(-std::nan(""), buffer), "-nan");
    // Without a number of decimals the writer uses six.
    EXPECT_EQ(NumberText::FormatFixed(0.75), "0.750000");
    // The positive counterpart of this value doesn't fit 64 bits, so negating it as a signed
    // number before writing the digits would overflow.
    EXPECT_EQ(NumberText::FormatInt64(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(NumberText::FormatInt64(0, buffer), "0");
}
