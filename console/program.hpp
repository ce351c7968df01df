#pragma once

#include "command_line.hpp"
#include "console_io.hpp"

// What main hands over to wait for a key after a dialogue; false when its
// prompt cannot be written.
using pause_function = bool (*)(console_io& io);

// Does what the command line asks on the console, reports a failure on its
// error stream, and returns the program's exit status.
int run_command(console_io& io, const command_line& command, pause_function closing_pause);
