// The page's diary: its figures, its storage text, its CSV and its week.

#include "calendar.hpp"
#include "diary.hpp"
#include "time_values.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Three evenings as the page keeps them, with the figures it shows.
const diary_day holiday_from_morning{20270320, true, {8, 5}, {24, 0}, 0, {955, 637, 318}};
const diary_day meals_past_bedtime{20270321, false, {20, 0}, {21, 0}, 90, {0, 0, 0}};
const diary_day an_evening{20270322, false, {18, 30}, {23, 0}, 75, {195, 130, 66}};

diary three_days()
{
    diary kept;
    for (const diary_day& day : {holiday_from_morning, meals_past_bedtime, an_evening}) {
        keep_day(kept, day);
    }
    return kept;
}

constexpr std::string_view header =
    "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita";
constexpr std::string_view three_rows[] = {"2027-03-20,s\xc3\xac,08:05,24:00,0,955,637,318",
                                           "2027-03-21,no,20:00,21:00,90,0,0,0",
                                           "2027-03-22,no,18:30,23:00,75,195,130,66"};

std::string lines(std::initializer_list<std::string_view> each, std::string_view end)
{
    std::string text;
    for (const std::string_view line : each) {
        text.append(line).append(end);
    }
    return text;
}

// Days one after another, the last one given.
std::vector<std::int32_t> days_up_to(std::int32_t last, std::size_t count)
{
    std::vector<std::int32_t> days(count);
    for (std::size_t at = count; at > 0; --at, last = previous_day(last)) {
        days[at - 1] = last;
    }
    return days;
}

diary_day evening_of(std::int32_t day)
{
    diary_day evening = an_evening;
    evening.day = day;
    return evening;
}

struct figures_case {
    const char* name;
    hours_minutes start;
    hours_minutes bedtime;
    hours_minutes meals;
    std::array<std::int32_t, 3> figures;
};

void PrintTo(const figures_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class figures_table : public testing::TestWithParam<figures_case> {};

TEST_P(figures_table, are_the_minutes_the_console_shows)
{
    const figures_case& tested = GetParam();
    EXPECT_EQ(day_figures(tested.start, tested.bedtime, tested.meals), tested.figures);
}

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
        return std::string{param_info.param.name};
    });

TEST(shown_figures, are_the_consoles_texts_and_their_numbers)
{
    const free_time free{3.0F, 15.0F};
    const std::array<shown_figure, 3> shown = shown_figures(free, split_free_time(free));
    const std::array<std::string_view, 3> texts{"3h 15m", "2h 10m", "1h 6m"};
    const std::array<std::array<std::int64_t, 2>, 3> numbers{{{3, 15}, {2, 10}, {1, 6}}};
    for (std::size_t at = 0; at < shown.size(); ++at) {
        EXPECT_EQ(shown[at].text.view(), texts[at]);
        EXPECT_EQ((std::array{shown[at].hours, shown[at].minutes}), numbers[at]);
    }
}

TEST(keep_day, adds_a_day_in_date_order_and_replaces_an_entry_of_its_date)
{
    diary kept;
    EXPECT_TRUE(keep_day(kept, an_evening));
    EXPECT_TRUE(keep_day(kept, holiday_from_morning));
    EXPECT_TRUE(keep_day(kept, meals_past_bedtime));
    EXPECT_EQ(kept.days, (std::vector{holiday_from_morning, meals_past_bedtime, an_evening}));
    EXPECT_FALSE(keep_day(kept, an_evening));
    diary_day later_answers = an_evening;
    later_answers.meals = 60;
    later_answers.figures = {210, 140, 70};
    EXPECT_TRUE(keep_day(kept, later_answers));
    EXPECT_EQ(kept.days, (std::vector{holiday_from_morning, meals_past_bedtime, later_answers}));
}

// Four hundred evenings, the last on Monday 22 March 2027.
diary full_diary()
{
    diary kept;
    for (const std::int32_t day : days_up_to(20270322, diary::most_days)) {
        keep_day(kept, evening_of(day));
    }
    return kept;
}

TEST(keep_day, lets_the_oldest_day_of_a_full_diary_go)
{
    diary kept = full_diary();
    ASSERT_EQ(kept.days.size(), diary::most_days);
    const std::int32_t oldest = kept.days.at(0).day;
    const std::int32_t second = kept.days.at(1).day;
    // A day older than all the others is the one that would go.
    EXPECT_FALSE(keep_day(kept, evening_of(previous_day(oldest))));
    EXPECT_EQ(kept, full_diary());

    EXPECT_TRUE(keep_day(kept, evening_of(20270323)));
    EXPECT_EQ(kept.days.size(), diary::most_days);
    EXPECT_EQ((std::array{kept.days.front().day, kept.days.back().day}),
              (std::array{second, std::int32_t{20270323}}));
}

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
    EXPECT_EQ(text,
              lines({"tempo_libero diario 1", header, three_rows[0], three_rows[1], three_rows[2]},
                    "\n"));
    diary read;
    read.keeping = false;
    EXPECT_EQ(read_storage(text, read), storage_reading::whole);
    EXPECT_EQ(read, kept);
}

TEST(storage_text, keeps_the_switch_off)
{
    diary off;
    off.keeping = false;
    EXPECT_EQ(storage_text(off), "tempo_libero diario 1\ntieni no\n");
    diary read;
    EXPECT_EQ(read_storage(storage_text(off), read), storage_reading::whole);
    EXPECT_EQ(read, off);

    // Days kept by hand with the switch off are not lost to it.
    diary off_with_days = three_days();
    off_with_days.keeping = false;
    EXPECT_EQ(read_storage(storage_text(off_with_days), read), storage_reading::whole);
    EXPECT_EQ(read, off_with_days);
}

TEST(read_storage, skips_the_lines_that_do_not_read_and_keeps_the_days_that_do)
{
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
    EXPECT_EQ(read_storage(text, read), storage_reading::partly);
    EXPECT_EQ(read.days, (std::vector{holiday_from_morning, an_evening}));
    EXPECT_TRUE(read.keeping);
}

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
        diary read = three_days();
        EXPECT_EQ(read_storage(text, read), storage_reading::not_a_diary) << text;
        EXPECT_EQ(read, three_days()) << text;
    }
}

TEST(csv_text, is_the_header_and_a_row_a_day_with_crlf_and_imports_back)
{
    const std::string text = csv_text(three_days());
    EXPECT_EQ(text, lines({header, three_rows[0], three_rows[1], three_rows[2]}, "\r\n"));
    diary read;
    const csv_reading reading = import_csv(text, read, 99991231);
    EXPECT_EQ(reading.result, csv_reading::outcome::read);
    EXPECT_EQ(reading.rows, 3U);
    EXPECT_EQ(read, three_days());

    EXPECT_EQ(csv_text(diary{}), std::string{header} + "\r\n");
    EXPECT_EQ(import_csv(csv_text(diary{}), read, 99991231).result, csv_reading::outcome::read);
}

// A file as a spreadsheet may save it: every form reads to the same days.
TEST(import_csv, takes_what_spreadsheets_write)
{
    const std::string text = "\xef\xbb\xbf \"data\";festivo;inizio;dormire;pasti;libero;"
                             "passioni_studio;\"creativita\"\r\n"
                             "\r\n"
                             "\"2027-03-20\"; S\xc3\x8c ;8:05;\"24:00\";\"0\";955;637;318\r\n"
                             "2027-03-21;2;20.00;21;90;0;0;0\n"
                             "  2027-03-22 , si , 1830 , 23:00 , 75 , 195 , 130 , 66  \n"
                             "\n";
    diary read;
    const csv_reading reading = import_csv(text, read, 99991231);
    ASSERT_EQ(reading.result, csv_reading::outcome::read) << reading.line;
    EXPECT_EQ(reading.rows, 3U);
    diary expected = three_days();
    expected.days[2].day_off = true;
    EXPECT_EQ(read, expected);

    for (const std::string_view holiday : {"s\xc3\xac", "S\xc3\xac", "SI", "Si", "1"}) {
        const std::string row = "2027-03-20," + std::string{holiday} + ",08:05,24:00,0,955,637,318";
        diary one;
        ASSERT_EQ(import_csv(lines({header, row}, "\r\n"), one, 99991231).result,
                  csv_reading::outcome::read)
            << holiday;
        EXPECT_TRUE(one.days.at(0).day_off) << holiday;
    }
}

struct refusal_case {
    const char* name;
    std::string_view text;
    csv_reading::outcome result;
    std::size_t line;
};

void PrintTo(const refusal_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class refusal_table : public testing::TestWithParam<refusal_case> {};

// A refused file changes nothing, and names the first line that does not
// read, the header being line 1.
TEST_P(refusal_table, names_the_line_and_changes_nothing)
{
    const refusal_case& tested = GetParam();
    diary kept = three_days();
    const csv_reading reading = import_csv(tested.text, kept, 99991231);
    EXPECT_EQ(reading.result, tested.result);
    EXPECT_EQ(reading.line, tested.line);
    EXPECT_EQ(kept, three_days());
}

#define HEADER "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita\r\n"
#define GOOD_ROW "2027-03-22,no,18:30,23:00,75,195,130,66\r\n"

INSTANTIATE_TEST_SUITE_P(
    files,
    refusal_table,
    testing::Values(refusal_case{"bad_date",
                                 HEADER "2027-3-22,no,18:30,23:00,75,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"no_such_day",
                                 HEADER GOOD_ROW "2027-02-29,no,18:30,23:00,75,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 3},
                    refusal_case{"a_date_in_words",
                                 HEADER "22 marzo 2027,no,18:30,23:00,75,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"time_past_a_day",
                                 HEADER GOOD_ROW GOOD_ROW
                                 "2027-03-23,no,18:30,25:00,75,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 4},
                    refusal_case{"time_not_a_time",
                                 HEADER "2027-03-22,no,18:x,23:00,75,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"meals_past_a_day",
                                 HEADER "2027-03-22,no,18:30,23:00,1441,0,0,0\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"meals_not_minutes",
                                 HEADER "2027-03-22,no,18:30,23:00,1:15,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"meals_below_zero",
                                 HEADER "2027-03-22,no,18:30,23:00,-5,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"a_figure_edited_by_hand",
                                 HEADER GOOD_ROW "2027-03-23,no,18:30,23:00,75,195,130,65\r\n",
                                 csv_reading::outcome::line_refused,
                                 3},
                    refusal_case{"free_time_edited_by_hand",
                                 HEADER "2027-03-22,no,18:30,23:00,75,200,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"holiday_unknown",
                                 HEADER "2027-03-22,forse,18:30,23:00,75,195,130,66\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"a_value_missing",
                                 HEADER "2027-03-22,no,18:30,23:00,75,195,130\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    refusal_case{"a_value_too_many",
                                 HEADER "2027-03-22,no,18:30,23:00,75,195,130,66,1\r\n",
                                 csv_reading::outcome::line_refused,
                                 2},
                    // Empty lines count as lines of the file.
                    refusal_case{"after_empty_lines",
                                 HEADER "\r\n\r\n2027-03-22,no,18:30,23:00,75,195,130\r\n",
                                 csv_reading::outcome::line_refused,
                                 4},
                    refusal_case{"empty_file", "", csv_reading::outcome::not_a_diary, 0},
                    refusal_case{"no_header", GOOD_ROW, csv_reading::outcome::not_a_diary, 0},
                    refusal_case{"header_of_other_columns",
                                 "data,libero\r\n2027-03-22,195\r\n",
                                 csv_reading::outcome::not_a_diary,
                                 0},
                    refusal_case{"the_storage_text",
                                 "tempo_libero diario 1\n" HEADER GOOD_ROW,
                                 csv_reading::outcome::not_a_diary,
                                 0}),
    [](const testing::TestParamInfo<refusal_case>& param_info) {
        return std::string{param_info.param.name};
    });

#undef GOOD_ROW
#undef HEADER

TEST(import_csv, merges_by_date_the_files_row_winning)
{
    diary kept = three_days();
    const std::string file = lines({header,
                                    "2027-03-23,no,18:30,23:00,75,195,130,66",
                                    "2027-03-22,s\xc3\xac,18:30,23:00,60,210,140,70"},
                                   "\n");
    const csv_reading reading = import_csv(file, kept, 99991231);
    ASSERT_EQ(reading.result, csv_reading::outcome::read);
    EXPECT_EQ(reading.rows, 2U);
    diary_day replaced{20270322, true, {18, 30}, {23, 0}, 60, {210, 140, 70}};
    EXPECT_EQ(
        kept.days,
        (std::vector{holiday_from_morning, meals_past_bedtime, replaced, evening_of(20270323)}));
}

TEST(import_csv, keeps_the_four_hundred_latest_days_of_the_diary_and_the_file)
{
    const std::vector<std::int32_t> days = days_up_to(20270322, diary::most_days + 3);
    diary kept;
    for (std::size_t at = 3; at < days.size(); ++at) {
        keep_day(kept, evening_of(days[at]));
    }
    // The file holds the three days before and two after the diary's.
    std::string file = std::string{header} + "\n";
    for (const std::int32_t day :
         {days[0], days[1], days[2], std::int32_t{20270323}, std::int32_t{20270324}}) {
        diary one;
        keep_day(one, evening_of(day));
        file += csv_text(one).substr(header.size() + 2);
    }
    const csv_reading reading = import_csv(file, kept, 99991231);
    ASSERT_EQ(reading.result, csv_reading::outcome::read);
    EXPECT_EQ(reading.rows, 5U);
    ASSERT_EQ(kept.days.size(), diary::most_days);
    EXPECT_EQ(kept.days.front().day, days[5]);
    EXPECT_EQ(kept.days.back().day, 20270324);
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

diary diary_of(std::initializer_list<diary_day> days)
{
    diary kept;
    for (const diary_day& day : days) {
        keep_day(kept, day);
    }
    return kept;
}

// A figure as the week's sentences write it, its hours and minutes joined
// by a no-break space.
std::string unbroken(std::string_view figure)
{
    std::string joined{figure};
    return joined.replace(joined.find(' '), 1, "\xc2\xa0");
}

std::string total_of(std::string_view free, std::string_view study, std::string_view creativity)
{
    return "Totale della settimana: tempo libero " + unbroken(free) + ", passioni/studio " +
           unbroken(study) + ", creativit\xc3\xa0 " + unbroken(creativity);
}

std::string average_of(std::string_view free)
{
    return "Media per giorno con risposte: " + unbroken(free);
}

// Each day of a week as one text, its label, figures and heights between
// bars, "(none)" for a day not kept; then the week's three sentences.
std::vector<std::string> lines_of(const week_view& week)
{
    std::vector<std::string> shown;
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
    const diary kept = diary_of({figures_of(20270315, {600, 400, 200}),
                                 figures_of(20270316, {120, 80, 40}),
                                 figures_of(20270318, {0, 0, 0}),
                                 figures_of(20270319, {240, 160, 80}),
                                 figures_of(20270320, {61, 41, 21}),
                                 figures_of(20270322, {90, 60, 30}),
                                 figures_of(20270323, {600, 400, 200})});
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
                  // The Monday before: 600 minutes.
                  "1 ora e 29 minuti in meno",
              }));
}

TEST(week_of, with_no_day_answered_shows_zero_totals_and_no_average)
{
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
    for (const average_case& tested : {average_case{{61}, average_of("1h 1m")},
                                       average_case{{60, 61}, average_of("1h 1m")},
                                       average_case{{60, 60, 61}, average_of("1h 0m")},
                                       average_case{{60, 61, 61}, average_of("1h 1m")},
                                       average_case{{0, 0, 1}, average_of("0h 0m")},
                                       average_case{{0, 1}, average_of("0h 1m")}}) {
        diary kept;
        std::int32_t day = 20270322;
        for (const std::int32_t free : tested.free) {
            keep_day(kept, figures_of(day, {free, 0, 0}));
            day = previous_day(day);
        }
        EXPECT_EQ(week_of(kept, 20270322).average.view(), tested.average) << tested.free.size();
    }
}

struct comparison_case {
    const char* name;
    // Free time on the day and on the same weekday of the week before; a
    // negative one is a day not answered.
    std::int32_t this_week;
    std::int32_t week_before;
    std::string_view comparison;
};

void PrintTo(const comparison_case& tested, std::ostream* out)
{
    *out << tested.name;
}

class comparison_table : public testing::TestWithParam<comparison_case> {};

TEST_P(comparison_table, says_the_change_from_the_week_before_in_words)
{
    const comparison_case& tested = GetParam();
    diary kept;
    const std::vector<std::int32_t> days = days_up_to(20270322, 15);
    // Beyond the two weeks, on either side: never counted.
    keep_day(kept, figures_of(days[0], {1000, 0, 0}));
    keep_day(kept, figures_of(20270323, {1000, 0, 0}));
    if (tested.this_week >= 0) {
        keep_day(kept, figures_of(days[8], {tested.this_week, 0, 0}));
    }
    if (tested.week_before >= 0) {
        keep_day(kept, figures_of(days[7], {tested.week_before, 0, 0}));
    }
    EXPECT_EQ(week_of(kept, 20270322).comparison.view(), tested.comparison);
}

INSTANTIATE_TEST_SUITE_P(
    weeks,
    comparison_table,
    testing::Values(
        comparison_case{"minutes_more", 100, 60, "40 minuti pi\xc3\xb9 della settimana prima"},
        comparison_case{"one_minute_more", 61, 60, "1 minuto pi\xc3\xb9 della settimana prima"},
        comparison_case{"hours_more", 180, 60, "2 ore pi\xc3\xb9 della settimana prima"},
        comparison_case{"an_hour_and_minutes_less", 60, 125, "1 ora e 5 minuti in meno"},
        comparison_case{"an_hour_less", 60, 120, "1 ora in meno"},
        comparison_case{"the_same", 90, 90, "come la settimana prima"},
        comparison_case{"the_same_with_no_free_time", 0, 0, "come la settimana prima"},
        comparison_case{"no_day_the_week_before", 90, -1, ""},
        comparison_case{"no_day_this_week", -1, 90, ""}),
    [](const testing::TestParamInfo<comparison_case>& param_info) {
        return std::string{param_info.param.name};
    });

TEST(week_of, runs_across_the_end_of_a_year)
{
    const diary kept = diary_of({figures_of(20261220, {30, 20, 10}),
                                 figures_of(20261228, {60, 40, 20}),
                                 figures_of(20270101, {90, 60, 30})});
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
                  "2 ore pi\xc3\xb9 della settimana prima",
              }));
}

TEST(week_of, runs_across_the_end_of_a_month)
{
    struct labels_case {
        std::int32_t day;
        std::array<std::string_view, 7> labels;
    };
    for (const labels_case& tested :
         {labels_case{20270302,
                      {"mer 24", "gio 25", "ven 26", "sab 27", "dom 28", "lun 1", "mar 2"}},
          labels_case{20280229,
                      {"mer 23", "gio 24", "ven 25", "sab 26", "dom 27", "lun 28", "mar 29"}}}) {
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
    for (const std::int32_t key : {0, -1, 20270230, 10101}) {
        const week_view week = week_of(diary_of({evening_of(20270322)}), key);
        EXPECT_EQ(week.days[0].label.view(), "") << key;
        EXPECT_FALSE(week.days[6].kept) << key;
    }
    EXPECT_EQ(week_of({}, 10101).days[6].label.view(), "lun 1");
}

} // namespace
