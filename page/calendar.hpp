#pragma once

#include <cstdint>

// The page's calendar. A day is a key YYYYMMDD, 0 for none; years run
// from 1 to 9999 on the Gregorian calendar.

// The page's day of a local date and hour: a day runs from 04:00 to 04:00,
// so a look at 00:30 belongs to the evening before. 0 when the date or the
// hour does not exist.
struct local_time {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
};
std::int32_t page_day(local_time now);

// Sundays and Italy's national holidays; false for a key that is no date.
bool is_day_off(std::int32_t day_key);

// A key that is a date of the calendar.
bool is_day_key(std::int32_t day_key);

// The day before a day; 0 for none, or for a key that is no date.
std::int32_t previous_day(std::int32_t day_key);

// 0 for Monday to 6 for Sunday; -1 for a key that is no date.
std::int32_t weekday_from_monday(std::int32_t day_key);
