/*
 * Runs the parsed command line on the stdio console, returning its status.
 */
#include "closing_pause.hpp"
#include "command_line.hpp"
#include "program.hpp"
#include "stdio_console.hpp"

int main(int argc, char* argv[])
{
    stdio_console console;
    return run_command(console, parse_command_line(argc, argv), closing_pause);
}
