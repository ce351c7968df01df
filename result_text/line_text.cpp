/*
 * Appends text and numbers into the line's fixed buffer, with size_ as the shared write position;
 * it stays within the capacity, so the room left cannot wrap below zero. Text that does not fit is
 * cut short, while a number that does not fit is left out whole. The general form builds its
 * output from the two plain ones.
 */
#include "line_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

line_text& line_text::append(std::string_view text)
{
    const std::size_t count = std::min(text.size(), chars_.size() - size_);
    std::copy_n(text.data(), count, chars_.data() + size_);
    size_ += count;
    return *this;
}

line_text& line_text::append_integer(std::int64_t value)
{
    char* const first = chars_.data() + size_;
    const auto result = std::to_chars(first, chars_.data() + chars_.size(), value);
    if (result.ec == std::errc{}) {
        size_ += static_cast<std::size_t>(result.ptr - first);
    }
    return *this;
}

line_text& line_text::append_general(std::int64_t value)
{
    constexpr std::uint64_t plain_below = 1'000'000;
    if (value < 0) {
        append("-");
    }
    // The magnitude without negating the most negative value.
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = value < 0 ? ~bits + 1 : bits;
    if (magnitude < plain_below) {
        return append_integer(static_cast<std::int64_t>(magnitude));
    }

    // Six significant digits: what lies below them rounds half to even.
    std::uint64_t scale = 1;
    int exponent = 5;
    while (magnitude / scale >= plain_below) {
        scale *= 10;
        ++exponent;
    }
    std::uint64_t kept = magnitude / scale;
    const std::uint64_t rest = magnitude % scale;
    // The scale is at least 10 here, so its half is exact: 9999995 keeps 999999 with 5 left, a tie
    // on an odd number, and goes up to 1000000.
    if (rest > scale / 2 || (rest == scale / 2 && kept % 2 != 0)) {
        ++kept;
    }
    if (kept == plain_below) {
        kept /= 10;
        ++exponent;
    }
    // Zeros at the end are not shown: 1000000 has become 100000 and ends as "1e+07".
    while (kept % 10 == 0) {
        kept /= 10;
    }

    std::array<char, 8> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), kept);
    const std::string_view shown{digits.data(),
                                 static_cast<std::size_t>(written.ptr - digits.data())};
    append(shown.substr(0, 1));
    if (shown.size() > 1) {
        append(".").append(shown.substr(1));
    }
    append(exponent < 10 ? "e+0" : "e+");
    return append_integer(exponent);
}
