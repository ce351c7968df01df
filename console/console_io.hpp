#pragma once

#include <cstddef>
#include <string_view>

// The console as the dialogue sees it: a stream of input bytes, an output
// made of whole lines, and a place for error messages. The real console is
// one implementation; tests provide others.
class console_io {
public:
    console_io() = default;
    console_io(const console_io&) = delete;
    console_io& operator=(const console_io&) = delete;
    console_io(console_io&&) = delete;
    console_io& operator=(console_io&&) = delete;
    virtual ~console_io() = default;

    // Fills up to capacity bytes. Returns how many were read, 0 at the end
    // of the input, or -1 when the input cannot be read. Must not wait for
    // more than the input has ready, so that an interactive answer is taken
    // as soon as its line is typed.
    virtual std::ptrdiff_t read_input(char* buffer, std::size_t capacity) = 0;

    // Writes the text and a line break, and flushes. False on failure.
    virtual bool write_line(std::string_view text) = 0;

    // One line on the error stream; a failure there cannot be reported.
    virtual void write_error_line(std::string_view text) = 0;

    // Why the last read or write failed, in words for the user; empty when
    // none has.
    [[nodiscard]] virtual std::string_view failure_reason() const = 0;
};
