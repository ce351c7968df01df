#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number rules of every time, typed as an answer or given on the command
// line: decimal digits after an optional sign, leading zeros changing
// nothing, and a value that fits in 32 bits.
class decimal_number {
public:
    static bool is_digit(int c) { return c >= '0' && c <= '9'; }

    // Past 2^31 the value is out of range whatever follows, so accumulation
    // stops there while the digits are still taken, however many there are.
    void add_digit(int c)
    {
        if (magnitude_ <= magnitude_limit) {
            magnitude_ = magnitude_ * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }

    // False when the value does not fit in 32 bits.
    bool to_int32(bool negative, std::int32_t& value) const
    {
        if (magnitude_ > (negative ? magnitude_limit : magnitude_limit - 1)) {
            return false;
        }
        const auto signed_magnitude = static_cast<std::int64_t>(magnitude_);
        value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
        return true;
    }

private:
    static constexpr std::uint64_t magnitude_limit = std::uint64_t{1} << 31U;
    std::uint64_t magnitude_ = 0;
};

// The minutes of a time written with a dot, as in "18.30": exactly two
// digits after the dot, and no third; "1.5", "18.300" and "18." are no
// times. Only the first three characters after the dot are looked at.
inline std::optional<std::int32_t> dot_minutes(std::string_view after_dot)
{
    if (after_dot.size() < 2 || !decimal_number::is_digit(after_dot[0]) ||
        !decimal_number::is_digit(after_dot[1]) ||
        (after_dot.size() > 2 && decimal_number::is_digit(after_dot[2]))) {
        return std::nullopt;
    }
    return (after_dot[0] - '0') * 10 + (after_dot[1] - '0');
}
