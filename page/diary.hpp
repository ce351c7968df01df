#pragma once

#include "line_text.hpp"
#include "time_values.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The page's diary: one entry a day, kept on the device as text, taken
// along as a CSV file, and the week drawn from it.

// The three figures of a day in minutes as shown ("1h 6m" is 66); all 0
// when the meals leave no free time.
std::array<std::int32_t, 3>
day_figures(hours_minutes start, hours_minutes bedtime, hours_minutes meals);

// One day's last answers and figures.
struct diary_day {
    // YYYYMMDD, the page's day.
    std::int32_t day = 0;
    bool day_off = false;
    hours_minutes start;
    hours_minutes bedtime;
    std::int32_t meals = 0;
    // Free time, passions/study, creativity: as day_figures gives them.
    std::array<std::int32_t, 3> figures{};

    friend bool operator==(const diary_day& one, const diary_day& other);
};

struct diary {
    static constexpr std::size_t most_days = 400;

    // The switch: off keeps nothing new.
    bool keeping = true;
    // In date order, each date once.
    std::vector<diary_day> days;

    friend bool operator==(const diary&, const diary&) = default;
};

// Adds a day or replaces the entry of its date; past the most days the
// oldest goes. False when nothing changed.
bool keep_day(diary& kept, const diary_day& day);

// The text kept in the browser's storage: a version line, "tieni no" when
// the switch is off, then the diary as its CSV with "\n" line ends.
std::string storage_text(const diary& kept);

enum class storage_reading { whole, partly, not_a_diary };

// Lines that do not read are skipped; a text that is not a diary of this
// version or an earlier one leaves the diary as it was.
storage_reading read_storage(std::string_view text, diary& kept);

// The export: UTF-8 with no BOM, "\r\n" line ends, a header row.
std::string csv_text(const diary& kept);

struct csv_reading {
    enum class outcome { read, not_a_diary, line_refused };
    outcome result = outcome::not_a_diary;
    // The refused line, counted from 1; the later of a date's two lines.
    // Else 0.
    std::size_t line = 0;
    // The days of a file that reads, a row each.
    std::size_t rows = 0;
    // Its rows whose figures were missing or not the ones their answers
    // give: worked out again.
    std::size_t recomputed = 0;
    // What the page tells the person of this import, in Italian: the days
    // taken, or the line, the column and what it takes.
    std::string message;
};

// A file as people's spreadsheets save one: a BOM, "\n" or "\r\n", ',' or
// ';', blanks and double quotes around a value, empty rows, a separator
// ending each line; the header's names in any case and order, the figures'
// columns free to be left out. Dates as the export writes them or day
// first ("22/03/2027", "22-03-27"), times with seconds ("18:30:00"). The
// answers are the truth: the figures are worked out from them. Every row
// is checked, and a date after today, the page's day, or twice in the
// file is refused. Only a file that reads to its end changes the diary:
// merged by date, the file's row wins.
csv_reading import_csv(std::string_view text, diary& kept, std::int32_t today);

// The week that ends on a day, for the page to draw.
struct week_day {
    // "lun 14"
    line_text label;
    bool kept = false;
    // "3h 15m", free time, passions/study, creativity; empty when not kept.
    std::array<line_text, 3> figures;
    // Heights of the passions/study and creativity bars, "62.5%" of the
    // tallest day's; empty when not kept.
    std::array<line_text, 2> heights;
};

struct week_view {
    // Oldest first, the day itself last.
    std::array<week_day, 7> days;
    line_text total;
    // Empty with no day kept.
    line_text average;
    // The average of this week's days kept against the week before's;
    // empty unless both have a day kept.
    line_text comparison;
};

week_view week_of(const diary& kept, std::int32_t day);
