#pragma once

#include "console_io.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

// A console whose input is a given text, handed over a few bytes at a time
// if asked, and whose output and errors are kept as text.
class scripted_console final : public console_io {
public:
    explicit scripted_console(std::string input,
                              std::size_t chunk = std::numeric_limits<std::size_t>::max())
        : input_(std::move(input)), chunk_(chunk)
    {
    }

    // After the input, the next read fails instead of ending.
    void fail_reading_at_end() { fail_at_end_ = true; }
    // Output lines past this many cannot be written.
    void fail_writing_after(std::size_t lines) { writable_lines_ = lines; }

    std::ptrdiff_t read_input(char* buffer, std::size_t capacity) override
    {
        const std::size_t count = std::min({capacity, chunk_, input_.size() - position_});
        if (count == 0) {
            failed_ = fail_at_end_;
            return fail_at_end_ ? -1 : 0;
        }
        input_.copy(buffer, count, position_);
        position_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }

    bool write_line(std::string_view text) override
    {
        if (writable_lines_ == 0) {
            ++failed_writes_;
            failed_ = true;
            return false;
        }
        --writable_lines_;
        output_.append(text).append("\n");
        return true;
    }

    void write_error_line(std::string_view text) override { errors_.append(text).append("\n"); }

    // Every failure here has the same reason, for the error line to pass on.
    [[nodiscard]] std::string_view failure_reason() const override
    {
        return failed_ ? failure_text : std::string_view{};
    }
    static constexpr std::string_view failure_text = "guasto di prova";

    [[nodiscard]] const std::string& output() const { return output_; }
    [[nodiscard]] const std::string& errors() const { return errors_; }
    [[nodiscard]] std::size_t failed_writes() const { return failed_writes_; }

private:
    std::string input_;
    std::size_t chunk_;
    std::size_t position_ = 0;
    bool fail_at_end_ = false;
    bool failed_ = false;
    std::size_t writable_lines_ = std::numeric_limits<std::size_t>::max();
    std::size_t failed_writes_ = 0;
    std::string output_;
    std::string errors_;
};
