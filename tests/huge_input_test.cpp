// Inputs of several megabytes in one line or one token: the program reads
// them as a stream and ends as it does for the short sample dialogue.
#include "child_process.hpp"
#include "dialogue_texts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace {

using namespace dialogue_texts;

const std::string program = TEMPO_LIBERO_PROGRAM;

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

const std::string asked_twice =
    day_question + coming_home_question + coming_home_question + bedtime_question + meals_question;

INSTANTIATE_TEST_SUITE_P(
    cases,
    huge_input,
    testing::Values(huge_case{"blanks_before_an_answer",
                              "2\n",
                              " \t",
                              "18 30\n23 0\n1 15\n",
                              questions + sample_results,
                              ""},
                    huge_case{"leading_zeros_of_a_valid_answer",
                              "2\n",
                              "0",
                              "18 30\n23 0\n1 15\n",
                              questions + sample_results,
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
