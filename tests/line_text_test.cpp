/*
 * Checks a line of text to which numbers and strings are appended, by what its view gives back. A
 * table fixes the exponent form row by row, then a sweep holds the same call against the C
 * library's own "%g". The last tests take plain integers past the 32-bit range and a line filled
 * beyond its room. Each check makes a line of its own, so no text passes from one to the next.
 */
#include "line_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace {

struct general_case {
    std::int64_t value;
    std::string_view text;

    // GoogleTest finds this by argument-dependent lookup and names a failing row by its text.
    friend void PrintTo(const general_case& row, std::ostream* out) { *out << row.text; }
};

class general_format : public testing::TestWithParam<general_case> {};

// Whole numbers print as integers up to six digits, then in exponent form
// rounded to six significant digits, ties to even, as "%g" prints them.
TEST_P(general_format, prints_like_percent_g)
{
    line_text line;
    line.append_general(GetParam().value);
    EXPECT_EQ(line.view(), GetParam().text);
}

// 1234565 lies halfway between 1.23456 and 1.23457 and goes to the even 6; 1234565001 is just past
// halfway and goes up. 9999995 carries through every digit to 1e+07. The lowest 64-bit value has
// no positive counterpart in its type, so plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(values,
                         general_format,
                         testing::Values(general_case{0, "0"},
                                         general_case{15, "15"},
                                         general_case{-7, "-7"},
                                         general_case{-90, "-90"},
                                         general_case{999999, "999999"},
                                         general_case{-999999, "-999999"},
                                         general_case{1000000, "1e+06"},
                                         general_case{-1000000, "-1e+06"},
                                         general_case{1234565, "1.23456e+06"},
                                         general_case{1234575, "1.23458e+06"},
                                         general_case{1234565001, "1.23457e+09"},
                                         general_case{9999995, "1e+07"},
                                         general_case{16777216, "1.67772e+07"},
                                         general_case{-6442450944, "-6.44245e+09"},
                                         general_case{std::numeric_limits<std::int64_t>::min(),
                                                      "-9.22337e+18"}));

// The text is worked out without printf, so printf itself is the model,
// on the whole numbers a free time holds, single-precision values below
// 2^36: every one up to 3000 either side, and bit patterns across the
// range with a prime stride, every exponent with varied mantissas.
TEST(general_format_against_printf, agrees_with_percent_g_on_whole_floats)
{
    const auto check = [](float value) {
        std::array<char, 32> expected{};
        const int length =
            std::snprintf(expected.data(), expected.size(), "%g", static_cast<double>(value));
        line_text line;
        line.append_general(static_cast<std::int64_t>(value));
        // A failed ASSERT leaves the lambda alone, so the loops go on to the next value.
        ASSERT_EQ(line.view(), std::string_view(expected.data(), static_cast<std::size_t>(length)))
            << "value " << value;
    };
    for (int whole = -3000; whole <= 3000; ++whole) {
        check(static_cast<float>(whole));
    }
    constexpr float whole_below = 68719476736.0F; // 2^36
    // The counter has 64 bits so that it can pass 0xFFFFFFFF and end the loop; in 32 bits it would
    // wrap. The stride misses 0x80000000, minus zero, which "%g" prints as "-0" and an integer
    // cannot hold.
    for (std::uint64_t bits = 0; bits <= 0xFFFF'FFFFU; bits += 257) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        // NaN fails the first comparison and the infinities fail the bound, so the cast to 64 bits
        // in check is exact.
        if (std::fabs(value) < whole_below && std::trunc(value) == value) {
            check(value);
        }
    }
}

TEST(line_text_integers, print_plain_decimal_across_the_range)
{
    line_text line;
    // The sum is made in 64 bits, as one more than the 32-bit maximum would overflow there.
    line.append_integer(0)
        .append(" ")
        .append_integer(-3)
        .append(" ")
        .append_integer(std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
        .append(" ")
        .append_integer(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(line.view(), "0 -3 2147483648 -2147483648");
}

TEST(line_text_capacity, drops_what_does_not_fit_instead_of_overrunning)
{
    line_text line;
    const std::string long_text(1000, 'x');
    line.append(long_text).append_integer(12345).append_general(1);
    EXPECT_LT(line.view().size(), long_text.size());
    // The numbers appended to the full line must leave no digit behind either.
    EXPECT_EQ(line.view().find_first_not_of('x'), std::string_view::npos);
}

} // namespace
