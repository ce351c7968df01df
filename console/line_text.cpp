#include "line_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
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

// printf itself rather than std::to_chars: the C library is loaded anyway,
// while the C++ runtime's floating-point to_chars would bring in the maths
// library, whose loading costs a scripted run about a tenth of its
// instructions.
line_text& line_text::append_general(float value)
{
    // Twelve characters, as in "-3.40282e+38", are the most a float needs.
    std::array<char, 16> text{};
    const int length = std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
    const auto size = static_cast<std::size_t>(length);
    if (length > 0 && size < text.size() && size <= chars_.size() - size_) {
        append({text.data(), size});
    }
    return *this;
}
