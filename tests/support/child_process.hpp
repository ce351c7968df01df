#pragma once

#include <string>

// What a run of a program left behind.
struct process_result {
    std::string output;
    std::string errors;
    int exit_code = -1; // when it exited
    int end_signal = 0; // when a signal ended it
};

// Runs the program with the input on a pipe as its standard input, and
// collects its standard output and standard error.
process_result run_program(const std::string& program, const std::string& input);
