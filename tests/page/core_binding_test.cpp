// The page's binding of the core, called as the page's script calls it.

#include "core_binding.hpp"
#include "diary.hpp"
#include "shown_figures.hpp"
#include "time_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The binding takes plain numbers, so the enumerators are cast once here. The first three slots
// are the fields, which have a state and a reading; the address and diary slots only take text in,
// and the field calls answer for them as for a slot that does not exist.
constexpr int start_slot = static_cast<int>(text_slot::start);
constexpr int bedtime_slot = static_cast<int>(text_slot::bedtime);
constexpr int meals_slot = static_cast<int>(text_slot::meals);
constexpr int address_slot = static_cast<int>(text_slot::address);
constexpr int diary_slot = static_cast<int>(text_slot::diary);

// As the script does: the bytes into the slot, then the terminating zero.
void put_text(int slot, std::string_view text)
{
    // The size asked for leaves out the terminating zero, yet the zero is written at
    // room[text.size()], so the room must hold one byte more than asked. The length counts on its
    // own: a text with a zero byte inside is still passed whole.
    char* const room = tempo_text(slot, text.size());
    // A failed ASSERT returns from this helper only; the test that called it runs on with the
    // slot's earlier text.
    ASSERT_NE(room, nullptr);
    text.copy(room, text.size());
    room[text.size()] = '\0';
}

// The core's calls take no handle, and texts stay in their slots from one call to the next. Tests
// therefore fill all three fields before they ask for an outcome, or an answer left by another
// test would take part in it.
void put_fields(std::string_view start, std::string_view bedtime, std::string_view meals)
{
    put_text(start_slot, start);
    put_text(bedtime_slot, bedtime);
    put_text(meals_slot, meals);
}

constexpr int empty = static_cast<int>(entry_state::empty);
constexpr int reads = static_cast<int>(entry_state::read);
constexpr int unfinished = static_cast<int>(entry_state::unfinished);
constexpr int not_a_time = static_cast<int>(entry_state::not_a_time);
constexpr int out_of_range = static_cast<int>(entry_state::out_of_range);
constexpr int too_long = static_cast<int>(entry_state::too_long);

// Outcomes of the three answers taken together. As long as one of them does not read, the outcome
// is the waiting one, whatever the other two say.
constexpr int not_all_read = static_cast<int>(day_outcome::waiting);
constexpr int free_time_left = static_cast<int>(day_outcome::figures);
constexpr int meals_exceed = static_cast<int>(day_outcome::meals_exceed);
constexpr int nothing_left = static_cast<int>(day_outcome::nothing_left);
constexpr int no_evening = static_cast<int>(day_outcome::no_evening);

constexpr int study = static_cast<int>(picture_share::study);
constexpr int creativity = static_cast<int>(picture_share::creativity);

// One text in each field: the start and bedtime read it as a clock time,
// the meals as a duration.
struct field_case {
    // Also the name of the test instance, so it may hold only letters, digits and underscores and
    // must be unique in its table.
    const char* name;
    std::string_view text;
    int clock_state;
    const char* clock_reading;
    int duration_state;
    const char* duration_reading;
};

void PrintTo(const field_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class field_table : public testing::TestWithParam<field_case> {};

TEST_P(field_table, reads_the_start_and_bedtime_as_clock_times_and_the_meals_as_a_duration)
{
    const field_case& tested = GetParam();
    put_fields(tested.text, tested.text, tested.text);
    for (const int slot : {start_slot, bedtime_slot}) {
        EXPECT_EQ(tempo_field_state(slot), tested.clock_state) << "slot " << slot;
        EXPECT_STREQ(tempo_field_reading(slot), tested.clock_reading) << "slot " << slot;
    }
    EXPECT_EQ(tempo_field_state(meals_slot), tested.duration_state);
    EXPECT_STREQ(tempo_field_reading(meals_slot), tested.duration_reading);
}

// A number alone is hours for a clock time and minutes for the meals, which may last 24 hours at
// most: "1830" is 18:30 on the clock, but 1830 minutes are more than 1440 and too long. "90" is
// unfinished on the clock because one more digit can make 9:05 of it; after "99" any digit gives
// minutes past 59. The zero-width space stands in a literal of its own, as its last escape would
// otherwise take in the 8 that follows.
INSTANTIATE_TEST_SUITE_P(
    texts,
    field_table,
    testing::Values(field_case{"nothing", "", empty, "", empty, ""},
                    field_case{"blanks", " \t\xc2\xa0", empty, "", empty, ""},
                    field_case{"four_digits", "1830", reads, "18:30", too_long, ""},
                    field_case{"colon", "1:15", reads, "1:15", reads, "1 h 15 min"},
                    field_case{"minutes_alone", "90", unfinished, "", reads, "1 h 30 min"},
                    field_case{"hours_past_a_day", "99", out_of_range, "", reads, "1 h 39 min"},
                    field_case{"midnight", "24:00", reads, "24:00", reads, "24 h"},
                    field_case{"units", "1 h", not_a_time, "", reads, "1 h"},
                    field_case{"past_a_clock", "24:30", out_of_range, "", too_long, ""},
                    field_case{"colon_alone", "19:", unfinished, "", unfinished, ""},
                    field_case{"letters_after_a_colon", "19:x", not_a_time, "", not_a_time, ""},
                    field_case{"minutes_past_an_hour", "18:75", out_of_range, "", out_of_range, ""},
                    field_case{"zero", "0", reads, "0:00", reads, "0 min"},
                    field_case{"pasted_with_a_zero_width_space",
                               "\xe2\x80\x8b"
                               "8:05 ",
                               reads,
                               "8:05",
                               reads,
                               "8 h 5 min"}),
    [](const testing::TestParamInfo<field_case>& info) { return std::string{info.param.name}; });

// A text left as it stands gets the refusal of what it is, though more
// typing could still make an answer of it.
TEST(field_left_state, is_the_refusal_of_an_unfinished_text_and_the_state_of_any_other)
{
    struct left_case {
        std::string_view text;
        int slot;
        int state;
    };
    // "19:" is unfinished for tempo_field_state in the table above and not_a_time here, while
    // "19:x", "24:30" and the empty text have the same state in both. "18.3" is refused because
    // minutes after a dot need two digits; after a colon one is enough, and "8:5" is 8:05.
    for (const left_case tested : {left_case{"25", start_slot, out_of_range},
                                   left_case{"183", bedtime_slot, out_of_range},
                                   left_case{"19:", start_slot, not_a_time},
                                   left_case{"18.3", bedtime_slot, not_a_time},
                                   left_case{"19:", meals_slot, not_a_time},
                                   left_case{"1 o", meals_slot, not_a_time},
                                   left_case{"18:30", start_slot, reads},
                                   left_case{"19:x", start_slot, not_a_time},
                                   left_case{"24:30", bedtime_slot, out_of_range},
                                   left_case{"", meals_slot, empty}}) {
        // Empties all three fields first, so that the one under test is the only one with a text.
        put_fields("", "", "");
        put_text(tested.slot, tested.text);
        EXPECT_EQ(tempo_field_left_state(tested.slot), tested.state) << tested.text;
    }
}

// Three answers and what the results say.
struct result_case {
    const char* name;
    std::string_view start;
    std::string_view bedtime;
    std::string_view meals;
    int outcome;
    // The whole JSON text, compared byte for byte: the figures and their spoken words, the excess
    // when the meals are too long, or an empty object.
    const char* figures;
    // The true minutes of each part, not the shown ones: 65 for a creativity line that shows 1h
    // 6m. The picture is drawn from these, so its parts add up to the free time.
    double study_length;
    double creativity_length;
};

void PrintTo(const result_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class result_table : public testing::TestWithParam<result_case> {};

TEST_P(result_table, gives_the_consoles_figures_and_their_words)
{
    const result_case& tested = GetParam();
    put_fields(tested.start, tested.bedtime, tested.meals);
    EXPECT_EQ(tempo_outcome(), tested.outcome);
    EXPECT_STREQ(tempo_figures(), tested.figures);
    // The picture's two parts fill it, each as long as its share.
    const double whole = tested.study_length + tested.creativity_length;
    // For 130 and 65 minutes the study part is 130/195, two thirds of the width, and creativity is
    // checked as the remainder. Without free time whole is zero; the test on it avoids 0/0 and
    // expects both parts to have no length.
    const double study_part = whole > 0.0 ? picture_width * tested.study_length / whole : 0.0;
    EXPECT_DOUBLE_EQ(tempo_picture_length(study), study_part);
    EXPECT_DOUBLE_EQ(tempo_picture_length(creativity),
                     whole > 0.0 ? picture_width - study_part : 0.0);
}

// From 18:30 to 23:00 are 270 minutes; less 75 for meals leaves 195, split into 130 and 65. A
// single free minute goes to study whole. Equal start and bedtime are an evening of no minutes,
// not of a day: with no meals that is no_evening, and with 24 hours of meals all 24 are excess. A
// bedtime earlier on the clock counts as the next day's, so 23:00 to 1:00 gives 120 minutes.
INSTANTIATE_TEST_SUITE_P(
    answers,
    result_table,
    testing::Values(
        // The creativity line shows its odd minutes one higher; its words
        // say what it shows.
        result_case{
            "an_evening",
            "18:30",
            "23:00",
            "1:15",
            free_time_left,
            R"({"shown":["3h 15m","2h 10m","1h 6m"],"spoken":["3 ore e 15 minuti","2 ore e 10 minuti","1 ora e 6 minuti"]})",
            130.0,
            65.0},
        result_case{
            "typed_in_other_forms",
            "1830",
            "23",
            "75",
            free_time_left,
            R"({"shown":["3h 15m","2h 10m","1h 6m"],"spoken":["3 ore e 15 minuti","2 ore e 10 minuti","1 ora e 6 minuti"]})",
            130.0,
            65.0},
        result_case{
            "bedtime_on_the_next_day",
            "23:00",
            "1:00",
            "0",
            free_time_left,
            R"({"shown":["2h 0m","1h 20m","0h 40m"],"spoken":["2 ore","1 ora e 20 minuti","40 minuti"]})",
            80.0,
            40.0},
        result_case{
            "less_than_an_hour",
            "22",
            "22:30",
            "29 min",
            free_time_left,
            R"({"shown":["0h 1m","0h 1m","0h 0m"],"spoken":["1 minuto","1 minuto","0 minuti"]})",
            1.0,
            0.0},
        result_case{"meals_past_bedtime",
                    "20",
                    "21",
                    "90",
                    meals_exceed,
                    R"({"excess":"30 minuti"})",
                    0.0,
                    0.0},
        result_case{"meals_far_past_bedtime",
                    "20",
                    "20:30",
                    "1 h 35 min",
                    meals_exceed,
                    R"({"excess":"1 ora e 5 minuti"})",
                    0.0,
                    0.0},
        result_case{"meals_take_it_all", "22", "23", "1 ora", nothing_left, "{}", 0.0, 0.0},
        result_case{"start_is_bedtime", "22", "22:00", "0", no_evening, "{}", 0.0, 0.0},
        result_case{"bedtime_a_day_on",
                    "22",
                    "22:00",
                    "24 h",
                    meals_exceed,
                    R"({"excess":"24 ore"})",
                    0.0,
                    0.0},
        result_case{"start_missing", "", "23", "1:15", not_all_read, "{}", 0.0, 0.0},
        result_case{"meals_unfinished", "18:30", "23", "1:", not_all_read, "{}", 0.0, 0.0},
        result_case{"bedtime_refused", "18:30", "25:00", "1:15", not_all_read, "{}", 0.0, 0.0}),
    [](const testing::TestParamInfo<result_case>& info) { return std::string{info.param.name}; });

// The figures the console shows for three times, as the page's JSON lists
// them.
std::string console_figures(hours_minutes start, hours_minutes bedtime, hours_minutes meals)
{
    const free_time free = compute_free_time(start, bedtime, meals);
    std::string figures = R"({"shown":[)";
    // Each figure is added with a comma after it, and the last comma then becomes the closing
    // bracket. This needs at least one figure, or the opening bracket would be overwritten. The
    // object's brace stays open, to match what figures_alone cuts out.
    for (const shown_figure& figure : shown_figures(free, split_free_time(free))) {
        figures.append("\"").append(figure.text.view()).append("\",");
    }
    figures.back() = ']';
    return figures;
}

std::string figures_alone(std::string_view page_json)
{
    // Cuts the page's JSON before the spoken words, which the console figures do not have. If
    // there are none, find gives npos and substr keeps the whole text.
    return std::string{page_json.substr(0, page_json.find(",\"spoken\""))};
}

// Every start and bedtime a quarter of an hour apart, odd minutes among
// them, with meals from none to three hours: the page's figures are the
// console's for the same hours and minutes.
TEST(page_figures, are_the_consoles_for_every_reading)
{
    // Steps of 17, 31 and 23 minutes make the minutes past the hour differ from one round to the
    // next; the starts alone pass through all sixty. Many bedtimes come out earlier than the
    // start, so evenings that run past midnight are compared as well.
    for (std::int32_t start = 0; start <= 24 * 60; start += 17) {
        for (std::int32_t bedtime = 0; bedtime <= 24 * 60; bedtime += 31) {
            for (std::int32_t meals = 0; meals <= 180; meals += 23) {
                // The same hours and minutes go two ways: as numbers to the console's functions
                // and as text to the page's fields. Each field gets another form: 68 minutes are
                // "108" as a start, and a bedtime of 62 is "1:2" with its minute unpadded, which
                // reads as 1:02. The meals stay a bare count of minutes.
                const hours_minutes start_time{start / 60, start % 60};
                const hours_minutes bedtime_time{bedtime / 60, bedtime % 60};
                // The start in digits alone, "017" for 0:17.
                put_fields(std::to_string(start_time.hours) + (start_time.minutes < 10 ? "0" : "") +
                               std::to_string(start_time.minutes),
                           std::to_string(bedtime_time.hours) + ":" +
                               std::to_string(bedtime_time.minutes),
                           std::to_string(meals));
                const std::string page = tempo_figures();
                // Other outcomes have no list of shown figures to compare; result_table covers
                // their texts.
                if (tempo_outcome() != free_time_left) {
                    continue;
                }
                // ASSERT, so that one wrong figure ends the test instead of filling the log with
                // thousands of like failures.
                ASSERT_EQ(figures_alone(page),
                          console_figures(start_time, bedtime_time, {meals / 60, meals % 60}))
                    << start << " " << bedtime << " " << meals;
            }
        }
    }
}

struct next_day_case {
    const char* name;
    std::string_view start;
    std::string_view bedtime;
    int next_day;
};

void PrintTo(const next_day_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class next_day_table : public testing::TestWithParam<next_day_case> {};

TEST_P(next_day_table, tells_a_bedtime_earlier_on_the_clock_than_the_start)
{
    // The meals are given a text that is no time, which shows that the answer rests on the start
    // and bedtime alone.
    put_fields(GetParam().start, GetParam().bedtime, "x");
    EXPECT_EQ(tempo_next_day(), GetParam().next_day);
}

// Midnight has two readings: 24:00 is 1440 minutes and comes after 22:00, so the day stays the
// same, while 0:00 is zero minutes and comes before it. A time that is missing, unfinished or
// refused gives 0, as there is nothing to compare.
INSTANTIATE_TEST_SUITE_P(
    times,
    next_day_table,
    testing::Values(next_day_case{"same_evening", "18:30", "23", 0},
                    next_day_case{"after_midnight", "23", "1", 1},
                    next_day_case{"earlier_by_its_minutes", "23:30", "2315", 1},
                    next_day_case{"same_time", "22", "22:00", 0},
                    next_day_case{"midnight_that_ends_the_day", "22", "24:00", 0},
                    next_day_case{"midnight_that_starts_it", "22", "0:00", 1},
                    next_day_case{"bedtime_not_given", "23", " ", 0},
                    next_day_case{"start_unfinished", "23:", "1", 0},
                    next_day_case{"bedtime_refused", "23", "1:x", 0}),
    [](const testing::TestParamInfo<next_day_case>& info) { return std::string{info.param.name}; });

// A value of the page's address, the text it puts in each field, and what
// each field then reads. For the meals a number alone is hours.
struct address_case {
    const char* name;
    std::string_view value;
    const char* clock_field;
    const char* clock_reading;
    // The text for the meals field may be one that the field then refuses: "25" in the address
    // gives "25:00" here and an empty reading. A clock field gets no text at all in that case.
    const char* meals_field;
    const char* meals_reading;
};

void PrintTo(const address_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class address_table : public testing::TestWithParam<address_case> {};

TEST_P(address_table, puts_in_each_field_the_time_it_reads)
{
    const address_case& tested = GetParam();
    put_text(address_slot, tested.value);
    for (const int slot : {start_slot, bedtime_slot}) {
        EXPECT_STREQ(tempo_address_field(slot), tested.clock_field) << "slot " << slot;
    }
    EXPECT_STREQ(tempo_address_field(meals_slot), tested.meals_field);
    // The texts go back into the fields as the page would put them, so the address is checked up
    // to the reading and not just up to its text.
    put_fields(tested.clock_field, tested.clock_field, tested.meals_field);
    EXPECT_STREQ(tempo_field_reading(start_slot), tested.clock_reading);
    EXPECT_STREQ(tempo_field_reading(meals_slot), tested.meals_reading);
}

// A bare "1" is one hour in the address but one minute when typed as meals, which is why the field
// gets "1:00" and never the bare number. "2147483648" does not fit in 32 bits, and its digits
// still reach the meals field unchanged. The value with a zero byte is six bytes long and gives
// nothing; cut at the zero it would be "18" and give 18:00.
INSTANTIATE_TEST_SUITE_P(
    values,
    address_table,
    testing::Values(
        address_case{"hours_and_minutes", "18:30", "18:30", "18:30", "18:30", "18 h 30 min"},
        address_case{"minutes_of_one_digit", "23:0", "23:00", "23:00", "23:00", "23 h"},
        address_case{"hours_alone", "1", "1:00", "1:00", "1:00", "1 h"},
        address_case{"a_day_of_meals", "24", "24:00", "24:00", "24:00", "24 h"},
        address_case{"meals_past_a_day", "25", "", "", "25:00", ""},
        address_case{"four_digits", "1830", "18:30", "18:30", "1830:00", ""},
        address_case{"dot_form", "18.05", "18:05", "18:05", "18:05", "18 h 5 min"},
        address_case{"dot_and_one_digit", "1.5", "", "", "", ""},
        address_case{"empty", "", "", "", "", ""},
        address_case{"colon_alone", "18:", "", "", "", ""},
        address_case{"an_option", "--help", "", "", "", ""},
        address_case{"past_32_bits", "2147483648", "", "", "2147483648:00", ""},
        address_case{"zero_byte", std::string_view{"18\0:30", 6}, "", "", "", ""}),
    [](const testing::TestParamInfo<address_case>& info) { return std::string{info.param.name}; });

// Each field as the link writes it, minutes in two digits, and read back
// through the address to the same reading.
TEST(address, writes_each_reading_as_it_reads_it_back)
{
    for (const std::string_view text : {"18:30",
                                        "8:05",
                                        "1809",
                                        "7.10",
                                        "19 59",
                                        "0",
                                        "24:00",
                                        "45",
                                        "90",
                                        "1 h 15 min",
                                        "2 ore",
                                        "0:09"}) {
        put_fields(text, text, text);
        for (const int slot : {start_slot, bedtime_slot, meals_slot}) {
            // Copied, because the field's text is replaced and more core calls are made before the
            // comparison.
            const std::string reading = tempo_field_reading(slot);
            // Some texts read in one kind of field only. "90" is no clock time, so the start has
            // nothing to write, while as meals it is 1 h 30 min.
            if (reading.empty()) {
                EXPECT_STREQ(tempo_address_value(slot), "") << text << " slot " << slot;
                continue;
            }
            // The round trip for "90" as meals: the value is "1:30", the address gives "1:30" back
            // for the field, and that reads as 1 h 30 min again. Only the slot under test is
            // rewritten, so the next slot still holds the original text.
            put_text(address_slot, tempo_address_value(slot));
            put_text(slot, tempo_address_field(slot));
            EXPECT_EQ(tempo_field_reading(slot), reading) << text << " slot " << slot;
        }
    }
    put_fields("8:5", "1810", "9");
    EXPECT_STREQ(tempo_address_value(start_slot), "8:05");
    EXPECT_STREQ(tempo_address_value(bedtime_slot), "18:10");
    // Nine minutes are written "0:09", since a 9 alone in the address would come back as nine
    // hours.
    EXPECT_STREQ(tempo_address_value(meals_slot), "0:09");
    put_fields("23:59", "19:", "90");
    EXPECT_STREQ(tempo_address_value(start_slot), "23:59");
    EXPECT_STREQ(tempo_address_value(bedtime_slot), "");
    EXPECT_STREQ(tempo_address_value(meals_slot), "1:30");
}

TEST(clock_text, writes_a_time_of_the_clock_as_a_field_takes_it)
{
    EXPECT_STREQ(tempo_clock_text(19, 5), "19:05");
    EXPECT_STREQ(tempo_clock_text(21, 10), "21:10");
    EXPECT_STREQ(tempo_clock_text(0, 0), "0:00");
    EXPECT_STREQ(tempo_clock_text(23, 59), "23:59");
    // Hours run from 0 to 23 and minutes from 0 to 59. Hour 24 gives no text here, though a field
    // does read "24:00".
    for (const std::array<int, 2> outside : {std::array{24, 0}, {-1, 0}, {12, 60}, {12, -1}}) {
        EXPECT_STREQ(tempo_clock_text(outside[0], outside[1]), "")
            << outside[0] << ":" << outside[1];
    }
}

// The calendar's own tables hold its rules; here, the page's calls.
TEST(calendar, gives_the_day_and_its_holiday_answer)
{
    EXPECT_EQ(tempo_day(2026, 12, 18, 3), 20261217);
    EXPECT_EQ(tempo_day(2026, 12, 18, 4), 20261218);
    EXPECT_EQ(tempo_day(2026, 2, 30, 12), 0);
    // The answer is 1 for a day off and 2 for a working day, the same two values that
    // tempo_diary_keep takes. Key 0, which tempo_day gives for a date that does not exist, counts
    // as a working day.
    EXPECT_EQ(tempo_holiday(20270329), 1);
    EXPECT_EQ(tempo_holiday(20261217), 2);
    EXPECT_EQ(tempo_holiday(0), 2);
}

// Whatever text was handed back before, and whatever the slots hold.
TEST(slots, outside_the_five_give_no_room_and_no_reading)
{
    put_fields("18:30", "23", "1:15");
    put_text(address_slot, "18:30");
    // The slots are numbered 0 to 4, so -1 and 5 are the nearest outside on either side.
    EXPECT_EQ(tempo_text(-1, 1), nullptr);
    EXPECT_EQ(tempo_text(5, 1), nullptr);
    for (const int slot : {-1, address_slot, diary_slot, 5, 12}) {
        EXPECT_EQ(tempo_field_state(slot), empty) << slot;
        // Each call is first made for a slot with an answer, so that "18:30" is the last text
        // handed back. A call that returned early for an outside slot and left that text in place
        // would fail the next line.
        ASSERT_STREQ(tempo_field_reading(start_slot), "18:30");
        EXPECT_STREQ(tempo_field_reading(slot), "") << slot;
        ASSERT_STREQ(tempo_address_value(start_slot), "18:30");
        EXPECT_STREQ(tempo_address_value(slot), "") << slot;
        ASSERT_STREQ(tempo_address_field(start_slot), "18:30");
        EXPECT_STREQ(tempo_address_field(slot), "") << slot;
    }
    // The fields still hold an evening with free time, so the zero comes from the part's number
    // and not from an empty picture.
    EXPECT_DOUBLE_EQ(tempo_picture_length(2), 0.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(-1), 0.0);
}

// A field read once is read again when its text changes.
TEST(slots, read_a_field_again_after_new_text)
{
    put_fields("18:30", "23", "1:15");
    // The state is asked for before the text changes, so that a reading exists which could go
    // stale. Nothing but put_text runs in between: the new text alone has to make the core read
    // the field again, for the state and for the outcome.
    ASSERT_EQ(tempo_field_state(meals_slot), reads);
    put_text(meals_slot, "1:7x");
    EXPECT_EQ(tempo_field_state(meals_slot), not_a_time);
    EXPECT_EQ(tempo_outcome(), not_all_read);
}

TEST(slots, take_a_text_of_any_length)
{
    // A million leading zeros do not change the value: 75 minutes are 1 h 15 min. A million nines
    // must end as too long, with no overflow on the way that could turn them into a small number.
    // On the clock a run of that many digits is no time at all.
    put_fields("18:30", "23", std::string(1'000'000, '0') + "75");
    EXPECT_STREQ(tempo_field_reading(meals_slot), "1 h 15 min");
    EXPECT_EQ(tempo_outcome(), free_time_left);
    put_text(meals_slot, std::string(1'000'000, '9'));
    EXPECT_EQ(tempo_field_state(meals_slot), too_long);
    put_text(start_slot, std::string(1'000'000, '1'));
    EXPECT_EQ(tempo_field_state(start_slot), not_a_time);
}

// The diary as the page calls it: read from the storage's text, today's
// entry kept from the fields, written back, exported and imported, and the
// week drawn.
constexpr std::string_view version_line = "tempo_libero diario 1\n";
constexpr std::string_view header =
    "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita\n";
// From 9:00 to 23:00 are 840 minutes, less 60 for meals leaves 780, split into 520 and 260. The
// escapes are the two UTF-8 bytes of the accented letter that ends the word for yes.
constexpr std::string_view sunday = "2027-03-21,s\xc3\xac,09:00,23:00,60,780,520,260\n";
// Creativity is stored as it is shown, 66 for a true 65, so the last two columns add up to one
// more than the free time.
constexpr std::string_view monday = "2027-03-22,no,18:30,23:00,75,195,130,66\n";
constexpr int monday_key = 20270322;
// What tempo_diary_load returns: the text read whole, read with some lines left out, or not taken
// as a diary at all.
constexpr int reading_whole = 0;
constexpr int reading_partly = 1;
constexpr int not_a_diary = 2;

std::string text_of(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line);
    }
    return text;
}

void load(std::string_view text, int reading = reading_whole)
{
    // Loading replaces the diary in memory, its entries and its switch. Each diary test starts
    // with it, because both outlive the test before.
    put_text(diary_slot, text);
    ASSERT_EQ(tempo_diary_load(), reading) << text;
}

TEST(diary, keeps_todays_entry_from_the_fields_and_writes_it_back)
{
    load(text_of({version_line, header, sunday}));
    EXPECT_EQ(tempo_diary_keeping(), 1);
    EXPECT_EQ(tempo_diary_days(), 1);

    put_fields("1830", "23", "1:15");
    // The call gives 1 when the diary changed and 0 when it did not, so the same answers a second
    // time give 0. A day has one entry: other answers for the same key replace it, and the number
    // of days stays at two.
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 1);
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 0) << "nothing new";
    EXPECT_EQ(tempo_diary_days(), 2);
    EXPECT_EQ(tempo_diary_storage(), text_of({version_line, header, sunday, monday}));

    // No free time is kept as zero; answers that do not read keep nothing.
    put_fields("20", "21", "90");
    EXPECT_EQ(tempo_diary_keep(monday_key, 1), 1);
    EXPECT_EQ(
        tempo_diary_storage(),
        text_of({version_line, header, sunday, "2027-03-22,s\xc3\xac,20:00,21:00,90,0,0,0\n"}));
    put_fields("22", "23", "1:00");
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 1);
    put_fields("18:30", "23", "1:");
    // Meals of "1:" are unfinished, so the entry of the line before stays as it was.
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 0);
    put_fields("18:30", "23", "1:15");
    // A date that does not exist, no date, and a day-off answer other than 1 or 2. The answers in
    // the fields are good, so each refusal comes from the arguments; the storage text after the
    // loop shows that none of them touched the entry.
    for (const std::array<int, 2> refused :
         {std::array{20270230, 2}, {0, 2}, {monday_key, 0}, {monday_key, 3}}) {
        EXPECT_EQ(tempo_diary_keep(refused[0], refused[1]), 0) << refused[0] << " " << refused[1];
    }
    EXPECT_EQ(tempo_diary_storage(),
              text_of({version_line, header, sunday, "2027-03-22,no,22:00,23:00,60,0,0,0\n"}));
}

TEST(diary, off_forgets_and_keeps_nothing_until_on_again)
{
    load(text_of({version_line, header, sunday, monday}));
    tempo_diary_switch(0);
    EXPECT_EQ(tempo_diary_keeping(), 0);
    EXPECT_EQ(tempo_diary_days(), 0);
    put_fields("18:30", "23", "1:15");
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 0);
    // Copied, because it is loaded back below after more calls. With the switch off the text has
    // the version line and the switch line alone, without header or entries, and loading it must
    // bring the switch back as off.
    const std::string off = tempo_diary_storage();
    EXPECT_EQ(off, "tempo_libero diario 1\ntieni no\n");

    load(off);
    EXPECT_EQ(tempo_diary_keeping(), 0);
    tempo_diary_switch(1);
    // Switching on again starts from an empty diary: the storage below holds the new Monday, and
    // the Sunday loaded at the start does not return.
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 1);
    EXPECT_EQ(tempo_diary_storage(), text_of({version_line, header, monday}));
}

TEST(diary, tells_a_storage_text_that_reads_in_part_or_not_at_all)
{
    // The Sunday line is not in the stored form, with its unaccented yes and its hours without
    // minutes. It is dropped alone, and the Monday after it is still read.
    load(text_of({version_line, header, "2027-03-21,si,9,23,60,1,2,3\n", monday}), reading_partly);
    EXPECT_EQ(tempo_diary_days(), 1);
    // Not a diary: read as none, the switch on.
    load("tempo_libero diario 2\ntieni no\n", not_a_diary);
    EXPECT_EQ(tempo_diary_days(), 0);
    // The text asks for the switch to be off, but a text that is not a diary counts for nothing,
    // that line included.
    EXPECT_EQ(tempo_diary_keeping(), 1);
    load("", not_a_diary);
}

TEST(diary, imports_a_file_whole_or_not_at_all)
{
    load(text_of({version_line, header, sunday}));
    // A file may begin with a byte order mark and end in an empty line, and it has the header but
    // no version line. Its entries join those already there, which makes two days.
    put_text(diary_slot, "\xef\xbb\xbf" + text_of({header, monday, "\n"}));
    EXPECT_EQ(tempo_diary_import(monday_key), 1);
    EXPECT_EQ(tempo_diary_days(), 2);
    EXPECT_STRNE(tempo_diary_message(), "");
    // The exported file ends its lines with CR LF, while the storage text uses LF alone.
    EXPECT_STREQ(tempo_diary_csv(),
                 "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita\r\n"
                 "2027-03-21,s\xc3\xac,09:00,23:00,60,780,520,260\r\n"
                 "2027-03-22,no,18:30,23:00,75,195,130,66\r\n");

    const std::string before = tempo_diary_storage();
    // The Tuesday line is wrong in its last number only: 18:30 to 23:00 less 75 gives 66, not 67.
    // That refuses the file whole. The next import fails for want of the header, and comparing the
    // storage text shows that neither left anything behind.
    put_text(diary_slot,
             text_of({header, monday, "\n", "2027-03-23,no,18:30,23:00,75,195,130,67\n"}));
    EXPECT_EQ(tempo_diary_import(monday_key), 0);
    EXPECT_STRNE(tempo_diary_message(), "");
    put_text(diary_slot, text_of({monday}));
    EXPECT_EQ(tempo_diary_import(monday_key), 0);
    EXPECT_EQ(tempo_diary_storage(), before);
}

// A day's entry as the page's fields take it back, and taken out alone.
TEST(diary, gives_a_days_answers_and_forgets_that_day_alone)
{
    load(text_of({version_line, header, sunday, monday}));
    EXPECT_STREQ(tempo_diary_answer(monday_key, start_slot), "18:30");
    EXPECT_STREQ(tempo_diary_answer(monday_key, bedtime_slot), "23:00");
    EXPECT_STREQ(tempo_diary_answer(monday_key, meals_slot), "1:15");
    EXPECT_EQ(tempo_diary_day_off(monday_key), 2);
    EXPECT_EQ(tempo_diary_day_off(20270321), 1);
    // All three answers are fetched before put_fields runs, so their texts must stand side by
    // side; if they shared one buffer, the three fields would get the same text. The 0 from
    // tempo_diary_keep then proves that the answers give back the very same entry.
    put_fields(tempo_diary_answer(monday_key, start_slot),
               tempo_diary_answer(monday_key, bedtime_slot),
               tempo_diary_answer(monday_key, meals_slot));
    EXPECT_EQ(tempo_diary_keep(monday_key, 2), 0) << "the same entry";
    for (const int slot : {-1, address_slot, diary_slot}) {
        EXPECT_STREQ(tempo_diary_answer(monday_key, slot), "") << slot;
    }

    // Gives 1 when an entry was taken out and 0 when the day has none. After that
    // tempo_diary_day_off gives 0, which is neither of its two answers for a kept day.
    EXPECT_EQ(tempo_diary_forget(monday_key), 1);
    EXPECT_EQ(tempo_diary_forget(monday_key), 0);
    EXPECT_EQ(tempo_diary_day_off(monday_key), 0);
    EXPECT_STREQ(tempo_diary_answer(monday_key, start_slot), "");
    EXPECT_EQ(tempo_diary_storage(), text_of({version_line, header, sunday}));
    EXPECT_EQ(tempo_diary_forget(0), 0);
}

TEST(diary, gives_the_weeks_texts_as_json)
{
    load(text_of({version_line, header, sunday, monday}));
    const std::string week = tempo_diary_week(monday_key);
    // Tuesday 16 March, not answered, first; Sunday and Monday last.
    EXPECT_EQ(
        week.rfind(R"({"days":[{"label":"mar 16","figures":["","",""],"heights":["",""]},)", 0), 0U)
        << week;
    for (
        const std::string_view day :
        {R"({"label":"dom 21","figures":["13h 0m","8h 40m","4h 20m"],"heights":["66.6%","33.3%"]},)",
         R"({"label":"lun 22","figures":["3h 15m","2h 10m","1h 6m"],"heights":["16.6%","8.4%"]}],)"}) {
        EXPECT_NE(week.find(day), std::string::npos) << day << "\n" << week;
    }
    // The total adds 780 and 195 to 975 minutes, 16h 15m. The average divides by the two days with
    // answers, not by seven: 487.5 minutes, shown as 8h 8m. Creativity adds the shown 260 and 66.
    // The literal is split after each no-break space because a digit right behind the escape would
    // be read as part of it.
    EXPECT_NE(week.find("\"total\":\"Totale della settimana: tempo libero 16h\xc2\xa0"
                        "15m, passioni/studio 10h\xc2\xa0"
                        "50m, creativit\xc3\xa0 5h\xc2\xa0"
                        "26m\",\"average\":\"Media per giorno con risposte: 8h\xc2\xa0"
                        "8m\",\"comparison\":\"\"}"),
              std::string::npos)
        << week;
}

// Whether more keys could make a text that reads read as another answer:
// what the page waits on before a screen reader hears the figures.
TEST(field_can_go_on, while_more_keys_could_change_the_answer)
{
    struct go_on_case {
        std::string_view text;
        int slot;
        int can_go_on;
    };
    // "18" already reads as 18:00, but "1830" is another answer, so the page has to wait. "830" is
    // complete, as a fourth digit would make 83 hours of it, and for the meals "145" is too: any
    // further digit gives at least 1450 minutes, past the 1440 allowed. "18:" and "x" give 0
    // because they have no answer yet that could change.
    for (const go_on_case tested :
         {go_on_case{"1", start_slot, 1},       go_on_case{"18", start_slot, 1},
          go_on_case{"18:3", start_slot, 1},    go_on_case{"18 ", start_slot, 1},
          go_on_case{"18:30", start_slot, 0},   go_on_case{"1830", start_slot, 0},
          go_on_case{"830", bedtime_slot, 0},   go_on_case{"2", bedtime_slot, 1},
          go_on_case{"23:00", bedtime_slot, 0}, go_on_case{"24:00", bedtime_slot, 0},
          go_on_case{"18:", start_slot, 0},     go_on_case{"1", meals_slot, 1},
          go_on_case{"1 ", meals_slot, 1},      go_on_case{"1 ora", meals_slot, 1},
          go_on_case{"45", meals_slot, 1},      go_on_case{"1:1", meals_slot, 1},
          go_on_case{"1:15", meals_slot, 0},    go_on_case{"1.15", meals_slot, 0},
          go_on_case{"45 min", meals_slot, 0},  go_on_case{"1 h 15", meals_slot, 0},
          go_on_case{"145", meals_slot, 0},     go_on_case{"x", meals_slot, 0},
          go_on_case{"", meals_slot, 0}}) {
        put_fields("", "", "");
        put_text(tested.slot, tested.text);
        EXPECT_EQ(tempo_field_can_go_on(tested.slot), tested.can_go_on)
            << "\"" << tested.text << "\" in slot " << tested.slot;
    }
    EXPECT_EQ(tempo_field_can_go_on(address_slot), 0);
}

} // namespace
