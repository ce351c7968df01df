#pragma once

#include "console_io.hpp"
#include "line_text.hpp"
#include "time_values.hpp"

#include <string_view>

enum class dialogue_outcome {
    completed,
    input_ended,
    input_failed,
    output_failed,
};

// The four questions, the free-time line and the share report, once.
dialogue_outcome run_dialogue(console_io& io);

// The lines a dialogue ends with: the free time and its two shares. False
// when the output cannot be written.
bool print_results(console_io& io, hours_minutes start, hours_minutes bedtime, hours_minutes meals);

// The same lines for a free time and its split already worked out, for a
// caller that needs them besides the lines.
bool print_result_lines(console_io& io, free_time free, share_split split);

// The passions/study line and the creativity line; false when the output
// cannot be written.
bool print_share_report(console_io& io, free_time free);
bool print_shares(console_io& io, share_split split);

// The error line for a dialogue that did not complete; the reason is the
// console's own words for a read or write failure.
line_text failure_message(dialogue_outcome outcome, std::string_view reason);

// The program's exit status: success only for a completed dialogue.
int exit_status(dialogue_outcome outcome);
