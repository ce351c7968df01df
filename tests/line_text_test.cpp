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
    float value;
    std::string_view text;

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

INSTANTIATE_TEST_SUITE_P(
    values,
    general_format,
    testing::Values(general_case{0.0F, "0"},
                    general_case{15.0F, "15"},
                    general_case{-7.0F, "-7"},
                    general_case{-90.0F, "-90"},
                    general_case{999999.0F, "999999"},
                    general_case{-999999.0F, "-999999"},
                    general_case{1000000.0F, "1e+06"},
                    general_case{-1000000.0F, "-1e+06"},
                    general_case{1234565.0F, "1.23456e+06"},
                    general_case{1234575.0F, "1.23458e+06"},
                    general_case{16777216.0F, "1.67772e+07"},
                    general_case{-6442450944.0F, "-6.44245e+09"},
                    general_case{0.5F, "0.5"},
                    general_case{0.0001F, "0.0001"},
                    general_case{0.00001F, "1e-05"},
                    general_case{-0.0F, "-0"},
                    general_case{std::numeric_limits<float>::infinity(), "inf"},
                    general_case{std::numeric_limits<float>::quiet_NaN(), "nan"}));

// The text is worked out without printf, so printf itself is the model:
// bit patterns across the whole range with a prime stride (every
// exponent, varied mantissas, subnormals and infinities), and every whole
// number a free time of two days of minutes can show. Not NaNs, which no
// free time is: C libraries differ on a negative one's sign.
TEST(general_format_against_printf, agrees_with_percent_g)
{
    const auto check = [](float value) {
        std::array<char, 32> expected{};
        const int length =
            std::snprintf(expected.data(), expected.size(), "%g", static_cast<double>(value));
        line_text line;
        line.append_general(value);
        ASSERT_EQ(line.view(), std::string_view(expected.data(), static_cast<std::size_t>(length)))
            << "value " << value;
    };
    for (std::uint64_t bits = 0; bits <= 0xFFFF'FFFFU; bits += 16411) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isnan(value)) {
            check(value);
        }
    }
    for (int whole = -3000; whole <= 3000; ++whole) {
        check(static_cast<float>(whole));
    }
}

TEST(line_text_integers, print_plain_decimal_across_the_range)
{
    line_text line;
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
    line.append(long_text).append_integer(12345).append_general(1.0F);
    EXPECT_LT(line.view().size(), long_text.size());
    EXPECT_EQ(line.view().find_first_not_of('x'), std::string_view::npos);
}

} // namespace
