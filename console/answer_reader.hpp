#pragma once

#include "console_io.hpp"

#include <array>
#include <cstdint>

enum class answer_status {
    read,
    not_a_number,
    out_of_range,
    input_ended,
    input_failed,
};

// Reads the decimal answers from the console's input as a stream: a token of
// any length is taken in constant memory, one buffer at a time.
class answer_reader {
public:
    explicit answer_reader(console_io& io) : io_(io) {}

    // Skips white space, then reads an optional sign and decimal digits.
    answer_status read_number(std::int32_t& value);

    // Reads the digits that follow a ':' typed directly after the hours.
    // Returns false, without reading, when no ':' is there.
    bool read_after_colon(std::int32_t& value, answer_status& status);

    // Reads the minutes of a time written with a dot, as 18.30: a '.' typed
    // directly after the hours, then exactly two digits and no third.
    // Returns false, without reading, when no '.' is there; anything else
    // after the dot is not a number, so that 1.5 is never taken for 1:05.
    bool read_after_dot(std::int32_t& value, answer_status& status);

    // Drops the rest of the current line, its line break included.
    void discard_line();

private:
    static constexpr int end_of_input = -1;
    static constexpr int read_failure = -2;

    int peek();
    void advance() { ++next_; }
    answer_status read_digits(std::int32_t& value);
    answer_status read_two_digits(std::int32_t& value);

    console_io& io_;
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    int pending_ = 0;
};
