#pragma once

#include "console_io.hpp"

// The real console. Standard input is read straight from its descriptor;
// output and errors go through C stdio. Both keep start-up at the cost of the
// C library alone. On Windows the descriptors are in text mode, so a line
// break reaches the console as CR LF and a typed CR LF arrives as one.
class stdio_console final : public console_io {
public:
    std::ptrdiff_t read_input(char* buffer, std::size_t capacity) override;
    bool write_line(std::string_view text) override;
    void write_error_line(std::string_view text) override;

    // The system's description of the last read or write failure.
    [[nodiscard]] const char* failure_reason() const;

private:
    int failure_code_ = 0;
};
