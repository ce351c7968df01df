/*
 * Checks the text that the two share lines take on a scripted console, first from ready-made
 * shares, then from free time that has to be split. The console collects what is written, so each
 * test compares the whole output, and it can be told to start failing after a number of writes.
 */
#include "dialogue.hpp"
#include "scripted_console.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

struct report_case {
    share_split shares;
    std::string lines;

    friend void PrintTo(const report_case& row, std::ostream* out)
    {
        *out << row.shares.study_hours << ' ' << row.shares.study_minutes << ' '
             << row.shares.creativity_hours << ' ' << row.shares.creativity_minutes;
    }
};

class share_report : public testing::TestWithParam<report_case> {};

TEST_P(share_report, prints_the_two_lines)
{
    scripted_console console{""};
    ASSERT_TRUE(print_shares(console, GetParam().shares));
    EXPECT_EQ(console.output(), GetParam().lines);
}

// Odd creativity minutes are printed one higher and followed by an empty line; even ones stay as
// they are. So 5 shows as 6m and -3 as -2m, while 40 and -4 are unchanged. The largest 32-bit
// value is odd too, and its 2147483648 must not wrap round.
INSTANTIATE_TEST_SUITE_P(
    splits,
    share_report,
    testing::Values(
        report_case{{2, 10, 1, 5}, "Tempo passioni/studio: 2h 10m\nTempo creativita': 1h 6m\n\n"},
        report_case{{9, 20, 4, 40}, "Tempo passioni/studio: 9h 20m\nTempo creativita': 4h 40m\n"},
        report_case{{2, 58, 1, 59}, "Tempo passioni/studio: 2h 58m\nTempo creativita': 1h 60m\n\n"},
        report_case{{0, 0, 0, 0}, "Tempo passioni/studio: 0h 0m\nTempo creativita': 0h 0m\n"},
        report_case{{6, -20, 3, -3},
                    "Tempo passioni/studio: 6h -20m\nTempo creativita': 3h -2m\n\n"},
        report_case{{6, -20, 3, -4}, "Tempo passioni/studio: 6h -20m\nTempo creativita': 3h -4m\n"},
        report_case{{0, 0, 0, std::numeric_limits<std::int32_t>::max()},
                    "Tempo passioni/studio: 0h 0m\nTempo creativita': 0h 2147483648m\n\n"}));

TEST(share_report_from_free_time, splits_before_printing)
{
    scripted_console console{""};
    ASSERT_TRUE(print_share_report(console, free_time{11, 40}));
    EXPECT_EQ(console.output(), "Tempo passioni/studio: 7h 46m\nTempo creativita': 3h 54m\n\n");
}

TEST(share_report_failure, stops_at_the_first_line_that_cannot_be_written)
{
    scripted_console console{""};
    console.fail_writing_after(1);
    EXPECT_FALSE(print_shares(console, share_split{2, 10, 1, 5}));
    EXPECT_EQ(console.output(), "Tempo passioni/studio: 2h 10m\n");
    // A count of one shows that nothing more was tried after the failed write.
    EXPECT_EQ(console.failed_writes(), 1U);
}

} // namespace
