#pragma once

#include "line_text.hpp"
#include "time_values.hpp"

#include <cstdint>
#include <string_view>

// The page's own readers of a time as people write one in a box: a clock
// time ("18:30", "1830", "18") or a duration ("45", "1:15", "1 h 15 min").
// The console's dialogue and command line keep their own readers.

// Keep in step with the page's script.
enum class entry_state : int {
    empty = 0,
    read = 1,
    // Not an answer, but some longer text that starts with it is one.
    unfinished = 2,
    // Refused, and no text that starts with it is an answer.
    not_a_time = 3,
    out_of_range = 4,
    too_long = 5,
};

struct entry_reading {
    entry_state state = entry_state::empty;
    // Meaningful only when read: a clock time, or a duration with its
    // minutes below 60.
    hours_minutes value;
    // Meaningful only when unfinished: the refusal the text gets as it
    // stands, once the person has left it so ("25" is out of range, though
    // "250" reads).
    entry_state left_as_is = entry_state::not_a_time;
};

// UTF-8 text of any length. Blanks around the answer, no-break spaces
// among them, are ignored, and so are zero-width characters anywhere.
entry_reading read_clock_time(std::string_view text);
entry_reading read_duration(std::string_view text);

// A reading as the page shows it beside its box: "8:05", "24:00";
// "1 h 30 min", "45 min", "2 h", "0 min".
line_text clock_text(hours_minutes clock);
line_text duration_text(hours_minutes duration);

// An amount in Italian words, for a screen reader, with its two parts as
// given: "3 ore e 15 minuti", "1 ora e 6 minuti", "2 ore", "0 minuti".
line_text spoken_amount(std::int64_t hours, std::int64_t minutes);
