#include "diary.hpp"

#include "calendar.hpp"
#include "shown_figures.hpp"
#include "time_entry.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace {

constexpr std::string_view version_line = "tempo_libero diario 1";
constexpr std::string_view switched_off = "tieni no";
// The answers first, then the figures they give.
constexpr std::array<std::string_view, 8> columns{
    "data", "festivo", "inizio", "dormire", "pasti", "libero", "passioni_studio", "creativita"};
constexpr std::size_t answers = 5;
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
constexpr std::int32_t most_meals = 24 * 60;
constexpr std::string_view unchanged = " Il diario non \xc3\xa8 cambiato.";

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

// A line's values one after another, split at its separator outside
// double quotes, as spreadsheets quote a value that holds the separator.
class values_of {
public:
    values_of(std::string_view line, char separator) : rest_{line}, separator_{separator} {}

    [[nodiscard]] bool more() const { return more_; }

    std::string_view next()
    {
        bool quoted = false;
        std::size_t end = 0;
        for (; end < rest_.size(); ++end) {
            const char letter = rest_[end];
            if (letter == '"') {
                quoted = !quoted;
            } else if (!quoted && letter == separator_) {
                break;
            }
        }
        const std::string_view value = rest_.substr(0, end);
        more_ = end < rest_.size();
        rest_.remove_prefix(std::min(rest_.size(), end + 1));
        return bare(value);
    }

private:
    std::string_view rest_;
    char separator_;
    bool more_ = true;
};

// A file's separator, ',' or ';', is the first one of its header: with
// ';' a decimal comma ("75,0", "18,30") is no separator.
char separator_of(std::string_view header)
{
    const std::size_t first = header.find_first_of(",;");
    return first == std::string_view::npos ? ',' : header[first];
}

// In lower case, ASCII letters and the accented capitals the holiday
// column may hold: "\xc3\x8c" (UTF-8) and "\xcc" (Windows-1252) for "Ì".
template <std::size_t size>
std::optional<std::string_view> lower_case(std::string_view text, std::array<char, size>& lower)
{
    if (text.size() > lower.size()) {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        lower[at] = (letter >= 'A' && letter <= 'Z') || letter == '\x8c' || letter == '\xcc'
                        ? static_cast<char>(letter + 32)
                        : letter;
    }
    return std::string_view{lower.data(), text.size()};
}

constexpr std::size_t no_column = columns.size();

// Which column each value of a row is: a header's names in any case and
// order, the five answers each once, the figures at most once; a column
// with no name is passed over. Empty for a header of other columns.
std::optional<std::vector<std::size_t>> layout_of(std::string_view line)
{
    std::vector<std::size_t> layout;
    std::array<bool, columns.size()> named{};
    for (values_of values{line, separator_of(line)}; values.more();) {
        std::array<char, 16> lower{};
        const std::optional<std::string_view> name = lower_case(values.next(), lower);
        if (!name) {
            return std::nullopt;
        }
        std::size_t column = no_column;
        if (!name->empty()) {
            column = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), *name) -
                                              columns.begin());
            if (column == no_column || named[column]) {
                return std::nullopt;
            }
            named[column] = true;
        }
        layout.push_back(column);
    }
    if (std::find(named.begin(), named.begin() + answers, false) != named.begin() + answers) {
        return std::nullopt;
    }
    return layout;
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

// A whole number as a spreadsheet may write it, "75" or "75.0".
std::optional<std::int32_t> whole_number_of(std::string_view text)
{
    const std::size_t point = std::min(text.find_first_of(".,"), text.size());
    const std::string_view fraction = text.substr(std::min(text.size(), point + 1));
    if (point < text.size() && fraction.find_first_not_of('0') != std::string_view::npos) {
        return std::nullopt;
    }
    return number_of(text.substr(0, point));
}

// A date's reading: its key, or why it has none.
enum class date_problem { none, not_a_date, no_such_day };
struct date_reading {
    std::int32_t key = 0;
    date_problem problem = date_problem::not_a_date;
};

date_reading date_key(std::optional<std::int32_t> year,
                      std::optional<std::int32_t> month,
                      std::optional<std::int32_t> day)
{
    if (!year || !month || !day) {
        return {};
    }
    const std::int32_t key = *year * 10000 + *month * 100 + *day;
    return is_day_key(key) ? date_reading{key, date_problem::none}
                           : date_reading{0, date_problem::no_such_day};
}

// "2027-03-22", as the export writes it; or day first, as in Italy:
// "22/03/2027", "22-03-2027", "22/3/27", a year of two digits in the
// 2000s.
date_reading date_of(std::string_view text)
{
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        return date_key(number_of(text.substr(0, 4)),
                        number_of(text.substr(5, 2)),
                        number_of(text.substr(8, 2)));
    }
    const std::size_t first = text.find_first_of("/-");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t second = text.find(text[first], first + 1);
    if (second == std::string_view::npos ||
        text.find_first_of("/-", second + 1) != std::string_view::npos) {
        return {};
    }
    const std::string_view day = text.substr(0, first);
    const std::string_view month = text.substr(first + 1, second - first - 1);
    const std::string_view year = text.substr(second + 1);
    if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4)) {
        return {};
    }
    std::optional<std::int32_t> full_year = number_of(year);
    if (full_year && year.size() == 2) {
        *full_year += 2000;
    }
    return date_key(full_year, number_of(month), number_of(day));
}

// "sì" or "no" as the export writes them, or as people type them, in
// UTF-8 or Windows-1252, or the console's answers 1 and 2.
std::optional<bool> day_off_of(std::string_view text)
{
    std::array<char, 3> lower{};
    const std::optional<std::string_view> word = lower_case(text, lower);
    if (word == "si" || word == "s\xc3\xac" || word == "s\xec" || word == "1") {
        return true;
    }
    if (word == "no" || word == "2") {
        return false;
    }
    return std::nullopt;
}

// A clock time as the page reads one, or with the seconds a spreadsheet
// writes, "18:30:00".
std::optional<hours_minutes> clock_of(std::string_view text)
{
    const std::size_t first = text.find(':');
    const std::size_t second =
        first == std::string_view::npos ? std::string_view::npos : text.find(':', first + 1);
    if (second != std::string_view::npos) {
        if (text.substr(second + 1) != "00") {
            return std::nullopt;
        }
        text = text.substr(0, second);
    }
    const entry_reading reading = read_clock_time(text);
    if (reading.state != entry_state::read) {
        return std::nullopt;
    }
    return reading.value;
}

// A row of a file: its day, or what keeps it from being one.
struct row_reading {
    // None for a row of empty values.
    std::optional<diary_day> day;
    // For a row that does not read, what the message says after its line.
    std::string_view problem;
    // Its figures were not the ones its answers give, or not there.
    bool recomputed = false;
};

row_reading refused_row(std::string_view problem)
{
    return {std::nullopt, problem, false};
}

// The answers read, the figures worked out from them; a date after today
// is refused.
row_reading row_of(std::string_view line,
                   char separator,
                   const std::vector<std::size_t>& layout,
                   std::int32_t today)
{
    std::array<std::string_view, columns.size()> value{};
    bool any = false;
    std::size_t at = 0;
    for (values_of values{line, separator}; values.more(); ++at) {
        const std::string_view next = values.next();
        any = any || !next.empty();
        if (at < layout.size()) {
            if (layout[at] != no_column) {
                value[layout[at]] = next;
            }
        } else if (!next.empty()) {
            return refused_row(": ha pi\xc3\xb9 valori delle colonne dell'intestazione.");
        }
    }
    if (!any) {
        return {};
    }
    const date_reading date = date_of(value[0]);
    if (date.problem == date_problem::not_a_date) {
        return refused_row(", colonna data: scrivi una data come 22/03/2027.");
    }
    if (date.problem == date_problem::no_such_day) {
        return refused_row(", colonna data: questo giorno non c'\xc3\xa8 nel calendario.");
    }
    if (date.key > today) {
        return refused_row(", colonna data: il diario tiene i giorni fino a oggi.");
    }
    const std::optional<bool> day_off = day_off_of(value[1]);
    if (!day_off) {
        return refused_row(", colonna festivo: scrivi s\xc3\xac o no.");
    }
    const std::optional<hours_minutes> start = clock_of(value[2]);
    if (!start) {
        return refused_row(", colonna inizio: scrivi un orario come 18:30.");
    }
    const std::optional<hours_minutes> bedtime = clock_of(value[3]);
    if (!bedtime) {
        return refused_row(", colonna dormire: scrivi un orario come 23:00.");
    }
    const std::optional<std::int32_t> meals = whole_number_of(value[4]);
    if (!meals || *meals > most_meals) {
        return refused_row(", colonna pasti: scrivi i minuti dei pasti, da 0 a 1440.");
    }
    row_reading row{diary_day{date.key, *day_off, *start, *bedtime, *meals, {}}, {}, false};
    diary_day& day = *row.day;
    day.figures = day_figures(*start, *bedtime, {*meals / 60, *meals % 60});
    for (std::size_t figure = 0; figure < day.figures.size(); ++figure) {
        row.recomputed =
            row.recomputed || whole_number_of(value[answers + figure]) != day.figures[figure];
    }
    return row;
}

// The storage's header and rows: the export's columns, in its order.
const std::vector<std::size_t>& stored_layout()
{
    static const std::vector<std::size_t> layout{0, 1, 2, 3, 4, 5, 6, 7};
    return layout;
}

// Before the header the separator is not known: a row of blanks and
// either separator is blank.
bool is_blank_row(std::string_view line)
{
    return line.find_first_not_of(" \t,;\"") == std::string_view::npos;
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

// Free time per evening with answers, to the nearest minute, a half up.
std::int64_t average_of(std::int64_t total, std::int64_t evenings)
{
    return (2 * total + evenings) / (2 * evenings);
}

// Free time in all and the evenings it came from, of this week and of the
// week before.
struct two_weeks {
    std::int64_t total = 0;
    std::int64_t evenings = 0;
    std::int64_t total_before = 0;
    std::int64_t evenings_before = 0;
};

// This week's average evening against the week before's, each as its week
// shows it, in words, with each week's evenings when they differ.
line_text comparison_text(const two_weeks& weeks)
{
    const std::int64_t change = average_of(weeks.total, weeks.evenings) -
                                average_of(weeks.total_before, weeks.evenings_before);
    const std::int64_t amount = change < 0 ? -change : change;
    line_text text{"In media "};
    if (change == 0) {
        text.append("come la settimana prima");
    } else {
        text.append(spoken_amount(amount / 60, amount % 60).view())
            .append(change > 0 ? " in pi\xc3\xb9" : " in meno")
            .append(" a sera rispetto alla settimana prima");
    }
    if (weeks.evenings != weeks.evenings_before) {
        text.append(" (")
            .append_integer(weeks.evenings)
            .append(weeks.evenings == 1 ? " sera" : " sere")
            .append(" questa settimana, ")
            .append_integer(weeks.evenings_before)
            .append(" la settimana prima)");
    }
    return text.append(".");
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
            continue;
        }
        // The page writes each figure as its answers give it: a row with
        // another was changed by some other hand.
        const row_reading row =
            row_of(line, ',', stored_layout(), std::numeric_limits<std::int32_t>::max());
        if (row.day && !row.recomputed) {
            keep_day(read, *row.day);
        } else if (row.day || (!row.problem.empty() && layout_of(line) != stored_layout())) {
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

namespace {

csv_reading refused_file(csv_reading reading, std::size_t line, std::string message)
{
    reading.result = csv_reading::outcome::line_refused;
    reading.line = line;
    reading.message = std::move(message.append(unchanged));
    return reading;
}

std::string counted(std::size_t count, std::string_view one, std::string_view more)
{
    return std::to_string(count).append(" ").append(count == 1 ? one : more);
}

} // namespace

csv_reading import_csv(std::string_view text, diary& kept, std::int32_t today)
{
    if (text.starts_with(byte_order_mark)) {
        text.remove_prefix(byte_order_mark.size());
    }
    csv_reading reading;
    reading.message =
        "Questo file non \xc3\xa8 un diario di Tempo libero: il diario non \xc3\xa8 cambiato.";
    std::optional<std::vector<std::size_t>> layout;
    char separator = ',';
    std::vector<diary_day> days;
    // The line of each date read, for a date written twice.
    std::map<std::int32_t, std::size_t> lines_of_days;
    std::size_t recomputed = 0;
    std::size_t line_number = 0;
    while (!text.empty()) {
        const std::string_view line = next_line(text);
        ++line_number;
        if (!layout) {
            if (is_blank_row(line)) {
                continue;
            }
            layout = layout_of(line);
            if (!layout) {
                return reading;
            }
            separator = separator_of(line);
            continue;
        }
        const row_reading row = row_of(line, separator, *layout, today);
        if (!row.problem.empty()) {
            return refused_file(reading,
                                line_number,
                                "Riga " + std::to_string(line_number) + std::string{row.problem});
        }
        if (!row.day) {
            continue;
        }
        const auto [first, added] = lines_of_days.emplace(row.day->day, line_number);
        if (!added) {
            return refused_file(reading,
                                line_number,
                                "Righe " + std::to_string(first->second) + " e " +
                                    std::to_string(line_number) +
                                    ", colonna data: lo stesso giorno due volte.");
        }
        recomputed += row.recomputed ? 1 : 0;
        days.push_back(*row.day);
    }
    if (!layout) {
        return reading;
    }
    reading.result = csv_reading::outcome::read;
    reading.rows = days.size();
    reading.recomputed = recomputed;
    for (const diary_day& day : days) {
        keep_day(kept, day);
    }
    // A full diary lets its oldest days go, the file's among them.
    const auto taken = static_cast<std::size_t>(
        std::count_if(days.begin(), days.end(), [&kept](const diary_day& day) {
            return find_day(kept, day.day) != nullptr;
        }));
    reading.message = "Diario importato: " + counted(taken, "giorno.", "giorni.");
    if (const std::size_t left = days.size() - taken; left == 1) {
        reading.message.append(" Lasciato il pi\xc3\xb9 vecchio: il diario ne tiene 400.");
    } else if (left > 1) {
        reading.message.append(" Lasciati i ")
            .append(std::to_string(left))
            .append(" pi\xc3\xb9 vecchi: il diario ne tiene 400.");
    }
    if (recomputed > 0) {
        reading.message.append(" ")
            .append(counted(recomputed, "riga", "righe"))
            .append(": cifre ricalcolate dagli orari.");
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
        week.average.append("Media per giorno con risposte: ");
        append_minutes(week.average, average_of(totals[0], days_kept), no_break_space);
    }
    // Like with like: the averages, as each week shows its own.
    if (days_kept > 0 && days_kept_before > 0) {
        week.comparison = comparison_text({totals[0], days_kept, before_total, days_kept_before});
    }
    return week;
}
