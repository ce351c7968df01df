// Inputs of several megabytes in one line or one token: the program reads
// them as a stream and ends as it does for the short sample dialogue.
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace {

const std::string program = TEMPO_LIBERO_PROGRAM;

const std::string day_question =
    "E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no\n";
const std::string coming_home_question =
    "A che ora torni a casa? Inserire l'ora, premere invio ed inserire i minuti\n";
const std::string later_questions =
    "A che ora vai a dormire? Inserire l'ora, premere invio ed inserire i minuti\n"
    "Inserire quanto tempo perdi durante i pasti (ore - invio - minuti)\n";
const std::string sample_results = "Tempo libero: 3h 15m\n"
                                   "Tempo passioni/studio: 2h 10m\n"
                                   "Tempo creativita': 1h 6m\n"
                                   "\n";

// Far beyond any buffer of the program, and small enough for a quick test.
constexpr std::size_t huge_size = std::size_t{4} << 20U;

struct huge_case {
    const char* name;
    std::string before;
    std::string filler; // repeated up to huge_size bytes
    std::string after;
    std::string output;
    std::string errors;

    friend void PrintTo(const huge_case& row, std::ostream* out) { *out << row.name; }
};

class huge_input : public testing::TestWithParam<huge_case> {};

TEST_P(huge_input, gives_the_sample_results)
{
    const huge_case& row = GetParam();
    std::string input = row.before;
    input.reserve(row.before.size() + huge_size + row.after.size());
    while (input.size() - row.before.size() < huge_size) {
        input += row.filler;
    }
    input += row.after;

    const process_result run = run_program(program, input);
    EXPECT_EQ(run.output, row.output + closing_text());
    EXPECT_EQ(run.errors, row.errors);
    EXPECT_EQ(run.exit_code, 0);
}

const std::string asked_once = day_question + coming_home_question + later_questions;
const std::string asked_twice =
    day_question + coming_home_question + coming_home_question + later_questions;

INSTANTIATE_TEST_SUITE_P(
    cases,
    huge_input,
    testing::Values(huge_case{"blanks_before_an_answer",
                              "2\n",
                              " \t",
                              "18 30\n23 0\n1 15\n",
                              asked_once + sample_results,
                              ""},
                    huge_case{"leading_zeros_of_a_valid_answer",
                              "2\n",
                              "0",
                              "18 30\n23 0\n1 15\n",
                              asked_once + sample_results,
                              ""},
                    // Numbers fill the dropped line: any of them taken as an answer
                    // would change the results.
                    huge_case{"bad_answer_then_a_line_to_drop",
                              "2\nx",
                              " 1",
                              "\n18 30\n23 0\n1 15\n",
                              asked_twice + sample_results,
                              "tempo_libero: risposta non valida: inserire un numero intero\n"},
                    huge_case{"run_of_digits_too_large",
                              "2\n",
                              "9",
                              "\n18 30\n23 0\n1 15\n",
                              asked_twice + sample_results,
                              "tempo_libero: risposta non valida: numero fuori intervallo\n"}),
    [](const testing::TestParamInfo<huge_case>& param_info) { return param_info.param.name; });

} // namespace
