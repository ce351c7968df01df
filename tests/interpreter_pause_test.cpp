// The closing pause on Windows is the command interpreter's: it shows its
// prompt after the results of a completed dialogue, and never runs after
// a dialogue that failed, whether its input ended or a stream failed.
#include "child_process.hpp"
#include "dialogue_texts.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace dialogue_texts;

const std::string program = TEMPO_LIBERO_PROGRAM;

TEST(interpreter_pause, follows_the_results_of_a_completed_dialogue)
{
    const std::string& prompt = interpreter_pause_prompt();
    // Every text ends with an empty string, so without this check an empty prompt would let the
    // next comparison pass with no pause shown.
    ASSERT_FALSE(prompt.empty()) << "the interpreter's pause shows nothing";
    // The word "sei" is refused and the starting question asked again. A corrected mistake still
    // counts as a completed dialogue, with the pause and exit code 0.
    const process_result run = run_program(program, "2\nsei\n18 30\n23 0\n1 15\n");
    EXPECT_TRUE(run.output.ends_with("Tempo creativita': 1h 6m\n\n" + prompt)) << run.output;
    // find gives the first occurrence. It matches the position of the closing prompt only if the
    // prompt appears nowhere earlier.
    EXPECT_EQ(run.output.find(prompt), run.output.size() - prompt.size()) << "more than one pause";
    EXPECT_EQ(run.errors, not_a_number);
    EXPECT_EQ(run.exit_code, 0);
}

TEST(interpreter_pause, is_left_out_with_no_pause)
{
    const process_result run = run_program(program, "2\n18 30\n23 0\n1 15\n", {"--no-pause"});
    // Comparing the whole output, not just its ending, shows that nothing follows the results.
    EXPECT_EQ(run.output, questions + sample_results);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_code, 0);
}

struct unfinished_case {
    const char* name;
    std::string input;
    std::string errors;

    friend void PrintTo(const unfinished_case& row, std::ostream* out) { *out << row.name; }
};

class unfinished_dialogue : public testing::TestWithParam<unfinished_case> {};

TEST_P(unfinished_dialogue, fails_with_one_message_and_no_pause)
{
    // An empty prompt would be found at position 0 of any output, so the check for its absence
    // could not work.
    ASSERT_FALSE(interpreter_pause_prompt().empty());
    const process_result run = run_program(program, GetParam().input);
    EXPECT_EQ(run.output.find(interpreter_pause_prompt()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Tempo libero"), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.exit_code, 1);
}

// In the last row x is refused first and the end of the input is noticed afterwards, so both
// messages are expected, in that order.
INSTANTIATE_TEST_SUITE_P(
    inputs,
    unfinished_dialogue,
    testing::Values(unfinished_case{"no_input", "", input_ended},
                    unfinished_case{"minutes_missing", "2\n18 30\n23 0\n1", input_ended},
                    unfinished_case{
                        "after_a_bad_answer", "2\n18 30\n23 0\nx", not_a_number + input_ended}),
    [](const testing::TestParamInfo<unfinished_case>& param_info) {
        return param_info.param.name;
    });

struct fault_case {
    const char* name;
    stream_fault fault;
    // With unreadable input the first question still appears, since it is written before anything
    // is read. With unwritable output nothing can appear.
    std::string output;
    std::string errors;

    friend void PrintTo(const fault_case& row, std::ostream* out) { *out << row.name; }
};

class failing_stream : public testing::TestWithParam<fault_case> {};

// The reason is in Italian there too, whatever the system's language.
TEST_P(failing_stream, ends_the_dialogue_with_one_message_and_no_pause)
{
    // The answers are complete and valid, so the failure can come only from the faulty stream.
    const process_result run = run_program(program, "2\n18 30\n23 0\n1 15\n", {}, GetParam().fault);
    EXPECT_EQ(run.output, GetParam().output);
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.exit_code, 1);
}

INSTANTIATE_TEST_SUITE_P(
    streams,
    failing_stream,
    testing::Values(
        fault_case{"input",
                   stream_fault::input_unreadable,
                   "E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no\n",
                   "tempo_libero: errore di lettura dello standard input: descrittore di file non "
                   "valido\n"},
        fault_case{"output",
                   stream_fault::output_unwritable,
                   "",
                   "tempo_libero: errore di scrittura sullo standard output: argomento non "
                   "valido\n"}),
    [](const testing::TestParamInfo<fault_case>& param_info) { return param_info.param.name; });

} // namespace
