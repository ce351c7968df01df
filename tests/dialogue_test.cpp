/*
 * Plays whole dialogues on a scripted console and compares the outcome, the output and the errors
 * with exact expected texts. In the table-driven suites a parameter supplies the input, its
 * expected texts or the size of its pieces, run() plays it on a fresh console, and the test body
 * checks the result. The tables cover answers that complete the dialogue, answers that are refused
 * and asked for again, and input that stops early. The read and write failure tests build their
 * own console, because the fault is set before run_dialogue starts. The last test checks failure
 * messages without any dialogue.
 */
#include "dialogue.hpp"
#include "dialogue_texts.hpp"
#include "scripted_console.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace dialogue_texts;

using namespace std::string_literals;

// The full output for day answer 2 with the times 18:30, 23:00 and 1:15, no question being
// repeated. From 18:30 to 23:00 is 4h 30m, and 1h 15m of meals leaves 3h 15m free.
const std::string sample_dialogue =
    day_question + coming_home_question + bedtime_question + meals_question + sample_results;

struct run_result {
    dialogue_outcome outcome;
    std::string output;
    std::string errors;
};

// Each call has a console of its own, so no case sees input or text left by another. The result
// holds its own strings, which outlive the console destroyed on return.
run_result run(const std::string& input, std::size_t chunk = 4096)
{
    scripted_console console{input, chunk};
    const dialogue_outcome outcome = run_dialogue(console);
    return {outcome, console.output(), console.errors()};
}

// The input arrives in pieces of every size, down to single bytes: answers
// cut at any point must read the same.
class sample_road : public testing::TestWithParam<std::size_t> {};

TEST_P(sample_road, prints_every_line_exactly)
{
    // One number per line, 18 bytes in all. Pieces of 3 split 18, 30 and 23 between their digits.
    // Pieces of 7 end right after the 30 and right after the 1, where the reader cannot yet tell
    // that the number is complete. 4096 is more than the whole input.
    const run_result result = run("2\n18\n30\n23\n0\n1\n15\n", GetParam());
    EXPECT_EQ(result.outcome, dialogue_outcome::completed);
    EXPECT_EQ(result.output, sample_dialogue);
    EXPECT_EQ(result.errors, "");
}

INSTANTIATE_TEST_SUITE_P(chunks, sample_road, testing::Values(1, 2, 3, 7, 4096));

struct accepted_case {
    // Used as the last part of the test's name, so it must be unique within its table and made of
    // letters, digits and underscores.
    const char* name;
    std::string input;
    std::string output;

    // GoogleTest finds this through argument-dependent lookup. Without it, a failing row would be
    // shown as raw bytes instead of by its name.
    friend void PrintTo(const accepted_case& row, std::ostream* out) { *out << row.name; }
};

class accepted_answers : public testing::TestWithParam<accepted_case> {};

TEST_P(accepted_answers, complete_the_dialogue)
{
    // In the all_typed_ahead row nothing follows the final 15: the end of the input completes a
    // number just as white space does.
    const run_result result = run(GetParam().input);
    EXPECT_EQ(result.outcome, dialogue_outcome::completed);
    EXPECT_EQ(result.output, GetParam().output);
    // This holds for day_loop too: 0, 3 and -1 are well-formed numbers, so each one brings the day
    // question back without a message, until 2 is accepted.
    EXPECT_EQ(result.errors, "");
}

// A minus before the hours does not reach the minutes: -1.05 is -60 + 5 = -55 minutes. Counted
// from 20:00 that gives -1255, and a day of 1440 minutes brings it to 185, or 3h 5m. After a colon
// the minutes may have their own sign: 1:-15 is 45 minutes of meals, so 4h 30m leaves 3h 45m. Line
// ends are part of the comparison, and some results close with a blank line while others do not.
INSTANTIATE_TEST_SUITE_P(
    forms,
    accepted_answers,
    testing::Values(
        accepted_case{"day_loop",
                      "0\n3\n-1\n2\n18\n30\n23\n0\n1\n15\n",
                      day_question + day_question + day_question + sample_dialogue},
        accepted_case{"holiday_wording",
                      "1\n18\n30\n23\n0\n1\n15\n",
                      day_question + wake_up_question + bedtime_question + meals_question +
                          sample_results},
        accepted_case{"one_line_per_time", "2\n18 30\n23 0\n1 15\n", sample_dialogue},
        accepted_case{"all_typed_ahead", "2 18 30 23 0 1 15", sample_dialogue},
        accepted_case{"other_white_space", "\t2\r\n\v18\f30\r\n23\n\n\n0 1\t15", sample_dialogue},
        accepted_case{
            "leading_zeros_and_signs", "02\n+18\n030\n0023\n-0\n001\n+15\n", sample_dialogue},
        accepted_case{"colon_between_hours_and_minutes", "2\n18:30\n23:0\n1:15\n", sample_dialogue},
        accepted_case{"dot_between_hours_and_minutes", "2\n18.30\n23.00\n1.15\n", sample_dialogue},
        accepted_case{"dot_times_typed_ahead", "2 18.30 23 0 1.15", sample_dialogue},
        accepted_case{"dot_after_negative_hours",
                      "2\n20.00\n-1.05\n0 0\n",
                      day_question + coming_home_question + bedtime_question + meals_question +
                          "Tempo libero: 3h 5m\nTempo passioni/studio: 2h 3m\n"
                          "Tempo creativita': 1h 2m\n"},
        accepted_case{"colon_before_negative_minutes",
                      "2\n18:30\n23:00\n1:-15\n",
                      day_question + coming_home_question + bedtime_question + meals_question +
                          "Tempo libero: 3h 45m\nTempo passioni/studio: 2h 30m\n"
                          "Tempo creativita': 1h 16m\n\n"},
        accepted_case{"limits_of_32_bits",
                      "2\n0 0\n2147483647 -2147483648\n0 0\n",
                      day_question + coming_home_question + bedtime_question + meals_question +
                          "Tempo libero: 2.14748e+09h -2.14748e+09m\n"
                          "Tempo passioni/studio: 1431655765h -1431655765m\n"
                          "Tempo creativita': 715827882h -715827882m\n"},
        accepted_case{"bedtime_after_midnight",
                      "2\n20 0\n1 0\n0 0\n",
                      day_question + coming_home_question + bedtime_question + meals_question +
                          "Tempo libero: 5h 0m\nTempo passioni/studio: 3h 20m\n"
                          "Tempo creativita': 1h 40m\n"}),
    [](const testing::TestParamInfo<accepted_case>& param_info) { return param_info.param.name; });

// Plays the same three times under both day answers, so that any difference between the two
// outputs can come from the day alone.
TEST(day_wording, changes_nothing_but_the_start_question)
{
    const run_result holiday = run("1\n7 45\n22 15\n2 50\n");
    const run_result other = run("2\n7 45\n22 15\n2 50\n");
    // From 7:45 to 22:15 is 14h 30m, and 2h 50m of meals leaves 11h 40m. Both subtractions borrow
    // an hour, since 15 is less than 45 and 30 is less than 50.
    const std::string results = "Tempo libero: 11h 40m\nTempo passioni/studio: 7h 46m\n"
                                "Tempo creativita': 3h 54m\n\n";
    EXPECT_EQ(holiday.output,
              day_question + wake_up_question + bedtime_question + meals_question + results);
    EXPECT_EQ(other.output,
              day_question + coming_home_question + bedtime_question + meals_question + results);
}

struct rejected_case {
    const char* name;
    // A plain literal converted to a string stops at its first NUL. The nul_and_high_bytes row
    // therefore uses the s suffix, which keeps the NUL and all that follows it.
    std::string input;
    std::string output;
    // One message for each refused line, in order. A line is given up at its first bad answer, so
    // whatever follows on it adds no message.
    std::string errors;

    friend void PrintTo(const rejected_case& row, std::ostream* out) { *out << row.name; }
};

class rejected_answers : public testing::TestWithParam<rejected_case> {};

// A bad answer is reported, the rest of its line dropped, and the whole
// question asked again.
TEST_P(rejected_answers, ask_the_question_again)
{
    // Take "18 x 7 7": 18 is read as the hours, x is refused, and 7 7 goes with the rest of the
    // line. The 18 is forgotten as well, so the next line must give both hours and minutes. Had 7
    // 7 been kept, it would have been taken as the starting time and the results would differ.
    const run_result result = run(GetParam().input);
    EXPECT_EQ(result.outcome, dialogue_outcome::completed);
    EXPECT_EQ(result.output, GetParam().output);
    EXPECT_EQ(result.errors, GetParam().errors);
}

// What is printed from the starting question to the end. A row that fails on its first time
// expects coming_home_question once for the refused try, and then this text, which begins with the
// repeat.
const std::string after_day =
    coming_home_question + bedtime_question + meals_question + sample_results;

// A separator must touch the numbers on both sides, so "18 :30" and "18: 30" are refused. A dot
// also needs exactly two digits after it, with no sign: 18.3, 18.300 and 18.-3 all fail. The day
// takes no separator. In "2:" the 2 is accepted and the colon is then refused as the start of the
// next answer, so it is the starting question that is repeated, not the day. The too_large and
// too_small rows lie one step outside the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    cases,
    rejected_answers,
    testing::Values(rejected_case{"word_for_the_day",
                                  "si\n2\n18 30\n23 0\n1 15\n",
                                  day_question + sample_dialogue,
                                  not_a_number},
                    rejected_case{"word_drops_typed_ahead_answers",
                                  "2\n18 x 7 7\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"number_glued_to_a_word",
                                  "2\n18min 30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"too_large",
                                  "2\n2147483648 0\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  out_of_range},
                    rejected_case{"too_small",
                                  "2\n18 -2147483649\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  out_of_range},
                    // The value modulo 2^64 is 18: digits must not wrap.
                    rejected_case{"past_64_bits",
                                  "2\n18446744073709551634 0\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  out_of_range},
                    rejected_case{"many_digits",
                                  "2\n18 " + std::string(5000, '9') + "\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  out_of_range},
                    rejected_case{"too_large_for_the_day",
                                  "99999999999\n2\n18 30\n23 0\n1 15\n",
                                  day_question + sample_dialogue,
                                  out_of_range},
                    rejected_case{"blank_before_colon",
                                  "2\n18 :30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"double_colon",
                                  "2\n18::30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"colon_then_blank",
                                  "2\n18: 30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"colon_first",
                                  "2\n:30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"colon_after_the_day",
                                  "2:\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"dot_and_one_digit",
                                  "2\n18.3\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"dot_and_three_digits",
                                  "2\n18.300\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"hour_and_a_half",
                                  "2\n1.5\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"dot_then_blank",
                                  "2\n18. 30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"dot_then_sign",
                                  "2\n18.-3\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"dot_after_the_day",
                                  "2.30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"lone_sign",
                                  "2\n+ 18 30\n18 30\n23 0\n1 15\n",
                                  day_question + coming_home_question + after_day,
                                  not_a_number},
                    rejected_case{"nul_and_high_bytes",
                                  "2\n\0\n\xff\xfe\n18 30\n23 0\n1 15\n"s,
                                  day_question + coming_home_question + coming_home_question +
                                      after_day,
                                  not_a_number + not_a_number},
                    rejected_case{"one_message_per_bad_line",
                                  "x\ny\n2\n18 30\n23 0\n1 15\n",
                                  day_question + day_question + sample_dialogue,
                                  not_a_number + not_a_number}),
    [](const testing::TestParamInfo<rejected_case>& param_info) { return param_info.param.name; });

// Has no field for errors, because input that merely stops must produce none from the dialogue
// itself.
struct unfinished_case {
    const char* name;
    std::string input;
    // Ends with the question that was still waiting for its answer when the input ran out.
    std::string output;

    friend void PrintTo(const unfinished_case& row, std::ostream* out) { *out << row.name; }
};

class unfinished_input : public testing::TestWithParam<unfinished_case> {};

TEST_P(unfinished_input, ends_without_results)
{
    const run_result result = run(GetParam().input);
    EXPECT_EQ(result.outcome, dialogue_outcome::input_ended);
    EXPECT_EQ(result.output, GetParam().output);
    EXPECT_EQ(result.errors, "");
}

// What matters is where the input stops. "18:" and "18 -" could still have become valid answers,
// so they end without a message, although the same sign followed by a blank is refused. A final 1
// is taken as hours whose minutes are missing. In only_out_of_range_days four numbers give five
// day questions, the last of them unanswered.
INSTANTIATE_TEST_SUITE_P(
    cases,
    unfinished_input,
    testing::Values(
        unfinished_case{"empty", "", day_question},
        unfinished_case{"blanks_only", " \n\t\n", day_question},
        unfinished_case{"after_day", "2\n", day_question + coming_home_question},
        unfinished_case{"before_the_last_minutes",
                        "2\n18 30\n23 0\n1",
                        day_question + coming_home_question + bedtime_question + meals_question},
        unfinished_case{"after_a_colon", "2\n18:", day_question + coming_home_question},
        unfinished_case{"after_a_sign", "2\n18 -", day_question + coming_home_question},
        unfinished_case{"after_dot_minutes", "2\n18.30 23.00 1", questions},
        unfinished_case{"only_out_of_range_days",
                        "0 3 -1 7",
                        day_question + day_question + day_question + day_question + day_question}),
    [](const testing::TestParamInfo<unfinished_case>& param_info) {
        return param_info.param.name;
    });

// A dot with fewer than two digits before the end is a bad answer first,
// as any unfinished word is.
TEST(unfinished_input_after_bad_answer, reports_it_then_ends)
{
    // The second copy is the repeat after the refusal. It is printed even though no input is left
    // to answer it.
    const std::string asked_twice = day_question + coming_home_question + coming_home_question;
    // The list holds pointers to literals, and each pass makes a string of one of them. Streaming
    // it into the checks tells which input failed.
    for (const std::string input : {"2\n18 x", "2\n18.", "2\n18.3"}) {
        const run_result result = run(input);
        EXPECT_EQ(result.outcome, dialogue_outcome::input_ended) << input;
        EXPECT_EQ(result.output, asked_twice) << input;
        EXPECT_EQ(result.errors, not_a_number) << input;
    }
}

// A failed read is not the end of the input. "1 15" with nothing after it completes the dialogue
// when the input ends there, but when the read fails the 15 may be only part of a number, so it
// must not lead to results. The same goes for 1.15, where both digits after the dot have already
// arrived.
TEST(read_failure, ends_the_dialogue_without_results)
{
    for (const std::string input : {"",
                                    "2\n18 30\n23",
                                    "2\n18 30\n23 0\n1 15",
                                    "2\n18.",
                                    "2\n18.3",
                                    "2\n18 30\n23 0\n1.15"}) {
        scripted_console console{input};
        console.fail_reading_at_end();
        EXPECT_EQ(run_dialogue(console), dialogue_outcome::input_failed) << input;
        // The three result lines all begin with this word, so its absence shows that none of them
        // was printed, not even in part.
        EXPECT_EQ(console.output().find("Tempo"), std::string::npos) << input;
    }
}

TEST(write_failure, stops_the_dialogue_at_the_line_that_failed)
{
    // The sample dialogue writes eight lines; every one of them can fail.
    for (std::size_t written = 0; written < 8; ++written) {
        // Built anew on each pass, so that the count of failed writes starts again. The input is
        // complete and valid, which leaves the write as the sole cause of failure.
        scripted_console console{"2\n18 30\n23 0\n1 15\n"};
        console.fail_writing_after(written);
        EXPECT_EQ(run_dialogue(console), dialogue_outcome::output_failed) << written;
        // One failed write means that the dialogue neither tried the line again nor went on to the
        // next. With written at 0 it is the first question that fails, with 7 the last line of the
        // results.
        EXPECT_EQ(console.failed_writes(), 1U) << written;
    }
}

TEST(failure_messages, name_the_failure_and_its_reason)
{
    // Running out of input is its own explanation, so this message has no reason after it. The two
    // stream failures below add a colon and the reason they are given. None of the three texts
    // includes a line end.
    EXPECT_EQ(failure_message(dialogue_outcome::input_ended, "").view(),
              "tempo_libero: input terminato prima dell'ultima risposta");
    EXPECT_EQ(failure_message(dialogue_outcome::input_failed, "e' una directory").view(),
              "tempo_libero: errore di lettura dello standard input: e' una directory");
    EXPECT_EQ(failure_message(dialogue_outcome::output_failed, "pipe interrotta").view(),
              "tempo_libero: errore di scrittura sullo standard output: pipe interrotta");
}

} // namespace
