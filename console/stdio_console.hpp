#pragma once

#include "console_io.hpp"

// The real console: standard input, output and error through C stdio, which
// keeps start-up at the cost of the C library alone. On Windows the streams
// are in text mode, so a line break reaches the console as CR LF.
class stdio_console final : public console_io {
public:
    std::ptrdiff_t read_input(char* buffer, std::size_t capacity) override;
    bool write_line(std::string_view text) override;
    void write_error_line(std::string_view text) override;

    // The system's description of the last read or write failure.
    [[nodiscard]] const char* failure_reason() const;

private:
    int failure_code_ = 0;
    bool input_over_ = false;
    bool input_failed_ = false;
};
