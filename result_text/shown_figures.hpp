#pragma once

#include "line_text.hpp"
#include "time_values.hpp"

#include <array>
#include <cstdint>

// The results as the console shows them, for the console's lines and for
// the page's figures alike: one rule for both.

// A figure exactly as shown, "1h 6m", with its two numbers as shown.
struct shown_figure {
    line_text text;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
};

// The free time: each number as printf's "%g" prints it.
shown_figure shown_free_time(free_time free);

// Passions/study, then creativity. Odd creativity minutes are shown one
// higher, with no carry into the hours.
std::array<shown_figure, 2> shown_shares(share_split split);

// Odd creativity minutes also leave an empty line after the console's
// results.
bool has_odd_creativity(share_split split);

// The free time, passions/study and creativity, in the order shown.
std::array<shown_figure, 3> shown_figures(free_time free, share_split split);
