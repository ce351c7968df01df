#include "time_values.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct free_time_case {
    hours_minutes start;
    hours_minutes bedtime;
    hours_minutes meals;
    float hours;
    float minutes;

    friend void PrintTo(const free_time_case& row, std::ostream* out)
    {
        *out << row.start.hours << ':' << row.start.minutes << " to " << row.bedtime.hours << ':'
             << row.bedtime.minutes << " less " << row.meals.hours << ':' << row.meals.minutes;
    }
};

constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();

class free_time_table : public testing::TestWithParam<free_time_case> {};

TEST_P(free_time_table, gives_the_free_time)
{
    const free_time_case& row = GetParam();
    const free_time free = compute_free_time(row.start, row.bedtime, row.meals);
    EXPECT_EQ(free.hours, row.hours);
    EXPECT_EQ(free.minutes, row.minutes);
}

INSTANTIATE_TEST_SUITE_P(
    rows,
    free_time_table,
    testing::Values(
        free_time_case{{18, 30}, {23, 0}, {1, 15}, 3, 15},  // first borrow
        free_time_case{{8, 0}, {23, 30}, {1, 30}, 14, 0},   // borrow after the meals
        free_time_case{{7, 45}, {22, 15}, {2, 50}, 11, 40}, // both borrows
        free_time_case{{22, 0}, {22, 30}, {0, 0}, 0, 30},
        free_time_case{{20, 0}, {1, 0}, {0, 0}, 5, 0},     // bedtime after midnight
        free_time_case{{8, 0}, {1, 0}, {0, 0}, 17, 0},     // bedtime after midnight
        free_time_case{{22, 30}, {22, 0}, {0, 0}, 23, 30}, // next day by the minutes
        free_time_case{{8, 0}, {8, 0}, {0, 0}, 0, 0},
        // the clocks compare as whole minutes: 10:90 is after 11:00
        free_time_case{{10, 90}, {11, 0}, {0, 0}, 23, 30},  // equal times: no span
        free_time_case{{10, 0}, {20, 0}, {0, 91}, 9, -31},  // a single borrow
        free_time_case{{10, 0}, {20, 0}, {0, 150}, 9, -90}, // a single borrow
        free_time_case{{10, 0}, {20, 75}, {0, 0}, 10, 75},  // no carry
        // The meals are subtracted unrounded: rounding 16777217 to single
        // precision first would give -16777215 and -16777155.
        free_time_case{{0, 0}, {1, 0}, {16777217, 0}, -16777216, 0},
        free_time_case{{0, 0}, {0, 1}, {0, 16777217}, -1, -16777156},
        // Extreme answers overflow nothing.
        free_time_case{
            {max32, max32}, {min32, min32}, {max32, max32}, -6442450944.0F, -6442450944.0F},
        free_time_case{
            {min32, min32}, {max32, max32}, {min32, min32}, 6442450944.0F, 6442450944.0F}));

} // namespace
