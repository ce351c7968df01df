#include "time_values.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

void PrintTo(const share_split& split, std::ostream* out)
{
    *out << split.study_hours << "h " << split.study_minutes << "m / " << split.creativity_hours
         << "h " << split.creativity_minutes << "m";
}

namespace {

struct split_case {
    free_time free;
    share_split shares;

    friend void PrintTo(const split_case& row, std::ostream* out)
    {
        *out << row.free.hours << "h " << row.free.minutes << "m";
    }
};

constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();

class split_table : public testing::TestWithParam<split_case> {};

TEST_P(split_table, divides_two_to_one)
{
    EXPECT_EQ(split_free_time(GetParam().free), GetParam().shares);
}

INSTANTIATE_TEST_SUITE_P(
    rows,
    split_table,
    testing::Values(split_case{{1, 0}, {0, 40, 0, 20}},
                    split_case{{2, 0}, {1, 20, 0, 40}},
                    split_case{{3, 15}, {2, 10, 1, 5}},
                    split_case{{5, 0}, {3, 20, 1, 40}},
                    split_case{{5, 30}, {3, 40, 1, 50}},
                    split_case{{4, 59}, {3, 19, 1, 39}}, // 39 + 40 minutes carry an hour
                    split_case{{6, 0}, {4, 0, 2, 0}},
                    split_case{{6, 31}, {4, 21, 2, 10}}, // 20.67 up, 10.33 down
                    split_case{{6, 32}, {4, 21, 2, 11}}, // 21.33 down, 10.67 up
                    split_case{{7, 50}, {5, 13, 2, 36}}, // 33 + 40 minutes carry an hour
                    split_case{{8, 59}, {5, 59, 2, 59}}, // 39 + 20 = 59: no carry
                    split_case{{9, -31}, {6, -20, 3, -10}},
                    split_case{{11, 40}, {7, 46, 3, 53}}, // one minute short of the whole
                    split_case{{12, 1}, {8, 1, 4, 0}},
                    split_case{{14, 0}, {9, 20, 4, 40}},
                    split_case{{24, 0}, {16, 0, 8, 0}}));

// Free hours outside 1..24 and the shares that are chosen for them.
INSTANTIATE_TEST_SUITE_P(
    outside_a_day,
    split_table,
    testing::Values(split_case{{0, 0}, {0, 0, 0, 0}},
                    split_case{{0, 30}, {0, 20, 0, 10}}, // zero hours split evenly
                    split_case{{27, 10}, {18, 7, 9, 3}}, // multiples of three above 24 too
                    split_case{{25, 0}, {16, 40, 8, 20}},
                    split_case{{0, -5}, {0, 0, 0, 0}},  // meals longer than the span
                    split_case{{-1, 30}, {0, 0, 0, 0}}, // nothing to share
                    split_case{{-19, 0}, {0, 0, 0, 0}}));

// Far from a day's size single precision decides: a working value can equal
// its midpoint, and then nothing is added.
INSTANTIATE_TEST_SUITE_P(single_precision,
                         split_table,
                         testing::Values(
                             // 2^24: the creativity third rounds to its midpoint 5592405.5.
                             split_case{{16777216, 0}, {11184810, 40, 5592405, 0}},
                             // 2^24 + 4: the creativity third rounds to 5592406.5, its midpoint.
                             split_case{{16777220, 0}, {11184813, 20, 5592406, 0}},
                             // 2^25 + 4: both thirds round onto midpoints taken in double
                             // precision; a midpoint summed in single precision lies below
                             // them and would add 40 minutes to each.
                             split_case{{50331652, 0}, {33554434, 0, 16777217, 0}},
                             // 2^32: the study hours saturate, and so does the carry into them.
                             split_case{{4294967296.0F, 30}, {max32, 0, 1431655765, 10}},
                             split_case{{3, -6442450944.0F}, {2, min32, 1, min32}}));

// Whole hours past 64 bits still choose their rule by divisibility by three:
// 3 * 2^70 and the largest float, (2^24 - 1) * 2^104, split evenly; 2^70
// gets the leftover minutes.
INSTANTIATE_TEST_SUITE_P(past_64_bits,
                         split_table,
                         testing::Values(split_case{{0x3p70F, 0}, {max32, 0, max32, 0}},
                                         split_case{{0x1p70F, 0}, {max32, 40, max32, 40}},
                                         split_case{{std::numeric_limits<float>::max(), 0},
                                                    {max32, 0, max32, 0}}));

} // namespace
