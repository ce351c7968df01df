// What the page asks of the program's core. The page's script only carries
// texts: every answer is read, every figure computed and written here, by
// the same code as the console program's.

#include "answer_reader.hpp"
#include "command_line.hpp"
#include "console_io.hpp"
#include "dialogue.hpp"
#include "line_text.hpp"
#include "time_values.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A console whose input is one field's text. A blank after it ends the
// answer, so that a bare sign is not a number, as it is in the middle of a
// dialogue, rather than the end of the input.
class field_input final : public console_io {
public:
    explicit field_input(std::string_view text) : text_(text) {}

    std::ptrdiff_t read_input(char* buffer, std::size_t capacity) override
    {
        if (!text_.empty()) {
            const std::size_t count = std::min(capacity, text_.size());
            text_.copy(buffer, count);
            text_.remove_prefix(count);
            return static_cast<std::ptrdiff_t>(count);
        }
        if (!blank_given_ && capacity > 0) {
            blank_given_ = true;
            buffer[0] = ' ';
            return 1;
        }
        return 0;
    }

    bool write_line(std::string_view) override { return true; }
    void write_error_line(std::string_view) override {}
    [[nodiscard]] std::string_view failure_reason() const override { return {}; }

private:
    std::string_view text_;
    bool blank_given_ = false;
};

// A console that keeps the lines written to it.
class line_capture final : public console_io {
public:
    std::ptrdiff_t read_input(char*, std::size_t) override { return 0; }

    bool write_line(std::string_view text) override
    {
        lines_.append(text).append("\n");
        return true;
    }

    void write_error_line(std::string_view) override {}
    [[nodiscard]] std::string_view failure_reason() const override { return {}; }

    [[nodiscard]] std::string_view lines() const { return lines_; }

private:
    std::string lines_;
};

// Keep in step with the page's script.
enum class field_state : int {
    empty = 0,
    read = 1,
    not_a_number = 2,
    out_of_range = 3,
};

// One field holds one answer, with blanks around it and nothing else.
field_state read_field(std::string_view text, std::int32_t& value)
{
    field_input input{text};
    answer_reader reader{input};
    const answer_status status = reader.read_number(value);
    if (status == answer_status::input_ended) {
        return field_state::empty;
    }
    if (status == answer_status::out_of_range) {
        return field_state::out_of_range;
    }
    std::int32_t next = 0;
    if (status != answer_status::read || reader.read_number(next) != answer_status::input_ended) {
        return field_state::not_a_number;
    }
    return field_state::read;
}

// A time of two fields, hours and minutes; empty minutes count as zero.
// True when both fields read and the hours are given.
bool read_time(const char* hours_text, const char* minutes_text, hours_minutes& time)
{
    const field_state minutes = read_field(minutes_text, time.minutes);
    if (minutes == field_state::empty) {
        time.minutes = 0;
    }
    return read_field(hours_text, time.hours) == field_state::read &&
           (minutes == field_state::read || minutes == field_state::empty);
}

// The texts handed back to the page live until the next call.
std::string returned_text;

const char* hand_back(std::string_view text)
{
    returned_text.assign(text);
    return returned_text.c_str();
}

// The lengths of the two shares in the picture, in minutes; both zero when
// there is no free time to draw.
std::array<double, 2> picture_lengths{};

double length_of(std::int32_t hours, std::int32_t minutes)
{
    return static_cast<double>(hours) * 60.0 + static_cast<double>(minutes);
}

} // namespace

extern "C" {

// The state of one field, as field_state.
EMSCRIPTEN_KEEPALIVE int tempo_field_state(const char* text)
{
    std::int32_t value = 0;
    return static_cast<int>(read_field(text, value));
}

// The figures of the three result lines, "3h 15m", one a line, exactly as
// the console prints them; empty unless every field reads and the three
// hours are given.
EMSCRIPTEN_KEEPALIVE const char* tempo_figures(const char* start_hours,
                                               const char* start_minutes,
                                               const char* bedtime_hours,
                                               const char* bedtime_minutes,
                                               const char* meals_hours,
                                               const char* meals_minutes)
{
    picture_lengths = {};
    hours_minutes start;
    hours_minutes bedtime;
    hours_minutes meals;
    if (!read_time(start_hours, start_minutes, start) ||
        !read_time(bedtime_hours, bedtime_minutes, bedtime) ||
        !read_time(meals_hours, meals_minutes, meals)) {
        return hand_back({});
    }

    // Each console line is a label, ": " and its figures; the page has
    // labels of its own, and the console's empty line is no result.
    line_capture console;
    print_results(console, start, bedtime, meals);
    std::string figures;
    std::string_view lines = console.lines();
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end + 1);
        const std::size_t separator = line.find(": ");
        if (separator != std::string_view::npos) {
            figures.append(line.substr(separator + 2)).append("\n");
        }
    }

    const free_time free = compute_free_time(start, bedtime, meals);
    const share_split split = split_free_time(free);
    const double study = length_of(split.study_hours, split.study_minutes);
    const double creativity = length_of(split.creativity_hours, split.creativity_minutes);
    if (free.hours * 60.0F + free.minutes > 0.0F && study >= 0.0 && creativity >= 0.0) {
        picture_lengths = {study, creativity};
    }
    return hand_back(figures);
}

// The passions/study share (0) or the creativity share (1) of the last
// figures, in minutes, for the picture.
EMSCRIPTEN_KEEPALIVE double tempo_picture_length(int share)
{
    return share == 0 ? picture_lengths[0] : picture_lengths[1];
}

// A time of the page's address, ORE[:MINUTI] as on the command line, as
// "hours\nminutes"; empty when it does not read.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_time(const char* value)
{
    const std::array<const char*, 5> arguments{"tempo_libero", "--", value, "0", "0"};
    const command_line command =
        parse_command_line(static_cast<int>(arguments.size()), arguments.data());
    if (command.action != command_action::results) {
        return hand_back({});
    }
    line_text text;
    text.append_integer(command.start.hours).append("\n").append_integer(command.start.minutes);
    return hand_back(text.view());
}

// A time of two fields as the address writes it: ORE:MINUTI, or ORE alone
// when the minutes are empty; empty when it does not read.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_value(const char* hours_text,
                                                     const char* minutes_text)
{
    hours_minutes time;
    if (!read_time(hours_text, minutes_text, time)) {
        return hand_back({});
    }
    line_text text;
    text.append_integer(time.hours);
    if (read_field(minutes_text, time.minutes) == field_state::read) {
        text.append(":").append_integer(time.minutes);
    }
    return hand_back(text.view());
}
}
