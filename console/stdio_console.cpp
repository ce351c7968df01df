#include "stdio_console.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int next_input_byte()
{
#if defined(_WIN32)
    return std::getc(stdin);
#else
    // Single-threaded: the locking getc would cost most of a long input.
    return getc_unlocked(stdin);
#endif
}

// An empty view may hold a null pointer, and fwrite must never be given
// one, even for no bytes at all.
bool write_text(std::string_view text, std::FILE* stream)
{
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace

std::ptrdiff_t stdio_console::read_input(char* buffer, std::size_t capacity)
{
    // An end or failure met after some bytes is reported by the next call.
    if (input_failed_) {
        return -1;
    }
    if (input_over_) {
        return 0;
    }
    // Stopping at a line break returns a typed line at once instead of
    // waiting for the buffer to fill.
    std::size_t count = 0;
    while (count < capacity) {
        const int c = next_input_byte();
        if (c == EOF) {
            if (std::ferror(stdin) != 0) {
                failure_code_ = errno;
                input_failed_ = true;
            } else {
                input_over_ = true;
            }
            break;
        }
        buffer[count++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    if (count == 0) {
        return input_failed_ ? -1 : 0;
    }
    return static_cast<std::ptrdiff_t>(count);
}

bool stdio_console::write_line(std::string_view text)
{
    if (write_text(text, stdout) && std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0) {
        return true;
    }
    failure_code_ = errno;
    return false;
}

void stdio_console::write_error_line(std::string_view text)
{
    // Standard error is unbuffered: the line goes out in one write, so that
    // nothing else on the same terminal can land inside it. A long text is
    // cut to keep its line break. A failure here has nowhere to be reported.
    std::array<char, 256> line{};
    const std::size_t length = std::min(text.size(), line.size() - 1);
    std::copy_n(text.data(), length, line.data());
    line[length] = '\n';
    (void)std::fwrite(line.data(), 1, length + 1, stderr);
}

const char* stdio_console::failure_reason() const
{
    return failure_code_ == 0 ? "" : std::strerror(failure_code_);
}
