#include "stdio_console.hpp"

#include "error_reason.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// An empty view may hold a null pointer, and fwrite must never be given
// one, even for no bytes at all.
bool write_text(std::string_view text, std::FILE* stream)
{
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace

std::ptrdiff_t stdio_console::read_input(char* buffer, std::size_t capacity)
{
    // One read of the descriptor returns whatever is ready, a typed line or
    // what a pipe holds, so an answer is taken as soon as it arrives, even
    // with no line break after it.
    for (;;) {
#if defined(_WIN32)
        const int count = _read(0,
                                buffer,
                                static_cast<unsigned int>(std::min<std::size_t>(
                                    capacity, std::numeric_limits<int>::max())));
#else
        const ssize_t count = read(STDIN_FILENO, buffer, capacity);
#endif
        if (count >= 0) {
            return count;
        }
        if (errno != EINTR) {
            record_failure(errno);
            return -1;
        }
    }
}

bool stdio_console::write_line(std::string_view text)
{
    if (write_text(text, stdout) && std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0) {
        return true;
    }
    record_failure(errno);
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

std::string_view stdio_console::failure_reason() const
{
    return failure_reason_.view();
}

// The words are looked up only once something has failed; a failure that
// set no error number has none to give.
void stdio_console::record_failure(int error_code)
{
    failure_reason_ = error_code == 0 ? line_text{} : error_reason(error_code);
}
