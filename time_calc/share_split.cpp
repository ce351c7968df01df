#include "time_values.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t field_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t field_max = std::numeric_limits<std::int32_t>::max();

std::int32_t saturate(std::int64_t value)
{
    if (value < field_min) {
        return static_cast<std::int32_t>(field_min);
    }
    if (value > field_max) {
        return static_cast<std::int32_t>(field_max);
    }
    return static_cast<std::int32_t>(value);
}

// Truncation toward zero, clamped to 32 bits before converting so that no
// out-of-range conversion can happen.
std::int32_t truncate_to_field(double value)
{
    if (!(value < static_cast<double>(field_max) + 1.0)) {
        return static_cast<std::int32_t>(field_max);
    }
    if (!(value > static_cast<double>(field_min) - 1.0)) {
        return static_cast<std::int32_t>(field_min);
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t add_to_field(std::int32_t field, std::int32_t amount)
{
    return saturate(std::int64_t{field} + amount);
}

float midpoint_of(std::int32_t field)
{
    return static_cast<float>(static_cast<double>(field) + 0.5);
}

// The even split rounds every field on its own; nothing is carried.
void round_up_past_midpoint(float unrounded, std::int32_t& field)
{
    if (unrounded > midpoint_of(field)) {
        field = add_to_field(field, 1);
    }
}

// The uneven split turns the third or two thirds of an hour a share has
// left over into 20 or 40 minutes, with one carry test after the addition.
void add_hour_leftover(float unrounded_hours, std::int32_t& hours, std::int32_t& minutes)
{
    const float midpoint = midpoint_of(hours);
    std::int32_t leftover = 0;
    if (unrounded_hours > midpoint) {
        leftover = 40;
    } else if (unrounded_hours < midpoint) {
        leftover = 20;
    } else {
        return;
    }
    minutes = add_to_field(minutes, leftover);
    if (minutes > 59) {
        minutes -= 60;
        hours = add_to_field(hours, 1);
    }
}

// Exact for every whole, non-negative value, and with no call into the maths
// library, whose loading would cost a scripted run a tenth of its
// instructions. Halving a whole number from 2^64 up leaves a whole number,
// and one that is a multiple of three exactly when the original was.
bool is_multiple_of_three(double whole)
{
    constexpr double past_64_bits = 0x1p64;
    while (whole >= past_64_bits) {
        whole /= 2.0;
    }
    return static_cast<std::uint64_t>(whole) % 3 == 0;
}

// Every float from 2^23 up is whole; below that a round trip through 32 bits
// tells, with no call into the maths library.
bool is_whole(double finite)
{
    constexpr double all_whole_from = 0x1p23;
    return finite >= all_whole_from || finite <= -all_whole_from ||
           finite == static_cast<double>(static_cast<std::int32_t>(finite));
}

enum class split_rule { even, uneven, nothing_to_share };

split_rule rule_for(free_time free)
{
    const double hours = free.hours;
    if (!std::isfinite(hours) || !is_whole(hours) || hours < 0.0) {
        return split_rule::nothing_to_share;
    }
    if (!is_multiple_of_three(hours)) {
        return split_rule::uneven;
    }
    // Zero hours split evenly too, unless the minutes are negative: then the
    // meals took more than the whole span.
    if (hours == 0.0 && !(free.minutes >= 0.0F)) {
        return split_rule::nothing_to_share;
    }
    return split_rule::even;
}

} // namespace

share_split split_free_time(free_time free)
{
    const split_rule rule = rule_for(free);
    if (rule == split_rule::nothing_to_share) {
        return share_split{};
    }

    // Quotients in double precision; the fields truncate them before they
    // are rounded to single precision for the comparisons.
    const double study_hours = static_cast<double>(free.hours) / 3.0 * 2.0;
    const double study_minutes = static_cast<double>(free.minutes) / 3.0 * 2.0;
    const double creativity_hours = static_cast<double>(free.hours) / 3.0;
    const double creativity_minutes = static_cast<double>(free.minutes) / 3.0;

    share_split split{
        truncate_to_field(study_hours),
        truncate_to_field(study_minutes),
        truncate_to_field(creativity_hours),
        truncate_to_field(creativity_minutes),
    };

    if (rule == split_rule::even) {
        round_up_past_midpoint(static_cast<float>(study_hours), split.study_hours);
        round_up_past_midpoint(static_cast<float>(study_minutes), split.study_minutes);
        round_up_past_midpoint(static_cast<float>(creativity_hours), split.creativity_hours);
        round_up_past_midpoint(static_cast<float>(creativity_minutes), split.creativity_minutes);
    } else {
        add_hour_leftover(static_cast<float>(study_hours), split.study_hours, split.study_minutes);
        add_hour_leftover(
            static_cast<float>(creativity_hours), split.creativity_hours, split.creativity_minutes);
    }
    return split;
}
