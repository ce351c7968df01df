// What the page asks of the program's core. The page's script only carries
// texts: every answer is read, every figure computed and written here, the
// figures by the same code as the console program's.

#include "core_binding.hpp"

#include "calendar.hpp"
#include "diary.hpp"
#include "line_text.hpp"
#include "shown_figures.hpp"
#include "time_entry.hpp"
#include "time_values.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t field_count = 3;
constexpr auto meals_slot = static_cast<int>(text_slot::meals);
constexpr auto address_slot = static_cast<std::size_t>(text_slot::address);
constexpr auto diary_slot = static_cast<std::size_t>(text_slot::diary);
std::array<std::string, diary_slot + 1> slots;

// The diary of this visit, read from the storage's text.
diary kept_days;
// The last import's message.
std::string diary_message;

bool is_field(int slot)
{
    return slot >= 0 && static_cast<std::size_t>(slot) < field_count;
}

// The start and bedtime are clock times, the meals a duration.
entry_reading read_slot_text(int slot, std::string_view text)
{
    return slot == meals_slot ? read_duration(text) : read_clock_time(text);
}

entry_reading read_field(int slot)
{
    if (!is_field(slot)) {
        return {};
    }
    return read_slot_text(slot, slots[static_cast<std::size_t>(slot)]);
}

bool reads_otherwise(const entry_reading& reading, hours_minutes value)
{
    return reading.state == entry_state::read &&
           (reading.value.hours != value.hours || reading.value.minutes != value.minutes);
}

// Whether one or two more keys make a field that reads read as another
// answer. Two are enough for every form: a digit, or a separator or blank
// and then a digit, or the "h" of the hours.
bool can_go_on(int slot)
{
    const entry_reading reading = read_field(slot);
    if (reading.state != entry_state::read) {
        return false;
    }
    constexpr std::string_view next_keys = "0123456789:. h";
    std::string longer = slots[static_cast<std::size_t>(slot)];
    for (const char first : next_keys) {
        longer.push_back(first);
        const entry_reading one_more = read_slot_text(slot, longer);
        if (reads_otherwise(one_more, reading.value)) {
            return true;
        }
        if (one_more.state == entry_state::read || one_more.state == entry_state::unfinished) {
            for (const char second : next_keys) {
                longer.push_back(second);
                if (reads_otherwise(read_slot_text(slot, longer), reading.value)) {
                    return true;
                }
                longer.pop_back();
            }
        }
        longer.pop_back();
    }
    return false;
}

struct day_result {
    day_outcome kind = day_outcome::waiting;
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
    const bool no_meals = meals.value.hours == 0 && meals.value.minutes == 0;
    if (left > 0) {
        result.kind = day_outcome::figures;
        result.split = split_free_time(result.free);
    } else if (left == 0) {
        result.kind = no_meals ? day_outcome::no_evening : day_outcome::nothing_left;
    } else {
        result.kind = day_outcome::meals_exceed;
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

// A JSON string of a UTF-8 text.
void add_json(std::string& json, std::string_view text)
{
    json.push_back('"');
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') {
            json.push_back('\\');
            json.push_back(letter);
        } else if (static_cast<unsigned char>(letter) < 0x20U) {
            constexpr std::string_view hex = "0123456789abcdef";
            json.append("\\u00");
            json.push_back(hex[static_cast<unsigned char>(letter) >> 4U]);
            json.push_back(hex[static_cast<unsigned char>(letter) & 0xfU]);
        } else {
            json.push_back(letter);
        }
    }
    json.push_back('"');
}

// "name":["one","two"]
template <std::size_t count>
void add_json_list(std::string& json,
                   std::string_view name,
                   const std::array<line_text, count>& list)
{
    add_json(json, name);
    json.append(":[");
    for (const line_text& text : list) {
        json.append(&text == list.data() ? "" : ",");
        add_json(json, text.view());
    }
    json.push_back(']');
}

const diary_day* entry_of(int day)
{
    const auto found = std::find_if(kept_days.days.begin(),
                                    kept_days.days.end(),
                                    [day](const diary_day& kept) { return kept.day == day; });
    return found == kept_days.days.end() ? nullptr : &*found;
}

// A number alone, as a link's meals give hours.
bool digits_alone(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char letter) {
        return letter >= '0' && letter <= '9';
    });
}

} // namespace

extern "C" {

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE char* tempo_text(int slot, std::size_t size)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
        return nullptr;
    }
    std::string& text = slots[static_cast<std::size_t>(slot)];
    text.assign(size, ' ');
    return text.data();
}

EMSCRIPTEN_KEEPALIVE int tempo_field_state(int slot)
{
    return static_cast<int>(read_field(slot).state);
}

// For the message an unfinished text gets once the person leaves it.
EMSCRIPTEN_KEEPALIVE int tempo_field_left_state(int slot)
{
    const entry_reading reading = read_field(slot);
    return static_cast<int>(reading.state == entry_state::unfinished ? reading.left_as_is
                                                                     : reading.state);
}

EMSCRIPTEN_KEEPALIVE int tempo_field_can_go_on(int slot)
{
    return can_go_on(slot) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tempo_field_reading(int slot)
{
    const entry_reading reading = read_field(slot);
    if (reading.state != entry_state::read) {
        return hand_back({});
    }
    return hand_back(slot == meals_slot ? duration_text(reading.value).view()
                                        : clock_text(reading.value).view());
}

EMSCRIPTEN_KEEPALIVE int tempo_outcome()
{
    return static_cast<int>(work_out().kind);
}

// The words say what the figure shows.
EMSCRIPTEN_KEEPALIVE const char* tempo_figures()
{
    const day_result result = work_out();
    std::string json = "{";
    if (result.kind == day_outcome::meals_exceed) {
        add_json(json, "excess");
        json.push_back(':');
        add_json(json, spoken_amount(result.excess / 60, result.excess % 60).view());
    } else if (result.kind == day_outcome::figures) {
        const std::array<shown_figure, 3> figures = shown_figures(result.free, result.split);
        std::array<line_text, 3> shown;
        std::array<line_text, 3> spoken;
        for (std::size_t at = 0; at < figures.size(); ++at) {
            shown.at(at) = figures.at(at).text;
            spoken.at(at) = spoken_amount(figures.at(at).hours, figures.at(at).minutes);
        }
        add_json_list(json, "shown", shown);
        json.push_back(',');
        add_json_list(json, "spoken", spoken);
    }
    json.push_back('}');
    return hand_back(json);
}

EMSCRIPTEN_KEEPALIVE double tempo_picture_length(int share)
{
    const day_result result = work_out();
    const double study = length_of(result.split.study_hours, result.split.study_minutes);
    const double whole =
        study + length_of(result.split.creativity_hours, result.split.creativity_minutes);
    if (result.kind != day_outcome::figures || !(whole > 0.0)) {
        return 0.0;
    }
    const double study_part = picture_width * study / whole;
    if (share == static_cast<int>(picture_share::study)) {
        return study_part;
    }
    if (share == static_cast<int>(picture_share::creativity)) {
        return picture_width - study_part;
    }
    return 0.0;
}

// By the rule the free time is worked out with.
EMSCRIPTEN_KEEPALIVE int tempo_next_day()
{
    const entry_reading start = read_field(0);
    const entry_reading bedtime = read_field(1);
    const bool next_day = start.state == entry_state::read && bedtime.state == entry_state::read &&
                          falls_on_next_day(start.value, bedtime.value);
    return next_day ? 1 : 0;
}

// A time is ORE:MINUTI as the page writes it, or ORE or ORE.MM as the
// command line takes them; the text given back is a field's, which
// its reader takes as that time: "23:00", and for the meals "1:00", an
// hour. For the meals a number alone is always hours: past a day, its
// field says the meals are too long.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_field(int slot)
{
    const std::string_view value = slots[address_slot];
    if (slot == meals_slot && digits_alone(value)) {
        return hand_back(std::string{value} + ":00");
    }
    const entry_reading reading = read_clock_time(value);
    if (!is_field(slot) || reading.state != entry_state::read) {
        return hand_back({});
    }
    return hand_back(clock_text(reading.value).view());
}

// The minutes in two digits (8:05, 0:45), which tempo_address_field reads
// back; empty when the field does not read.
EMSCRIPTEN_KEEPALIVE const char* tempo_address_value(int slot)
{
    const entry_reading reading = read_field(slot);
    if (reading.state != entry_state::read) {
        return hand_back({});
    }
    return hand_back(clock_text(reading.value).view());
}

// Empty for a time that is not on a clock.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE const char* tempo_clock_text(int hours, int minutes)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return hand_back({});
    }
    return hand_back(clock_text({hours, minutes}).view());
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE int tempo_day(int year, int month, int day, int hour)
{
    return page_day({year, month, day, hour});
}

// Sì on Sundays and national holidays.
EMSCRIPTEN_KEEPALIVE int tempo_holiday(int day)
{
    return is_day_off(day) ? 1 : 2;
}

// A text that is no diary leaves the diary empty and its switch on.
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

// Off forgets every day kept.
EMSCRIPTEN_KEEPALIVE void tempo_diary_switch(int on)
{
    kept_days.keeping = on != 0;
    if (!kept_days.keeping) {
        kept_days.days.clear();
    }
}

// When the results show figures or no free time and the switch is on,
// with the holiday answer 1 (Sì) or 2 (No).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE int tempo_diary_keep(int day, int holiday)
{
    if (!kept_days.keeping || !is_day_key(day) || (holiday != 1 && holiday != 2) ||
        work_out().kind == day_outcome::waiting) {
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

EMSCRIPTEN_KEEPALIVE int tempo_diary_forget(int day)
{
    const diary_day* const entry = entry_of(day);
    if (entry == nullptr) {
        return 0;
    }
    kept_days.days.erase(kept_days.days.begin() + (entry - kept_days.days.data()));
    return 1;
}

// The meals as hours and minutes, "1:15", which their reader takes so.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a C call, made only by the script
EMSCRIPTEN_KEEPALIVE const char* tempo_diary_answer(int day, int slot)
{
    const diary_day* const entry = entry_of(day);
    if (entry == nullptr || !is_field(slot)) {
        return hand_back({});
    }
    const std::array<hours_minutes, field_count> answers{
        entry->start, entry->bedtime, {entry->meals / 60, entry->meals % 60}};
    return hand_back(clock_text(answers.at(static_cast<std::size_t>(slot))).view());
}

EMSCRIPTEN_KEEPALIVE int tempo_diary_day_off(int day)
{
    const diary_day* const entry = entry_of(day);
    if (entry == nullptr) {
        return 0;
    }
    return entry->day_off ? 1 : 2;
}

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

// On the page's day; the message for the person is then
// tempo_diary_message's.
EMSCRIPTEN_KEEPALIVE int tempo_diary_import(int today)
{
    const csv_reading reading = import_csv(slots[diary_slot], kept_days, today);
    diary_message = reading.message;
    return reading.result == csv_reading::outcome::read ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tempo_diary_message()
{
    return diary_message.c_str();
}

// {"days":[seven days, oldest first, each {"label":"lun 14","figures":[3
// texts],"heights":[2 texts]}, texts empty for a day with no entry],
// "total":text,"average":text,"comparison":text}
EMSCRIPTEN_KEEPALIVE const char* tempo_diary_week(int day)
{
    const week_view week = week_of(kept_days, day);
    std::string json = "{\"days\":[";
    for (const week_day& shown : week.days) {
        json.append(&shown == week.days.data() ? "{" : ",{");
        add_json(json, "label");
        json.push_back(':');
        add_json(json, shown.label.view());
        json.push_back(',');
        add_json_list(json, "figures", shown.figures);
        json.push_back(',');
        add_json_list(json, "heights", shown.heights);
        json.push_back('}');
    }
    json.append("]");
    for (const auto& [name, text] : {std::pair{"total", &week.total},
                                     std::pair{"average", &week.average},
                                     std::pair{"comparison", &week.comparison}}) {
        json.push_back(',');
        add_json(json, name);
        json.push_back(':');
        add_json(json, text->view());
    }
    json.push_back('}');
    return hand_back(json);
}
}
