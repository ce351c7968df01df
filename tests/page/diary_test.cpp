// The page's diary: its figures, its storage text, its CSV and its week.

#include "calendar.hpp"
#include "diary.hpp"
#include "shown_figures.hpp"
#include "time_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Three evenings as the page keeps them, with the figures it shows.
const diary_day holiday_from_morning{20270320, true, {8, 5}, {24, 0}, 0, {955, 637, 318}};
// Meals of 90 minutes do not fit in the 60 from 20:00 to 21:00, so the three figures stop at zero
// and do not go negative.
const diary_day meals_past_bedtime{20270321, false, {20, 0}, {21, 0}, 90, {0, 0, 0}};
// 18:30 to 23:00 is 270 minutes, less 75 of meals leaves 195. Two thirds are 130 and one third is
// 65, but the third figure is the one shown, 66, so the two shares add up to 196 and not to 195.
const diary_day an_evening{20270322, false, {18, 30}, {23, 0}, 75, {195, 130, 66}};

// Returned by value, so each test can change its copy and compare it with a fresh one from a
// second call.
diary three_days()
{
    // No switch is set here, so tests that compare whole diaries also rely on the default of
    // keeping, which is on.
    diary kept;
    for (const diary_day& day : {holiday_from_morning, meals_past_bedtime, an_evening}) {
        keep_day(kept, day);
    }
    return kept;
}

// The order of these names is also the order of the values in three_rows and of the columns that
// read_with numbers from 0.
constexpr std::string_view header =
    "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita";
// Must stay in step with the three days above, figure for figure, because the tests compare text
// with days in both directions. The bytes \xc3\xac are "ì" in UTF-8, and the comma after them ends
// the hex escape.
constexpr std::string_view three_rows[] = {"2027-03-20,s\xc3\xac,08:05,24:00,0,955,637,318",
                                           "2027-03-21,no,20:00,21:00,90,0,0,0",
                                           "2027-03-22,no,18:30,23:00,75,195,130,66"};

// The ending follows every line, the last one included, so the result closes with a line break
// just as the texts written by storage_text and csv_text do.
std::string lines(std::initializer_list<std::string_view> each, std::string_view end)
{
    std::string text;
    for (const std::string_view line : each) {
        text.append(line).append(end);
    }
    return text;
}

// Goes through keep_day, so the days may be listed in any order and end up sorted by date; a date
// listed twice would leave the later entry.
diary diary_of(std::initializer_list<diary_day> days)
{
    diary kept;
    for (const diary_day& day : days) {
        keep_day(kept, day);
    }
    return kept;
}

// Days one after another, the last one given.
std::vector<std::int32_t> days_up_to(std::int32_t last, std::size_t count)
{
    // Sized up front because the loop below fills it from the back; a count of zero gives an empty
    // vector.
    std::vector<std::int32_t> days(count);
    // The index is unsigned, so it runs from count down to 1 and the slot written is at - 1. For
    // 20270322 and a count of 3 the slots become 20270320, 20270321 and 20270322.
    for (std::size_t at = count; at > 0; --at, last = previous_day(last)) {
        days[at - 1] = last;
    }
    return days;
}

// Changes the date alone. The figures stay right because they follow from the times and the meals,
// not from the day.
diary_day evening_of(std::int32_t day)
{
    diary_day evening = an_evening;
    evening.day = day;
    return evening;
}

// Meals are given here in hours and minutes, as day_figures takes them, while a diary_day holds
// them as one count of minutes.
struct figures_case {
    const char* name;
    hours_minutes start;
    hours_minutes bedtime;
    hours_minutes meals;
    std::array<std::int32_t, 3> figures;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the bytes of the struct instead of the case's name.
void PrintTo(const figures_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class figures_table : public testing::TestWithParam<figures_case> {};

// Figures are total minutes in the order free time, passions/study, creativity.
TEST_P(figures_table, are_the_minutes_the_console_shows)
{
    const figures_case& tested = GetParam();
    EXPECT_EQ(day_figures(tested.start, tested.bedtime, tested.meals), tested.figures);
}

// A bedtime earlier than the start belongs to the next day, so 23:00 to 1:00 gives 120 minutes,
// while 0:00 to 24:00 is a full 1440. With 22:00 to 22:30 and 29 minutes of meals one minute is
// left: two thirds of it show as 1 and one third as 0. From 20:00 to 22:57 there are 177 minutes,
// shared as 118 and 59, the latter shown as 60.
INSTANTIATE_TEST_SUITE_P(
    answers,
    figures_table,
    testing::Values(
        // "1h 6m" shown for creativity's 1 h 5 min.
        figures_case{"an_evening", {18, 30}, {23, 0}, {1, 15}, {195, 130, 66}},
        figures_case{"bedtime_on_the_next_day", {23, 0}, {1, 0}, {0, 0}, {120, 80, 40}},
        figures_case{"less_than_an_hour", {22, 0}, {22, 30}, {0, 29}, {1, 1, 0}},
        // 59 minutes shown as 60, with no carry into the hours.
        figures_case{
            "odd_minutes_shown_a_minute_higher", {20, 0}, {22, 57}, {0, 0}, {177, 118, 60}},
        figures_case{"a_whole_day", {0, 0}, {24, 0}, {0, 0}, {1440, 960, 480}},
        figures_case{"meals_take_it_all", {22, 0}, {23, 0}, {1, 0}, {0, 0, 0}},
        figures_case{"meals_past_bedtime", {20, 0}, {21, 0}, {1, 30}, {0, 0, 0}}),
    [](const testing::TestParamInfo<figures_case>& param_info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // differ within a table, so a new case must follow the same style.
        return std::string{param_info.param.name};
    });

// Checks that the text of a figure and the numbers beside it agree, since the page can use either
// one.
TEST(shown_figures, are_the_consoles_texts_and_their_numbers)
{
    // 3 hours and 15 minutes, the 195 minutes of an_evening. The split is worked out from the same
    // value, so both arguments of shown_figures describe one evening.
    const free_time free{3.0F, 15.0F};
    const std::array<shown_figure, 3> shown = shown_figures(free, split_free_time(free));
    const std::array<std::string_view, 3> texts{"3h 15m", "2h 10m", "1h 6m"};
    // Hours and minutes apart, in the order of the texts above. The third pair holds the minute as
    // shown, 6, and not the 5 that a third of 195 would give.
    const std::array<std::array<std::int64_t, 2>, 3> numbers{{{3, 15}, {2, 10}, {1, 6}}};
    for (std::size_t at = 0; at < shown.size(); ++at) {
        EXPECT_EQ(shown[at].text.view(), texts[at]);
        // The parentheses around the braced array keep its comma from being taken as a separator
        // of macro arguments; the comparisons of vectors and arrays further down need them too.
        EXPECT_EQ((std::array{shown[at].hours, shown[at].minutes}), numbers[at]);
    }
}

// keep_day reports whether the diary changed, which is why its result is checked at each step and
// not just the days.
TEST(keep_day, adds_a_day_in_date_order_and_replaces_an_entry_of_its_date)
{
    diary kept;
    // The latest day goes in first, then the earliest, then the one between, so appending or
    // prepending alone could not give the sorted result below.
    EXPECT_TRUE(keep_day(kept, an_evening));
    EXPECT_TRUE(keep_day(kept, holiday_from_morning));
    EXPECT_TRUE(keep_day(kept, meals_past_bedtime));
    EXPECT_EQ(kept.days, (std::vector{holiday_from_morning, meals_past_bedtime, an_evening}));
    // The same date with the same answers changes nothing, so the result is false.
    EXPECT_FALSE(keep_day(kept, an_evening));
    diary_day later_answers = an_evening;
    // Meals of 60 minutes leave 270 - 60 = 210, shared as 140 and 70, so the replacement is a
    // consistent day and not only a different one.
    later_answers.meals = 60;
    later_answers.figures = {210, 140, 70};
    EXPECT_TRUE(keep_day(kept, later_answers));
    // Still three days: the entry took the place of the one with its date instead of being added
    // beside it.
    EXPECT_EQ(kept.days, (std::vector{holiday_from_morning, meals_past_bedtime, later_answers}));
}

// Four hundred evenings, the last on Monday 22 March 2027.
diary full_diary()
{
    diary kept;
    // Exactly as many days as the diary may hold, added oldest first, so no day is let go while it
    // is being filled.
    for (const std::int32_t day : days_up_to(20270322, diary::most_days)) {
        keep_day(kept, evening_of(day));
    }
    return kept;
}

TEST(keep_day, lets_the_oldest_day_of_a_full_diary_go)
{
    diary kept = full_diary();
    // An assertion and not an expectation, because the indexes below mean the oldest and second
    // days of a full diary only if this holds.
    ASSERT_EQ(kept.days.size(), diary::most_days);
    // Both dates are copied before any call to keep_day, since a day added later shifts the
    // entries.
    const std::int32_t oldest = kept.days.at(0).day;
    const std::int32_t second = kept.days.at(1).day;
    // A day older than all the others is the one that would go.
    EXPECT_FALSE(keep_day(kept, evening_of(previous_day(oldest))));
    // Compared with a freshly built diary, so a day swapped or altered on the way would show as
    // well as a wrong count.
    EXPECT_EQ(kept, full_diary());

    // A newer day does fit: the oldest goes, the second becomes the first, and the size stays at
    // the limit.
    EXPECT_TRUE(keep_day(kept, evening_of(20270323)));
    EXPECT_EQ(kept.days.size(), diary::most_days);
    EXPECT_EQ((std::array{kept.days.front().day, kept.days.back().day}),
              (std::array{second, std::int32_t{20270323}}));
}

// The longest text a diary can give must still read as whole, so any limit on reading has to leave
// room for most_days rows.
TEST(storage_text, holds_four_hundred_days_whole)
{
    diary read;
    EXPECT_EQ(read_storage(storage_text(full_diary()), read), storage_reading::whole);
    EXPECT_EQ(read, full_diary());
}

TEST(storage_text, is_the_version_then_the_diary_as_its_csv_and_reads_back)
{
    const diary kept = three_days();
    const std::string text = storage_text(kept);
    // Storage lines end in "\n" alone, unlike the exported CSV with its "\r\n". With the switch on
    // there is no line for it, so the text is only the version, the header and the rows.
    EXPECT_EQ(text,
              lines({"tempo_libero diario 1", header, three_rows[0], three_rows[1], three_rows[2]},
                    "\n"));
    diary read;
    // Starts switched off on purpose. The text says nothing about the switch, so reading it has to
    // turn keeping back on for the comparison below to hold.
    read.keeping = false;
    EXPECT_EQ(read_storage(text, read), storage_reading::whole);
    EXPECT_EQ(read, kept);
}

TEST(storage_text, keeps_the_switch_off)
{
    diary off;
    off.keeping = false;
    // With no days the header is left out too, and "tieni no" is the only line after the version.
    EXPECT_EQ(storage_text(off), "tempo_libero diario 1\ntieni no\n");
    diary read;
    EXPECT_EQ(read_storage(storage_text(off), read), storage_reading::whole);
    EXPECT_EQ(read, off);

    // Days kept by hand with the switch off are not lost to it.
    diary off_with_days = three_days();
    off_with_days.keeping = false;
    // Reads into the diary used just above, which is switched off and empty, so the days found
    // afterwards come from this text.
    EXPECT_EQ(read_storage(storage_text(off_with_days), read), storage_reading::whole);
    EXPECT_EQ(read, off_with_days);
}

// Storage is read leniently, line by line, whereas import_csv refuses a whole file for one bad
// row.
TEST(read_storage, skips_the_lines_that_do_not_read_and_keeps_the_days_that_do)
{
    // The row of 21 March differs from a good one only in its last figure, 1 where the answers
    // give 0, and is dropped for it; import_csv would work the figures out again instead. The last
    // row breaks off after the start time, as a text cut short would.
    const std::string text = lines({"tempo_libero diario 1",
                                    header,
                                    three_rows[0],
                                    "2027-03-21,no,20:00,21:00,90,0,0,1",
                                    "",
                                    "qualcosa d'altro",
                                    three_rows[2],
                                    "2027-03-23,no,18:30"},
                                   "\n");
    diary read;
    // The result partly tells the caller that something was skipped, though two days were read.
    EXPECT_EQ(read_storage(text, read), storage_reading::partly);
    EXPECT_EQ(read.days, (std::vector{holiday_from_morning, an_evening}));
    EXPECT_TRUE(read.keeping);
}

// The first line has to match as a whole. "tempo_libero diario 10" begins with the right version
// line and is still refused, and so is a bare CSV header without a version line.
TEST(read_storage, leaves_the_diary_as_it_was_for_a_text_that_is_no_diary_of_its_version)
{
    for (const std::string_view text :
         {std::string_view{"tempo_libero diario 2\n"
                           "data,festivo,inizio,dormire,pasti,libero,"
                           "passioni_studio,creativita\n"
                           "2027-03-22,no,18:30,23:00,75,195,130,66\n"},
          {"tempo_libero diario 10\n"},
          {"tempo_libero diario\n"},
          {""},
          {"{\"versione\":2}"},
          {"data,festivo,inizio,dormire,pasti,libero,passioni_studio,"
           "creativita\n"}}) {
        // Made anew for each text, so a change caused by one cannot hide or cause a failure for
        // the next.
        diary read = three_days();
        EXPECT_EQ(read_storage(text, read), storage_reading::not_a_diary) << text;
        EXPECT_EQ(read, three_days()) << text;
    }
}

// 1440 minutes is the highest value allowed for meals. The first day has only 270 minutes before
// bedtime and the second exactly 1440, and both come to zero figures. A reader that took meals
// longer than the evening as an error would lose the first one.
TEST(storage_text, reads_back_meals_of_a_whole_day)
{
    const diary kept = diary_of({diary_day{20270322, false, {18, 30}, {23, 0}, 1440, {0, 0, 0}},
                                 diary_day{20270323, true, {0, 0}, {24, 0}, 1440, {0, 0, 0}}});
    diary read;
    EXPECT_EQ(read_storage(storage_text(kept), read), storage_reading::whole);
    EXPECT_EQ(read, kept);
}

constexpr std::string_view imported_three = "Diario importato: 3 giorni.";

TEST(csv_text, is_the_header_and_a_row_a_day_with_crlf_and_imports_back)
{
    // Spreadsheet rows end in "\r\n", the last one included. There is no version line, which is
    // one way this text differs from the stored one.
    const std::string text = csv_text(three_days());
    EXPECT_EQ(text, lines({header, three_rows[0], three_rows[1], three_rows[2]}, "\r\n"));
    diary read;
    // The last argument is today's date. It equals the latest day in the file, so today itself is
    // accepted.
    const csv_reading reading = import_csv(text, read, 20270322);
    EXPECT_EQ(reading.result, csv_reading::outcome::read);
    EXPECT_EQ(reading.rows, 3U);
    // The exported figures count as right, even the 66 shown where an exact third is 65, so an
    // export does not come back as recomputed.
    EXPECT_EQ(reading.recomputed, 0U);
    EXPECT_EQ(reading.message, imported_three);
    EXPECT_EQ(read, three_days());

    // An empty diary still exports its header, and that header alone is a valid file with no days.
    EXPECT_EQ(csv_text(diary{}), std::string{header} + "\r\n");
    EXPECT_EQ(import_csv(csv_text(diary{}), read, 20270322).message, "Diario importato: 0 giorni.");
}

// A text here is a std::string because most cases are built by lines(), while the messages are
// constants that outlive the table.
struct file_case {
    const char* name;
    std::string text;
    std::string_view message;
    // Which of the three days is a holiday in the file.
    std::array<bool, 3> days_off{true, false, false};
};

void PrintTo(const file_case& tested, std::ostream* out)
{
    *out << tested.name;
}

// Gives this table its own suite, so the cases of file_case cannot mix with those of the other
// parameter types.
class spreadsheet_table : public testing::TestWithParam<file_case> {};

// Each file holds the three days, as a spreadsheet or a hand saves them.
TEST_P(spreadsheet_table, reads_to_the_days_of_the_export)
{
    const file_case& tested = GetParam();
    // Begins empty, so the days compared at the end can come only from the file.
    diary read;
    const csv_reading reading = import_csv(tested.text, read, 20270322);
    // Stops here when the file is refused and prints the reason, which says more than the mismatch
    // of days that would follow.
    ASSERT_EQ(reading.result, csv_reading::outcome::read) << reading.message;
    EXPECT_EQ(reading.message, tested.message);
    diary expected = three_days();
    for (std::size_t at = 0; at < expected.days.size(); ++at) {
        // Only the holiday mark may vary between files. The figures do not depend on it, so the
        // rest of the expected day stays as it was.
        expected.days[at].day_off = tested.days_off[at];
    }
    EXPECT_EQ(read, expected);
}

// The singular "riga" is for one row. Rows are counted, not single figures, so a row with three
// empty figures counts once.
constexpr std::string_view recomputed_one = "Diario importato: 3 giorni. 1 riga: cifre ricalcolate "
                                            "dagli orari.";
// The plural for more than one row, here each row of a file that has no figure columns.
constexpr std::string_view recomputed_all =
    "Diario importato: 3 giorni. 3 righe: cifre ricalcolate "
    "dagli orari.";

// The header decides both the separator and the order of the columns. The bytes \xec and \xcc are
// "ì" and "Ì" in Windows-1252. Rows holding only separators are skipped, and a byte order mark or
// empty rows may come before the header. A figure like 955.0 equals 955 and is not counted as
// recomputed, while the empty figures of 21 March are. Times may be written 20.00, 21, 1830 or
// 8,05. In the quoted file 22 March says "si", so its expected holiday mark differs.
INSTANTIATE_TEST_SUITE_P(
    files,
    spreadsheet_table,
    testing::Values(
        // LibreOffice Calc's Italian filter: ';', times with seconds, day
        // first, and a separator closing each line.
        file_case{"calc_in_italian",
                  lines({"Data;Festivo;Inizio;Dormire;Pasti;Libero;Passioni_studio;Creativita;",
                         "20/03/2027;s\xc3\xac;08:05:00;24:00:00;0;955;637;318;",
                         "21/03/2027;no;20:00:00;21:00:00;90;0;0;0;",
                         "22/03/2027;no;18:30:00;23:00:00;75;195;130;66;"},
                        "\r\n"),
                  imported_three},
        file_case{"calc_in_windows_1252_with_short_years",
                  lines({"DATA;FESTIVO;INIZIO;DORMIRE;PASTI;LIBERO;PASSIONI_STUDIO;CREATIVITA",
                         "20/03/27;S\xcc;8:05;24:00;0;955;637;318",
                         "21/03/27;NO;20:00;21:00;90;0;0;0",
                         ";;;;;;;",
                         "22-03-2027;no;18:30;23:00;75;195;130;66"},
                        "\r\n"),
                  imported_three},
        file_case{"windows_1252_lower_case",
                  lines({header,
                         "2027-03-20,s\xec,08:05,24:00,0,955,637,318",
                         three_rows[1],
                         three_rows[2]},
                        "\r\n"),
                  imported_three},
        // pandas, df.to_csv(index=False): figures of a column with a gap
        // written as decimals.
        file_case{"pandas_with_a_gap",
                  lines({header,
                         "2027-03-20,s\xc3\xac,08:05,24:00,0,955.0,637.0,318.0",
                         "2027-03-21,no,20:00,21:00,90,,,",
                         "2027-03-22,no,18:30,23:00,75,195.0,130.0,66.0"},
                        "\n"),
                  recomputed_one},
        file_case{"the_answers_alone_in_another_order",
                  lines({"pasti,data,dormire,inizio,festivo",
                         "0,2027-03-20,24:00,08:05,1",
                         "90,2027-03-21,21:00,20:00,2",
                         "75,2027-03-22,23:00,18:30,2"},
                        "\n"),
                  recomputed_all},
        file_case{"quoted_with_blanks_and_empty_rows",
                  "\xef\xbb\xbf\n;;;\n \"data\";festivo;inizio;dormire;pasti;libero;"
                  "passioni_studio;\"creativita\"\r\n"
                  "\r\n"
                  "\"2027-03-20\"; S\xc3\x8c ;8:05;\"24:00\";\"0\";955;637;318\r\n"
                  "2027-03-21;2;20.00;21;90;0;0;0\n"
                  "  2027-03-22 ; si ; 1830 ; 23:00 ; 75 ; 195 ; 130 ; 66  \n"
                  "\n",
                  imported_three,
                  {true, false, true}},
        // Saved with ';', a decimal comma is part of its value.
        file_case{"semicolons_with_decimal_commas",
                  lines({"data;festivo;inizio;dormire;pasti;libero;passioni_studio;creativita",
                         "20/03/2027;s\xc3\xac;8,05;24,00;0,0;955,0;637,0;318,0",
                         "21/03/2027;no;20,00;21,00;90,0;0,0;0,0;0,0",
                         "22/03/2027;no;18,30;23,00;75,0;195,0;130,0;66,0"},
                        "\r\n"),
                  imported_three}),
    [](const testing::TestParamInfo<file_case>& param_info) {
        return std::string{param_info.param.name};
    });

// One row whose value in a column is given, read as the day it holds.
diary_day read_with(std::size_t column, std::string_view value)
{
    // The answers of an_evening with its figures left empty. They are worked out on import, so a
    // test may change a time or the meals without making the row contradict itself.
    std::array<std::string, 8> values{"2027-03-22", "no", "18:30", "23:00", "75", "", "", ""};
    // The checked access throws for a column past the eighth instead of writing outside the array.
    values.at(column) = value;
    std::string row;
    for (const std::string& each : values) {
        // An empty row means that no value has been written yet, which is why the separator is
        // skipped. This holds only while the first value is not empty itself, as with the dates
        // given for column 0.
        row.append(row.empty() ? "" : ";").append(each);
    }
    std::string semicolons{header};
    // The header must use the same separator as the row. With ';' a value that contains a comma
    // would stay in one piece.
    std::replace(semicolons.begin(), semicolons.end(), ',', ';');
    diary read;
    // The last day of the year 9999 stands for today, so a date such as 31 December 2099 is not
    // turned down as still to come.
    const csv_reading reading = import_csv(lines({semicolons, row}, "\n"), read, 99991231);
    EXPECT_EQ(reading.result, csv_reading::outcome::read) << value << ": " << reading.message;
    // A refused row has already failed the check above; the default day then lets the caller go on
    // instead of indexing an empty vector.
    return read.days.empty() ? diary_day{} : read.days[0];
}

TEST(import_csv, reads_each_value_as_spreadsheets_write_it)
{
    // The day comes before the month unless the year leads, so 1/3/27 is 1 March. Two digits of a
    // year fall in the 2000s, even 99, which gives 2099. 29 February is accepted for 2028, a leap
    // year.
    for (const auto& [date, key] :
         std::initializer_list<std::pair<std::string_view, std::int32_t>>{{"2027-03-22", 20270322},
                                                                          {"22/03/2027", 20270322},
                                                                          {"22-03-2027", 20270322},
                                                                          {"22/03/27", 20270322},
                                                                          {"1/3/27", 20270301},
                                                                          {"29/02/2028", 20280229},
                                                                          {"31/12/99", 20991231}}) {
        EXPECT_EQ(read_with(0, date).day, key) << date;
    }
    // Upper and lower case count the same, with the accent in UTF-8, in Windows-1252 or left out.
    // The numbers 1 and 2 stand for yes and no.
    for (const auto& [holiday, day_off] :
         std::initializer_list<std::pair<std::string_view, bool>>{{"s\xc3\xac", true},
                                                                  {"S\xc3\xac", true},
                                                                  {"S\xc3\x8c", true},
                                                                  {"s\xec", true},
                                                                  {"S\xcc", true},
                                                                  {"si", true},
                                                                  {"SI", true},
                                                                  {"1", true},
                                                                  {"no", false},
                                                                  {"NO", false},
                                                                  {"2", false}}) {
        EXPECT_EQ(read_with(1, holiday).day_off, day_off) << holiday;
    }
    // Seconds are accepted when they are zero and then dropped; 18:30:15 is refused in the table
    // further down.
    for (const auto& [clock, read] :
         std::initializer_list<std::pair<std::string_view, std::array<std::int32_t, 2>>>{
             {"18:30:00", {18, 30}}, {"8:05", {8, 5}}, {"08:05:00", {8, 5}}, {"0:00:00", {0, 0}}}) {
        const hours_minutes start = read_with(2, clock).start;
        EXPECT_EQ((std::array{start.hours, start.minutes}), read) << clock;
    }
    // 24:00 keeps its hour of 24 and does not turn into 0, because a bedtime at the end of the day
    // differs from one at its beginning.
    EXPECT_EQ(read_with(3, "24:00:00").bedtime.hours, 24);
    // A decimal is fine when its fraction is zero; "75,5" is refused below.
    EXPECT_EQ(read_with(4, "75.0").meals, 75);
    EXPECT_EQ(read_with(4, "1440").meals, 1440);
}

// The answers are the truth: figures missing, empty or not theirs are
// worked out from them, and the message counts those rows.
TEST(import_csv, works_out_the_figures_from_the_answers)
{
    diary kept;
    // Five rows need new figures: one with the exact third 65 instead of the shown 66, one with
    // 200 minutes instead of 195, one lacking the last value, one with empty figures and one with
    // words. The row of 21 March already matches and is not counted.
    const csv_reading reading = import_csv(lines({header,
                                                  "2027-03-16,no,18:30,23:00,75,195,130,65",
                                                  "2027-03-17,no,18:30,23:00,75,200,130,66",
                                                  "2027-03-18,no,18:30,23:00,75,195,130",
                                                  "2027-03-19,no,18:30,23:00,75,,,",
                                                  "2027-03-20,no,18:30,23:00,75,tre,ore,",
                                                  "2027-03-21,no,18:30,23:00,75,195,130,66"},
                                                 "\r\n"),
                                           kept,
                                           20270322);
    ASSERT_EQ(reading.result, csv_reading::outcome::read) << reading.message;
    EXPECT_EQ(reading.recomputed, 5U);
    EXPECT_EQ(reading.message,
              "Diario importato: 6 giorni. 5 righe: cifre ricalcolate dagli orari.");
    // Every row has the answers of an_evening, so whatever its figures said in the file, the kept
    // ones must be the same.
    for (const diary_day& day : kept.days) {
        EXPECT_EQ(day.figures, an_evening.figures) << day.day;
    }
    EXPECT_EQ(kept.days.size(), 6U);
}

struct refusal_case {
    const char* name;
    std::string_view text;
    csv_reading::outcome result;
    // Counted from 1; 0 means that the file as a whole was turned down and no line is to blame.
    std::size_t line;
    std::string_view message;
};

void PrintTo(const refusal_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class refusal_table : public testing::TestWithParam<refusal_case> {};

// A refused file changes nothing, though the rows before the one refused
// are days the diary does not hold; it names the first line that does not
// read, counted from 1, its column and what it takes.
TEST_P(refusal_table, names_the_line_and_the_column_and_changes_nothing)
{
    const refusal_case& tested = GetParam();
    // Filled beforehand, so a refusal that cleared the diary would be seen as clearly as one that
    // added rows to it.
    diary kept = three_days();
    // With 31 March as today, 1 April is the first date still to come.
    const csv_reading reading = import_csv(tested.text, kept, 20270331);
    EXPECT_EQ(reading.result, tested.result);
    EXPECT_EQ(reading.line, tested.line);
    EXPECT_EQ(reading.message, tested.message);
    EXPECT_EQ(kept, three_days());
}

// Macros and not constants, because adjacent string literals join into one at compile time and
// string_view objects do not.
#define HEADER "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita\r\n"
// A valid row whose date is not in three_days. If it were kept before a later row is refused, the
// diary would no longer compare equal.
#define GOOD_ROW "2027-03-10,no,18:30,23:00,75,195,130,66\r\n"
#define OTHER_ROW "2027-03-11,no,18:30,23:00,75,195,130,66\r\n"
// Ends each message about a line. The space after \xa8 closes the hex escape; the "c" of
// "cambiato" right behind it would be read as another hex digit.
#define UNCHANGED " Il diario non \xc3\xa8 cambiato."
// Speaks of the whole file, so it names no line or column and pairs with a line of 0 in the cases.
#define NOT_A_DIARY                                                                                \
    "Questo file non \xc3\xa8 un diario di Tempo libero: il diario non \xc3\xa8 cambiato."
// Begins with a comma because each case puts "Riga" and its number in front.
#define DATE_SHAPE ", colonna data: scrivi una data come 22/03/2027." UNCHANGED
// Names the column of the start time only; the bedtime case spells out its own message, which has
// another column and another example.
#define CLOCK ", colonna inizio: scrivi un orario come 18:30." UNCHANGED
#define MEALS ", colonna pasti: scrivi i minuti dei pasti, da 0 a 1440." UNCHANGED

// Short names for the table. The second one shares its name with a value of storage_reading but
// belongs to the outcome of a CSV import.
constexpr auto refused = csv_reading::outcome::line_refused;
constexpr auto not_a_diary = csv_reading::outcome::not_a_diary;

INSTANTIATE_TEST_SUITE_P(
    files,
    refusal_table,
    testing::Values(
        refusal_case{"bad_date",
                     HEADER GOOD_ROW "2027-3-12,no,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     3,
                     "Riga 3" DATE_SHAPE},
        refusal_case{"mixed_separators_in_a_date",
                     HEADER GOOD_ROW "2027-03/12,no,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     3,
                     "Riga 3" DATE_SHAPE},
        refusal_case{"a_year_of_three_digits",
                     HEADER GOOD_ROW "12/03/207,no,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     3,
                     "Riga 3" DATE_SHAPE},
        refusal_case{"a_date_in_words",
                     HEADER "22 marzo 2027,no,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     2,
                     "Riga 2" DATE_SHAPE},
        refusal_case{
            "no_such_day",
            HEADER GOOD_ROW "29/02/2027,no,18:30,23:00,75,195,130,66\r\n",
            refused,
            3,
            "Riga 3, colonna data: questo giorno non c'\xc3\xa8 nel calendario." UNCHANGED},
        refusal_case{"a_day_still_to_come",
                     HEADER GOOD_ROW OTHER_ROW "2027-04-01,no,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     4,
                     "Riga 4, colonna data: il diario tiene i giorni fino a oggi." UNCHANGED},
        refusal_case{"a_date_twice",
                     HEADER GOOD_ROW OTHER_ROW
                     "\r\n2027-03-10,s\xc3\xac,20:00,23:00,0,180,120,60\r\n",
                     refused,
                     5,
                     "Righe 2 e 5, colonna data: lo stesso giorno due volte." UNCHANGED},
        refusal_case{"a_date_twice_written_two_ways",
                     HEADER OTHER_ROW "11/03/27,no,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     3,
                     "Righe 2 e 3, colonna data: lo stesso giorno due volte." UNCHANGED},
        refusal_case{"holiday_unknown",
                     HEADER GOOD_ROW "2027-03-11,forse,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     3,
                     "Riga 3, colonna festivo: scrivi s\xc3\xac o no." UNCHANGED},
        refusal_case{"holiday_empty",
                     HEADER "2027-03-11,,18:30,23:00,75,195,130,66\r\n",
                     refused,
                     2,
                     "Riga 2, colonna festivo: scrivi s\xc3\xac o no." UNCHANGED},
        refusal_case{"time_not_a_time",
                     HEADER "2027-03-11,no,18:x,23:00,75,195,130,66\r\n",
                     refused,
                     2,
                     "Riga 2" CLOCK},
        refusal_case{"seconds_other_than_none",
                     HEADER GOOD_ROW "2027-03-11,no,18:30:15,23:00,75,195,130,66\r\n",
                     refused,
                     3,
                     "Riga 3" CLOCK},
        refusal_case{"bedtime_past_a_day",
                     HEADER GOOD_ROW OTHER_ROW "2027-03-12,no,18:30,25:00,75,195,130,66\r\n",
                     refused,
                     4,
                     "Riga 4, colonna dormire: scrivi un orario come 23:00." UNCHANGED},
        refusal_case{"meals_past_a_day",
                     HEADER "2027-03-11,no,18:30,23:00,1441,0,0,0\r\n",
                     refused,
                     2,
                     "Riga 2" MEALS},
        refusal_case{"meals_not_minutes",
                     HEADER "2027-03-11,no,18:30,23:00,1:15,195,130,66\r\n",
                     refused,
                     2,
                     "Riga 2" MEALS},
        refusal_case{"meals_below_zero",
                     HEADER "2027-03-11,no,18:30,23:00,-5,195,130,66\r\n",
                     refused,
                     2,
                     "Riga 2" MEALS},
        refusal_case{"meals_with_a_fraction",
                     HEADER "2027-03-11,no,18:30,23:00,\"75,5\",195,130,66\r\n",
                     refused,
                     2,
                     "Riga 2" MEALS},
        // Empty lines count as lines of the file.
        refusal_case{"an_answer_missing_after_empty_lines",
                     HEADER GOOD_ROW "\r\n\r\n2027-03-11,no,18:30,23:00\r\n",
                     refused,
                     5,
                     "Riga 5" MEALS},
        refusal_case{"a_value_too_many",
                     HEADER GOOD_ROW "2027-03-11,no,18:30,23:00,75,195,130,66,1\r\n",
                     refused,
                     3,
                     "Riga 3: ha pi\xc3\xb9 valori delle colonne dell'intestazione." UNCHANGED},
        refusal_case{"empty_file", "", not_a_diary, 0, NOT_A_DIARY},
        refusal_case{"no_header", GOOD_ROW, not_a_diary, 0, NOT_A_DIARY},
        refusal_case{"header_of_other_columns",
                     "data,libero\r\n2027-03-10,195\r\n",
                     not_a_diary,
                     0,
                     NOT_A_DIARY},
        refusal_case{"a_column_twice",
                     "data,festivo,inizio,dormire,pasti,pasti\r\n"
                     "2027-03-10,no,18:30,23:00,75,75\r\n",
                     not_a_diary,
                     0,
                     NOT_A_DIARY},
        refusal_case{"a_column_of_its_own",
                     "data,festivo,inizio,dormire,pasti,note\r\n"
                     "2027-03-10,no,18:30,23:00,75,bene\r\n",
                     not_a_diary,
                     0,
                     NOT_A_DIARY},
        refusal_case{"the_storage_text",
                     "tempo_libero diario 1\n" HEADER GOOD_ROW,
                     not_a_diary,
                     0,
                     NOT_A_DIARY}),
    [](const testing::TestParamInfo<refusal_case>& param_info) {
        return std::string{param_info.param.name};
    });

#undef MEALS
#undef CLOCK
#undef DATE_SHAPE
#undef NOT_A_DIARY
#undef UNCHANGED
#undef OTHER_ROW
#undef GOOD_ROW
#undef HEADER

TEST(import_csv, merges_by_date_the_files_row_winning)
{
    diary kept = three_days();
    // The new day comes before the older one, so the order in the file cannot be what sorts the
    // diary.
    const std::string file = lines({header,
                                    "2027-03-23,no,18:30,23:00,75,195,130,66",
                                    "2027-03-22,s\xc3\xac,18:30,23:00,60,210,140,70"},
                                   "\n");
    const csv_reading reading = import_csv(file, kept, 20270323);
    ASSERT_EQ(reading.result, csv_reading::outcome::read);
    EXPECT_EQ(reading.rows, 2U);
    EXPECT_EQ(reading.message, "Diario importato: 2 giorni.");
    // The file's row replaces the entry entirely: the holiday mark, the meals and the figures, 270
    // - 60 = 210 minutes and its shares.
    diary_day replaced{20270322, true, {18, 30}, {23, 0}, 60, {210, 140, 70}};
    EXPECT_EQ(
        kept.days,
        (std::vector{holiday_from_morning, meals_past_bedtime, replaced, evening_of(20270323)}));

    // This row equals the day already kept, yet it counts as imported, and one day is said in the
    // singular.
    EXPECT_EQ(import_csv(lines({header, three_rows[1]}, "\n"), kept, 20270323).message,
              "Diario importato: 1 giorno.");
}

TEST(import_csv, keeps_the_four_hundred_latest_days_of_the_diary_and_the_file)
{
    // 403 days, indexes 0 to 402. The diary gets those from index 3 on, which are exactly
    // most_days.
    const std::vector<std::int32_t> days = days_up_to(20270322, diary::most_days + 3);
    diary kept;
    for (std::size_t at = 3; at < days.size(); ++at) {
        keep_day(kept, evening_of(days[at]));
    }
    // The file holds the three days before and two after the diary's.
    std::string file = std::string{header} + "\n";
    // Together the diary and the file hold 405 days, so the five oldest have to go: three from the
    // file and two the diary already had.
    for (const std::int32_t day :
         {days[0], days[1], days[2], std::int32_t{20270323}, std::int32_t{20270324}}) {
        // A diary of one day per row lets csv_text write it, so the file cannot drift from the
        // export format.
        diary one;
        keep_day(one, evening_of(day));
        // Cuts off the header and the two characters of its "\r\n". The row keeps its own "\r\n"
        // while the header above ends in "\n", so this file also mixes line endings.
        file += csv_text(one).substr(header.size() + 2);
    }
    const csv_reading reading = import_csv(file, kept, 99991231);
    ASSERT_EQ(reading.result, csv_reading::outcome::read);
    // Counts every row read, those let go included: 5 read, 2 kept and 3 left out in the message.
    EXPECT_EQ(reading.rows, 5U);
    EXPECT_EQ(
        reading.message,
        "Diario importato: 2 giorni. Lasciati i 3 pi\xc3\xb9 vecchi: il diario ne tiene 400.");
    ASSERT_EQ(kept.days.size(), diary::most_days);
    // 405 days less 400 is 5, so the first one left is at index 5. The message does not count
    // days[3] and days[4], which came from the diary and not from the file.
    EXPECT_EQ(kept.days.front().day, days[5]);
    EXPECT_EQ(kept.days.back().day, 20270324);

    // One day let go is said in the singular.
    diary one_older;
    // days[4] is now older than the first day of a full diary, so nothing is imported and the one
    // day is let go.
    keep_day(one_older, evening_of(days[4]));
    EXPECT_EQ(
        import_csv(csv_text(one_older), kept, 99991231).message,
        "Diario importato: 0 giorni. Lasciato il pi\xc3\xb9 vecchio: il diario ne tiene 400.");
}

// A day kept with only the figures a week uses: free time, passions/study
// and creativity.
diary_day figures_of(std::int32_t day, std::array<std::int32_t, 3> figures)
{
    diary_day kept;
    kept.day = day;
    kept.figures = figures;
    return kept;
}

// A figure as the week's sentences write it, its hours and minutes joined
// by a no-break space.
std::string unbroken(std::string_view figure)
{
    std::string joined{figure};
    // Replaces the first space only, which is enough for "8h 31m". A text without a space would
    // make replace throw. The bytes \xc2\xa0 are the no-break space in UTF-8.
    return joined.replace(joined.find(' '), 1, "\xc2\xa0");
}

// Takes figures with plain spaces, as the days show them, so the expected values in a test all
// look alike.
std::string total_of(std::string_view free, std::string_view study, std::string_view creativity)
{
    return "Totale della settimana: tempo libero " + unbroken(free) + ", passioni/studio " +
           unbroken(study) + ", creativit\xc3\xa0 " + unbroken(creativity);
}

// The average is over the days that have answers and not over seven, as the sentence itself says.
std::string average_of(std::string_view free)
{
    return "Media per giorno con risposte: " + unbroken(free);
}

// Each day of a week as one text, its label, figures and heights between
// bars, "(none)" for a day not kept; then the week's three sentences.
std::vector<std::string> lines_of(const week_view& week)
{
    std::vector<std::string> shown;
    // Empty texts still add their bars. A day not kept therefore reads as its label and five bars,
    // three for figures and two for heights, which also proves that those texts are empty.
    for (const week_day& day : week.days) {
        std::string line{day.label.view()};
        for (const line_text& figure : day.figures) {
            line.append("|").append(figure.view());
        }
        for (const line_text& height : day.heights) {
            line.append("|").append(height.view());
        }
        shown.push_back(line.append(day.kept ? "" : " (none)"));
    }
    // The sentences come last, so the result has ten entries whether or not the average and the
    // comparison are empty.
    shown.insert(shown.end(),
                 {std::string{week.total.view()},
                  std::string{week.average.view()},
                  std::string{week.comparison.view()}});
    return shown;
}

// Monday 22 March 2027 and the six days before: one not answered, one with
// no free time.
TEST(week_of, shows_each_day_its_totals_and_its_average)
{
    // 15 March belongs to the week before and 23 March comes after the day asked for. Neither may
    // enter the totals, but the first one counts for the comparison.
    const diary kept = diary_of({figures_of(20270315, {600, 400, 200}),
                                 figures_of(20270316, {120, 80, 40}),
                                 figures_of(20270318, {0, 0, 0}),
                                 figures_of(20270319, {240, 160, 80}),
                                 figures_of(20270320, {61, 41, 21}),
                                 figures_of(20270322, {90, 60, 30}),
                                 figures_of(20270323, {600, 400, 200})});
    // Heights are measured against the tallest day, the 240 minutes of 19 March, and cut to a
    // tenth, not rounded: 21 of 240 is 8.75%, written 8.7%. 18 March has zero figures but was
    // answered, so it counts among the five days of the average.
    EXPECT_EQ(lines_of(week_of(kept, 20270322)),
              (std::vector<std::string>{
                  "mar 16|2h 0m|1h 20m|0h 40m|33.3%|16.6%",
                  "mer 17||||| (none)",
                  "gio 18|0h 0m|0h 0m|0h 0m|0.0%|0.0%",
                  "ven 19|4h 0m|2h 40m|1h 20m|66.6%|33.3%",
                  "sab 20|1h 1m|0h 41m|0h 21m|17.0%|8.7%",
                  "dom 21||||| (none)",
                  "lun 22|1h 30m|1h 0m|0h 30m|25.0%|12.5%",
                  total_of("8h 31m", "5h 41m", "2h 51m"),
                  // 511 minutes over five days answered.
                  average_of("1h 42m"),
                  // 102 minutes an evening against the Monday before's 600.
                  std::string{"In media 8 ore e 18 minuti in meno a sera rispetto alla "
                              "settimana prima (5 sere questa settimana, 1 la settimana prima)."},
              }));
}

TEST(week_of, with_no_day_answered_shows_zero_totals_and_no_average)
{
    // 1 March lies before both weeks, which begin on 16 and 9 March, so there is nothing to
    // average or compare and those two texts stay empty.
    EXPECT_EQ(lines_of(week_of(diary_of({figures_of(20270301, {60, 40, 20})}), 20270322)),
              (std::vector<std::string>{
                  "mar 16||||| (none)",
                  "mer 17||||| (none)",
                  "gio 18||||| (none)",
                  "ven 19||||| (none)",
                  "sab 20||||| (none)",
                  "dom 21||||| (none)",
                  "lun 22||||| (none)",
                  total_of("0h 0m", "0h 0m", "0h 0m"),
                  "",
                  "",
              }));
}

TEST(week_of, rounds_the_average_to_the_nearest_minute_a_half_up)
{
    struct average_case {
        std::vector<std::int32_t> free;
        std::string average;
    };
    // 60 and 61 average 60.5 and become 61, while 60, 60 and 61 average 60.33 and stay at 60. The
    // pairs near zero check the same rule: a third of a minute gives 0 and a half gives 1.
    for (const average_case& tested : {average_case{{61}, average_of("1h 1m")},
                                       average_case{{60, 61}, average_of("1h 1m")},
                                       average_case{{60, 60, 61}, average_of("1h 0m")},
                                       average_case{{60, 61, 61}, average_of("1h 1m")},
                                       average_case{{0, 0, 1}, average_of("0h 0m")},
                                       average_case{{0, 1}, average_of("0h 1m")}}) {
        diary kept;
        std::int32_t day = 20270322;
        for (const std::int32_t free : tested.free) {
            // The values go on consecutive days backwards from 22 March, so a case may hold seven
            // at most before it reaches into the week before.
            keep_day(kept, figures_of(day, {free, 0, 0}));
            day = previous_day(day);
        }
        EXPECT_EQ(week_of(kept, 20270322).average.view(), tested.average) << tested.free.size();
    }
}

struct comparison_case {
    const char* name;
    // Free time of each day kept, from the day back, and from the same
    // weekday of the week before back.
    std::vector<std::int32_t> this_week;
    // An empty list means that no evening of that week was answered, which is not the same as a
    // list holding 0.
    std::vector<std::int32_t> week_before;
    // Empty when either week has no answered day, since there is then no average to compare.
    std::string_view comparison;
};

void PrintTo(const comparison_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class comparison_table : public testing::TestWithParam<comparison_case> {};

TEST_P(comparison_table, says_the_change_of_the_average_evening_in_words)
{
    const comparison_case& tested = GetParam();
    diary kept;
    // Indexes 8 to 14 are the week shown and 1 to 7 the one before it. Index 0 is 8 March, one day
    // too early for either.
    const std::vector<std::int32_t> days = days_up_to(20270322, 15);
    // Beyond the two weeks, on either side: never counted.
    keep_day(kept, figures_of(days[0], {1000, 0, 0}));
    // The day after the one asked for. Its 1000 minutes, like those of 8 March, would change
    // nearly any average they slipped into.
    keep_day(kept, figures_of(20270323, {1000, 0, 0}));
    for (std::size_t at = 0; at < tested.this_week.size(); ++at) {
        // Index 14 is 22 March, and the values go back from there.
        keep_day(kept, figures_of(days[14 - at], {tested.this_week[at], 0, 0}));
    }
    for (std::size_t at = 0; at < tested.week_before.size(); ++at) {
        // Index 7 is 15 March, the Monday before, so equal positions in the two lists fall on the
        // same weekday.
        keep_day(kept, figures_of(days[7 - at], {tested.week_before[at], 0, 0}));
    }
    EXPECT_EQ(week_of(kept, 20270322).comparison.view(), tested.comparison);
}

// Joined to the literals around them at compile time; the full stop is left to each case because
// some go on with the number of evenings.
#define MORE " in pi\xc3\xb9 a sera rispetto alla settimana prima"
#define LESS " in meno a sera rispetto alla settimana prima"

INSTANTIATE_TEST_SUITE_P(
    weeks,
    comparison_table,
    testing::Values(
        comparison_case{"minutes_more", {100}, {60}, "In media 40 minuti" MORE "."},
        comparison_case{"one_minute_more", {61}, {60}, "In media 1 minuto" MORE "."},
        comparison_case{"hours_more", {180}, {60}, "In media 2 ore" MORE "."},
        comparison_case{
            "an_hour_and_minutes_less", {60}, {125}, "In media 1 ora e 5 minuti" LESS "."},
        comparison_case{"the_same", {90}, {90}, "In media come la settimana prima."},
        comparison_case{
            "the_same_with_no_free_time", {0}, {0}, "In media come la settimana prima."},
        // More free time in all, less each evening.
        comparison_case{"more_evenings_less_each",
                        {60, 60, 60, 60},
                        {120},
                        "In media 1 ora" LESS " (4 sere questa settimana, 1 la settimana prima)."},
        comparison_case{"one_evening_this_week",
                        {120},
                        {60, 0, 120},
                        "In media 1 ora" MORE " (1 sera questa settimana, 3 la settimana prima)."},
        comparison_case{"the_same_average_of_fewer_evenings",
                        {90, 90},
                        {90},
                        "In media come la settimana prima (2 sere questa settimana, 1 la "
                        "settimana prima)."},
        // Each week's average as it shows it: 60.5 minutes shown as 61.
        comparison_case{"the_averages_as_shown",
                        {61, 60},
                        {60},
                        "In media 1 minuto" MORE
                        " (2 sere questa settimana, 1 la settimana prima)."},
        comparison_case{"every_day_of_both_weeks",
                        {60, 60, 60, 60, 60, 60, 60},
                        {0, 0, 0, 0, 0, 0, 0},
                        "In media 1 ora" MORE "."},
        comparison_case{"no_day_the_week_before", {90}, {}, ""},
        comparison_case{"no_day_this_week", {}, {90}, ""}),
    [](const testing::TestParamInfo<comparison_case>& param_info) {
        return std::string{param_info.param.name};
    });

#undef LESS
#undef MORE

// "66.3%" in tenths.
std::int64_t tenths_of(std::string_view height)
{
    std::string digits{height};
    // Without the point "66.3%" becomes "663%", and stoll stops at the percent sign and returns
    // 663. Whole tenths avoid comparing sums of floating-point numbers.
    std::erase(digits, '.');
    return std::stoll(digits);
}

// The two bars of a day are one column: the tallest day fills it, and no
// day goes past it, whatever its free time.
TEST(week_of, draws_the_tallest_day_within_its_column)
{
    // Both sets have a tallest day whose shown shares add up to more than its free time: 130 + 66
    // = 196 against 195, and 118 + 60 = 178 against 177.
    for (const diary& kept : {diary_of({evening_of(20270322)}),
                              diary_of({figures_of(20270320, {61, 41, 21}),
                                        figures_of(20270321, {120, 80, 40}),
                                        figures_of(20270322, {177, 118, 60})})}) {
        std::int64_t tallest = 0;
        for (const week_day& day : week_of(kept, 20270322).days) {
            // A day not kept has empty heights, and stoll throws on a text with no digits.
            if (day.kept) {
                tallest = std::max(
                    tallest, tenths_of(day.heights[0].view()) + tenths_of(day.heights[1].view()));
            }
        }
        // 1000 tenths are the full column. Measured against 195 minutes, the bars of 130 and 66
        // would be 66.6% and 33.8%, together over 100%; against their own sum of 196 they are
        // 66.3% and 33.6%.
        EXPECT_LE(tallest, 1000) << kept.days.size();
        // Cutting each height to a tenth loses a little, 999 in the example above, so the lower
        // bound leaves some room below 1000.
        EXPECT_GE(tallest, 990) << kept.days.size();
    }
}

TEST(week_of, runs_across_the_end_of_a_year)
{
    const diary kept = diary_of({figures_of(20261220, {30, 20, 10}),
                                 figures_of(20261228, {60, 40, 20}),
                                 figures_of(20270101, {90, 60, 30})});
    // The tallest day has 90 minutes, so the 40 and 20 of 28 December are 44.4% and 22.2%. The
    // average is 150 / 2 = 75 minutes, 45 more than the 30 of the single evening in the week
    // before.
    EXPECT_EQ(lines_of(week_of(kept, 20270102)),
              (std::vector<std::string>{
                  "dom 27||||| (none)",
                  "lun 28|1h 0m|0h 40m|0h 20m|44.4%|22.2%",
                  "mar 29||||| (none)",
                  "mer 30||||| (none)",
                  "gio 31||||| (none)",
                  "ven 1|1h 30m|1h 0m|0h 30m|66.6%|33.3%",
                  "sab 2||||| (none)",
                  total_of("2h 30m", "1h 40m", "0h 50m"),
                  average_of("1h 15m"),
                  // Sunday 20 December is the week before.
                  std::string{"In media 45 minuti in pi\xc3\xb9 a sera rispetto alla settimana "
                              "prima (2 sere questa settimana, 1 la settimana prima)."},
              }));
}

TEST(week_of, runs_across_the_end_of_a_month)
{
    struct labels_case {
        std::int32_t day;
        std::array<std::string_view, 7> labels;
    };
    // February ends on the 28th in 2027 and on the 29th in 2028, so the first week steps from 28
    // to 1 and the second ends on the leap day.
    for (const labels_case& tested :
         {labels_case{20270302,
                      {"mer 24", "gio 25", "ven 26", "sab 27", "dom 28", "lun 1", "mar 2"}},
          labels_case{20280229,
                      {"mer 23", "gio 24", "ven 25", "sab 26", "dom 27", "lun 28", "mar 29"}}}) {
        // An empty diary still gives seven labels, because they come from the date and not from
        // the days kept. The result is held in a variable since the views taken from it below
        // point into it.
        const week_view week = week_of({}, tested.day);
        std::array<std::string_view, 7> labels;
        for (std::size_t at = 0; at < labels.size(); ++at) {
            labels[at] = week.days[at].label.view();
        }
        EXPECT_EQ(labels, tested.labels) << tested.day;
    }
}

TEST(week_of, of_a_key_that_is_no_day_has_no_labels)
{
    // Zero, a negative number and 30 February are not dates. 10101 is 1 January of the year 1, a
    // real day, but the six days before it are not.
    for (const std::int32_t key : {0, -1, 20270230, 10101}) {
        // The diary holds a day on purpose, so a wrong key that fell back to some real week could
        // show it as kept.
        const week_view week = week_of(diary_of({evening_of(20270322)}), key);
        EXPECT_EQ(week.days[0].label.view(), "") << key;
        EXPECT_FALSE(week.days[6].kept) << key;
    }
    // The day itself still has its label, a Monday; only the places before the beginning of the
    // calendar stay empty.
    EXPECT_EQ(week_of({}, 10101).days[6].label.view(), "lun 1");
}

} // namespace
