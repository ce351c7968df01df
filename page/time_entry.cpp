#include "time_entry.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Each reader cuts the text into runs (a number, blanks, a word, a colon,
// a point) and matches the runs against the forms it takes. Whether a text
// that is no answer can still become one, a few endings tell: every limit
// is an upper bound, so zeros are the digits to try, and a word being
// typed is finished by the rest of a unit word.

namespace {

constexpr std::int32_t day_minutes = 24 * 60;

// Zero-width characters, which a paste may carry anywhere, are ignored; a
// point is '.' or ','.
enum class symbol_kind : std::uint8_t { blank, ignored, digit, colon, point, letter, other };

struct symbol {
    symbol_kind kind = symbol_kind::other;
    // A digit's value, or a letter in lower case.
    std::int32_t value = 0;
};

// The character at `at`, which then moves past it. A byte that begins no
// character the readers know is one character of its own.
symbol next_symbol(std::string_view text, std::size_t& at)
{
    // Two no-break spaces, which are blanks; the zero-width space, joiners,
    // word joiner and byte order mark, which are nothing.
    constexpr std::array<std::string_view, 7> wide{"\xc2\xa0",
                                                   "\xe2\x80\xaf",
                                                   "\xe2\x80\x8b",
                                                   "\xe2\x80\x8c",
                                                   "\xe2\x80\x8d",
                                                   "\xe2\x81\xa0",
                                                   "\xef\xbb\xbf"};
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
        for (std::size_t known = 0; known < wide.size(); ++known) {
            if (text.substr(at, wide[known].size()) == wide[known]) {
                at += wide[known].size();
                return {known < 2 ? symbol_kind::blank : symbol_kind::ignored};
            }
        }
        ++at;
        return {};
    }
    ++at;
    const auto lower = static_cast<unsigned char>(byte | 0x20U);
    if (byte == ' ' || (byte >= '\t' && byte <= '\r')) {
        return {symbol_kind::blank};
    }
    if (byte >= '0' && byte <= '9') {
        return {symbol_kind::digit, byte - '0'};
    }
    if (byte == ':') {
        return {symbol_kind::colon};
    }
    if (byte == '.' || byte == ',') {
        return {symbol_kind::point};
    }
    if (lower >= 'a' && lower <= 'z') {
        return {symbol_kind::letter, lower};
    }
    return {};
}

// Past these a larger number or a longer run changes no outcome: no form
// takes five digits where it takes four, a number past 9999 is past a day
// as 9999 is, and no unit word has seven letters.
constexpr std::int32_t number_cap = 9999;
constexpr std::int32_t digits_cap = 5;
constexpr std::int32_t letters_cap = 7;

// Characters of one kind in a row: digits, blanks or letters; a colon or a
// point alone.
struct run {
    symbol_kind kind = symbol_kind::digit;
    // A number's value.
    std::int32_t value = 0;
    // Digits or letters, capped.
    std::int32_t length = 0;
    std::array<char, letters_cap> letters{};

    [[nodiscard]] std::string_view word() const
    {
        return {letters.data(), static_cast<std::size_t>(length)};
    }
};

constexpr std::array<std::string_view, 7> unit_words{
    "h", "ora", "ore", "m", "min", "minuto", "minuti"};
constexpr auto hour_words = std::span{unit_words}.first<3>();
constexpr auto minute_words = std::span{unit_words}.last<4>();
// The "e" of "1 ora e 15".
constexpr std::array<std::string_view, 1> joiner{"e"};

// A text as runs, the blanks before the first and zero-width characters
// left out; a form reads a copy of it run by run.
class cut_text {
public:
    void add(std::string_view text)
    {
        for (std::size_t at = 0; at < text.size() && !broken_;) {
            add(next_symbol(text, at));
        }
    }

    [[nodiscard]] bool empty() const { return count_ == 0 && !broken_; }

    // A character no form takes, or more runs than the longest form has:
    // no text that starts so is an answer, and no run is taken from it.
    [[nodiscard]] bool broken() const { return broken_; }

    // The letters at the end, if the text ends in a word.
    [[nodiscard]] std::string_view last_word() const
    {
        return count_ != 0 && runs_[count_ - 1].kind == symbol_kind::letter
                   ? runs_[count_ - 1].word()
                   : std::string_view{};
    }

    // Every run taken, the blanks after the last aside.
    [[nodiscard]] bool at_end() const
    {
        return next_ == count_ || (next_ + 1 == count_ && runs_[next_].kind == symbol_kind::blank);
    }

    // The next run, taken, when it is of that kind.
    const run* take(symbol_kind kind)
    {
        return !broken_ && next_ < count_ && runs_[next_].kind == kind ? &runs_[next_++] : nullptr;
    }

    // Whether the next run is one of the words, taken if so.
    bool take_word(std::span<const std::string_view> words)
    {
        const bool found =
            !broken_ && next_ < count_ && runs_[next_].kind == symbol_kind::letter &&
            std::find(words.begin(), words.end(), runs_[next_].word()) != words.end();
        next_ += found ? 1 : 0;
        return found;
    }

private:
    void add(symbol next)
    {
        if (next.kind == symbol_kind::ignored || (next.kind == symbol_kind::blank && count_ == 0)) {
            return;
        }
        run* const into = next.kind == symbol_kind::other ? nullptr : run_for(next.kind);
        if (into == nullptr) {
            broken_ = true;
        } else if (into->kind == symbol_kind::digit) {
            into->value = std::min(into->value * 10 + next.value, number_cap);
            into->length = std::min(into->length + 1, digits_cap);
        } else if (into->kind == symbol_kind::letter && into->length < letters_cap) {
            into->letters.at(static_cast<std::size_t>(into->length)) =
                static_cast<char>(next.value);
            ++into->length;
        }
    }

    // The last run when the character goes on with it, else a new one;
    // none past the longest form.
    run* run_for(symbol_kind kind)
    {
        const bool goes_on = kind != symbol_kind::colon && kind != symbol_kind::point;
        if (goes_on && count_ != 0 && runs_[count_ - 1].kind == kind) {
            return &runs_[count_ - 1];
        }
        if (count_ == runs_.size()) {
            return nullptr;
        }
        runs_[count_] = run{kind};
        return &runs_[count_++];
    }

    // The runs of the longest form: "1 ora e 15 minuti" and a blank after it.
    std::array<run, 10> runs_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    bool broken_ = false;
};

constexpr entry_reading no_answer{entry_state::not_a_time, {}};

// 0:00 to 24:00, the last the midnight that ends the day.
entry_reading on_the_clock(std::int32_t hours, std::int32_t minutes)
{
    if (hours > 24 || minutes > 59 || (hours == 24 && minutes > 0)) {
        return {entry_state::out_of_range, {}};
    }
    return {entry_state::read, {hours, minutes}};
}

// The minutes that end the text after a separator just taken: one or two
// digits, two after a point; none when the text does not end so.
const run* last_minutes(cut_text& form, bool after_a_point)
{
    const run* const minutes = form.take(symbol_kind::digit);
    const bool fits = minutes != nullptr && minutes->length <= 2 &&
                      (!after_a_point || minutes->length == 2) && form.at_end();
    return fits ? minutes : nullptr;
}

// 18:30, 18.30, 18,30, 18 30, 18, 1830, 830, 8:5.
entry_reading clock_form(cut_text form)
{
    const run* const hours = form.take(symbol_kind::digit);
    if (hours == nullptr || hours->length > 4) {
        return no_answer;
    }
    if (form.at_end()) {
        return hours->length <= 2 ? on_the_clock(hours->value, 0)
                                  : on_the_clock(hours->value / 100, hours->value % 100);
    }
    const bool point = form.take(symbol_kind::point) != nullptr;
    const bool between = point || form.take(symbol_kind::colon) != nullptr ||
                         form.take(symbol_kind::blank) != nullptr;
    const run* const minutes = between && hours->length <= 2 ? last_minutes(form, point) : nullptr;
    return minutes != nullptr ? on_the_clock(hours->value, minutes->value) : no_answer;
}

// A number alone is minutes, shown as hours and minutes.
entry_reading minutes_alone(std::int32_t minutes)
{
    if (minutes > day_minutes) {
        return {entry_state::too_long, {}};
    }
    return {entry_state::read, {minutes / 60, minutes % 60}};
}

// Hours past a day are too long whatever the minutes.
entry_reading hours_and_minutes(std::int32_t hours, std::int32_t minutes)
{
    if (hours * 60 + std::min(minutes, 59) > day_minutes) {
        return {entry_state::too_long, {}};
    }
    if (minutes > 59) {
        return {entry_state::out_of_range, {}};
    }
    return {entry_state::read, {hours, minutes}};
}

// What follows the hours' word: 1h, 1h15, 1 h 15 min, 1 ora e 15 minuti.
entry_reading after_the_hours(cut_text& form, std::int32_t hours)
{
    if (form.at_end()) {
        return hours_and_minutes(hours, 0);
    }
    if (form.take(symbol_kind::blank) != nullptr && form.take_word(joiner) &&
        form.take(symbol_kind::blank) == nullptr) {
        return no_answer;
    }
    const run* const minutes = form.take(symbol_kind::digit);
    if (minutes == nullptr || minutes->length > 2) {
        return no_answer;
    }
    form.take(symbol_kind::blank);
    if (!form.at_end() && (!form.take_word(minute_words) || !form.at_end())) {
        return no_answer;
    }
    return hours_and_minutes(hours, minutes->value);
}

// 45 (minutes), 1:15, 1.15, 1,15, 1h, 1h15, 1 h 15 min, 45 min, 1 ora e 15
// minuti.
entry_reading duration_form(cut_text form)
{
    const run* const number = form.take(symbol_kind::digit);
    if (number == nullptr) {
        return no_answer;
    }
    if (form.at_end()) {
        return minutes_alone(number->value);
    }
    const bool point = form.take(symbol_kind::point) != nullptr;
    if (point || form.take(symbol_kind::colon) != nullptr) {
        const run* const minutes = last_minutes(form, point);
        return minutes != nullptr ? hours_and_minutes(number->value, minutes->value) : no_answer;
    }
    form.take(symbol_kind::blank);
    if (form.take_word(minute_words)) {
        return form.at_end() ? minutes_alone(number->value) : no_answer;
    }
    return form.take_word(hour_words) ? after_the_hours(form, number->value) : no_answer;
}

entry_reading read_entry(std::string_view text,
                         entry_reading (*form)(cut_text),
                         std::span<const std::string_view> words)
{
    cut_text cut;
    cut.add(text);
    if (cut.empty()) {
        return {};
    }
    const entry_reading here = form(cut);
    if (here.state == entry_state::read || cut.broken()) {
        return here;
    }
    // The endings that could finish the text: zeros where a number may
    // follow, and the rest of a unit word it may be typing.
    std::array<std::string_view, 3 + unit_words.size()> endings{"0", "00", " 0"};
    std::size_t ending_count = 3;
    const std::string_view typed = cut.last_word();
    for (const std::string_view word : words) {
        if (!typed.empty() && word.size() > typed.size() && word.starts_with(typed)) {
            endings.at(ending_count++) = word.substr(typed.size());
        }
    }
    entry_state further = entry_state::not_a_time;
    for (const std::string_view ending : std::span{endings}.first(ending_count)) {
        cut_text longer = cut;
        longer.add(ending);
        const entry_state after = form(longer).state;
        if (after == entry_state::read) {
            return {entry_state::unfinished, {}, here.state};
        }
        // The refusals are listed from the mildest.
        further = std::max(further, after);
    }
    // A well formed text keeps its own refusal; one that is not yet says
    // what every way of finishing it would be told.
    return {here.state != entry_state::not_a_time ? here.state : further, {}};
}

line_text& append_two_digits(line_text& text, std::int64_t value)
{
    return text.append(value >= 0 && value < 10 ? "0" : "").append_integer(value);
}

} // namespace

entry_reading read_clock_time(std::string_view text)
{
    return read_entry(text, clock_form, {});
}

entry_reading read_duration(std::string_view text)
{
    return read_entry(text, duration_form, unit_words);
}

line_text clock_text(hours_minutes clock)
{
    line_text text;
    text.append_integer(clock.hours).append(":");
    append_two_digits(text, clock.minutes);
    return text;
}

line_text duration_text(hours_minutes duration)
{
    line_text text;
    if (duration.hours != 0) {
        text.append_integer(duration.hours).append(" h");
    }
    if (duration.minutes != 0 || duration.hours == 0) {
        text.append(duration.hours != 0 ? " " : "").append_integer(duration.minutes).append(" min");
    }
    return text;
}

line_text spoken_amount(std::int64_t hours, std::int64_t minutes)
{
    line_text text;
    if (hours != 0) {
        text.append_integer(hours).append(hours == 1 ? " ora" : " ore");
    }
    if (minutes != 0 || hours == 0) {
        text.append(hours != 0 ? " e " : "")
            .append_integer(minutes)
            .append(minutes == 1 ? " minuto" : " minuti");
    }
    return text;
}
