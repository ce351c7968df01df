// The page's readers of a time typed in a box, and the forms it shows.

#include "time_entry.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Runs the two readers, read_clock_time and read_duration, over tables of typed texts, then over
// each short text a small alphabet can spell, then over inputs of hundreds of thousands of bytes,
// and last compares three written forms of the same value. Table rows reach a reader through
// expect_reading, which takes it as a function pointer, so both tables share one row type and one
// check. The walk over short texts hands back the first broken rule as a sentence, or an empty
// string when the rule holds. States are compared by name, so a failure prints words instead of
// numbers.
const char* state_name(entry_state state)
{
    // There is no default, so a compiler that checks switches over enums can point out a state
    // that has no name here.
    switch (state) {
    case entry_state::empty:
        return "empty";
    case entry_state::read:
        return "read";
    case entry_state::unfinished:
        return "unfinished";
    case entry_state::not_a_time:
        return "not_a_time";
    case entry_state::out_of_range:
        return "out_of_range";
    case entry_state::too_long:
        return "too_long";
    }
    // Reached for a value outside the cases above. Two different states without a case would both
    // give "?" and pass as equal in expect_reading, so a new state needs its own case.
    return "?";
}

// One row of a table, for either reader. The name becomes part of the test's name, so it must be
// unique within its table and hold nothing but letters, digits and underscores. The text is a view
// and owns nothing: rows point at string literals, which outlive the tests, where a view of a
// temporary string would dangle.
struct reading_case {
    const char* name;
    std::string_view text;
    entry_state state;
    // Compared when the expected state is read; the other rows leave it as {}.
    hours_minutes value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// reading_case. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const reading_case& tested, std::ostream* out)
{
    *out << tested.name;
}

using reader_function = entry_reading (*)(std::string_view);

void expect_reading(reader_function reader, const reading_case& tested)
{
    const entry_reading reading = reader(tested.text);
    // Compares the characters of the two names, not their addresses. A mismatch does not end the
    // test, so the value is still compared below.
    EXPECT_STREQ(state_name(reading.state), state_name(tested.state));
    // Decided by the expected state, not the one returned: what a reader leaves in value beside
    // any other state is not checked.
    if (tested.state == entry_state::read) {
        EXPECT_EQ(reading.value.hours, tested.value.hours);
        EXPECT_EQ(reading.value.minutes, tested.value.minutes);
    }
}

// Names each case after its row, where GoogleTest would otherwise number them, so adding a row in
// the middle renames no other test.
auto case_name = [](const testing::TestParamInfo<reading_case>& info) {
    return std::string{info.param.name};
};

// Short names keep the rows on one line. Inside the unnamed namespace this one hides a global read
// function that system headers may declare, instead of clashing with it.
constexpr entry_state read = entry_state::read;
constexpr entry_state unfinished = entry_state::unfinished;
constexpr entry_state not_a_time = entry_state::not_a_time;
constexpr entry_state out_of_range = entry_state::out_of_range;
constexpr entry_state too_long = entry_state::too_long;

// A TEST_P runs on all the rows instantiated for its fixture, so each reader has a fixture of its
// own.
class clock_table : public testing::TestWithParam<reading_case> {};

// A number alone is hours here: "18" is 18:00. Three digits split after the first, so "830" is
// 8:30. "183" cannot split that way, as 83 minutes pass an hour, but "1830" is a time, so it is
// unfinished. "25" waits for a third digit, as in 2:50, while "99" has none that helps and is out
// of range at once.
TEST_P(clock_table, reads_a_time_as_people_write_one)
{
    expect_reading(read_clock_time, GetParam());
}

// Separators differ in what one digit after them means: "8:5" and "18 3" are read as 8:05 and
// 18:03, but "23.3" waits for a second digit. Some literals are split in two because a \x escape
// takes in all hex digits that follow it, so a "1" right after "\xa0" would join the escape. The
// row with a zero byte gives its length, since a view made from the bare literal would stop at
// that byte.
INSTANTIATE_TEST_SUITE_P(
    texts,
    clock_table,
    testing::Values(
        reading_case{"nothing", "", entry_state::empty, {}},
        reading_case{"blanks_alone", " \t\r\n\xc2\xa0\xe2\x80\xaf", entry_state::empty, {}},
        reading_case{"zero_width_alone", "\xe2\x80\x8b\xef\xbb\xbf", entry_state::empty, {}},
        reading_case{"colon", "18:30", read, {18, 30}},
        reading_case{"dot", "18.30", read, {18, 30}},
        reading_case{"comma", "18,30", read, {18, 30}},
        reading_case{"blank", "18 30", read, {18, 30}},
        reading_case{"blanks", "18 \xc2\xa0 30", read, {18, 30}},
        reading_case{"hours_alone", "18", read, {18, 0}},
        reading_case{"hour_of_one_digit", "8", read, {8, 0}},
        reading_case{"four_digits", "1830", read, {18, 30}},
        reading_case{"three_digits", "830", read, {8, 30}},
        reading_case{"leading_zero", "0830", read, {8, 30}},
        reading_case{"minutes_of_two_digits", "8:05", read, {8, 5}},
        reading_case{"minutes_of_one_digit", "8:5", read, {8, 5}},
        reading_case{"one_digit_after_a_blank", "18 3", read, {18, 3}},
        reading_case{"midnight_that_starts_the_day", "0:00", read, {0, 0}},
        reading_case{"midnight_that_ends_it", "24:00", read, {24, 0}},
        reading_case{"midnight_in_four_digits", "2400", read, {24, 0}},
        reading_case{"midnight_alone", "24", read, {24, 0}},
        reading_case{"last_minute", "23:59", read, {23, 59}},
        reading_case{"blanks_around", " \t18:30\n ", read, {18, 30}},
        reading_case{"blank_after_the_dot_and_its_minutes", "18.30 ", read, {18, 30}},
        reading_case{"no_break_spaces_before",
                     "\xc2\xa0\xc2\xa0"
                     "18:30",
                     read,
                     {18, 30}},
        reading_case{"no_break_spaces_around",
                     "\xc2\xa0"
                     "18:30\xe2\x80\xaf",
                     read,
                     {18, 30}},
        reading_case{"zero_width_anywhere",
                     "\xe2\x80\x8b"
                     "1\xe2\x80\x8c"
                     "8\xe2\x80\x8d:\xe2\x81\xa0"
                     "30\xef\xbb\xbf",
                     read,
                     {18, 30}},
        // Not yet, but more typing makes an answer of each.
        reading_case{"colon_alone", "19:", unfinished, {}},
        reading_case{"dot_alone", "23.", unfinished, {}},
        reading_case{"dot_and_one_digit", "23.3", unfinished, {}},
        reading_case{"a_minute_past_an_hour_of_the_clock", "183", unfinished, {}},
        reading_case{"hours_past_a_day_with_a_third_digit_to_come", "25", unfinished, {}},
        reading_case{"midnight_and_its_colon", "24:", unfinished, {}},
        // No text that starts with these is a time.
        reading_case{"letter_after_the_colon", "19:x", not_a_time, {}},
        reading_case{"letters", "abc", not_a_time, {}},
        reading_case{"seconds", "18:30:00", not_a_time, {}},
        reading_case{"sign", "-1", not_a_time, {}},
        reading_case{"plus", "+18", not_a_time, {}},
        reading_case{"five_digits", "18300", not_a_time, {}},
        reading_case{"three_digits_after_the_colon", "18:300", not_a_time, {}},
        reading_case{"three_digits_after_the_dot", "18.300", not_a_time, {}},
        reading_case{"blank_after_the_dot", "18. 30", not_a_time, {}},
        reading_case{"blank_before_the_colon", "18 :30", not_a_time, {}},
        reading_case{"colon_after_three_digits", "183:0", not_a_time, {}},
        reading_case{"blank_inside_minutes", "18:3 0", not_a_time, {}},
        reading_case{"two_answers", "1830 1900", not_a_time, {}},
        reading_case{"minutes_after_four_digits", "1830 5", not_a_time, {}},
        reading_case{"blank_after_three_digits", "012 30", not_a_time, {}},
        reading_case{"units", "18 h", not_a_time, {}},
        reading_case{"zero_byte", std::string_view{"18\0", 3}, not_a_time, {}},
        reading_case{"other_blank",
                     "18\xe2\x80\x83"
                     "30",
                     not_a_time,
                     {}},
        reading_case{"broken_utf8", "18\xe2\x80", not_a_time, {}},
        // Well formed, and no text that starts with them is a time.
        reading_case{"past_midnight", "24:30", out_of_range, {}},
        reading_case{"a_minute_past_midnight", "24:01", out_of_range, {}},
        reading_case{"hours_past_a_day", "99", out_of_range, {}},
        reading_case{"hours_past_a_day_with_a_colon", "25:", out_of_range, {}},
        reading_case{"minutes_past_an_hour", "18:75", out_of_range, {}},
        reading_case{"minutes_past_an_hour_after_a_dot", "18.60", out_of_range, {}},
        reading_case{"minutes_past_an_hour_in_four_digits", "1875", out_of_range, {}},
        reading_case{"hours_past_a_day_in_four_digits", "2500", out_of_range, {}}),
    case_name);

// Rows are named per fixture, so "colon" or "nothing" can stand in both tables.
class duration_table : public testing::TestWithParam<reading_case> {};

// A number alone is minutes here, unlike in the clock table: "90" is 1 h 30 min, and "0075" is 1 h
// 15 min.
TEST_P(duration_table, reads_a_duration_as_people_write_one)
{
    expect_reading(read_duration, GetParam());
}

// The limit is one day, itself included: 1440 minutes are 24 × 60 and are read, 1441 are too long.
// "24:01" is therefore too_long here and out_of_range for the clock. Minutes after hours must stay
// below 60, so "1 h 75" is out of range though "90" alone is fine. Units come in the order hours,
// minutes, and the joining "e" needs an hours unit before it.
INSTANTIATE_TEST_SUITE_P(
    texts,
    duration_table,
    testing::Values(reading_case{"nothing", " \xe2\x80\x8b ", entry_state::empty, {}},
                    reading_case{"minutes_alone", "45", read, {0, 45}},
                    reading_case{"minutes_past_an_hour", "90", read, {1, 30}},
                    reading_case{"two_hours_of_minutes", "120", read, {2, 0}},
                    reading_case{"none", "0", read, {0, 0}},
                    reading_case{"colon", "1:15", read, {1, 15}},
                    reading_case{"colon_and_one_digit", "1:5", read, {1, 5}},
                    reading_case{"dot", "1.15", read, {1, 15}},
                    reading_case{"comma", "1,15", read, {1, 15}},
                    reading_case{"hours_unit", "1h", read, {1, 0}},
                    reading_case{"hours_unit_and_minutes", "1h15", read, {1, 15}},
                    reading_case{"one_minute_after_the_hours", "1h1", read, {1, 1}},
                    reading_case{"both_units", "1 h 15 min", read, {1, 15}},
                    reading_case{"both_units_close", "1h15m", read, {1, 15}},
                    reading_case{"minutes_unit", "45 min", read, {0, 45}},
                    reading_case{"minutes_unit_close", "45m", read, {0, 45}},
                    reading_case{"minutes_unit_past_an_hour", "90 min", read, {1, 30}},
                    reading_case{"one_hour_in_words", "1 ora", read, {1, 0}},
                    reading_case{"hours_in_words", "2 ore", read, {2, 0}},
                    reading_case{"all_in_words", "1 ora e 15 minuti", read, {1, 15}},
                    reading_case{"one_minute_in_words", "1 minuto", read, {0, 1}},
                    reading_case{"units_in_capitals", "1 H 15 MIN", read, {1, 15}},
                    reading_case{"blanks_around", "\xc2\xa0 1 h 15 min \t", read, {1, 15}},
                    reading_case{"leading_zeros", "0075", read, {1, 15}},
                    reading_case{"a_whole_day", "24:00", read, {24, 0}},
                    reading_case{"a_whole_day_of_minutes", "1440", read, {24, 0}},
                    reading_case{"a_whole_day_of_hours", "24 ore", read, {24, 0}},
                    reading_case{"colon_alone", "1:", unfinished, {}},
                    reading_case{"dot_and_one_digit", "1.1", unfinished, {}},
                    reading_case{"half_a_word", "1 o", unfinished, {}},
                    reading_case{"most_of_a_word", "1 minut", unfinished, {}},
                    reading_case{"joiner", "1 ora e", unfinished, {}},
                    reading_case{"letters", "abc", not_a_time, {}},
                    reading_case{"sign", "-1", not_a_time, {}},
                    reading_case{"hours_as_a_fraction", "1.5 h", not_a_time, {}},
                    reading_case{"unknown_unit", "45 s", not_a_time, {}},
                    reading_case{"minutes_then_hours", "15 min 1 h", not_a_time, {}},
                    reading_case{"two_numbers", "1 15", not_a_time, {}},
                    reading_case{"seconds", "1:15:00", not_a_time, {}},
                    reading_case{"joiner_without_hours", "1 e 15", not_a_time, {}},
                    reading_case{"minutes_past_an_hour_after_a_colon", "1:75", out_of_range, {}},
                    reading_case{"minutes_past_an_hour_after_a_unit", "1 h 75", out_of_range, {}},
                    reading_case{"minutes_past_an_hour_after_a_dot", "1.60", out_of_range, {}},
                    reading_case{"more_than_a_day_of_hours", "25 h", too_long, {}},
                    reading_case{"more_than_a_day_of_minutes", "1500", too_long, {}},
                    reading_case{"a_minute_more_than_a_day", "1441", too_long, {}},
                    reading_case{"a_day_and_a_minute", "24:01", too_long, {}},
                    reading_case{"more_than_a_day_with_a_colon", "25:", too_long, {}},
                    reading_case{"more_than_a_day_in_words", "30 ore e 5 minuti", too_long, {}},
                    // Hours past a day are told first, whatever the minutes.
                    reading_case{"more_than_a_day_and_minutes_past_an_hour", "30:75", too_long, {}},
                    reading_case{"more_than_a_day_and_minutes_to_come", "30.7", too_long, {}},
                    reading_case{"a_day_and_minutes_past_an_hour", "24:75", too_long, {}}),
    case_name);

// The states that more typing must not undo. A refused text may move from one of these to another
// as it grows; a new refusing state has to be added here, or the walk below will not hold it to
// the rule.
bool refused(entry_state state)
{
    return state == entry_state::not_a_time || state == entry_state::out_of_range ||
           state == entry_state::too_long;
}

// Tried with each text of one, two and three more characters in turn.
bool becomes_an_answer(reader_function reader, std::string_view alphabet, const std::string& text)
{
    // Holds the texts of the current length. The starting text itself is not tried, as the caller
    // knows it to be unfinished.
    std::vector<std::string> tried{text};
    // Costs up to n + n² + n³ reads for an alphabet of n characters: 2,954 for 14. A fourth round
    // would multiply that by about n again.
    for (int more = 0; more < 3; ++more) {
        std::vector<std::string> longer;
        for (const std::string& shorter : tried) {
            for (const char next : alphabet) {
                longer.push_back(shorter + next);
                // Checked as each text is made, so the search ends at the first answer without
                // building the rest of the round.
                if (reader(longer.back()).state == entry_state::read) {
                    return true;
                }
            }
        }
        tried.swap(longer);
    }
    return false;
}

// Keeps a text with its state, so a prefix need not be read again for each character put after it.
struct known_text {
    std::string text;
    entry_state state;
};

// Every text up to `longest` characters over the characters the readers
// know: a refused text stays refused whatever follows, and an unfinished
// one becomes an answer within three more. The first text that breaks the
// rule, if any.
std::string break_of_the_rule_of_the_unfinished(reader_function reader,
                                                std::string_view alphabet,
                                                std::size_t longest)
{
    // Starts from the empty text, whose state is asked of the reader, not assumed.
    std::vector<known_text> texts{{"", reader("").state}};
    // Runs once more than there are characters to add: the last round checks the texts of full
    // length and extends none.
    for (std::size_t length = 0; length <= longest; ++length) {
        std::vector<known_text> longer;
        for (const known_text& text : texts) {
            // The alphabet must hold the characters that finish each unfinished text it can spell,
            // or a correct state is reported as a break: "1 o" needs both "r" and "a" to become "1
            // ora".
            if (text.state == entry_state::unfinished &&
                !becomes_an_answer(reader, alphabet, text.text)) {
                return "'" + text.text + "' is unfinished";
            }
            // An empty view in the last round stops the growth, which would otherwise build a
            // whole further length that nobody looks at.
            for (const char next : length < longest ? alphabet : std::string_view{}) {
                known_text after{text.text + next, reader(text.text + next).state};
                // One character at a time is enough: the longer text is kept and compared with its
                // own extensions in the next round, so the rule carries over to all lengths
                // walked.
                if (refused(text.state) && !refused(after.state)) {
                    return "'" + text.text + "' is " + state_name(text.state) + ", '" + after.text +
                           "' is " + state_name(after.state);
                }
                // Refused texts are kept too, since their extensions are what the rule is about.
                // The move empties after, so it comes behind the message that uses its text.
                longer.push_back(std::move(after));
            }
        }
        texts.swap(longer);
    }
    return {};
}

TEST(clock_time, is_unfinished_exactly_when_more_typing_makes_an_answer)
{
    // Nine characters up to length five make 66,430 texts, the empty one included. Five is the
    // length of "12:59", and "x" stands in for a character that no time contains.
    EXPECT_EQ(break_of_the_rule_of_the_unfinished(read_clock_time, "01259:. x", 5), "");
}

TEST(duration, is_unfinished_exactly_when_more_typing_makes_an_answer)
{
    // The letters spell "h", "m", "min", "ora", "ore" and "e". With 14 characters each further
    // length costs 14 times more, hence four here and five for the smaller alphabet below.
    EXPECT_EQ(break_of_the_rule_of_the_unfinished(read_duration, "1 5:.hmoraeint", 4), "");
    // Longer numbers, near a day's hours and minutes.
    EXPECT_EQ(break_of_the_rule_of_the_unfinished(read_duration, "0124:. h", 5), "");
}

// A paste of any size is read in one pass, and capped numbers stay exact.
TEST(duration, takes_a_text_of_any_length)
{
    // Leading zeros add length but no value, so a limit on the count of digits would wrongly
    // refuse these texts.
    const std::string zeros(1'000'000, '0');
    EXPECT_STREQ(state_name(read_duration(zeros).state), "read");
    const entry_reading meals = read_duration(zeros + "75");
    EXPECT_EQ(meals.value.hours, 1);
    EXPECT_EQ(meals.value.minutes, 15);
    // One minute past the day: a number capped at 1440 itself would pass for a whole day here.
    EXPECT_STREQ(state_name(read_duration(zeros + "1441").state), "too_long");
    // Far beyond any built-in integer, so a sum that wrapped around could land on a valid amount.
    EXPECT_STREQ(state_name(read_duration(std::string(1'000'000, '9')).state), "too_long");
    // The first four digits alone, 1111 minutes, would be 18 h 31 min; the digits after them must
    // still count.
    EXPECT_STREQ(state_name(read_duration(std::string(1'000'000, '1')).state), "too_long");
    // Zeros are free before the colon but not after it, where a third digit is refused even though
    // the value stays 0.
    EXPECT_STREQ(state_name(read_duration(zeros + "1:" + zeros).state), "not_a_time");
    EXPECT_STREQ(state_name(read_duration(zeros + "1 h").state), "read");
}

TEST(clock_time, takes_a_text_of_any_length)
{
    // A clock time has at most four digits in a row, so this is not_a_time where the duration
    // reader says too_long.
    EXPECT_STREQ(state_name(read_clock_time(std::string(1'000'000, '1')).state), "not_a_time");
    EXPECT_STREQ(state_name(read_clock_time(std::string(1'000'000, ' ') + "8:05").state), "read");
    // Three bytes a copy, so 300,000 bytes stand on each side of the "18", and they must neither
    // count as digits nor split the text.
    std::string zero_width;
    for (int copy = 0; copy < 100'000; ++copy) {
        zero_width.append("\xe2\x80\x8b");
    }
    EXPECT_STREQ(state_name(read_clock_time(zero_width + "18" + zero_width).state), "read");
}

// One value with the forms expected of it; spoken is in Italian, with words that change between
// one and many.
struct format_case {
    hours_minutes value;
    const char* clock;
    const char* duration;
    const char* spoken;
};

TEST(formats, show_a_reading_and_say_an_amount)
{
    // Each row names its type because the loop deduces the list's type from its elements, and bare
    // braces would give it none.
    for (const format_case& tested : {
             format_case{{18, 30}, "18:30", "18 h 30 min", "18 ore e 30 minuti"},
             format_case{{8, 5}, "8:05", "8 h 5 min", "8 ore e 5 minuti"},
             format_case{{0, 0}, "0:00", "0 min", "0 minuti"},
             format_case{{24, 0}, "24:00", "24 h", "24 ore"},
             format_case{{1, 30}, "1:30", "1 h 30 min", "1 ora e 30 minuti"},
             format_case{{0, 45}, "0:45", "45 min", "45 minuti"},
             format_case{{2, 0}, "2:00", "2 h", "2 ore"},
             format_case{{1, 0}, "1:00", "1 h", "1 ora"},
             format_case{{0, 1}, "0:01", "1 min", "1 minuto"},
             format_case{{1, 6}, "1:06", "1 h 6 min", "1 ora e 6 minuti"},
             format_case{{3, 1}, "3:01", "3 h 1 min", "3 ore e 1 minuto"},
             format_case{{0, 10}, "0:10", "10 min", "10 minuti"},
         }) {
        // Hours are not padded but minutes are, so 8 h 5 min shows as "8:05", and the end of the
        // day stays "24:00" instead of turning into "0:00".
        EXPECT_EQ(clock_text(tested.value).view(), tested.clock);
        // A part that is zero is left out, except that nothing at all still shows "0 min".
        EXPECT_EQ(duration_text(tested.value).view(), tested.duration);
        // Hours and minutes choose singular or plural separately: 3 and 1 give "3 ore e 1 minuto".
        EXPECT_EQ(spoken_amount(tested.value.hours, tested.value.minutes).view(), tested.spoken);
    }
}

} // namespace
