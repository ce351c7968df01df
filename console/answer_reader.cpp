/*
 * Turns a stream of bytes into numbers with one byte of lookahead: peek shows the next byte,
 * refilling the buffer once it is used up, and advance consumes it. A read stops at the first byte
 * that does not belong to its number and leaves it unread, so a caller can try a colon, then a
 * dot, then a separate number. After a rejected answer, discard_line clears what is left of the
 * line.
 */
#include "answer_reader.hpp"

#include "decimal_number.hpp"

#include <array>
#include <cstring>
#include <optional>

namespace {

// The C locale's white space: space, \t, \n, \v, \f and \r.
bool is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

int answer_reader::peek()
{
    if (next_ == filled_) {
        // Both end codes are nonzero, so zero means that the input is still open.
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
    // Where char is signed, a byte such as 0xFF would without the cast come out as -1 and pass for
    // end_of_input.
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
    // No white space is skipped here, so "18: 30" is not a number.
    status = read_digits(value);
    return true;
}

bool answer_reader::read_after_dot(std::int32_t& value, answer_status& status)
{
    if (peek() != '.') {
        return false;
    }
    advance();
    status = read_two_digits(value);
    return true;
}

answer_status answer_reader::read_two_digits(std::int32_t& value)
{
    // The two digits' place and the character after it, which is looked at
    // and left unread; the end of the input ends them: "18." is no time.
    std::array<char, 3> seen{};
    std::size_t count = 0;
    while (count < seen.size()) {
        const int c = peek();
        if (c == read_failure) {
            return answer_status::input_failed;
        }
        if (c < 0) {
            break;
        }
        seen[count++] = static_cast<char>(c);
        // In "1.5" the line break is stored as the second character but not consumed: dot_minutes
        // refuses it, and discard_line then stops at this line's own break.
        if (count == seen.size() || !decimal_number::is_digit(c)) {
            break;
        }
        advance();
    }
    const std::optional<std::int32_t> minutes = dot_minutes({seen.data(), count});
    if (!minutes) {
        return answer_status::not_a_number;
    }
    value = *minutes;
    return answer_status::read;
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
    if (!decimal_number::is_digit(c)) {
        return answer_status::not_a_number;
    }

    decimal_number number;
    while (decimal_number::is_digit(c)) {
        number.add_digit(c);
        advance();
        c = peek();
    }
    // The end of the input may close a number, so the last answer needs no line break; after a
    // read failure, digits could be missing.
    if (c == read_failure) {
        return answer_status::input_failed;
    }
    return number.to_int32(negative, value) ? answer_status::read : answer_status::out_of_range;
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
        // No line break in the buffer: all of it is dropped and the next peek refills it.
        next_ = filled_;
    }
}
