#pragma once

#include "console_io.hpp"
#include "line_text.hpp"

// The real console. Standard input is read straight from its descriptor;
// output and errors go through C stdio. Both keep start-up at the cost of the
// C library alone. On Windows the descriptors are in text mode, so a line
// break reaches the console as CR LF and a typed CR LF arrives as one.
class stdio_console final : public console_io {
public:
    std::ptrdiff_t read_input(char* buffer, std::size_t capacity) override;
    bool write_line(std::string_view text) override;
    void write_error_line(std::string_view text) override;
    [[nodiscard]] std::string_view failure_reason() const override;

private:
    void record_failure(int error_code);

    line_text failure_reason_;
};
