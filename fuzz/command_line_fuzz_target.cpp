// The command line under fuzzing: the bytes, split at each NUL, are the
// arguments after the program's name, run as main runs them.
#include "fuzz_target.hpp"

#include "command_line.hpp"
#include "dialogue.hpp"
#include "dialogue_lines.hpp"
#include "program.hpp"
#include "scripted_console.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dialogue_texts::lines;

#if defined(_WIN32)
constexpr std::string_view help_pointer = "Usare 'tempo_libero /?' per maggiori informazioni.\n";
#else
constexpr std::string_view help_pointer =
    "Usare 'tempo_libero --help' per maggiori informazioni.\n";
#endif

// The real console writes an error line whole only below this length.
constexpr std::size_t longest_error_line = 255;

constexpr std::string_view sample_answers = "2\n18\n30\n23\n0\n1\n15\n";
constexpr std::string_view sample_results = "Tempo libero: 3h 15m\n"
                                            "Tempo passioni/studio: 2h 10m\n"
                                            "Tempo creativita': 1h 6m\n"
                                            "\n";
constexpr std::string_view pause_mark = "[pausa]\n";

// The four questions of a dialogue on an ordinary day, each asked once.
std::string questions()
{
    std::string text;
    for (const std::string_view question :
         {day_question, coming_home_question, bedtime_question, meals_question}) {
        text.append(question).append("\n");
    }
    return text;
}

[[noreturn]] void fail(std::string_view fault)
{
    std::cerr << "command line fault: " << fault << std::endl;
    std::abort();
}

void expect(bool holds, std::string_view fault)
{
    if (!holds) {
        fail(fault);
    }
}

bool marking_pause(console_io& io)
{
    return io.write_line("[pausa]");
}

// Every text the program prints is plain ASCII, whatever the arguments.
bool is_plain_ascii(std::string_view text)
{
    return std::all_of(
        text.begin(), text.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); });
}

// The times of a line the program ran, typed as a user would answer the
// questions: a time of hours alone gets its zero minutes.
std::string as_answers(const std::vector<std::string>& arguments)
{
    std::string answers = "2\n";
    bool options_ended = false;
    for (const std::string& argument : arguments) {
        if (!options_ended && argument.size() > 1 && argument.front() == '-') {
            options_ended = argument == "--";
            continue;
        }
        const bool minutes_given = argument.find_first_of(":.") != std::string::npos;
        answers += argument + (minutes_given ? "\n" : " 0\n");
    }
    return answers;
}

// The one-shot form ends with exactly the lines a dialogue on the same
// three times ends with: two readings of the same rules must agree.
void check_results(const std::vector<std::string>& arguments, const scripted_console& console)
{
    scripted_console dialogue{as_answers(arguments)};
    expect(run_dialogue(dialogue) == dialogue_outcome::completed,
           "the dialogue refused the times the command line took");
    const std::string asked = questions();
    expect(dialogue.output().starts_with(asked) && dialogue.errors().empty(),
           "the dialogue refused the times the command line took");
    expect(console.output() == dialogue.output().substr(asked.size()),
           "the one-shot results differ from the dialogue's");
}

void check_run(const std::vector<std::string>& arguments,
               const command_line& command,
               const scripted_console& console,
               int status)
{
    const std::string& output = console.output();
    const std::string& errors = console.errors();
    expect(is_plain_ascii(output) && is_plain_ascii(errors), "a byte outside plain ASCII");
    switch (command.action) {
    case command_action::usage_error: {
        expect(status == usage_error_status, "a usage error without status 2");
        expect(output.empty(), "a usage error wrote on standard output");
        const std::size_t first_end = errors.find('\n');
        expect(first_end != std::string::npos && errors.starts_with("tempo_libero: ") &&
                   errors.substr(first_end + 1) == help_pointer,
               "a usage error is not the two lines");
        expect(first_end <= longest_error_line, "a usage error line too long to write whole");
        break;
    }
    case command_action::help:
    case command_action::version:
        expect(status == 0 && errors.empty(), "the help or the version failed");
        expect(output.starts_with(command.action == command_action::help
                                      ? "Uso: tempo_libero [--no-pause]\n"
                                      : "tempo_libero " TEMPO_LIBERO_VERSION "\n"),
               "the help or the version is not its text");
        break;
    case command_action::results:
        expect(status == 0 && errors.empty(), "the one-shot form failed");
        check_results(arguments, console);
        break;
    case command_action::dialogue:
        expect(status == 0 && errors.empty(), "the dialogue failed");
        expect(output == questions()
                             .append(sample_results)
                             .append(command.closing_pause ? pause_mark : std::string_view{}),
               "the dialogue is not the sample, with its pause as asked");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(data, data + size);
    std::vector<std::string> arguments;
    if (size > 0) {
        std::size_t start = 0;
        for (std::size_t end = bytes.find('\0'); end != std::string::npos;
             end = bytes.find('\0', start)) {
            arguments.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        arguments.push_back(bytes.substr(start));
    }
    std::vector<const char*> argv{"tempo_libero"};
    std::transform(arguments.begin(),
                   arguments.end(),
                   std::back_inserter(argv),
                   [](const std::string& argument) { return argument.c_str(); });

    const command_line command = parse_command_line(static_cast<int>(argv.size()), argv.data());
    // Answers for the dialogue, which only a line of options reaches.
    scripted_console console{std::string(sample_answers)};
    const int status = run_command(console, command, marking_pause);
    check_run(arguments, command, console, status);
    return 0;
}
