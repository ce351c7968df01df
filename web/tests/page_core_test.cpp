// The page's binding of the core, called as the page's script calls it.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

extern "C" {
char* tempo_text(int slot, std::size_t size);
int tempo_field_state(int slot);
const char* tempo_figures();
double tempo_picture_length(int share);
const char* tempo_address_time(int slot);
const char* tempo_address_value(int time);
}

namespace {

// As the script does: the bytes into the slot, then the terminating zero.
void put_text(int slot, std::string_view text)
{
    char* const room = tempo_text(slot, text.size());
    ASSERT_NE(room, nullptr);
    text.copy(room, text.size());
    room[text.size()] = '\0';
}

void put_fields(const std::array<std::string_view, 6>& texts)
{
    for (std::size_t slot = 0; slot < texts.size(); ++slot) {
        put_text(static_cast<int>(slot), texts[slot]);
    }
}

constexpr int empty = 0;
constexpr int reads = 1;
constexpr int not_a_number = 2;
constexpr int out_of_range = 3;

struct field_case {
    const char* name;
    std::string_view text;
    int state;
};

// A failing case names itself, not its bytes.
void PrintTo(const field_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class field_state_table : public testing::TestWithParam<field_case> {};

TEST_P(field_state_table, reads_one_answer_by_the_consoles_rules)
{
    put_text(0, GetParam().text);
    EXPECT_EQ(tempo_field_state(0), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    texts,
    field_state_table,
    testing::Values(field_case{"nothing", "", empty},
                    field_case{"blanks_only", " \t ", empty},
                    field_case{"digits", "18", reads},
                    field_case{"blanks_and_leading_zeros", " 008 ", reads},
                    field_case{"signs", "-30", reads},
                    field_case{"plus", "+0", reads},
                    field_case{"lowest_32_bit_value", "-2147483648", reads},
                    field_case{"past_32_bits", "2147483648", out_of_range},
                    field_case{"far_past_32_bits", "-99999999999999999999", out_of_range},
                    field_case{"bare_sign", "-", not_a_number},
                    field_case{"letters", "abc", not_a_number},
                    field_case{"letters_after_digits", "18x", not_a_number},
                    field_case{"two_answers", "18 30", not_a_number},
                    field_case{"colon_form", "18:30", not_a_number},
                    field_case{"dot_form", "18.30", not_a_number},
                    field_case{"zero_byte_after_digits", std::string_view{"18\0", 3}, not_a_number},
                    field_case{"not_ascii", "18\xc2\xa0", not_a_number}),
    [](const testing::TestParamInfo<field_case>& info) { return std::string{info.param.name}; });

TEST(page_figures, are_the_consoles_without_its_labels)
{
    put_fields({"18", "30", "23", "0", "1", "15"});
    EXPECT_STREQ(tempo_figures(), "3h 15m\n2h 10m\n1h 6m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 130.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 65.0);
}

TEST(page_figures, count_empty_minutes_as_zero_and_need_every_hour)
{
    put_fields({"20", "", "1", "", "0", ""});
    EXPECT_STREQ(tempo_figures(), "5h 0m\n3h 20m\n1h 40m\n");
    put_fields({"20", "0", "1", "0", "", "30"});
    EXPECT_STREQ(tempo_figures(), "");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
}

TEST(page_figures, are_none_while_a_field_does_not_read)
{
    put_fields({"18", "30", "23", "0", "1", "15"});
    ASSERT_STRNE(tempo_figures(), "");
    put_text(3, "x");
    EXPECT_STREQ(tempo_figures(), "");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 0.0);
}

TEST(page_figures, draw_nothing_when_there_is_no_free_time)
{
    put_fields({"22", "0", "22", "0", "0", "0"});
    EXPECT_STREQ(tempo_figures(), "0h 0m\n0h 0m\n0h 0m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
    put_fields({"18", "0", "20", "0", "3", "0"});
    EXPECT_STREQ(tempo_figures(), "-1h 0m\n0h 0m\n0h 0m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 0.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 0.0);
    // Less than an hour is still something to share.
    put_fields({"22", "0", "22", "30", "0", "0"});
    EXPECT_STREQ(tempo_figures(), "0h 30m\n0h 20m\n0h 10m\n");
    EXPECT_DOUBLE_EQ(tempo_picture_length(0), 20.0);
    EXPECT_DOUBLE_EQ(tempo_picture_length(1), 10.0);
}

TEST(page_figures, keep_the_consoles_number_format_far_outside_a_day)
{
    put_fields({"0", "0", "0", "0", "-2000000", "0"});
    EXPECT_STREQ(tempo_figures(), "2e+06h 0m\n1333333h 20m\n666666h 40m\n");
}

struct address_case {
    const char* name;
    std::string_view value;
    const char* fields;
};

void PrintTo(const address_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class address_time_table : public testing::TestWithParam<address_case> {};

TEST_P(address_time_table, reads_as_the_command_line_does)
{
    put_text(0, GetParam().value);
    EXPECT_STREQ(tempo_address_time(0), GetParam().fields);
}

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

TEST(address_value, writes_the_fields_back_as_the_address_reads_them)
{
    put_fields({"08", "05", "23", "", "x", "15"});
    EXPECT_STREQ(tempo_address_value(0), "8:5");
    EXPECT_STREQ(tempo_address_value(1), "23");
    EXPECT_STREQ(tempo_address_value(2), "");
}

TEST(slots, outside_the_six_give_no_room_and_no_text)
{
    EXPECT_EQ(tempo_text(-1, 1), nullptr);
    EXPECT_EQ(tempo_text(6, 1), nullptr);
    EXPECT_EQ(tempo_field_state(6), empty);
    EXPECT_STREQ(tempo_address_value(3), "");
    EXPECT_STREQ(tempo_address_value(-1), "");
}

TEST(slots, take_a_text_of_any_length)
{
    // A million leading zeros are still the number after them.
    put_fields({"18", "30", "23", "0", "1", std::string(1'000'000, '0') + "15"});
    EXPECT_STREQ(tempo_figures(), "3h 15m\n2h 10m\n1h 6m\n");
}

} // namespace
