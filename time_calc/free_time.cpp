#include "time_values.hpp"

#include <cstdint>

namespace {

std::int64_t minutes_since_midnight(hours_minutes clock)
{
    return std::int64_t{clock.hours} * 60 + clock.minutes;
}

// A single borrow: minutes may still be negative afterwards, and minutes
// of 60 or more are never carried. The rule is deliberately this simple.
void borrow_an_hour(free_time& free)
{
    if (free.minutes < 0.0F) {
        free.hours -= 1.0F;
        free.minutes += 60.0F;
    }
}

} // namespace

bool falls_on_next_day(hours_minutes start, hours_minutes bedtime)
{
    return minutes_since_midnight(bedtime) < minutes_since_midnight(start);
}

free_time compute_free_time(hours_minutes start, hours_minutes bedtime, hours_minutes meals)
{
    // 64 bits: no pair of 32-bit answers can overflow a difference.
    std::int64_t hours = std::int64_t{bedtime.hours} - start.hours;
    const std::int64_t minutes = std::int64_t{bedtime.minutes} - start.minutes;
    if (falls_on_next_day(start, bedtime)) {
        hours += 24;
    }

    free_time free{static_cast<float>(hours), static_cast<float>(minutes)};
    borrow_an_hour(free);

    // The meals are subtracted in double precision, unrounded, and the
    // result stored back in single precision.
    free.hours = static_cast<float>(static_cast<double>(free.hours) - meals.hours);
    free.minutes = static_cast<float>(static_cast<double>(free.minutes) - meals.minutes);
    borrow_an_hour(free);
    return free;
}
