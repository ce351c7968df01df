#pragma once

#include <string>
#include <vector>

// What a run of a program left behind.
struct process_result {
    std::string output;
    std::string errors;
    int exit_code = -1; // when it exited
    int end_signal = 0; // when a signal ended it
};

enum class stream_fault {
    none,
    input_unreadable, // standard input is open only for writing
    // Standard output cannot be written: on Windows a pipe whose reader is
    // gone, elsewhere /dev/full.
    output_unwritable,
};

// Runs the program with the arguments, the input on a pipe as its standard
// input, and collects its standard output and standard error. On Windows,
// where text mode ends each line in CR LF, every line break is checked to
// have its CR and is handed back as a plain LF.
process_result run_program(const std::string& program,
                           const std::string& input,
                           const std::vector<std::string>& arguments = {},
                           stream_fault fault = stream_fault::none);

#if defined(_WIN32)
// What the command interpreter's pause shows, asked of the interpreter
// itself, so that it is known in whatever language the system speaks.
const std::string& interpreter_pause_prompt();
#endif

// What a completed dialogue shows after its results when its input is a
// pipe. With no terminal there is no closing wait, except on Windows, where
// the interpreter's pause runs whatever the input and ends with the input.
inline std::string closing_text()
{
#if defined(_WIN32)
    return interpreter_pause_prompt();
#else
    return "";
#endif
}
