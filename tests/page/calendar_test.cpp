// The page's day, which starts at 04:00, and the holiday answer of each day.

#include "calendar.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

struct day_case {
    local_time local;
    std::int32_t day;
};

TEST(page_day, starts_at_four_in_the_morning)
{
    for (const day_case& tested : {
             day_case{{2026, 12, 18, 0}, 20261217},
             day_case{{2026, 12, 18, 3}, 20261217},
             day_case{{2026, 12, 18, 4}, 20261218},
             day_case{{2026, 12, 17, 23}, 20261217},
             day_case{{2027, 1, 1, 2}, 20261231},
             day_case{{2026, 3, 1, 1}, 20260228},
             day_case{{2028, 3, 1, 1}, 20280229},
             day_case{{2000, 3, 1, 3}, 20000229},
             day_case{{1900, 3, 1, 3}, 19000228},
             day_case{{2026, 5, 1, 0}, 20260430},
             day_case{{2026, 8, 1, 0}, 20260731},
             day_case{{2028, 2, 29, 12}, 20280229},
             day_case{{9999, 12, 31, 23}, 99991231},
             day_case{{1, 1, 1, 4}, 10101},
         }) {
        const local_time& local = tested.local;
        EXPECT_EQ(page_day(local), tested.day)
            << local.year << "-" << local.month << "-" << local.day << " " << local.hour;
    }
}

TEST(page_day, is_none_for_a_date_or_hour_that_does_not_exist)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    for (const local_time& local : {
             local_time{2026, 2, 29, 12},
             {2026, 4, 31, 12},
             {2026, 13, 1, 12},
             {2026, 0, 1, 12},
             {2026, 1, 0, 12},
             {2026, 1, 32, 12},
             {2026, 1, 1, 24},
             {2026, 1, 1, -1},
             {0, 6, 1, 12},
             {10000, 1, 1, 12},
             // The day before the first there is.
             {1, 1, 1, 3},
             {most, most, most, most},
             {least, least, least, least},
         }) {
        EXPECT_EQ(page_day(local), 0)
            << local.year << "-" << local.month << "-" << local.day << " " << local.hour;
    }
}

struct holiday_case {
    std::int32_t day;
    bool day_off;
};

TEST(day_off, on_sundays_and_italys_national_holidays)
{
    // Each fixed holiday on a weekday, beside a working day, so that a
    // holiday moved by a day shows.
    for (const holiday_case& tested : {
             holiday_case{20261217, false}, // a Thursday
             holiday_case{20261220, true},  // a Sunday
             holiday_case{20261219, false}, // a Saturday
             holiday_case{20270328, true},  // Easter Sunday
             holiday_case{20270329, true},  // Easter Monday
             holiday_case{20270330, false},
             holiday_case{20260101, true}, // New Year, a Thursday
             holiday_case{20260102, false},
             holiday_case{20251231, false},
             holiday_case{20260106, true}, // Epiphany, a Tuesday
             holiday_case{20260105, false},
             holiday_case{20260107, false},
             holiday_case{20260425, true}, // Liberation, a Saturday
             holiday_case{20270425, true}, // a Sunday
             holiday_case{20280425, true}, // a Tuesday
             holiday_case{20280424, false},
             holiday_case{20280426, false},
             holiday_case{20260501, true}, // Labour Day, a Friday
             holiday_case{20260430, false},
             holiday_case{20260602, true}, // the Republic, a Tuesday
             holiday_case{20260601, false},
             holiday_case{20260603, false},
             holiday_case{20260815, true}, // the Assumption, a Saturday
             holiday_case{20270815, true}, // a Sunday
             holiday_case{20280815, true}, // a Tuesday
             holiday_case{20280814, false},
             holiday_case{20280816, false},
             // St Francis from 2026 on: a Sunday in 2026, a Monday in 2027;
             // a Saturday in 2025, and a working day then.
             holiday_case{20261004, true},
             holiday_case{20271004, true},
             holiday_case{20271003, true}, // a Sunday
             holiday_case{20271005, false},
             holiday_case{20281004, true}, // a Wednesday
             holiday_case{20281003, false},
             holiday_case{20251004, false},
             holiday_case{20241004, false}, // a Friday
             holiday_case{20261101, true},  // All Saints, a Sunday
             holiday_case{20271101, true},  // a Monday
             holiday_case{20271102, false},
             holiday_case{20271029, false},
             holiday_case{20261208, true}, // the Immaculate Conception, a Tuesday
             holiday_case{20261207, false},
             holiday_case{20261209, false},
             holiday_case{20261225, true}, // Christmas, a Friday
             holiday_case{20261226, true}, // St Stephen, a Saturday
             holiday_case{20271226, true}, // a Sunday
             holiday_case{20281225, true}, // a Monday
             holiday_case{20281226, true}, // a Tuesday
             holiday_case{20281227, false},
             holiday_case{20261224, false},
             holiday_case{20261231, false},
             holiday_case{20280229, false}, // a Tuesday
         }) {
        EXPECT_EQ(is_day_off(tested.day), tested.day_off) << tested.day;
    }
}

TEST(day_off, on_easter_monday_of_any_year)
{
    // The earliest Easter Monday there can be and the latest, and one in
    // April after an Easter in March.
    for (const std::int32_t monday : {20240401,
                                      20250421,
                                      20260406,
                                      20270329,
                                      20190422,
                                      20140421,
                                      20110425,
                                      20380426,
                                      22850323,
                                      18180323,
                                      19430426}) {
        EXPECT_TRUE(is_day_off(monday)) << monday;
        // The Tuesday after is a working day in all these years.
        EXPECT_FALSE(is_day_off(monday + 1)) << monday;
    }
}

TEST(day_off, never_for_a_key_that_is_no_date)
{
    for (const std::int32_t key : {0,
                                   -1,
                                   20260229,
                                   20261301,
                                   20261200,
                                   20261232,
                                   100000000,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_FALSE(is_day_off(key)) << key;
        EXPECT_FALSE(is_day_key(key)) << key;
        EXPECT_EQ(previous_day(key), 0) << key;
        EXPECT_EQ(weekday_from_monday(key), -1) << key;
    }
}

TEST(previous_day, steps_back_over_months_years_and_leap_days)
{
    for (const std::array<std::int32_t, 2> days : {std::array{20261218, 20261217},
                                                   {20270101, 20261231},
                                                   {20270301, 20270228},
                                                   {20280301, 20280229},
                                                   {21000301, 21000228},
                                                   {20000301, 20000229},
                                                   {20260501, 20260430},
                                                   // The first day there is.
                                                   {10101, 0}}) {
        EXPECT_EQ(previous_day(days[0]), days[1]) << days[0];
    }
}

TEST(weekday_from_monday, counts_from_monday)
{
    for (const std::array<std::int32_t, 2> days : {std::array{20270322, 0},
                                                   {20261217, 3},
                                                   {20261220, 6},
                                                   {20280229, 1},
                                                   {10101, 0},
                                                   {99991231, 4}}) {
        EXPECT_EQ(weekday_from_monday(days[0]), days[1]) << days[0];
    }
}

} // namespace
