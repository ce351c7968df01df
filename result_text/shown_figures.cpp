/*
 * Turns computed times into text together with the same numbers as integers, so that a caller need
 * not parse the text. The free time goes through the general number form, the two shares through
 * the plain one.
 */
#include "shown_figures.hpp"

namespace {

shown_figure whole_figure(std::int64_t hours, std::int64_t minutes)
{
    shown_figure figure{line_text{}, hours, minutes};
    figure.text.append_integer(hours).append("h ").append_integer(minutes).append("m");
    return figure;
}

} // namespace

shown_figure shown_free_time(free_time free)
{
    // A free time holds whole numbers below 2^34, differences of 32-bit
    // answers: exact in 64 bits.
    const auto hours = static_cast<std::int64_t>(free.hours);
    const auto minutes = static_cast<std::int64_t>(free.minutes);
    shown_figure figure{line_text{}, hours, minutes};
    figure.text.append_general(hours).append("h ").append_general(minutes).append("m");
    return figure;
}

std::array<shown_figure, 2> shown_shares(share_split split)
{
    // Widened before the addition, since the largest 32-bit value is odd: 55 is shown as 56, and
    // 59 as 60.
    const std::int64_t shown_minutes =
        std::int64_t{split.creativity_minutes} + (has_odd_creativity(split) ? 1 : 0);
    return {whole_figure(split.study_hours, split.study_minutes),
            whole_figure(split.creativity_hours, shown_minutes)};
}

bool has_odd_creativity(share_split split)
{
    // Compared with zero, not one, because a negative odd number leaves -1.
    return split.creativity_minutes % 2 != 0;
}

std::array<shown_figure, 3> shown_figures(free_time free, share_split split)
{
    const std::array<shown_figure, 2> shares = shown_shares(split);
    return {shown_free_time(free), shares[0], shares[1]};
}
