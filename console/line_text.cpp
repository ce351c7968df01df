#include "line_text.hpp"

#include <algorithm>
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

line_text& line_text::append_general(float value)
{
    constexpr int significant_digits = 6;
    char* const first = chars_.data() + size_;
    const auto result = std::to_chars(first,
                                      chars_.data() + chars_.size(),
                                      value,
                                      std::chars_format::general,
                                      significant_digits);
    if (result.ec == std::errc{}) {
        size_ += static_cast<std::size_t>(result.ptr - first);
    }
    return *this;
}
