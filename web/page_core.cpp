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

    bool write_line(std::string_view /*text*/) override { return true; }
    void write_error_line(std::string_view /*text*/) override {}
    [[nodiscard]] std::string_view failure_reason() const override { return {}; }

private:
    std::string_view text_;
    bool blank_given_ = false;
};

// A console that keeps the lines written to it.
class line_capture final : public console_io {
public:
    std::ptrdiff_t read_input(char* /*buffer*/, std::size_t /*capacity*/) override { return 0; }

    bool write_line(std::string_view text) override
    {
        lines_.append(text).append("\n");
        return true;
    }

    void write_error_line(std::string_view /*text*/) override {}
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
    minutes_beside_a_time = 4,
};

// What one field holds on its own: in an hours field a time typed whole
// keeps its minutes here too.
struct field_reading {
    field_state state = field_state::empty;
    hours_minutes value;
    bool whole_time = false;
};

// One field holds one answer, with blanks around it and nothing else.
field_state answer_end(answer_reader& reader, answer_status status)
{
    if (status == answer_status::out_of_range) {
        return field_state::out_of_range;
    }
    std::int32_t next = 0;
    if (status != answer_status::read || reader.read_number(next) != answer_status::input_ended) {
        return field_state::not_a_number;
    }
    return field_state::read;
}

// A whole number, or a whole time as the dialogue reads one at its
// prompt: 18:30 or 18.30.
field_reading read_hours_field(std::string_view text)
{
    field_input input{text};
    answer_reader reader{input};
    field_reading field;
    answer_status status = reader.read_number(field.value.hours);
    if (status == answer_status::input_ended) {
        return field;
    }
    if (status == answer_status::read) {
        field.whole_time = reader.read_after_colon(field.value.minutes, status) ||
                           reader.read_after_dot(field.value.minutes, status);
    }
    field.state = answer_end(reader, status);
    return field;
}

// A whole number and nothing else.
field_reading read_minutes_field(std::string_view text)
{
    field_input input{text};
    answer_reader reader{input};
    field_reading field;
    const answer_status status = reader.read_number(field.value.minutes);
    if (status != answer_status::input_ended) {
        field.state = answer_end(reader, status);
    }
    return field;
}

// The two fields of one time, as the page hands them over.
struct time_fields {
    std::string_view hours;
    std::string_view minutes;
};

// One time, each field's state read beside the other field's.
struct time_reading {
    field_state hours = field_state::empty;
    field_state minutes = field_state::empty;
    hours_minutes value;

    // Given as soon as either field holds text: the other counts zero.
    [[nodiscard]] bool reads() const
    {
        const auto fine = [](field_state state) {
            return state == field_state::empty || state == field_state::read;
        };
        return (hours != field_state::empty || minutes != field_state::empty) && fine(hours) &&
               fine(minutes);
    }
};

time_reading read_time(time_fields fields)
{
    const field_reading hours = read_hours_field(fields.hours);
    const field_reading minutes = read_minutes_field(fields.minutes);
    time_reading time{hours.state, minutes.state, {hours.value.hours, minutes.value.minutes}};
    if (hours.whole_time && hours.state == field_state::read) {
        time.value.minutes = hours.value.minutes;
        if (minutes.state != field_state::empty) {
            time.minutes = field_state::minutes_beside_a_time;
        }
    }
    return time;
}

// The texts the page hands over, one slot for each field in the page's
// order: the hours and minutes of the start, of bedtime and of the meals.
// Any text fits, however long, and any byte in it is read as a byte.
constexpr std::size_t slot_count = 6;
std::array<std::string, slot_count> slots;

std::string_view slot_text(int slot)
{
    return slot >= 0 && static_cast<std::size_t>(slot) < slot_count
               ? std::string_view{slots[static_cast<std::size_t>(slot)]}
               : std::string_view{};
}

// The time whose fields are in slots 2 * time and 2 * time + 1.
time_fields slot_time(int time)
{
    if (time < 0 || static_cast<std::size_t>(time) >= slot_count / 2) {
        return {};
    }
    return {slot_text(time * 2), slot_text(time * 2 + 1)};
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

// Room for a text of size bytes in a slot, which the page fills with its
// UTF-8 bytes and the terminating zero that the string already holds; null
// for a slot that does not exist.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE char* tempo_text(int slot, std::size_t size)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= slot_count) {
        return nullptr;
    }
    std::string& text = slots[static_cast<std::size_t>(slot)];
    text.assign(size, ' ');
    return text.data();
}

// The state of the field in a slot, as field_state, beside the other field
// of its time; a slot that does not exist is empty.
EMSCRIPTEN_KEEPALIVE int tempo_field_state(int slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= slot_count) {
        return static_cast<int>(field_state::empty);
    }
    const time_reading time = read_time(slot_time(slot / 2));
    return static_cast<int>(slot % 2 == 0 ? time.hours : time.minutes);
}

// The figures of the three result lines, "3h 15m", one a line, exactly as
// the console prints them; empty unless the three times are given and
// every field reads.
EMSCRIPTEN_KEEPALIVE const char* tempo_figures()
{
    picture_lengths = {};
    const time_reading start = read_time(slot_time(0));
    const time_reading bedtime = read_time(slot_time(1));
    const time_reading meals = read_time(slot_time(2));
    if (!start.reads() || !bedtime.reads() || !meals.reads()) {
        return hand_back({});
    }
    const free_time free = compute_free_time(start.value, bedtime.value, meals.value);
    const share_split split = split_free_time(free);

    // Each console line is a label, ": " and its figures; the page has
    // labels of its own, and the console's empty line is no result.
    line_capture console;
    print_result_lines(console, free, split);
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
    return share == 0 || share == 1 ? picture_lengths[static_cast<std::size_t>(share)] : 0.0;
}

// 1 when the start and bedtime are given and read and bedtime falls on the
// next day, by the rule the free time is worked out with; else 0.
EMSCRIPTEN_KEEPALIVE int tempo_next_day()
{
    const time_reading start = read_time(slot_time(0));
    const time_reading bedtime = read_time(slot_time(1));
    const bool next_day =
        start.reads() && bedtime.reads() && falls_on_next_day(start.value, bedtime.value);
    return next_day ? 1 : 0;
}

// The text in a slot as a time of the page's address, ORE, ORE:MINUTI or
// ORE.MM as on the command line, given back as "hours\nminutes"; empty when
// it does not read. No argument of a command line can hold a zero byte.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_time(int slot)
{
    const std::string_view value = slot_text(slot);
    if (value.find('\0') != std::string_view::npos) {
        return hand_back({});
    }
    const std::string argument{value};
    const std::array<const char*, 5> arguments{"tempo_libero", "--", argument.c_str(), "0", "0"};
    const command_line command =
        parse_command_line(static_cast<int>(arguments.size()), arguments.data());
    if (command.action != command_action::results) {
        return hand_back({});
    }
    line_text text;
    text.append_integer(command.start.hours).append("\n").append_integer(command.start.minutes);
    return hand_back(text.view());
}

// A time (0 the start, 1 bedtime, 2 the meals) as the address writes it:
// ORE:MINUTI, the minutes in two digits at least as a clock shows them
// (8:05), which tempo_address_time reads back; empty when the time is not
// given or does not read.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_value(int time)
{
    const time_reading value = read_time(slot_time(time));
    if (!value.reads()) {
        return hand_back({});
    }
    const std::int64_t minutes = value.value.minutes;
    const std::int64_t size = minutes < 0 ? -minutes : minutes;
    line_text text;
    text.append_integer(value.value.hours).append(minutes < 0 ? ":-" : ":");
    text.append(size < 10 ? "0" : "").append_integer(size);
    return hand_back(text.view());
}
}
