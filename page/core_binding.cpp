// What the page asks of the program's core. The page's script only carries
// texts: every answer is read, every figure computed and written here, the
// figures by the same code as the console program's.

#include "calendar.hpp"
#include "diary.hpp"
#include "line_text.hpp"
#include "time_entry.hpp"
#include "time_values.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The texts the page hands over, one slot for each field in the page's
// order: the start, bedtime and the meals; then one for a value of the
// page's address, and one for the diary's text, stored or imported. Any
// text fits, however long.
constexpr std::size_t field_count = 3;
constexpr int address_slot = 3;
constexpr int diary_slot = 4;
std::array<std::string, field_count + 2> slots;

// The diary of this visit, read from the storage's text.
diary kept_days;
// The last import's message.
std::string diary_message;

bool is_field(int slot)
{
    return slot >= 0 && static_cast<std::size_t>(slot) < field_count;
}

// Each field read once after its text changes: a call of the script reads
// all three, and a refused text takes its reader a walk over every way it
// could go on.
std::array<std::optional<entry_reading>, field_count> readings;

// The start and bedtime are clock times, the meals a duration.
entry_reading read_field(int slot)
{
    if (!is_field(slot)) {
        return {};
    }
    const auto at = static_cast<std::size_t>(slot);
    if (!readings[at]) {
        const std::string_view text = slots[at];
        readings[at] = slot == 2 ? read_duration(text) : read_clock_time(text);
    }
    return *readings[at];
}

// Keep in step with the page's script.
enum class outcome : int {
    not_all_read = 0,
    free_time_left = 1,
    meals_exceed = 2,
    nothing_left = 3,
};

struct day_result {
    outcome kind = outcome::not_all_read;
    free_time free;
    share_split split;
    // Minutes the meals take beyond the time to bedtime.
    std::int64_t excess = 0;
};

day_result work_out()
{
    const entry_reading start = read_field(0);
    const entry_reading bedtime = read_field(1);
    const entry_reading meals = read_field(2);
    day_result result;
    if (start.state != entry_state::read || bedtime.state != entry_state::read ||
        meals.state != entry_state::read) {
        return result;
    }
    result.free = compute_free_time(start.value, bedtime.value, meals.value);
    // Whole numbers within two days of minutes: exact in any precision.
    const auto left = static_cast<std::int64_t>(result.free.hours) * 60 +
                      static_cast<std::int64_t>(result.free.minutes);
    if (left > 0) {
        result.kind = outcome::free_time_left;
        result.split = split_free_time(result.free);
    } else {
        result.kind = left == 0 ? outcome::nothing_left : outcome::meals_exceed;
        result.excess = -left;
    }
    return result;
}

// The texts handed back to the page live until the next call.
std::string returned_text;

const char* hand_back(std::string_view text)
{
    returned_text.assign(text);
    return returned_text.c_str();
}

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
    if (slot < 0 || slot > diary_slot) {
        return nullptr;
    }
    if (is_field(slot)) {
        readings[static_cast<std::size_t>(slot)].reset();
    }
    std::string& text = slots[static_cast<std::size_t>(slot)];
    text.assign(size, ' ');
    return text.data();
}

// The state of a field, as entry_state; a slot that is no field is empty.
EMSCRIPTEN_KEEPALIVE int tempo_field_state(int slot)
{
    return static_cast<int>(read_field(slot).state);
}

// The state of a field left as it stands: an unfinished text's refusal,
// for the message it gets once the person leaves it; else as
// tempo_field_state.
EMSCRIPTEN_KEEPALIVE int tempo_field_left_state(int slot)
{
    const entry_reading reading = read_field(slot);
    return static_cast<int>(reading.state == entry_state::unfinished ? reading.left_as_is
                                                                     : reading.state);
}

// A field's reading as the page shows it beside the field, "18:30" or
// "1 h 30 min"; empty when the field does not read.
EMSCRIPTEN_KEEPALIVE const char* tempo_field_reading(int slot)
{
    const entry_reading reading = read_field(slot);
    if (reading.state != entry_state::read) {
        return hand_back({});
    }
    return hand_back(slot == 2 ? duration_text(reading.value).view()
                               : clock_text(reading.value).view());
}

// What the results say, as outcome.
EMSCRIPTEN_KEEPALIVE int tempo_outcome()
{
    return static_cast<int>(work_out().kind);
}

// With free time left, six lines: the three figures exactly as the console
// prints them, "3h 15m", then each in words. When the meals exceed the time
// to bedtime, one line: the excess in words. Otherwise nothing.
EMSCRIPTEN_KEEPALIVE const char* tempo_figures()
{
    const day_result result = work_out();
    if (result.kind == outcome::meals_exceed) {
        const line_text excess = spoken_amount(result.excess / 60, result.excess % 60);
        return hand_back(std::string{excess.view()} + "\n");
    }
    if (result.kind != outcome::free_time_left) {
        return hand_back({});
    }

    // The words say what the figure shows.
    std::string figures;
    std::string spoken;
    for (const shown_figure& figure : shown_figures(result.free, result.split)) {
        figures.append(figure.text.view()).append("\n");
        spoken.append(spoken_amount(figure.hours, figure.minutes).view()).append("\n");
    }
    return hand_back(figures + spoken);
}

// The passions/study share (0) or the creativity share (1) of the figures,
// in minutes, for the picture; 0 when there is no free time.
EMSCRIPTEN_KEEPALIVE double tempo_picture_length(int share)
{
    const day_result result = work_out();
    if (result.kind != outcome::free_time_left) {
        return 0.0;
    }
    if (share == 0) {
        return length_of(result.split.study_hours, result.split.study_minutes);
    }
    if (share == 1) {
        return length_of(result.split.creativity_hours, result.split.creativity_minutes);
    }
    return 0.0;
}

// 1 when the start and bedtime read and bedtime falls on the next day, by
// the rule the free time is worked out with; else 0.
EMSCRIPTEN_KEEPALIVE int tempo_next_day()
{
    const entry_reading start = read_field(0);
    const entry_reading bedtime = read_field(1);
    const bool next_day = start.state == entry_state::read && bedtime.state == entry_state::read &&
                          falls_on_next_day(start.value, bedtime.value);
    return next_day ? 1 : 0;
}

// The address slot read as a time of the page's address, ORE:MINUTI as the
// page writes it, or ORE or ORE.MM as earlier pages and the command line
// did, given back as the text of a field: "23:00", and for the meals
// "1:00", which their reader takes as one hour. Empty when it does not
// read.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_field(int slot)
{
    const entry_reading reading = read_clock_time(slots[address_slot]);
    if (!is_field(slot) || reading.state != entry_state::read) {
        return hand_back({});
    }
    return hand_back(clock_text(reading.value).view());
}

// A field's reading as the address writes it: ORE:MINUTI, the minutes in
// two digits (8:05, 0:45), which tempo_address_field reads back; empty when
// the field does not read.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_value(int slot)
{
    const entry_reading reading = read_field(slot);
    if (reading.state != entry_state::read) {
        return hand_back({});
    }
    return hand_back(clock_text(reading.value).view());
}

// A time of the clock as a field takes it, "19:05"; empty for one that is
// not on a clock.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE const char* tempo_clock_text(int hours, int minutes)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return hand_back({});
    }
    return hand_back(clock_text({hours, minutes}).view());
}

// The page's day of a local date and hour, YYYYMMDD; 0 for none.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE int tempo_day(int year, int month, int day, int hour)
{
    return page_day({year, month, day, hour});
}

// The holiday answer the calendar gives a day YYYYMMDD: 1 (Sì) on Sundays
// and national holidays, else 2 (No).
EMSCRIPTEN_KEEPALIVE int tempo_holiday(int day)
{
    return is_day_off(day) ? 1 : 2;
}

// The diary read from the storage's text in the diary slot: 0 whole, 1
// with lines that did not read, 2 not a diary, which leaves the diary
// empty and its switch on.
EMSCRIPTEN_KEEPALIVE int tempo_diary_load()
{
    kept_days = {};
    return static_cast<int>(read_storage(slots[diary_slot], kept_days));
}

// 1 when the switch is on.
EMSCRIPTEN_KEEPALIVE int tempo_diary_keeping()
{
    return kept_days.keeping ? 1 : 0;
}

// The switch: off forgets every day kept.
EMSCRIPTEN_KEEPALIVE void tempo_diary_switch(int on)
{
    kept_days.keeping = on != 0;
    if (!kept_days.keeping) {
        kept_days.days.clear();
    }
}

// Today's entry from the fields and the holiday answer (1 Sì, 2 No) when
// the results show figures or no free time and the switch is on: 1 when
// the diary changed.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE int tempo_diary_keep(int day, int holiday)
{
    if (!kept_days.keeping || !is_day_key(day) || (holiday != 1 && holiday != 2) ||
        work_out().kind == outcome::not_all_read) {
        return 0;
    }
    const hours_minutes start = read_field(0).value;
    const hours_minutes bedtime = read_field(1).value;
    const hours_minutes meals = read_field(2).value;
    const diary_day today{day,
                          holiday == 1,
                          start,
                          bedtime,
                          meals.hours * 60 + meals.minutes,
                          day_figures(start, bedtime, meals)};
    return keep_day(kept_days, today) ? 1 : 0;
}

// The number of days kept.
EMSCRIPTEN_KEEPALIVE int tempo_diary_days()
{
    return static_cast<int>(kept_days.days.size());
}

EMSCRIPTEN_KEEPALIVE const char* tempo_diary_storage()
{
    return hand_back(storage_text(kept_days));
}

EMSCRIPTEN_KEEPALIVE const char* tempo_diary_csv()
{
    return hand_back(csv_text(kept_days));
}

// The file's bytes in the diary slot merged into the diary, on the page's
// day: 1 when the diary took them, 0 when the file left it as it was. Its
// message, for the person, is then tempo_diary_message's.
EMSCRIPTEN_KEEPALIVE int tempo_diary_import(int today)
{
    const csv_reading reading = import_csv(slots[diary_slot], kept_days, today);
    diary_message = reading.message;
    return reading.result == csv_reading::outcome::read ? 1 : 0;
}

// What the last import tells the person.
EMSCRIPTEN_KEEPALIVE const char* tempo_diary_message()
{
    return diary_message.c_str();
}

// The week that ends on a day, one text a line: for each of its seven
// days, oldest first, its label, its three figures and the heights of its
// two bars (empty for a day with no entry); then the total, the average
// and the comparison.
EMSCRIPTEN_KEEPALIVE const char* tempo_diary_week(int day)
{
    const week_view week = week_of(kept_days, day);
    std::string text;
    const auto add = [&text](const line_text& line) { text.append(line.view()).append("\n"); };
    for (const week_day& shown : week.days) {
        add(shown.label);
        std::for_each(shown.figures.begin(), shown.figures.end(), add);
        std::for_each(shown.heights.begin(), shown.heights.end(), add);
    }
    add(week.total);
    add(week.average);
    add(week.comparison);
    return hand_back(text);
}
}
