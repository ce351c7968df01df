/*
 * Carries out the one action the command line chose and turns its result into an exit status.
 * Actions that only print report a bool, which written() maps to a dialogue_outcome, so their
 * failures share the dialogue's error line and status.
 */
#include "program.hpp"

#include "dialogue.hpp"

namespace {

dialogue_outcome written(bool complete)
{
    return complete ? dialogue_outcome::completed : dialogue_outcome::output_failed;
}

} // namespace

int run_command(console_io& io, const command_line& command, pause_function closing_pause)
{
    dialogue_outcome outcome = dialogue_outcome::completed;
    switch (command.action) {
    case command_action::usage_error:
        report_usage_error(io, command);
        // Returns here because the usage error has its own report and status.
        return usage_error_status;
    case command_action::dialogue:
        outcome = run_dialogue(io);
        // A pause prompt that cannot be written turns a completed dialogue into output_failed.
        if (outcome == dialogue_outcome::completed && command.closing_pause) {
            outcome = written(closing_pause(io));
        }
        break;
    case command_action::help:
        outcome = written(print_help(io));
        break;
    case command_action::version:
        outcome = written(print_version(io));
        break;
    case command_action::results:
        outcome = written(print_results(io, command.start, command.bedtime, command.meals));
        break;
    }
    if (outcome != dialogue_outcome::completed) {
        io.write_error_line(failure_message(outcome, io.failure_reason()).view());
    }
    return exit_status(outcome);
}
