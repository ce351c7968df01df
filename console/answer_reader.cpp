#include "answer_reader.hpp"

#include <cstring>

namespace {

// The C locale's white space: space, \t, \n, \v, \f and \r.
bool is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int answer_reader::peek()
{
    if (next_ == filled_) {
        if (pending_ != 0) {
            return pending_;
        }
        const std::ptrdiff_t count = io_.read_input(buffer_.data(), buffer_.size());
        if (count <= 0) {
            // The end is final: a terminal's end-of-file is not asked twice.
            pending_ = count == 0 ? end_of_input : read_failure;
            return pending_;
        }
        next_ = 0;
        filled_ = static_cast<std::size_t>(count);
    }
    return static_cast<unsigned char>(buffer_[next_]);
}

answer_status answer_reader::read_number(std::int32_t& value)
{
    while (is_space(peek())) {
        advance();
    }
    return read_digits(value);
}

bool answer_reader::read_after_colon(std::int32_t& value, answer_status& status)
{
    if (peek() != ':') {
        return false;
    }
    advance();
    status = read_digits(value);
    return true;
}

answer_status answer_reader::read_digits(std::int32_t& value)
{
    int c = peek();
    const bool negative = c == '-';
    if (c == '+' || c == '-') {
        advance();
        c = peek();
    }
    if (c == end_of_input) {
        return answer_status::input_ended;
    }
    if (c == read_failure) {
        return answer_status::input_failed;
    }
    if (!is_digit(c)) {
        return answer_status::not_a_number;
    }

    // Past 2^31 the value is out of range whatever follows, so accumulation
    // stops there while the digits are still consumed.
    constexpr std::uint64_t magnitude_limit = std::uint64_t{1} << 31U;
    std::uint64_t magnitude = 0;
    while (is_digit(c)) {
        if (magnitude <= magnitude_limit) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        }
        advance();
        c = peek();
    }
    if (c == read_failure) {
        return answer_status::input_failed;
    }
    if (magnitude > (negative ? magnitude_limit : magnitude_limit - 1)) {
        return answer_status::out_of_range;
    }
    const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
    return answer_status::read;
}

void answer_reader::discard_line()
{
    while (peek() >= 0) {
        const char* const first = buffer_.data() + next_;
        const auto* const line_break =
            static_cast<const char*>(std::memchr(first, '\n', filled_ - next_));
        if (line_break != nullptr) {
            next_ += static_cast<std::size_t>(line_break - first) + 1;
            return;
        }
        next_ = filled_;
    }
}
