#include "closing_pause.hpp"
#include "dialogue.hpp"
#include "stdio_console.hpp"

int main()
{
    stdio_console console;
    dialogue_outcome outcome = run_dialogue(console);
    if (outcome == dialogue_outcome::completed && !closing_pause(console)) {
        outcome = dialogue_outcome::output_failed;
    }
    if (outcome != dialogue_outcome::completed) {
        console.write_error_line(failure_message(outcome, console.failure_reason()).view());
    }
    return exit_status(outcome);
}
