/*
 * Splits a YYYYMMDD key into year, month and day, does its calendar arithmetic on the parts, and
 * joins them into a key again. The public functions check with exists that the date is real before
 * a helper looks up a month table, since a month outside 1..12 would index past its end. Results
 * that leave the calendar come back through key_of, which turns them into 0. Nothing is stored
 * between calls, so they can come in any order.
 */
#include "calendar.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

struct date {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
};

bool is_leap_year(std::int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t days_in_month(std::int32_t year, std::int32_t month)
{
    constexpr std::array<std::int32_t, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1..12, as it is the index; only February asks about the leap year.
    return month == 2 && is_leap_year(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool exists(date when)
{
    // The month is tested before days_in_month runs, and the short circuit keeps a bad month out
    // of its table.
    return when.year >= 1 && when.year <= 9999 && when.month >= 1 && when.month <= 12 &&
           when.day >= 1 && when.day <= days_in_month(when.year, when.month);
}

date date_of(std::int32_t day_key)
{
    // No check here: 20261340 splits into month 13 and day 40, which exists then refuses.
    return {day_key / 10000, day_key / 100 % 100, day_key % 100};
}

std::int32_t key_of(date when)
{
    return exists(when) ? when.year * 10000 + when.month * 100 + when.day : 0;
}

date day_before(date when)
{
    if (when.day > 1) {
        return {when.year, when.month, when.day - 1};
    }
    if (when.month > 1) {
        return {when.year, when.month - 1, days_in_month(when.year, when.month - 1)};
    }
    // From 1 January of year 1 this gives year 0, no valid date, which key_of turns into 0.
    return {when.year - 1, 12, 31};
}

// 0 for Sunday, by Sakamoto's method.
std::int32_t weekday(date when)
{
    constexpr std::array<std::int32_t, 12> offsets{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day is added only from March
    // on. For 4 October 2026: 2026 + 506 - 20 + 5 + 6 + 4 = 2527, a multiple of 7, so Sunday.
    const std::int32_t year = when.month < 3 ? when.year - 1 : when.year;
    return (year + year / 4 - year / 100 + year / 400 +
            offsets[static_cast<std::size_t>(when.month - 1)] + when.day) %
           7;
}

// The Gregorian computus, as Meeus gives it.
date easter_sunday(std::int32_t year)
{
    const std::int32_t a = year % 19;
    const std::int32_t b = year / 100;
    const std::int32_t c = year % 100;
    const std::int32_t d = b / 4;
    const std::int32_t e = b % 4;
    const std::int32_t f = (b + 8) / 25;
    const std::int32_t g = (b - f + 1) / 3;
    const std::int32_t h = (19 * a + b - d - g + 15) % 30;
    const std::int32_t i = c / 4;
    const std::int32_t k = c % 4;
    const std::int32_t l = (32 + 2 * e + 2 * i - h - k) % 7;
    const std::int32_t m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h is 4, l is 5 and m is 0, giving 123: month 3, and 30 + 1 makes 31 March.
    const std::int32_t month_and_day = h + l - 7 * m + 114;
    return {year, month_and_day / 31, month_and_day % 31 + 1};
}

// Easter falls from 22 March to 25 April: its Monday never leaves April.
bool is_easter_monday(date when)
{
    // Easter on 31 March, as in 2024, puts the Monday on 1 April, hence the separate case for a
    // month's last day.
    const date easter = easter_sunday(when.year);
    const bool next_month = easter.day == days_in_month(when.year, easter.month);
    return next_month ? when.month == easter.month + 1 && when.day == 1
                      : when.month == easter.month && when.day == easter.day + 1;
}

// St Francis, 4 October, is a national holiday from 2026 on (Legge 8
// ottobre 2025, n. 151).
constexpr std::int32_t first_year_of_st_francis = 2026;

bool is_national_holiday(date when)
{
    struct month_day {
        std::int32_t month;
        std::int32_t day;
    };
    // New Year, Epiphany, Liberation, Labour Day, the Republic, the
    // Assumption, All Saints, the Immaculate Conception, Christmas and
    // St Stephen.
    constexpr std::array<month_day, 10> fixed{
        {{1, 1}, {1, 6}, {4, 25}, {5, 1}, {6, 2}, {8, 15}, {11, 1}, {12, 8}, {12, 25}, {12, 26}}};
    const bool st_francis =
        when.year >= first_year_of_st_francis && when.month == 10 && when.day == 4;
    return st_francis ||
           std::any_of(fixed.begin(),
                       fixed.end(),
                       [when](month_day holiday) {
                           return holiday.month == when.month && holiday.day == when.day;
                       }) ||
           is_easter_monday(when);
}

} // namespace

std::int32_t page_day(local_time now)
{
    const date when{now.year, now.month, now.day};
    if (!exists(when) || now.hour < 0 || now.hour > 23) {
        return 0;
    }
    // 1 January 2026 at 03:00 gives 20251231; at 04:00 it gives 20260101.
    return key_of(now.hour < 4 ? day_before(when) : when);
}

bool is_day_key(std::int32_t day_key)
{
    return day_key > 0 && exists(date_of(day_key));
}

bool is_day_off(std::int32_t day_key)
{
    const date when = date_of(day_key);
    // The key is checked first, because weekday indexes its table by month.
    return is_day_key(day_key) && (weekday(when) == 0 || is_national_holiday(when));
}

std::int32_t previous_day(std::int32_t day_key)
{
    return is_day_key(day_key) ? key_of(day_before(date_of(day_key))) : 0;
}

std::int32_t weekday_from_monday(std::int32_t day_key)
{
    // Turns Sunday's 0 into 6 and Monday's 1 into 0.
    return is_day_key(day_key) ? (weekday(date_of(day_key)) + 6) % 7 : -1;
}
