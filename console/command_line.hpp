#pragma once

#include "console_io.hpp"
#include "line_text.hpp"
#include "time_values.hpp"

enum class command_action {
    dialogue,    // no times: the four questions
    help,        // --help, -h, and /? on Windows
    version,     // --version
    results,     // three times: their results alone, with no questions
    usage_error, // a command line the program does not understand
};

// What the command line asks for.
struct command_line {
    command_action action = command_action::dialogue;
    // The closing wait after a dialogue; --no-pause turns it off.
    bool closing_pause = true;
    hours_minutes start;
    hours_minutes bedtime;
    hours_minutes meals;
    // For a usage error: the line that names the argument at fault.
    line_text problem;
};

// The exit status of a command line that cannot be run, as in GNU programs;
// 1 stays for a run that fails.
inline constexpr int usage_error_status = 2;

// Reads main's arguments, the program's name first. Options are spelled in
// English, as GNU programs keep them in every language, and a long one may
// be shortened to any prefix that fits it alone. --help or --version
// anywhere before "--" wins over everything else on the line.
command_line parse_command_line(int argc, const char* const* argv);

// The texts of --help and --version; false when they cannot be written.
bool print_help(console_io& io);
bool print_version(console_io& io);

// The two lines of a usage error: what is wrong, then where to look.
void report_usage_error(console_io& io, const command_line& command);
