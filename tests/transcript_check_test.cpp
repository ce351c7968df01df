// The fuzzer's judge of a run: it must pass every true transcript and catch
// each kind of wrong one, or the fuzzer would find nothing.
#include "dialogue_texts.hpp"
#include "transcript_check.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace dialogue_texts;

// With the day question asked once more, nine lines: the most one byte of
// input can ask for.
const std::string nine_lines_after_the_day = questions + sample_results;

// One run handed to the judge together with the verdict expected of it. The rows fill the members
// by position, so their order is part of every table below: output, errors and fault are all
// strings, and swapping two of them would still compile.
struct transcript_case {
    // Becomes the last part of the test's name, so GoogleTest accepts only letters, digits and
    // underscores here, and no name twice within one table.
    const char* name;
    // In bytes. The rows carry no input text, just its length, from which the judge limits how
    // many output and error lines are believable: the same nine output lines pass for 1 byte and
    // are a fault for 0.
    std::size_t input_size;
    // How the run ended is given here and not through an error line: the row for input that ended
    // at the bedtime question has empty errors, and the program's own end-of-input message counts
    // as an unknown error line.
    dialogue_outcome outcome;
    std::string output;
    std::string errors;
    // The judge's exact wording, or empty when the transcript is to pass. It is compared whole, so
    // rewording a message in the judge means changing the rows here too.
    std::string fault;

    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
    // failure or a test listing would show the raw bytes of the struct.
    friend void PrintTo(const transcript_case& row, std::ostream* out) { *out << row.name; }
};

// Passes on just what a real run would supply. The row's name and expected fault stay out of the
// call, so they cannot influence the verdict.
std::string fault_of(const transcript_case& row)
{
    return transcript_fault(row.input_size, {row.outcome, row.output, row.errors});
}

// Kept apart from the wrong transcripts, though both tests compare in the same way, so that a
// failure's name tells a false alarm from a missed fault.
class true_transcripts : public testing::TestWithParam<transcript_case> {};

TEST_P(true_transcripts, pass)
{
    // The fault is empty in every row of this table; comparing the text instead of testing for
    // emptiness makes a failure show what the judge objected to.
    EXPECT_EQ(fault_of(GetParam()), GetParam().fault);
}

// The rows cover the variations a correct run may show. The blank line after the results may be
// there (sample) or not (holiday). On a holiday the wake-up question takes the place of the
// coming-home one, and its repeated day question is matched by one error line. In the exponent row
// the shares are whole numbers within 32 bits, 1431655765 + 715827882 = 2147483647, while the free
// time shows that size in six significant digits, 2.14748e+09.
INSTANTIATE_TEST_SUITE_P(
    runs,
    true_transcripts,
    testing::Values(
        transcript_case{
            "sample", 22, dialogue_outcome::completed, questions + sample_results, "", ""},
        transcript_case{"holiday_with_a_bad_answer",
                        25,
                        dialogue_outcome::completed,
                        day_question + day_question + wake_up_question + bedtime_question +
                            meals_question +
                            "Tempo libero: 5h 0m\nTempo passioni/studio: 3h 20m\n"
                            "Tempo creativita': 1h 40m\n",
                        not_a_number,
                        ""},
        transcript_case{"exponent_form_and_negative_shares",
                        32,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 2.14748e+09h -2.14748e+09m\n"
                                    "Tempo passioni/studio: 1431655765h -1431655765m\n"
                                    "Tempo creativita': 715827882h -715827882m\n",
                        "",
                        ""},
        transcript_case{"input_ended_at_the_bedtime",
                        6,
                        dialogue_outcome::input_ended,
                        day_question + coming_home_question + bedtime_question,
                        "",
                        ""},
        transcript_case{"as_many_lines_as_the_input_allows",
                        1,
                        dialogue_outcome::completed,
                        day_question + nine_lines_after_the_day,
                        not_a_number,
                        ""}),
    [](const testing::TestParamInfo<transcript_case>& param_info) {
        return param_info.param.name;
    });

// The walk stops at the first line out of place and names it.
std::string unexpected(std::string_view line)
{
    // The line is given without its line break, unlike the constants of dialogue_texts, which end
    // in one. For an empty line the message ends right after the colon and space.
    return "unexpected line: " + std::string(line);
}

// Each row departs from a true transcript in a way the judge must name, so a judge that rejects
// for another reason fails here as well.
class wrong_transcripts : public testing::TestWithParam<transcript_case> {};

TEST_P(wrong_transcripts, are_caught_for_what_is_wrong)
{
    EXPECT_EQ(fault_of(GetParam()), GetParam().fault);
}

// Correct share lines for the three rows whose free-time line is malformed, so that nothing after
// that line is at fault. Rows with a bad share write out all their results themselves.
const std::string study_and_creativity = "Tempo passioni/studio: 2h 10m\n"
                                         "Tempo creativita': 1h 6m\n";

// The first rows set the outcome against the output, the next ones break the order of lines, then
// come number formats, and last the counts and the pairing of errors with repeats. The formats
// follow the default printing of a floating-point value: 3 has no decimals, 1000000 would appear
// as 1e+06, and 1.50000e+06 as 1.5e+06. Shares are plain integers, so 02 is refused, as is
// 21474836480, ten times 2 to the 31st. With no input byte, nine output lines are one too many.
INSTANTIATE_TEST_SUITE_P(
    faults,
    wrong_transcripts,
    testing::Values(
        transcript_case{"no_output",
                        0,
                        dialogue_outcome::input_ended,
                        "",
                        "",
                        "the day question is not the first line"},
        transcript_case{"results_with_a_failure",
                        22,
                        dialogue_outcome::input_ended,
                        questions + sample_results,
                        "",
                        "results printed, yet a failure status"},
        transcript_case{"success_without_results",
                        22,
                        dialogue_outcome::completed,
                        questions,
                        "",
                        "a success status without results"},
        transcript_case{"unfinished_last_line",
                        22,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 3h 15m\nTempo passioni/studio: 2h 10m\n"
                                    "Tempo creativita': 1h 6m",
                        "",
                        "the output ends inside a line"},
        transcript_case{
            "questions_out_of_order",
            22,
            dialogue_outcome::input_ended,
            day_question + bedtime_question,
            "",
            unexpected("A che ora vai a dormire? Inserire l'ora, premere invio ed inserire "
                       "i minuti")},
        transcript_case{
            "both_start_questions",
            22,
            dialogue_outcome::input_ended,
            day_question + wake_up_question + coming_home_question,
            "",
            unexpected("A che ora torni a casa? Inserire l'ora, premere invio ed inserire i "
                       "minuti")},
        transcript_case{"results_before_the_last_question",
                        22,
                        dialogue_outcome::completed,
                        day_question + coming_home_question + bedtime_question + sample_results,
                        "",
                        unexpected("Tempo libero: 3h 15m")},
        transcript_case{"unknown_line",
                        22,
                        dialogue_outcome::input_ended,
                        day_question + "Premere un tasto per continuare . . .\n",
                        "",
                        unexpected("Premere un tasto per continuare . . .")},
        transcript_case{"empty_line_out_of_place",
                        22,
                        dialogue_outcome::input_ended,
                        day_question + "\n",
                        "",
                        unexpected("")},
        transcript_case{"fixed_point_free_time",
                        22,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 3.000000h 15m\n" + study_and_creativity,
                        "",
                        unexpected("Tempo libero: 3.000000h 15m")},
        transcript_case{"seven_digits_free_time",
                        22,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 1000000h 15m\n" + study_and_creativity,
                        "",
                        unexpected("Tempo libero: 1000000h 15m")},
        transcript_case{"trailing_zero_in_exponent_form",
                        22,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 1.50000e+06h 15m\n" + study_and_creativity,
                        "",
                        unexpected("Tempo libero: 1.50000e+06h 15m")},
        transcript_case{"leading_zero_share",
                        22,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 3h 15m\nTempo passioni/studio: 02h 10m\n"
                                    "Tempo creativita': 1h 6m\n",
                        "",
                        unexpected("Tempo passioni/studio: 02h 10m")},
        transcript_case{"share_beyond_32_bits",
                        22,
                        dialogue_outcome::completed,
                        questions + "Tempo libero: 3h 15m\nTempo passioni/studio: 2h 10m\n"
                                    "Tempo creativita': 1h 21474836480m\n",
                        "",
                        unexpected("Tempo creativita': 1h 21474836480m")},
        transcript_case{"more_lines_than_the_input_allows",
                        0,
                        dialogue_outcome::completed,
                        day_question + nine_lines_after_the_day,
                        "",
                        "more output lines than the input can ask for"},
        transcript_case{"more_errors_than_input",
                        1,
                        dialogue_outcome::input_ended,
                        day_question,
                        not_a_number + not_a_number,
                        "more error lines than the input has bad answers"},
        transcript_case{"time_question_repeated_silently",
                        30,
                        dialogue_outcome::completed,
                        day_question + coming_home_question + coming_home_question +
                            bedtime_question + meals_question + sample_results,
                        "",
                        "a time question asked again with no error line"},
        transcript_case{"error_line_without_a_repeat",
                        30,
                        dialogue_outcome::completed,
                        questions + sample_results,
                        not_a_number,
                        "an error line with no question asked again"},
        transcript_case{"unknown_error_line",
                        22,
                        dialogue_outcome::input_ended,
                        day_question,
                        "tempo_libero: input terminato prima dell'ultima risposta\n",
                        "unknown error line: tempo_libero: input terminato prima dell'ultima "
                        "risposta"}),
    [](const testing::TestParamInfo<transcript_case>& param_info) {
        return param_info.param.name;
    });

} // namespace
