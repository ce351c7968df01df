#include "diary.hpp"

#include "calendar.hpp"
#include "shown_figures.hpp"
#include "time_entry.hpp"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

constexpr std::string_view version_line = "tempo_libero diario 1";
constexpr std::string_view switched_off = "tieni no";
constexpr std::array<std::string_view, 8> columns{
    "data", "festivo", "inizio", "dormire", "pasti", "libero", "passioni_studio", "creativita"};
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
constexpr std::int32_t most_meals = 24 * 60;

// The next line, without its "\n" or "\r\n".
std::string_view next_line(std::string_view& text)
{
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(text.size(), end + 1));
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string_view without_blanks(std::string_view text)
{
    const std::size_t first = std::min(text.find_first_not_of(" \t"), text.size());
    text.remove_prefix(first);
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

// A value with the blanks and double quotes around it taken off.
std::string_view bare(std::string_view value)
{
    value = without_blanks(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = without_blanks(value.substr(1, value.size() - 2));
    }
    return value;
}

using row_values = std::array<std::string_view, columns.size()>;

// A row's values, split at ',' or ';'; nothing unless there are eight.
std::optional<row_values> values_of(std::string_view line)
{
    row_values values;
    std::size_t count = 0;
    for (;;) {
        const std::size_t end = std::min(line.find_first_of(",;"), line.size());
        if (count == values.size()) {
            return std::nullopt;
        }
        values[count++] = bare(line.substr(0, end));
        if (end == line.size()) {
            break;
        }
        line.remove_prefix(end + 1);
    }
    if (count != values.size()) {
        return std::nullopt;
    }
    return values;
}

bool is_header(std::string_view line)
{
    const std::optional<row_values> values = values_of(line);
    return values && *values == columns;
}

// Digits alone, at most four of them.
std::optional<std::int32_t> number_of(std::string_view text)
{
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

// YYYY-MM-DD, a date of the calendar, as its key.
std::int32_t day_of(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return 0;
    }
    const auto year = number_of(text.substr(0, 4));
    const auto month = number_of(text.substr(5, 2));
    const auto day = number_of(text.substr(8, 2));
    if (!year || !month || !day) {
        return 0;
    }
    const std::int32_t key = *year * 10000 + *month * 100 + *day;
    return is_day_key(key) ? key : 0;
}

// "sì" or "no" as the export writes them, or as people type them, or the
// console's answers 1 and 2.
std::optional<bool> day_off_of(std::string_view text)
{
    // In lower case, the accent's capital too, "S\xc3\x8c" as "s\xc3\xac".
    std::array<char, 3> lower{};
    if (text.size() > lower.size()) {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        lower[at] = (letter >= 'A' && letter <= 'Z') || letter == '\x8c'
                        ? static_cast<char>(letter + 32)
                        : letter;
    }
    const std::string_view word{lower.data(), text.size()};
    if (word == "si" || word == "s\xc3\xac" || word == "1") {
        return true;
    }
    if (word == "no" || word == "2") {
        return false;
    }
    return std::nullopt;
}

std::optional<hours_minutes> clock_of(std::string_view text)
{
    const entry_reading reading = read_clock_time(text);
    if (reading.state != entry_state::read) {
        return std::nullopt;
    }
    return reading.value;
}

// A row whose every value reads, its figures those its times give.
std::optional<diary_day> row_of(std::string_view line)
{
    const std::optional<row_values> values = values_of(line);
    if (!values) {
        return std::nullopt;
    }
    const row_values& value = *values;
    const std::int32_t key = day_of(value[0]);
    const auto day_off = day_off_of(value[1]);
    const auto start = clock_of(value[2]);
    const auto bedtime = clock_of(value[3]);
    const auto meals = number_of(value[4]);
    if (key == 0 || !day_off || !start || !bedtime || !meals || *meals > most_meals) {
        return std::nullopt;
    }
    diary_day day{key, *day_off, *start, *bedtime, *meals, {}};
    day.figures = day_figures(*start, *bedtime, {*meals / 60, *meals % 60});
    for (std::size_t figure = 0; figure < day.figures.size(); ++figure) {
        if (number_of(value[5 + figure]) != day.figures[figure]) {
            return std::nullopt;
        }
    }
    return day;
}

// With leading zeros to so many digits.
template <int digits>
line_text& append_padded(line_text& text, std::int64_t value)
{
    std::int64_t below = 10;
    for (int more = 1; more < digits; ++more, below *= 10) {
        text.append(value < below ? "0" : "");
    }
    return text.append_integer(value);
}

line_text& append_clock(line_text& text, hours_minutes clock)
{
    append_padded<2>(text, clock.hours).append(":");
    return append_padded<2>(text, clock.minutes);
}

line_text row_text(const diary_day& day)
{
    line_text row;
    append_padded<4>(row, day.day / 10000).append("-");
    append_padded<2>(row, day.day / 100 % 100).append("-");
    append_padded<2>(row, day.day % 100).append(day.day_off ? ",s\xc3\xac," : ",no,");
    append_clock(row, day.start).append(",");
    append_clock(row, day.bedtime).append(",").append_integer(day.meals);
    for (const std::int32_t figure : day.figures) {
        row.append(",").append_integer(figure);
    }
    return row;
}

// The header and the rows, each line ending so.
std::string table_text(const diary& kept, std::string_view end)
{
    std::string text;
    for (const std::string_view column : columns) {
        text.append(text.empty() ? "" : ",").append(column);
    }
    text.append(end);
    for (const diary_day& day : kept.days) {
        text.append(row_text(day).view()).append(end);
    }
    return text;
}

// The first day not before a key; libc++ 14 has no ranges to do it with.
template <typename days_type>
auto first_from(days_type& days, std::int32_t key)
{
    return std::lower_bound(days.begin(),
                            days.end(),
                            key,
                            [](const diary_day& day, std::int32_t at) { return day.day < at; });
}

const diary_day* find_day(const diary& kept, std::int32_t key)
{
    const auto found = first_from(kept.days, key);
    return found != kept.days.end() && found->day == key ? &*found : nullptr;
}

// In the week's sentences a figure's hours and minutes are joined by a
// no-break space (U+00A0), so that a narrow screen never splits "17h 0m".
constexpr std::string_view no_break_space = "\xc2\xa0";

line_text& append_minutes(line_text& text, std::int64_t minutes, std::string_view between = " ")
{
    return text.append_integer(minutes / 60)
        .append("h")
        .append(between)
        .append_integer(minutes % 60)
        .append("m");
}

// Tenths of a percent of the whole, which is not below the part.
line_text height_text(std::int64_t part, std::int64_t whole)
{
    const std::int64_t tenths = whole > 0 ? part * 1000 / whole : 0;
    line_text text;
    text.append_integer(tenths / 10).append(".").append_integer(tenths % 10).append("%");
    return text;
}

constexpr std::size_t week_length = 7;

// "lun 14"; empty for a key that is no day.
line_text label_of(std::int32_t key)
{
    constexpr std::array<std::string_view, week_length> weekdays{
        "lun ", "mar ", "mer ", "gio ", "ven ", "sab ", "dom "};
    const std::int32_t weekday = weekday_from_monday(key);
    line_text label;
    if (weekday >= 0) {
        label.append(weekdays[static_cast<std::size_t>(weekday)]).append_integer(key % 100);
    }
    return label;
}

// The change of a week's free time from the week before, in words.
line_text change_text(std::int64_t change)
{
    line_text text;
    if (change == 0) {
        return text.append("come la settimana prima");
    }
    const std::int64_t amount = change < 0 ? -change : change;
    return text.append(spoken_amount(amount / 60, amount % 60).view())
        .append(change > 0 ? " pi\xc3\xb9 della settimana prima" : " in meno");
}

} // namespace

std::array<std::int32_t, 3>
day_figures(hours_minutes start, hours_minutes bedtime, hours_minutes meals)
{
    const free_time free = compute_free_time(start, bedtime, meals);
    if (!(static_cast<double>(free.hours) * 60.0 + static_cast<double>(free.minutes) > 0.0)) {
        return {};
    }
    const std::array<shown_figure, 3> shown = shown_figures(free, split_free_time(free));
    std::array<std::int32_t, 3> figures{};
    for (std::size_t at = 0; at < figures.size(); ++at) {
        // Clock times and meals of at most a day leave at most two days of
        // minutes: well inside 32 bits.
        figures[at] = static_cast<std::int32_t>(shown[at].hours * 60 + shown[at].minutes);
    }
    return figures;
}

bool operator==(const diary_day& one, const diary_day& other)
{
    const auto fields = [](const diary_day& day) {
        return std::tuple{day.day,
                          day.day_off,
                          day.start.hours,
                          day.start.minutes,
                          day.bedtime.hours,
                          day.bedtime.minutes,
                          day.meals,
                          day.figures};
    };
    return fields(one) == fields(other);
}

bool keep_day(diary& kept, const diary_day& day)
{
    std::vector<diary_day>& days = kept.days;
    const auto at = first_from(days, day.day);
    if (at != days.end() && at->day == day.day) {
        const bool changed = !(*at == day);
        *at = day;
        return changed;
    }
    // A full diary lets its oldest day go, which may be this one: the days
    // before this one move down a place. Otherwise those after it move up.
    const auto place = at - days.begin();
    if (days.size() >= diary::most_days) {
        if (place == 0) {
            return false;
        }
        std::move(days.begin() + 1, at, days.begin());
        days[static_cast<std::size_t>(place - 1)] = day;
        return true;
    }
    days.push_back(day);
    std::move_backward(days.begin() + place, days.end() - 1, days.end());
    days[static_cast<std::size_t>(place)] = day;
    return true;
}

std::string storage_text(const diary& kept)
{
    std::string text{version_line};
    text.append("\n");
    if (!kept.keeping) {
        text.append(switched_off).append("\n");
    }
    if (kept.keeping || !kept.days.empty()) {
        text.append(table_text(kept, "\n"));
    }
    return text;
}

storage_reading read_storage(std::string_view text, diary& kept)
{
    if (next_line(text) != version_line) {
        return storage_reading::not_a_diary;
    }
    diary read;
    bool partly = false;
    while (!text.empty()) {
        const std::string_view line = next_line(text);
        if (line == switched_off) {
            read.keeping = false;
        } else if (const std::optional<diary_day> day = row_of(line)) {
            keep_day(read, *day);
        } else if (!without_blanks(line).empty() && !is_header(line)) {
            partly = true;
        }
    }
    kept = std::move(read);
    return partly ? storage_reading::partly : storage_reading::whole;
}

std::string csv_text(const diary& kept)
{
    return table_text(kept, "\r\n");
}

csv_reading import_csv(std::string_view text, diary& kept, std::int32_t /*today*/)
{
    if (text.starts_with(byte_order_mark)) {
        text.remove_prefix(byte_order_mark.size());
    }
    csv_reading reading;
    reading.message =
        "Questo file non \xc3\xa8 un diario di Tempo libero: il diario non \xc3\xa8 cambiato.";
    std::vector<diary_day> days;
    std::size_t line_number = 0;
    bool header = false;
    while (!text.empty()) {
        const std::string_view line = next_line(text);
        ++line_number;
        if (without_blanks(line).empty()) {
            continue;
        }
        if (!header) {
            if (!is_header(line)) {
                return reading;
            }
            header = true;
        } else if (const std::optional<diary_day> day = row_of(line)) {
            days.push_back(*day);
        } else {
            reading.result = csv_reading::outcome::line_refused;
            reading.line = line_number;
            reading.message = "La riga " + std::to_string(line_number) +
                              " del file non si legge: il diario non \xc3\xa8 cambiato.";
            return reading;
        }
    }
    if (header) {
        reading.result = csv_reading::outcome::read;
        reading.rows = days.size();
        reading.message = "Diario importato: " + std::to_string(days.size()) +
                          (days.size() == 1 ? " giorno." : " giorni.");
        for (const diary_day& day : days) {
            keep_day(kept, day);
        }
    }
    return reading;
}

week_view week_of(const diary& kept, std::int32_t day)
{
    static_assert(std::tuple_size_v<decltype(week_view::days)> == week_length);
    week_view week;
    // This week's days, the day itself first, then the seven before.
    constexpr std::size_t days_looked_at = 2 * week_length;
    std::array<const diary_day*, days_looked_at> found{};
    std::int32_t key = day;
    for (std::size_t back = 0; back < found.size(); ++back, key = previous_day(key)) {
        found[back] = find_day(kept, key);
        if (back < week_length) {
            week.days[week_length - 1 - back].label = label_of(key);
        }
    }

    std::array<std::int64_t, 3> totals{};
    std::int64_t days_kept = 0;
    std::int64_t before_total = 0;
    std::int64_t days_kept_before = 0;
    std::int64_t tallest = 0;
    for (std::size_t back = 0; back < found.size(); ++back) {
        const diary_day* const entry = found[back];
        if (entry == nullptr) {
            continue;
        }
        if (back >= week_length) {
            before_total += entry->figures[0];
            ++days_kept_before;
            continue;
        }
        ++days_kept;
        for (std::size_t at = 0; at < totals.size(); ++at) {
            totals[at] += entry->figures[at];
        }
        tallest = std::max(tallest, std::int64_t{entry->figures[1]} + entry->figures[2]);
    }

    for (std::size_t back = 0; back < week_length; ++back) {
        const diary_day* const entry = found[back];
        week_day& shown = week.days[week_length - 1 - back];
        if (entry == nullptr) {
            continue;
        }
        shown.kept = true;
        for (std::size_t at = 0; at < shown.figures.size(); ++at) {
            append_minutes(shown.figures[at], entry->figures[at]);
        }
        shown.heights = {height_text(entry->figures[1], tallest),
                         height_text(entry->figures[2], tallest)};
    }

    week.total.append("Totale della settimana: tempo libero ");
    append_minutes(week.total, totals[0], no_break_space).append(", passioni/studio ");
    append_minutes(week.total, totals[1], no_break_space).append(", creativit\xc3\xa0 ");
    append_minutes(week.total, totals[2], no_break_space);
    if (days_kept > 0) {
        // To the nearest minute, a half up.
        week.average.append("Media per giorno con risposte: ");
        append_minutes(week.average, (2 * totals[0] + days_kept) / (2 * days_kept), no_break_space);
    }
    if (days_kept > 0 && days_kept_before > 0) {
        week.comparison = change_text(totals[0] - before_total);
    }
    return week;
}
