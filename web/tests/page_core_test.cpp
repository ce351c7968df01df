// The page's binding of the core, called as the page's script calls it.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

extern "C" {
// These declarations repeat by hand the signatures of the exported functions. C linkage puts no
// parameter types into a symbol, so the linker would not notice a mismatch: change both sides
// together. The pointer returned here leads into the slot's own string and may dangle once the
// same slot is given a new text.
char* tempo_text(int slot, std::size_t size);
// Worked out afresh from both slots of the time at each call, so the answer for one slot can
// change when its neighbour does.
int tempo_field_state(int slot);
// The text lies in one buffer shared with tempo_address_time and tempo_address_value. The next
// call of any of the three overwrites it, so it must be compared or copied before then.
const char* tempo_figures();
// Computes nothing: it returns what the last tempo_figures call stored, so that call has to come
// first after every change of the slots.
double tempo_picture_length(int share);
const char* tempo_address_time(int slot);
const char* tempo_address_value(int time);
int tempo_next_day();
}

namespace {

// As the script does: the bytes into the slot, then the terminating zero.
void put_text(int slot, std::string_view text)
{
    char* const room = tempo_text(slot, text.size());
    // A failed ASSERT returns from put_text alone; the calling test goes on with the slot
    // unfilled.
    ASSERT_NE(room, nullptr);
    text.copy(room, text.size());
    // The string already ends in a zero at this index, and zero is the only value that may be
    // written there.
    room[text.size()] = '\0';
}

// The slots are global and keep their texts from one test to the next, so a test fills all six
// before it relies on any result that spans several times.
void put_fields(const std::array<std::string_view, 6>& texts)
{
    for (std::size_t slot = 0; slot < texts.size(); ++slot) {
        put_text(static_cast<int>(slot), texts[slot]);
    }
}

// The same numbers as field_state in page_core.cpp, which is local to that file and cannot be
// included. Renumbering there means renumbering here too.
constexpr int empty = 0;
constexpr int reads = 1;
constexpr int not_a_number = 2;
constexpr int out_of_range = 3;
constexpr int minutes_beside_a_time = 4;

// The two fields of one time and the state of each, read beside the other.
struct field_case {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    // A view rather than a C string, so that a case can carry a zero byte with an explicit length,
    // as the one for "18\0" does.
    std::string_view hours;
    std::string_view minutes;
    int hours_state;
    int minutes_state;
};

// A failing case names itself, not its bytes.
void PrintTo(const field_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class field_state_table : public testing::TestWithParam<field_case> {};

// The same for each of the three times.
TEST_P(field_state_table, reads_each_field_by_the_consoles_rules)
{
    for (int time = 0; time < 3; ++time) {
        // Drops the texts of the previous round, so that each time is tested with the other two
        // empty.
        put_fields({"", "", "", "", "", ""});
        put_text(time * 2, GetParam().hours);
        put_text(time * 2 + 1, GetParam().minutes);
        // Asked only after both texts are in place, because a whole time in the hours field
        // changes the state of the minutes field.
        EXPECT_EQ(tempo_field_state(time * 2), GetParam().hours_state) << "time " << time;
        EXPECT_EQ(tempo_field_state(time * 2 + 1), GetParam().minutes_state) << "time " << time;
    }
}

// The hours field accepts one number or one whole time, the minutes field one number. A dot needs
// exactly two digits after it, a colon takes one: "18.3" fails where "+7:5" reads. Beside a whole
// time that reads, any text in the minutes counts as minutes_beside_a_time, even "x"; beside
// "18:", which does not read, the minutes keep the state they have on their own.
INSTANTIATE_TEST_SUITE_P(
    texts,
    field_state_table,
    testing::Values(
        field_case{"nothing", "", "", empty, empty},
        field_case{"blanks_only", " \t ", "\n ", empty, empty},
        field_case{"digits", "18", "30", reads, reads},
        field_case{"minutes_alone", "", "45", empty, reads},
        field_case{"blanks_and_leading_zeros", " 008 ", " 05\t", reads, reads},
        field_case{"signs", "-30", "-5", reads, reads},
        field_case{"plus", "+0", "+15", reads, reads},
        field_case{"lowest_32_bit_value", "-2147483648", "-2147483648", reads, reads},
        field_case{"past_32_bits", "2147483648", "2147483648", out_of_range, out_of_range},
        field_case{"far_past_32_bits", "-99999999999999999999", "", out_of_range, empty},
        field_case{"bare_sign", "-", "+", not_a_number, not_a_number},
        field_case{"letters", "abc", "xy", not_a_number, not_a_number},
        field_case{"letters_after_digits", "18x", "30m", not_a_number, not_a_number},
        field_case{"two_answers", "18 30", "30 0", not_a_number, not_a_number},
        field_case{"colon_form", "18:30", "", reads, empty},
        field_case{"dot_form", "18.30", "", reads, empty},
        field_case{"time_with_blanks_around", " 18:30\t", " ", reads, empty},
        field_case{"negative_time", "-1:05", "", reads, empty},
        field_case{"signed_time_of_one_digit", "+7:5", "", reads, empty},
        field_case{"dot_and_one_digit", "18.3", "", not_a_number, empty},
        field_case{"colon_without_minutes", "18:", "", not_a_number, empty},
        field_case{"hour_and_a_half", "1.5", "", not_a_number, empty},
        field_case{"seconds", "18:30:00", "", not_a_number, empty},
        field_case{"dot_and_three_digits", "18.300", "", not_a_number, empty},
        field_case{"blank_before_the_colon", "18 :30", "", not_a_number, empty},
        field_case{"blank_after_the_colon", "18: 30", "", not_a_number, empty},
        field_case{"minutes_of_a_time_past_32_bits", "18:99999999999", "", out_of_range, empty},
        field_case{"minutes_beside_a_time", "18:30", "15", reads, minutes_beside_a_time},
        field_case{"minutes_beside_a_dot_time", "18.30", "0", reads, minutes_beside_a_time},
        field_case{"letters_beside_a_time", "18:30", "x", reads, minutes_beside_a_time},
        field_case{"blanks_beside_a_time", "18.30", " \t", reads, empty},
        field_case{"minutes_beside_a_time_that_does_not_read", "18:", "30", not_a_number, reads},
        field_case{"time_in_the_minutes", "18", "18:30", reads, not_a_number},
        field_case{"dot_time_in_the_minutes", "", "18.30", empty, not_a_number},
        field_case{"zero_byte_after_digits", std::string_view{"18\0", 3}, "", not_a_number, empty},
        field_case{"not_ascii", "18\xc2\xa0", "", not_a_number, empty}),
    [](const testing::TestParamInfo<field_case>& info) { return std::string{info.param.name}; });

TEST(page_figures, are_the_consoles_without_its_labels)
{
    // From 18:30 to 23:00 is 4h 30m, and the meals take 1h 15m, which leaves 3h 15m. Three hours
    // split evenly, so study gets 2 hours and 15 / 3 * 2 = 10 minutes, drawn as 2 * 60 + 10 = 130.
    put_fields({"18", "30", "23", "0", "1", "15"});
    EXPECT_STREQ(tempo_figures(), "3h 15m\n2h 10m\n1h 6m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 130.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 65.0);
}

TEST(page_figures, read_a_time_typed_whole_in_its_hours_field)
{
    // The same three times as in the test above, in colon, dot and signed form. The lone blank
    // beside "23.00" counts as empty and so does not clash with the whole time.
    put_fields({"18:30", "", "23.00", " ", "+1:15", ""});
    EXPECT_STREQ(tempo_figures(), "3h 15m\n2h 10m\n1h 6m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 130.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 65.0);
}

// A time is given as soon as either of its fields holds text.
TEST(page_figures, count_an_empty_field_as_zero)
{
    // From 20:00 to 1:00 on the next day is 5 hours, no multiple of three. Study gets 3.33 hours,
    // so 3 hours and 20 minutes; creativity gets 1.67, so 1 hour and 40 minutes.
    put_fields({"20", "", "1", "", "0", ""});
    EXPECT_STREQ(tempo_figures(), "5h 0m\n3h 20m\n1h 40m\n");
    // Shows the carry: of 4h 30m study gets 2 hours, and its 20 minutes plus the 40 left over from
    // the hours make 60, which becomes 3h 0m.
    put_fields({"20", "0", "1", "0", "", "30"});
    EXPECT_STREQ(tempo_figures(), "4h 30m\n3h 0m\n1h 30m\n");
    put_fields({"", "", "", "", "", "45"});
    // A blank is no text, so the start is still not given and there are no figures.
    put_text(0, " ");
    EXPECT_STREQ(tempo_figures(), "");
    put_text(1, "0");
    put_text(2, "0");
    // Zero hours less 45 minutes is held as -1 hour plus 15 minutes, and a negative hour part
    // leaves nothing to share.
    EXPECT_STREQ(tempo_figures(), "-1h 15m\n0h 0m\n0h 0m\n");
}

struct absent_case {
    const char* name;
    // The texts in slot order: hours and minutes of the start, of bedtime and of the meals.
    std::array<std::string_view, 6> fields;
};

void PrintTo(const absent_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class absent_figures : public testing::TestWithParam<absent_case> {};

TEST_P(absent_figures, leave_no_figures_and_nothing_to_draw)
{
    // Good figures come first, so that the picture lengths are not zero already and the zeros
    // below prove that a call without figures clears them.
    put_fields({"18", "30", "23", "0", "1", "15"});
    ASSERT_STRNE(tempo_figures(), "");
    put_fields(GetParam().fields);
    EXPECT_STREQ(tempo_figures(), "");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 0.0);
}

// Each case spoils one time and leaves the other two good, since a single bad time is enough to
// withhold all figures. Meals left empty count as not given, so a day without meals needs a typed
// zero.
INSTANTIATE_TEST_SUITE_P(
    fields,
    absent_figures,
    testing::Values(absent_case{"start_not_given", {"", " ", "23", "0", "1", "15"}},
                    absent_case{"meals_not_given", {"18", "30", "23", "0", "", ""}},
                    absent_case{"minutes_not_a_number", {"18", "30", "23", "x", "1", "15"}},
                    absent_case{"hours_not_a_number", {"18", "30", "23", "0", "1.5", ""}},
                    absent_case{"minutes_out_of_range", {"18", "30", "23", "0", "1", "2147483648"}},
                    absent_case{"hours_out_of_range", {"18", "30", "-2147483649", "0", "1", "15"}},
                    absent_case{"minutes_beside_a_time", {"18:30", "30", "23", "0", "1", "15"}},
                    absent_case{"time_in_the_minutes", {"18", "18:30", "23", "0", "1", "15"}}),
    [](const testing::TestParamInfo<absent_case>& info) { return std::string{info.param.name}; });

TEST(page_figures, draw_nothing_when_there_is_no_free_time)
{
    // Equal times do not fall on the next day, so the span is zero and not 24 hours.
    put_fields({"22", "0", "22", "0", "0", "0"});
    EXPECT_STREQ(tempo_figures(), "0h 0m\n0h 0m\n0h 0m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
    put_fields({"18", "0", "20", "0", "3", "0"});
    EXPECT_STREQ(tempo_figures(), "-1h 0m\n0h 0m\n0h 0m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 0.0);
    // Less than an hour is still something to share.
    put_fields({"22", "0", "22", "30", "0", "0"});
    // Zero hours with minutes that are not negative still take the even split: 30 / 3 * 2 = 20 and
    // 30 / 3 = 10.
    EXPECT_STREQ(tempo_figures(), "0h 30m\n0h 20m\n0h 10m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 20.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 10.0);
}

TEST(page_figures, keep_the_consoles_number_format_far_outside_a_day)
{
    // Negative meals add to a span of zero, giving 2000000 free hours. They are a float and print
    // in six significant digits as 2e+06, while the shares are integers and print in full. A third
    // is 666666.67 hours, past the midpoint, hence 40 minutes; two thirds are 1333333.33, below
    // it, hence 20.
    put_fields({"0", "0", "0", "0", "-2000000", "0"});
    EXPECT_STREQ(tempo_figures(), "2e+06h 0m\n1333333h 20m\n666666h 40m\n");
}

struct address_case {
    const char* name;
    std::string_view value;
    // Hours and minutes with a newline between them, or an empty text when the value must not
    // read.
    const char* fields;
};

void PrintTo(const address_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class address_time_table : public testing::TestWithParam<address_case> {};

TEST_P(address_time_table, reads_as_the_command_line_does)
{
    // One slot holds the whole value; unlike the field functions, tempo_address_time never looks
    // at a neighbouring slot.
    put_text(0, GetParam().value);
    EXPECT_STREQ(tempo_address_time(0), GetParam().fields);
}

// The zero byte case must be refused before the value becomes a C string argument, where it would
// be cut short and read as "18".
INSTANTIATE_TEST_SUITE_P(
    values,
    address_time_table,
    testing::Values(address_case{"hours_and_minutes", "18:30", "18\n30"},
                    address_case{"hours_alone", "23", "23\n0"},
                    address_case{"negative", "-1:-15", "-1\n-15"},
                    address_case{"empty", "", ""},
                    address_case{"empty_minutes", "18:", ""},
                    address_case{"letters", "18:xx", ""},
                    address_case{"dot_form", "18.30", "18\n30"},
                    address_case{"dot_and_one_digit", "1.5", ""},
                    address_case{"an_option", "--help", ""},
                    address_case{"past_32_bits", "2147483648", ""},
                    address_case{"zero_byte", std::string_view{"18\0:30", 6}, ""}),
    [](const testing::TestParamInfo<address_case>& info) { return std::string{info.param.name}; });

struct next_day_case {
    const char* name;
    // Hours and minutes of the start, then of bedtime.
    std::array<std::string_view, 4> fields;
    int next_day;
};

void PrintTo(const next_day_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class next_day_table : public testing::TestWithParam<next_day_case> {};

TEST_P(next_day_table, tells_a_bedtime_earlier_on_the_clock_than_the_start)
{
    const std::array<std::string_view, 4>& fields = GetParam().fields;
    // The meals are given a text that does not read, which shows that the answer depends on the
    // start and bedtime alone, even when tempo_figures would give nothing.
    put_fields({fields[0], fields[1], fields[2], fields[3], "x", ""});
    EXPECT_EQ(tempo_next_day(), GetParam().next_day);
}

// Minutes count in full, past an hour too: 0:75 is later than 1:00, so it stays on the same day.
// Equal times stay on it as well, and a time that is missing or does not read gives 0.
INSTANTIATE_TEST_SUITE_P(
    times,
    next_day_table,
    testing::Values(next_day_case{"same_evening", {"18", "30", "23", "0"}, 0},
                    next_day_case{"after_midnight", {"23", "", "1", ""}, 1},
                    next_day_case{"earlier_by_its_minutes", {"23:30", "", "23", "15"}, 1},
                    next_day_case{"same_time", {"22", "0", "22:00", ""}, 0},
                    next_day_case{"by_minutes_alone", {"", "30", "0", "10"}, 1},
                    next_day_case{"minutes_past_an_hour", {"1", "0", "0", "75"}, 0},
                    next_day_case{"bedtime_not_given", {"23", "0", "", " "}, 0},
                    next_day_case{"start_does_not_read", {"23x", "0", "1", "0"}, 0},
                    next_day_case{"bedtime_does_not_read", {"23", "0", "1:00", "5"}, 0}),
    [](const testing::TestParamInfo<next_day_case>& info) { return std::string{info.param.name}; });

struct address_value_case {
    const char* name;
    std::string_view hours;
    std::string_view minutes;
    const char* value;
    // What tempo_address_time makes of value: the same numbers without the padding, or an empty
    // text when value is empty.
    const char* read_back;
};

void PrintTo(const address_value_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class address_value_table : public testing::TestWithParam<address_value_case> {};

// Each time as the address writes it, and read back by the address.
TEST_P(address_value_table, writes_what_the_address_reads_back)
{
    for (int time = 0; time < 3; ++time) {
        put_fields({"", "", "", "", "", ""});
        put_text(time * 2, GetParam().hours);
        put_text(time * 2 + 1, GetParam().minutes);
        EXPECT_STREQ(tempo_address_value(time), GetParam().value) << "time " << time;
    }
    // Takes the expected literal, not the returned pointer, whose buffer the next call reuses. One
    // slot is enough here, as the address form does not depend on which time it came from.
    put_text(0, GetParam().value);
    EXPECT_STREQ(tempo_address_time(0), GetParam().read_back);
}

// The sign of negative minutes goes before the padding, so -5 is written ":-05". The lowest 32-bit
// value is there because its size, 2147483648, fits only the 64-bit type in which
// tempo_address_value negates it.
INSTANTIATE_TEST_SUITE_P(
    times,
    address_value_table,
    testing::Values(address_value_case{"whole_hours", "23", "", "23:00", "23\n0"},
                    address_value_case{"minutes_of_one_digit", "8", "5", "8:05", "8\n5"},
                    address_value_case{"leading_zeros", "08", "05", "8:05", "8\n5"},
                    address_value_case{"minutes_alone", "", "45", "0:45", "0\n45"},
                    address_value_case{"colon_form", "18:30", "", "18:30", "18\n30"},
                    address_value_case{"dot_form", "18.05", " ", "18:05", "18\n5"},
                    address_value_case{"negative_time", "-1:05", "", "-1:05", "-1\n5"},
                    address_value_case{"negative_minutes", "1", "-5", "1:-05", "1\n-5"},
                    address_value_case{"minutes_past_an_hour", "10", "75", "10:75", "10\n75"},
                    address_value_case{"limits_of_32_bits",
                                       "-2147483648",
                                       "-2147483648",
                                       "-2147483648:-2147483648",
                                       "-2147483648\n-2147483648"},
                    address_value_case{"not_given", "", " ", "", ""},
                    address_value_case{"hours_do_not_read", "x", "15", "", ""},
                    address_value_case{"minutes_do_not_read", "18", "1.5", "", ""},
                    address_value_case{"minutes_beside_a_time", "18:30", "15", "", ""}),
    [](const testing::TestParamInfo<address_value_case>& info) {
        return std::string{info.param.name};
    });

// Whatever text was handed back before, and whatever the six slots hold.
TEST(slots, outside_the_six_give_no_room_and_no_text)
{
    // Slot 1 holds a text that clashes with the whole time in slot 0. Were slot -1 taken for part
    // of time 0, as -1 / 2 gives 0, its state would be 4 and not empty.
    put_fields({"18:30", "x", "23", "0", "1", "15"});
    EXPECT_EQ(tempo_text(-1, 1), nullptr);
    EXPECT_EQ(tempo_text(6, 1), nullptr);
    for (const int slot : {-1, 6, 7, 12}) {
        EXPECT_EQ(tempo_field_state(slot), empty) << slot;
        // Leaves a text in the shared buffer first, so that the empty answer below cannot be a
        // leftover from an earlier call.
        ASSERT_STREQ(tempo_address_time(0), "18\n30");
        EXPECT_STREQ(tempo_address_time(slot), "") << slot;
    }
    // Time 3 would need slots 6 and 7, the first past the end.
    for (const int time : {-1, 3, 4}) {
        ASSERT_STREQ(tempo_address_value(1), "23:00");
        EXPECT_STREQ(tempo_address_value(time), "") << time;
    }
}

// The long string is a temporary that the array only views. It lasts until the end of the
// put_fields statement, by which time put_text has copied it into its slot.
TEST(slots, take_a_text_of_any_length)
{
    // A million leading zeros are still the number after them.
    put_fields({"18", "30", "23", "0", "1", std::string(1'000'000, '0') + "15"});
    EXPECT_STREQ(tempo_figures(), "3h 15m\n2h 10m\n1h 6m\n");
}

} // namespace
