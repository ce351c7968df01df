#include "time_entry.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

// Each reader is a small automaton over the characters of the text. The
// state it ends in tells whether the text is an answer; whether it can
// still become one is found by walking every state that more characters
// could reach. The numbers in a state are capped where a larger one can no
// longer change the outcome, so those states are few and the walk exact.

namespace {

constexpr std::int32_t day_minutes = 24 * 60;

// Past these a larger number is refused alike: minutes past an hour, and
// the hours of a clock past a day.
constexpr std::int32_t minutes_cap = 60;
constexpr std::int32_t clock_hours_cap = 25;

enum class symbol_kind : std::uint8_t {
    blank,
    // Zero-width characters, which a paste may carry anywhere.
    ignored,
    digit,
    colon,
    // '.' or ','.
    point,
    letter,
    other,
};

struct symbol {
    symbol_kind kind = symbol_kind::other;
    // A digit's value, or a letter in lower case.
    std::int32_t value = 0;
};

// The character at `at`, which then moves past it. A byte that begins no
// character the readers know is one character of its own.
symbol next_symbol(std::string_view text, std::size_t& at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
        // No-break spaces are blanks; the zero-width space, joiners, word
        // joiner and byte order mark are nothing.
        constexpr std::array<std::string_view, 2> blanks{"\xc2\xa0", "\xe2\x80\xaf"};
        constexpr std::array<std::string_view, 5> nothing{
            "\xe2\x80\x8b", "\xe2\x80\x8c", "\xe2\x80\x8d", "\xe2\x81\xa0", "\xef\xbb\xbf"};
        const auto here = [text, at](std::string_view bytes) {
            return text.substr(at, bytes.size()) == bytes;
        };
        if (const auto* const blank = std::find_if(blanks.begin(), blanks.end(), here);
            blank != blanks.end()) {
            at += blank->size();
            return {symbol_kind::blank};
        }
        if (const auto* const ignored = std::find_if(nothing.begin(), nothing.end(), here);
            ignored != nothing.end()) {
            at += ignored->size();
            return {symbol_kind::ignored};
        }
        ++at;
        return {};
    }
    ++at;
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
    if (byte >= 'A' && byte <= 'Z') {
        return {symbol_kind::letter, byte - 'A' + 'a'};
    }
    if (byte >= 'a' && byte <= 'z') {
        return {symbol_kind::letter, byte};
    }
    return {};
}

// Where an automaton stands, with the numbers typed so far. What no longer
// matters is left at zero, so that states that go on alike are one.
template <typename node_type>
struct reader_state {
    node_type at = node_type::start;
    // Hours, or a number still to be taken as one thing or another.
    std::int32_t first = 0;
    std::int32_t minutes = 0;
    // Digits of the part being typed.
    std::int32_t digits = 0;
    // The unit word being typed, as word_step gives it.
    std::int32_t word = 0;

    [[nodiscard]] std::uint64_t key() const
    {
        return static_cast<std::uint64_t>(at) | static_cast<std::uint64_t>(first) << 8U |
               static_cast<std::uint64_t>(minutes) << 24U |
               static_cast<std::uint64_t>(digits) << 40U | static_cast<std::uint64_t>(word) << 48U;
    }
};

// The states met by a walk, by key: an open-addressed table, doubled when
// half full.
class state_set {
public:
    // False when the key was already there.
    bool insert(std::uint64_t key)
    {
        if ((count_ + 1) * 2 > slots_.size()) {
            grow();
        }
        const bool added = place(slots_, key + 1);
        count_ += added ? 1 : 0;
        return added;
    }

private:
    static bool place(std::vector<std::uint64_t>& slots, std::uint64_t stored)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = static_cast<std::size_t>(stored * 0x9e3779b97f4a7c15U >> 32U) & mask;
        while (slots[at] != 0) {
            if (slots[at] == stored) {
                return false;
            }
            at = (at + 1) & mask;
        }
        slots[at] = stored;
        return true;
    }

    void grow()
    {
        std::vector<std::uint64_t> larger(slots_.size() * 2);
        for (const std::uint64_t stored : slots_) {
            if (stored != 0) {
                place(larger, stored);
            }
        }
        slots_.swap(larger);
    }

    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(64);
    std::size_t count_ = 0;
};

// A unit word typed so far, as index * 8 + letters typed, the index that of
// the first word it begins; -1 when no word begins so.
constexpr std::int32_t no_word = -1;

std::string_view typed_part(std::span<const std::string_view> words, std::int32_t progress)
{
    const auto index = static_cast<std::size_t>(progress / 8);
    return words[index].substr(0, static_cast<std::size_t>(progress % 8));
}

std::int32_t
word_step(std::span<const std::string_view> words, std::string_view typed, std::int32_t letter)
{
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string_view word = words[index];
        if (word.size() > typed.size() && word.starts_with(typed) &&
            word[typed.size()] == static_cast<char>(letter)) {
            return static_cast<std::int32_t>(index * 8 + typed.size() + 1);
        }
    }
    return no_word;
}

bool word_complete(std::span<const std::string_view> words, std::int32_t progress)
{
    const std::string_view typed = typed_part(words, progress);
    return std::find(words.begin(), words.end(), typed) != words.end();
}

entry_reading reading_of(std::int32_t hours, std::int32_t minutes)
{
    return {entry_state::read, {hours, minutes}};
}

constexpr entry_reading no_answer{entry_state::not_a_time, {}};

// The walk over every state more characters can reach from `from`: read
// when one of them is an answer, else the farthest a refusal can go. A
// state whose hours are past a day leads to no answer, as more characters
// only add to them: the walk goes no further there.
template <typename grammar>
entry_state continuation(reader_state<typename grammar::node> from)
{
    if (grammar::past_a_day(from)) {
        return grammar::past_a_day_refusal;
    }
    static constexpr auto alphabet = [] {
        std::array<symbol, 13 + grammar::letters.size()> symbols{
            {{symbol_kind::blank}, {symbol_kind::colon}, {symbol_kind::point}}};
        for (std::size_t digit = 0; digit <= 9; ++digit) {
            symbols.at(3 + digit) = {symbol_kind::digit, static_cast<std::int32_t>(digit)};
        }
        for (std::size_t at = 0; at < grammar::letters.size(); ++at) {
            symbols.at(13 + at) = {symbol_kind::letter, grammar::letters[at]};
        }
        return symbols;
    }();

    bool out_of_range = false;
    bool too_long = false;
    state_set seen;
    seen.insert(from.key());
    std::vector<reader_state<typename grammar::node>> waiting{from};
    for (std::size_t next = 0; next < waiting.size(); ++next) {
        const reader_state<typename grammar::node> state = waiting[next];
        for (const symbol typed : alphabet) {
            const reader_state<typename grammar::node> after = grammar::step(state, typed);
            if (after.at == grammar::node::dead || !seen.insert(after.key())) {
                continue;
            }
            const entry_state verdict = grammar::judge(after).state;
            if (verdict == entry_state::read) {
                return entry_state::read;
            }
            out_of_range = out_of_range || verdict == entry_state::out_of_range;
            too_long = too_long || verdict == entry_state::too_long;
            if (grammar::past_a_day(after)) {
                out_of_range =
                    out_of_range || grammar::past_a_day_refusal == entry_state::out_of_range;
                too_long = too_long || grammar::past_a_day_refusal == entry_state::too_long;
                continue;
            }
            waiting.push_back(after);
        }
    }
    if (too_long) {
        return entry_state::too_long;
    }
    return out_of_range ? entry_state::out_of_range : entry_state::not_a_time;
}

template <typename grammar>
entry_reading read_entry(std::string_view text)
{
    reader_state<typename grammar::node> state;
    std::size_t at = 0;
    while (at < text.size() && state.at != grammar::node::dead) {
        const std::size_t first = at;
        const symbol next = next_symbol(text, at);
        if (next.kind == symbol_kind::ignored) {
            continue;
        }
        const reader_state<typename grammar::node> after = grammar::step(state, next);
        // A byte that leaves the state as it was leaves it so each time it
        // comes again: a paste of a million zeros or blanks is passed over
        // at once.
        if (at == first + 1 && after.key() == state.key()) {
            at = std::min(text.find_first_not_of(text[first], at), text.size());
        }
        state = after;
    }
    if (state.at == grammar::node::start) {
        return {};
    }
    const entry_reading here = grammar::judge(state);
    if (here.state == entry_state::read) {
        return here;
    }
    const entry_state further = continuation<grammar>(state);
    if (further == entry_state::read) {
        return {entry_state::unfinished, {}, here.state};
    }
    // A well formed text keeps its own refusal; one that is not yet says
    // what every way of finishing it would be told.
    return {here.state != entry_state::not_a_time ? here.state : further, {}};
}

// 18:30, 18.30, 18,30, 18 30, 18, 1830, 830, 8:5.
struct clock_grammar {
    enum class node : std::uint8_t {
        start,
        dead,
        // Up to four digits: hours, or hours and minutes.
        digits,
        digits_then_blank,
        colon,
        // One or two digits after a colon or a blank.
        minutes,
        // Exactly two digits after a point.
        point,
        trailing_blank,
    };
    using state = reader_state<node>;
    static constexpr std::string_view letters{};

    // Hours past a day, once they are followed by anything.
    static constexpr entry_state past_a_day_refusal = entry_state::out_of_range;
    static bool past_a_day(state at)
    {
        return at.at != node::digits && at.at != node::digits_then_blank && at.first > 24;
    }

    static state step(state from, symbol typed)
    {
        const bool blank = typed.kind == symbol_kind::blank;
        const bool digit = typed.kind == symbol_kind::digit;
        switch (from.at) {
        case node::start:
            if (blank) {
                return from;
            }
            if (digit) {
                return {node::digits, typed.value, 0, 1};
            }
            break;
        case node::digits:
            return after_digits(from, typed);
        case node::digits_then_blank:
            if (blank) {
                return from;
            }
            if (digit && from.digits <= 2) {
                return {node::minutes, std::min(from.first, clock_hours_cap), typed.value, 1};
            }
            break;
        case node::colon:
            if (digit) {
                return {node::minutes, from.first, typed.value, 1};
            }
            break;
        case node::minutes:
        case node::point:
            return after_minutes(from, typed);
        case node::trailing_blank:
            if (blank) {
                return from;
            }
            break;
        case node::dead:
            break;
        }
        return {node::dead};
    }

    static state after_digits(state from, symbol typed)
    {
        if (typed.kind == symbol_kind::digit && from.digits < 4) {
            return {node::digits, from.first * 10 + typed.value, 0, from.digits + 1};
        }
        if (typed.kind == symbol_kind::blank) {
            return {node::digits_then_blank, from.first, 0, from.digits};
        }
        if (from.digits <= 2 && typed.kind == symbol_kind::colon) {
            return {node::colon, std::min(from.first, clock_hours_cap)};
        }
        if (from.digits <= 2 && typed.kind == symbol_kind::point) {
            return {node::point, std::min(from.first, clock_hours_cap)};
        }
        return {node::dead};
    }

    static state after_minutes(state from, symbol typed)
    {
        if (typed.kind == symbol_kind::digit && from.digits < 2) {
            return {from.at,
                    from.first,
                    std::min(from.minutes * 10 + typed.value, minutes_cap),
                    from.digits + 1};
        }
        if (typed.kind == symbol_kind::blank && (from.at == node::minutes || from.digits == 2)) {
            return {node::trailing_blank, from.first, from.minutes};
        }
        return {node::dead};
    }

    static entry_reading judge(state at)
    {
        switch (at.at) {
        case node::digits:
        case node::digits_then_blank:
            if (at.digits <= 2) {
                return clock_reading(at.first, 0);
            }
            return clock_reading(at.first / 100, at.first % 100);
        case node::point:
            return at.digits == 2 ? clock_reading(at.first, at.minutes) : no_answer;
        case node::minutes:
        case node::trailing_blank:
            return clock_reading(at.first, at.minutes);
        case node::start:
        case node::dead:
        case node::colon:
            break;
        }
        return no_answer;
    }

    // 0:00 to 24:00, the last the midnight that ends the day.
    static entry_reading clock_reading(std::int32_t hours, std::int32_t minutes)
    {
        if (hours > 24 || minutes > 59 || (hours == 24 && minutes > 0)) {
            return {entry_state::out_of_range, {}};
        }
        return reading_of(hours, minutes);
    }
};

constexpr std::array<std::string_view, 3> hour_words{"h", "ora", "ore"};
constexpr std::array<std::string_view, 4> minute_words{"m", "min", "minuto", "minuti"};

// 45 (minutes), 1:15, 1.15, 1,15, 1h, 1h15, 1 h 15 min, 45 min, 1 ora e 15
// minuti.
struct duration_grammar {
    enum class node : std::uint8_t {
        start,
        dead,
        // A number: minutes, or the hours of what follows.
        number,
        number_then_blank,
        colon,
        // One or two digits after a colon.
        colon_minutes,
        // Exactly two digits after a point.
        point,
        hour_word,
        hour_word_then_blank,
        // The "e" of "1 ora e 15".
        joiner,
        joiner_then_blank,
        // One or two digits after the hours' word.
        word_minutes,
        word_minutes_then_blank,
        // The minutes' word after hours and minutes.
        minute_word,
        // The minutes' word after a number alone.
        number_minute_word,
        trailing_blank,
        number_trailing_blank,
    };
    using state = reader_state<node>;
    static constexpr std::string_view letters{"aehimnortu"};

    // Past these, more digits can change no outcome: a number beyond a
    // day's minutes, hours beyond a day.
    static constexpr std::int32_t number_cap = day_minutes + 1;
    static constexpr std::int32_t hours_cap = 25;

    // A number past a day's minutes, or hours past a day.
    static constexpr entry_state past_a_day_refusal = entry_state::too_long;
    static bool past_a_day(state at)
    {
        const bool number = at.at == node::number || at.at == node::number_then_blank ||
                            at.at == node::number_minute_word ||
                            at.at == node::number_trailing_blank;
        return at.first > (number ? day_minutes : 24);
    }

    static state step(state from, symbol typed)
    {
        const bool blank = typed.kind == symbol_kind::blank;
        const bool digit = typed.kind == symbol_kind::digit;
        switch (from.at) {
        case node::start:
            if (blank) {
                return from;
            }
            if (digit) {
                return {node::number, typed.value};
            }
            break;
        case node::number:
        case node::number_then_blank:
            return after_number(from, typed);
        case node::colon:
            if (digit) {
                return {node::colon_minutes, from.first, typed.value, 1};
            }
            break;
        case node::colon_minutes:
        case node::point:
        case node::word_minutes:
            return after_minutes(from, typed);
        case node::word_minutes_then_blank:
            return blank ? from : minute_word_after(from, typed);
        case node::hour_word:
            return after_hour_word(from, typed);
        case node::hour_word_then_blank:
            if (typed.kind == symbol_kind::letter && typed.value == 'e') {
                return {node::joiner, from.first};
            }
            [[fallthrough]];
        case node::joiner_then_blank:
            if (blank) {
                return from;
            }
            if (digit) {
                return {node::word_minutes, from.first, typed.value, 1};
            }
            break;
        case node::joiner:
            if (blank) {
                return {node::joiner_then_blank, from.first};
            }
            break;
        case node::minute_word:
        case node::number_minute_word:
            return after_minute_word(from, typed);
        case node::trailing_blank:
        case node::number_trailing_blank:
            if (blank) {
                return from;
            }
            break;
        case node::dead:
            break;
        }
        return {node::dead};
    }

    static state after_number(state from, symbol typed)
    {
        const std::int32_t hours = std::min(from.first, hours_cap);
        if (from.at == node::number) {
            if (typed.kind == symbol_kind::digit) {
                return {node::number, std::min(from.first * 10 + typed.value, number_cap)};
            }
            if (typed.kind == symbol_kind::colon) {
                return {node::colon, hours};
            }
            if (typed.kind == symbol_kind::point) {
                return {node::point, hours};
            }
        }
        if (typed.kind == symbol_kind::blank) {
            return {node::number_then_blank, from.first};
        }
        if (typed.kind != symbol_kind::letter) {
            return {node::dead};
        }
        if (const std::int32_t word = word_step(hour_words, {}, typed.value); word != no_word) {
            return {node::hour_word, hours, 0, 0, word};
        }
        if (const std::int32_t word = word_step(minute_words, {}, typed.value); word != no_word) {
            return {node::number_minute_word, from.first, 0, 0, word};
        }
        return {node::dead};
    }

    static state after_minutes(state from, symbol typed)
    {
        if (typed.kind == symbol_kind::digit && from.digits < 2) {
            return {from.at,
                    from.first,
                    std::min(from.minutes * 10 + typed.value, minutes_cap),
                    from.digits + 1};
        }
        const bool blank = typed.kind == symbol_kind::blank;
        if (from.at == node::word_minutes) {
            return blank ? state{node::word_minutes_then_blank, from.first, from.minutes}
                         : minute_word_after(from, typed);
        }
        if (blank && (from.at == node::colon_minutes || from.digits == 2)) {
            return {node::trailing_blank, from.first, from.minutes};
        }
        return {node::dead};
    }

    static state after_hour_word(state from, symbol typed)
    {
        if (typed.kind == symbol_kind::letter) {
            const std::int32_t word =
                word_step(hour_words, typed_part(hour_words, from.word), typed.value);
            return word != no_word ? state{node::hour_word, from.first, 0, 0, word}
                                   : state{node::dead};
        }
        if (!word_complete(hour_words, from.word)) {
            return {node::dead};
        }
        if (typed.kind == symbol_kind::digit) {
            return {node::word_minutes, from.first, typed.value, 1};
        }
        if (typed.kind == symbol_kind::blank) {
            return {node::hour_word_then_blank, from.first};
        }
        return {node::dead};
    }

    static state after_minute_word(state from, symbol typed)
    {
        if (typed.kind == symbol_kind::letter) {
            const std::int32_t word =
                word_step(minute_words, typed_part(minute_words, from.word), typed.value);
            return word != no_word ? state{from.at, from.first, from.minutes, 0, word}
                                   : state{node::dead};
        }
        if (typed.kind == symbol_kind::blank && word_complete(minute_words, from.word)) {
            return {from.at == node::minute_word ? node::trailing_blank
                                                 : node::number_trailing_blank,
                    from.first,
                    from.minutes};
        }
        return {node::dead};
    }

    static state minute_word_after(state from, symbol typed)
    {
        if (typed.kind == symbol_kind::letter) {
            const std::int32_t word = word_step(minute_words, {}, typed.value);
            if (word != no_word) {
                return {node::minute_word, from.first, from.minutes, 0, word};
            }
        }
        return {node::dead};
    }

    static entry_reading judge(state at)
    {
        switch (at.at) {
        case node::number:
        case node::number_then_blank:
        case node::number_trailing_blank:
            return minutes_alone(at.first);
        case node::number_minute_word:
            return word_complete(minute_words, at.word) ? minutes_alone(at.first) : no_answer;
        case node::hour_word:
            return word_complete(hour_words, at.word) ? hours_and_minutes(at.first, 0) : no_answer;
        case node::hour_word_then_blank:
            return hours_and_minutes(at.first, 0);
        case node::minute_word:
            return word_complete(minute_words, at.word) ? hours_and_minutes(at.first, at.minutes)
                                                        : no_answer;
        case node::point:
            return at.digits == 2 ? hours_and_minutes(at.first, at.minutes) : no_answer;
        case node::colon_minutes:
        case node::word_minutes:
        case node::word_minutes_then_blank:
        case node::trailing_blank:
            return hours_and_minutes(at.first, at.minutes);
        case node::start:
        case node::dead:
        case node::colon:
        case node::joiner:
        case node::joiner_then_blank:
            break;
        }
        return no_answer;
    }

    // A number alone is minutes, shown as hours and minutes.
    static entry_reading minutes_alone(std::int32_t minutes)
    {
        if (minutes > day_minutes) {
            return {entry_state::too_long, {}};
        }
        return reading_of(minutes / 60, minutes % 60);
    }

    // Hours past a day are too long whatever the minutes.
    static entry_reading hours_and_minutes(std::int32_t hours, std::int32_t minutes)
    {
        if (hours * 60 + std::min(minutes, 59) > day_minutes) {
            return {entry_state::too_long, {}};
        }
        if (minutes > 59) {
            return {entry_state::out_of_range, {}};
        }
        return reading_of(hours, minutes);
    }
};

line_text& append_two_digits(line_text& text, std::int64_t value)
{
    return text.append(value >= 0 && value < 10 ? "0" : "").append_integer(value);
}

} // namespace

entry_reading read_clock_time(std::string_view text)
{
    return read_entry<clock_grammar>(text);
}

entry_reading read_duration(std::string_view text)
{
    return read_entry<duration_grammar>(text);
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
