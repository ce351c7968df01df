#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One output line, built in place: the longest line of the dialogue is far
// below the capacity, and text beyond it is dropped rather than overrun.
class line_text {
public:
    line_text() = default;
    explicit line_text(std::string_view text) { append(text); }

    line_text& append(std::string_view text);
    // Plain decimal, with a leading '-' when negative.
    line_text& append_integer(std::int64_t value);
    // A whole number as printf's "%g" prints it: plain up to six digits,
    // then six significant digits, ties to even, and an exponent.
    line_text& append_general(std::int64_t value);

    [[nodiscard]] std::string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char, 160> chars_{};
    std::size_t size_ = 0;
};
