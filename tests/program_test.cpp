#include "child_process.hpp"
#include "dialogue_texts.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace dialogue_texts;

const std::string program = TEMPO_LIBERO_PROGRAM;

// What a full disk, or on Windows a pipe with no reader, leaves on standard
// error: the C runtime there calls the broken pipe an invalid argument.
#if defined(_WIN32)
const std::string write_failure =
    "tempo_libero: errore di scrittura sullo standard output: argomento non valido\n";
#else
const std::string write_failure =
    "tempo_libero: errore di scrittura sullo standard output: spazio esaurito sul dispositivo\n";
#endif

struct piped_case {
    const char* name;
    std::string input;
    std::string results;

    friend void PrintTo(const piped_case& row, std::ostream* out) { *out << row.name; }
};

class piped_dialogue : public testing::TestWithParam<piped_case> {};

// With no terminal there is no closing wait: the run ends with the results,
// or on Windows with the interpreter's pause (see closing_text).
TEST_P(piped_dialogue, prints_the_results_and_succeeds)
{
    const process_result run = run_program(program, GetParam().input);
    EXPECT_EQ(run.output, questions + GetParam().results + closing_text());
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    dialogues,
    piped_dialogue,
    testing::Values(piped_case{"sample",
                               "2\n18\n30\n23\n0\n1\n15\n",
                               "Tempo libero: 3h 15m\nTempo passioni/studio: 2h 10m\n"
                               "Tempo creativita': 1h 6m\n\n"},
                    piped_case{"bedtime_after_midnight",
                               "2\n20 0\n1 0\n0 0\n",
                               "Tempo libero: 5h 0m\nTempo passioni/studio: 3h 20m\n"
                               "Tempo creativita': 1h 40m\n"},
                    piped_case{"meals_longer_than_the_span",
                               "2\n20 0\n22 0\n3 0\n",
                               "Tempo libero: -1h 0m\nTempo passioni/studio: 0h 0m\n"
                               "Tempo creativita': 0h 0m\n"},
                    piped_case{
                        "far_from_a_day",
                        "2\n0 0\n16777217 0\n0 0\n",
                        "Tempo libero: 1.67772e+07h 0m\nTempo passioni/studio: 11184810h 40m\n"
                        "Tempo creativita': 5592405h 0m\n"}),
    [](const testing::TestParamInfo<piped_case>& param_info) { return param_info.param.name; });

TEST(piped_bad_answer, is_reported_on_standard_error_and_asked_again)
{
    const process_result run = run_program(program, "2\n18 trenta\n18 30\n23 0\n1 15\n");
    EXPECT_EQ(run.errors, "tempo_libero: risposta non valida: inserire un numero intero\n");
    EXPECT_NE(run.output.find("Tempo creativita': 1h 6m\n"), std::string::npos);
    EXPECT_EQ(run.exit_code, 0);
}

TEST(piped_end_of_input, fails_without_results)
{
    const process_result run = run_program(program, "2\n18 30\n23 0\n1");
    EXPECT_EQ(run.output, questions);
    EXPECT_EQ(run.errors, "tempo_libero: input terminato prima dell'ultima risposta\n");
    EXPECT_EQ(run.exit_code, 1);
}

// The command line's forms as a user meets them: no question and no pause,
// on Windows either, and only the usage error on standard error.
struct command_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string output_start;
    std::string errors;
    int exit_code;

    friend void PrintTo(const command_case& row, std::ostream* out) { *out << row.name; }
};

class command_run : public testing::TestWithParam<command_case> {};

TEST_P(command_run, prints_on_the_right_streams_with_its_status)
{
    const process_result run = run_program(program, "2\n18 30\n23 0\n1 15\n", GetParam().arguments);
    EXPECT_TRUE(run.output.starts_with(GetParam().output_start)) << run.output;
    EXPECT_EQ(run.output.find(questions), std::string::npos) << run.output;
#if defined(_WIN32)
    EXPECT_EQ(run.output.find(interpreter_pause_prompt()), std::string::npos) << run.output;
#endif
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.exit_code, GetParam().exit_code);
}

// On Windows the pointer names the switch Windows users know.
#if defined(_WIN32)
const std::string help_pointer = "Usare 'tempo_libero /?' per maggiori informazioni.\n";
#else
const std::string help_pointer = "Usare 'tempo_libero --help' per maggiori informazioni.\n";
#endif
const std::string usage_error =
    "tempo_libero: orario non valido: '18:' (ORE, ORE:MINUTI oppure ORE.MM)\n" + help_pointer;

// The longest line a usage error can have: an argument cut to its 40
// characters shown, and the longest hint after it.
const std::string longest_usage_error = "tempo_libero: opzione non riconosciuta: '-1" +
                                        std::string(38, '9') +
                                        "...' (un orario negativo va dopo \"--\")\n" + help_pointer;

const std::vector<command_case> command_cases
{
    {"help", {"--help"}, "Uso: tempo_libero [--no-pause]\n", "", 0},
#if defined(_WIN32)
        {"windows_help", {"/?"}, "Uso: tempo_libero [--no-pause]\n", "", 0},
        {"windows_help_with_a_dash", {"-?"}, "Uso: tempo_libero [--no-pause]\n", "", 0},
#endif
        {"version", {"--version"}, "tempo_libero " TEMPO_LIBERO_VERSION "\n", "", 0},
        {"version_by_a_prefix", {"--vers"}, "tempo_libero " TEMPO_LIBERO_VERSION "\n", "", 0},
        {"times", {"18:30", "23", "1:15"}, sample_results, "", 0},
        {"usage_error", {"18:", "23", "1:15"}, "", usage_error, 2},
        {"longest_usage_error", {"-1" + std::string(100, '9')}, "", longest_usage_error, 2},
};

INSTANTIATE_TEST_SUITE_P(forms,
                         command_run,
                         testing::ValuesIn(command_cases),
                         [](const testing::TestParamInfo<command_case>& param_info) {
                             return param_info.param.name;
                         });

TEST(command_run_times, print_the_results_alone)
{
    const process_result run = run_program(program, "", {"--", "18:30", "23", "1:15"});
    EXPECT_EQ(run.output, sample_results);
}

// With standard output unwritable the help, the version and the results
// fail with the dialogue's message; a usage error never needed it.
TEST_P(command_run, fails_with_status_1_when_output_cannot_be_written)
{
    const process_result run =
        run_program(program, "", GetParam().arguments, stream_fault::output_unwritable);
    if (GetParam().exit_code == 2) {
        EXPECT_EQ(run.errors, GetParam().errors);
        EXPECT_EQ(run.exit_code, 2);
        return;
    }
    EXPECT_EQ(run.errors, write_failure);
    EXPECT_EQ(run.exit_code, 1);
}

} // namespace
