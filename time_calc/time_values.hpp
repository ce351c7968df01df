#pragma once

#include <cstdint>

// The values the dialogue and the arithmetic pass to each other: small
// records, always by value.

// One answer of two parts exactly as typed: a clock time or a duration.
struct hours_minutes {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
};

// The free time of the day. Both parts always hold whole numbers; single
// precision is part of the rule, since the split compares in it.
struct free_time {
    float hours = 0.0F;
    float minutes = 0.0F;
};

// The two shares, in the order they are printed.
struct share_split {
    std::int32_t study_hours = 0;
    std::int32_t study_minutes = 0;
    std::int32_t creativity_hours = 0;
    std::int32_t creativity_minutes = 0;

    friend bool operator==(const share_split&, const share_split&) = default;
};

// A bedtime earlier on the clock than the start falls on the next day.
bool falls_on_next_day(hours_minutes start, hours_minutes bedtime);

// The span from start to bedtime less the meals, bedtime on the next day
// when falls_on_next_day says so.
free_time compute_free_time(hours_minutes start, hours_minutes bedtime, hours_minutes meals);

// Two thirds to passions and study, one third to creativity.
share_split split_free_time(free_time free);
