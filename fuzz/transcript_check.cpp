#include "transcript_check.hpp"

#include "dialogue_lines.hpp"

#include <algorithm>
#include <vector>

namespace {

using namespace dialogue_texts::lines;

// A question is asked again only after at least one byte of a bad answer
// is consumed, so the lines are bounded by the input: each question once,
// one more per byte, and four result lines.
constexpr std::size_t lines_beyond_input = 8;

// A 32-bit share, or one more for the creativity minutes shown rounded up.
constexpr std::size_t share_digits = 10;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Splits text made of whole lines; false when its last line has no break.
bool split_lines(std::string_view text, std::vector<std::string_view>& lines)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return false;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return true;
}

bool take(std::string_view& text, std::string_view expected)
{
    if (!text.starts_with(expected)) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

std::size_t take_digits(std::string_view& text)
{
    std::size_t count = 0;
    while (count < text.size() && is_digit(text[count])) {
        ++count;
    }
    text.remove_prefix(count);
    return count;
}

// Plain decimal with no superfluous leading zero.
bool take_integer(std::string_view& text, std::size_t max_digits)
{
    take(text, "-");
    const bool leading_zero = text.starts_with('0');
    const std::size_t digits = take_digits(text);
    return digits >= 1 && digits <= max_digits && (!leading_zero || digits == 1);
}

// A whole number as "%g" prints it: up to six digits, or else one digit,
// at most five decimals without trailing zeros, and a positive exponent.
bool take_general(std::string_view& text)
{
    constexpr std::size_t significant_digits = 6;
    std::string_view rest = text;
    if (take_integer(rest, significant_digits) && !rest.starts_with('.') &&
        !rest.starts_with('e')) {
        text = rest;
        return true;
    }
    take(text, "-");
    if (text.empty() || text[0] < '1' || text[0] > '9') {
        return false;
    }
    text.remove_prefix(1);
    if (take(text, ".")) {
        const std::string_view decimals = text;
        const std::size_t count = take_digits(text);
        if (count == 0 || count >= significant_digits || decimals[count - 1] == '0') {
            return false;
        }
    }
    return take(text, "e+") && take_digits(text) >= 2;
}

bool is_free_time_line(std::string_view line)
{
    return take(line, "Tempo libero: ") && take_general(line) && take(line, "h ") &&
           take_general(line) && take(line, "m") && line.empty();
}

bool is_share_line(std::string_view line, std::string_view label)
{
    return take(line, label) && take_integer(line, share_digits) && take(line, "h ") &&
           take_integer(line, share_digits) && take(line, "m") && line.empty();
}

bool is_study_line(std::string_view line)
{
    return is_share_line(line, "Tempo passioni/studio: ");
}

bool is_creativity_line(std::string_view line)
{
    return is_share_line(line, "Tempo creativita': ");
}

// Walks the output lines in the only order the dialogue may print them.
class line_walk {
public:
    explicit line_walk(const std::vector<std::string_view>& lines) : lines_(lines) {}

    // One or more copies of the question: a bad answer repeats it. The
    // copies past the first are added to repeats.
    bool asked(std::string_view question, std::size_t& repeats)
    {
        if (at_ == lines_.size() || lines_[at_] != question) {
            return false;
        }
        ++at_;
        while (at_ < lines_.size() && lines_[at_] == question) {
            ++at_;
            ++repeats;
        }
        return true;
    }

    bool printed_results()
    {
        if (!passed(is_free_time_line) || !passed(is_study_line) || !passed(is_creativity_line)) {
            return false;
        }
        // Odd creativity minutes leave an empty line, and only there.
        if (at_ < lines_.size() && lines_[at_].empty()) {
            ++at_;
        }
        return true;
    }

    [[nodiscard]] bool at_end() const { return at_ == lines_.size(); }
    [[nodiscard]] std::string_view current() const { return lines_[at_]; }

private:
    bool passed(bool (*matches)(std::string_view))
    {
        if (at_ == lines_.size() || !matches(lines_[at_])) {
            return false;
        }
        ++at_;
        return true;
    }

    const std::vector<std::string_view>& lines_;
    std::size_t at_ = 0;
};

} // namespace

std::string transcript_fault(std::size_t input_size, const dialogue_transcript& run)
{
    std::vector<std::string_view> lines;
    if (!split_lines(run.output, lines)) {
        return "the output ends inside a line";
    }
    if (lines.size() > input_size + lines_beyond_input) {
        return "more output lines than the input can ask for";
    }
    std::vector<std::string_view> error_lines;
    if (!split_lines(run.errors, error_lines)) {
        return "the errors end inside a line";
    }
    if (error_lines.size() > input_size) {
        return "more error lines than the input has bad answers";
    }
    const auto unknown =
        std::find_if(error_lines.begin(), error_lines.end(), [](std::string_view line) {
            return line != not_a_number && line != out_of_range;
        });
    if (unknown != error_lines.end()) {
        return "unknown error line: " + std::string(*unknown);
    }

    line_walk walk{lines};
    std::size_t day_repeats = 0;
    std::size_t time_repeats = 0;
    if (!walk.asked(day_question, day_repeats)) {
        return "the day question is not the first line";
    }
    const bool results = (walk.asked(wake_up_question, time_repeats) ||
                          walk.asked(coming_home_question, time_repeats)) &&
                         walk.asked(bedtime_question, time_repeats) &&
                         walk.asked(meals_question, time_repeats) && walk.printed_results();
    if (!walk.at_end()) {
        return "unexpected line: " + std::string(walk.current());
    }
    // Every error line asks its question again; a time question is asked
    // again only after one, while the day question also after a number
    // other than 1 or 2.
    if (error_lines.size() < time_repeats) {
        return "a time question asked again with no error line";
    }
    if (error_lines.size() > time_repeats + day_repeats) {
        return "an error line with no question asked again";
    }

    const int status = exit_status(run.outcome);
    if (status != 0 && status != 1) {
        return "exit status " + std::to_string(status);
    }
    if (results && status != 0) {
        return "results printed, yet a failure status";
    }
    if (!results && status == 0) {
        return "a success status without results";
    }
    return {};
}
