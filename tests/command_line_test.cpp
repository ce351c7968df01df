// The command line in process: what each form prints, on which stream, and
// with which exit status. The closing pause is a stand-in that leaves a
// mark in the output, so that a test sees whether it ran.
#include "command_line.hpp"
#include "dialogue_texts.hpp"
#include "program.hpp"
#include "scripted_console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace dialogue_texts;

// What marking_pause leaves on standard output, line end included. Expected outputs add it last,
// so a pause that ran too early would fail the comparison as well.
const std::string pause_mark = "[pausa]\n";

// Has the signature run_command expects of a pause, and hands back the result of the write, so a
// failed write is not hidden from the caller.
bool marking_pause(console_io& io)
{
    return io.write_line("[pausa]");
}

#if defined(_WIN32)
// The second line of every usage error. It differs by platform because the help is asked for in
// each platform's own way.
const std::string help_pointer = "Usare 'tempo_libero /?' per maggiori informazioni.\n";
#else
const std::string help_pointer = "Usare 'tempo_libero --help' per maggiori informazioni.\n";
#endif
// The macro has to be a string literal, as it is joined to its neighbours at compile time.
const std::string version_line = "tempo_libero " TEMPO_LIBERO_VERSION "\n";
// Serves as the first line of the help, which is how the tests below recognise that the help was
// printed.
const std::string usage_line = "Uso: tempo_libero [--no-pause]\n";

struct run_result {
    std::string output;
    std::string errors;
    // A value none of the tests expects, so a result that was not filled in cannot pass for a
    // success.
    int status = -1;
};

// Builds an argv as main would get it, the program name first. The pointers go into the caller's
// strings, which must outlive whatever the parsed command keeps of them; the pointer array itself
// is gone on return.
command_line parse(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv{"tempo_libero"};
    std::transform(arguments.begin(),
                   arguments.end(),
                   std::back_inserter(argv),
                   [](const std::string& argument) { return argument.c_str(); });
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// Runs one command line from parsing to exit status against a scripted console. The default line
// limit is the largest size there is, so writing fails just in the tests that pass a limit.
run_result run(const std::vector<std::string>& arguments,
               const std::string& input = "",
               std::size_t writable_lines = std::string::npos)
{
    scripted_console console{input};
    console.fail_writing_after(writable_lines);
    // The run needs a statement of its own: the initialisers of the result are evaluated from left
    // to right, so calling it in the last one would copy the output and errors before anything was
    // written.
    const int status = run_command(console, parse(arguments), marking_pause);
    return {console.output(), console.errors(), status};
}

// One accepted command line: its arguments, what standard input holds, and the exact standard
// output. The name also becomes the last part of the test's name, so it may hold just letters,
// digits and underscores, and must be unique in its suite.
struct command_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string output;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in messages,
    // where it would otherwise dump the bytes of the structure.
    friend void PrintTo(const command_case& row, std::ostream* out) { *out << row.name; }
};

class accepted_command : public testing::TestWithParam<command_case> {};

// The output is compared whole, so a stray question, a missing empty line or an unexpected pause
// fails the row.
TEST_P(accepted_command, prints_its_lines_and_succeeds)
{
    const run_result result = run(GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.output, GetParam().output);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.status, 0);
}

// The day question takes the 2; the rest are hours and minutes in pairs, 18:30, 23:00 and 1:15.
// These are the times of the "sample_times" row, so the dialogue and the arguments must end in the
// same results.
const std::string sample_answers = "2\n18\n30\n23\n0\n1\n15\n";

// A sign belongs to its own number: -1.05 is -1 hour plus 5 minutes, or 23:05 the day before, and
// from 20:00 that leaves 3h 5m. Likewise -1:30 is half an hour before midnight, so up to 20:00
// there are 20h 30m, and meals of -15 minutes make it 20h 45m; a third of that is 6h 55m, shown as
// 56 with an empty line after it. Bedtime at 1:00 after 20:00 gains a day: 5 hours, split into 200
// and 100 minutes. The 32-bit limits show that minutes are not carried into hours.
INSTANTIATE_TEST_SUITE_P(
    forms,
    accepted_command,
    testing::Values(
        command_case{"no_argument", {}, sample_answers, questions + sample_results + pause_mark},
        command_case{"no_pause", {"--no-pause"}, sample_answers, questions + sample_results},
        command_case{"no_pause_by_a_prefix", {"--no"}, sample_answers, questions + sample_results},
        command_case{"sample_times", {"18:30", "23:00", "1:15"}, "", sample_results},
        command_case{
            "times_and_no_pause", {"18:30", "--no-pause", "23:00", "1:15"}, "", sample_results},
        command_case{"hours_alone",
                     {"18", "23", "1"},
                     "",
                     "Tempo libero: 4h 0m\nTempo passioni/studio: 2h 40m\n"
                     "Tempo creativita': 1h 20m\n"},
        command_case{
            "dot_between_hours_and_minutes", {"18.30", "23.00", "1.15"}, "", sample_results},
        command_case{"dot_after_negative_hours",
                     {"--", "20.00", "-1.05", "0"},
                     "",
                     "Tempo libero: 3h 5m\nTempo passioni/studio: 2h 3m\n"
                     "Tempo creativita': 1h 2m\n"},
        command_case{
            "leading_zeros_and_plus", {"018:030", "+0023:00", "01:+015"}, "", sample_results},
        command_case{"bedtime_after_midnight",
                     {"20:00", "1:00", "0"},
                     "",
                     "Tempo libero: 5h 0m\nTempo passioni/studio: 3h 20m\n"
                     "Tempo creativita': 1h 40m\n"},
        command_case{"negative_times_after_the_end_of_options",
                     {"--", "-1:30", "20:00", "0:-15"},
                     "",
                     "Tempo libero: 20h 45m\nTempo passioni/studio: 13h 50m\n"
                     "Tempo creativita': 6h 56m\n\n"},
        command_case{"limits_of_32_bits",
                     {"0", "2147483647:-2147483648", "0"},
                     "",
                     "Tempo libero: 2.14748e+09h -2.14748e+09m\n"
                     "Tempo passioni/studio: 1431655765h -1431655765m\n"
                     "Tempo creativita': 715827882h -715827882m\n"}),
    [](const testing::TestParamInfo<command_case>& param_info) { return param_info.param.name; });

// Three times on the command line end with exactly the lines a dialogue on
// the same times ends with.
TEST(command_line_times, print_what_the_dialogue_prints_for_them)
{
    // The rows cover an ordinary day, minutes above 59, a free time of half an hour, meals longer
    // than the evening, and 16777217 hours, which is 2^24 + 1, the first whole number that single
    // precision cannot hold.
    for (const std::vector<std::string>& times :
         std::vector<std::vector<std::string>>{{"7:45", "22:15", "2:50"},
                                               {"10", "20:75", "0"},
                                               {"22:00", "22:30", "0"},
                                               {"20:00", "22:00", "3:00"},
                                               {"0", "16777217", "0"}}) {
        // The day question has no counterpart among the arguments, so its answer is put in front.
        std::string answers = "2\n";
        // Taken by copy, because the colon is replaced in place and the original times are still
        // needed for the second run.
        for (std::string time : times) {
            std::replace(time.begin(), time.end(), ':', ' ');
            // The dialogue wants both numbers: "7:45" becomes the line "7 45", and "10", which has
            // no minutes, becomes "10 0".
            answers += time.find(' ') == std::string::npos ? time + " 0\n" : time + "\n";
        }
        const run_result dialogue = run({"--no-pause"}, answers);
        // This has to stop the test on failure: substr below throws when the output is shorter
        // than the questions.
        ASSERT_TRUE(dialogue.output.starts_with(questions)) << answers;
        // The times run without --no-pause and are still compared with a dialogue that does not
        // pause, so this also checks that times given as arguments bring no pause.
        EXPECT_EQ(run(times).output, dialogue.output.substr(questions.size())) << answers;
    }
}

// One refused command line. The problem is the middle of the first error line, without the program
// name before it and the line end after it, which the test adds.
struct refused_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string problem;

    friend void PrintTo(const refused_case& row, std::ostream* out) { *out << row.name; }
};

class refused_command : public testing::TestWithParam<refused_case> {};

// One line that names the argument, one that points to the help; nothing
// on standard output, no question, no pause.
TEST_P(refused_command, names_the_argument_and_exits_with_2)
{
    // Answers are supplied although none should be read: if a refused line started the dialogue
    // after all, its questions and results would show up in the output.
    const run_result result = run(GetParam().arguments, sample_answers);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, "tempo_libero: " + GetParam().problem + "\n" + help_pointer);
    EXPECT_EQ(result.status, 2);
}

// Starts with the quote that closes the argument, so each row opens the quote, writes the argument
// as it should be shown, and adds this.
const std::string not_a_time = "' (ORE, ORE:MINUTI oppure ORE.MM)";

// Faults are reported from left to right: "abc" is named before the unknown option and the surplus
// times after it, and a malformed "--help" after "--" comes before the times that are missing. A
// number too large is told apart from a malformed one; 18446744073709551634 is 2^64 + 18, which
// would pass for 18 if it wrapped around. Bytes outside printable ASCII are shown as \x and two
// hexadecimal digits, a blank as itself, and an argument of 100001 characters by its first 40 and
// three dots.
INSTANTIATE_TEST_SUITE_P(
    forms,
    refused_command,
    testing::Values(
        refused_case{"unknown_long_option", {"--pausa"}, "opzione non riconosciuta: '--pausa'"},
        refused_case{
            "unknown_short_option", {"-x", "18", "23", "1"}, "opzione non riconosciuta: '-x'"},
        refused_case{
            "option_with_a_value", {"--no-pause=1"}, "opzione non riconosciuta: '--no-pause=1'"},
        refused_case{"longer_than_an_option",
                     {"--helpme", "18", "23", "1"},
                     "opzione non riconosciuta: '--helpme'"},
        refused_case{"prefix_of_no_option", {"--x"}, "opzione non riconosciuta: '--x'"},
        refused_case{"three_dashes", {"---"}, "opzione non riconosciuta: '---'"},
        refused_case{"short_option_but_h", {"-v"}, "opzione non riconosciuta: '-v'"},
        refused_case{"negative_time_before_the_end_of_options",
                     {"-1:30", "20:00", "0"},
                     "opzione non riconosciuta: '-1:30' (un orario negativo va dopo \"--\")"},
        refused_case{"one_time", {"18:30"}, "mancano DORMIRE e PASTI dopo '18:30'"},
        refused_case{"two_times", {"18:30", "23"}, "manca PASTI dopo '23'"},
        refused_case{"four_times", {"18:30", "23", "1:15", "7"}, "argomento di troppo: '7'"},
        refused_case{
            "colon_without_minutes", {"18:", "23", "1"}, "orario non valido: '18:" + not_a_time},
        refused_case{
            "two_colons", {"18::30", "23", "1"}, "orario non valido: '18::30" + not_a_time},
        refused_case{"letter_in_the_minutes",
                     {"18:3x", "23", "1"},
                     "orario non valido: '18:3x" + not_a_time},
        refused_case{
            "dot_and_one_digit", {"18.3", "23", "1"}, "orario non valido: '18.3" + not_a_time},
        refused_case{"dot_and_three_digits",
                     {"18.300", "23", "1"},
                     "orario non valido: '18.300" + not_a_time},
        refused_case{
            "hour_and_a_half", {"18", "23", "1.5"}, "orario non valido: '1.5" + not_a_time},
        refused_case{"dot_digit_and_a_letter",
                     {"18.3x", "23", "1"},
                     "orario non valido: '18.3x" + not_a_time},
        refused_case{"dot_alone", {"18.", "23", "1"}, "orario non valido: '18." + not_a_time},
        refused_case{
            "dot_and_a_letter", {"18.x5", "23", "1"}, "orario non valido: '18.x5" + not_a_time},
        refused_case{
            "dot_and_a_minus", {"18.-5", "23", "1"}, "orario non valido: '18.-5" + not_a_time},
        refused_case{
            "dot_and_a_plus", {"18.+5", "23", "1"}, "orario non valido: '18.+5" + not_a_time},
        refused_case{
            "comma_between", {"18,30", "23", "1"}, "orario non valido: '18,30" + not_a_time},
        refused_case{
            "letter_between", {"18x30", "23", "1"}, "orario non valido: '18x30" + not_a_time},
        refused_case{
            "blank_between", {"18 30", "23", "1"}, "orario non valido: '18 30" + not_a_time},
        refused_case{
            "dot_and_colon", {"18.30:00", "23", "1"}, "orario non valido: '18.30:00" + not_a_time},
        refused_case{"word", {"18", "abc", "1"}, "orario non valido: 'abc" + not_a_time},
        refused_case{"colon_first", {":30", "23", "1"}, "orario non valido: ':30" + not_a_time},
        refused_case{"empty", {"18", "", "1"}, "orario non valido: '" + not_a_time},
        refused_case{"lone_dash", {"-", "23", "1"}, "orario non valido: '-" + not_a_time},
        refused_case{"second_end_of_options",
                     {"--", "--", "18:30", "23", "1:15"},
                     "orario non valido: '--" + not_a_time},
        refused_case{"help_after_the_end_of_options",
                     {"--", "--help"},
                     "orario non valido: '--help" + not_a_time},
        refused_case{"hours_past_32_bits",
                     {"2147483648", "23", "1"},
                     "orario fuori intervallo: '2147483648'"},
        refused_case{"hours_below_32_bits",
                     {"--", "-2147483649", "23", "1"},
                     "orario fuori intervallo: '-2147483649'"},
        refused_case{"hours_past_64_bits",
                     {"18446744073709551634", "23", "1"},
                     "orario fuori intervallo: '18446744073709551634'"},
        refused_case{"minutes_past_32_bits",
                     {"18", "23:-2147483649", "1"},
                     "orario fuori intervallo: '23:-2147483649'"},
        refused_case{"first_fault_of_the_line",
                     {"abc", "--pausa", "1", "2", "3"},
                     "orario non valido: 'abc" + not_a_time},
        refused_case{"bytes_outside_ascii",
                     {"18", "23", "1\xc3\xa0\x1b"},
                     "orario non valido: '1\\xc3\\xa0\\x1b" + not_a_time},
        refused_case{"space_shown_delete_escaped",
                     {"18", "23", "1 \x7f"},
                     "orario non valido: '1 \\x7f" + not_a_time},
        refused_case{"long_argument",
                     {std::string(100000, '7') + "x", "23", "1"},
                     "orario non valido: '" + std::string(40, '7') + "..." + not_a_time}),
    [](const testing::TestParamInfo<refused_case>& param_info) { return param_info.param.name; });

// As in GNU programs, --help and --version win wherever they stand before
// "--", over a usage error too; the first of the two is the one answered.
TEST(command_line_information, wins_over_the_rest_of_the_line)
{
    // The rows take the long and short spelling, prefixes down to one letter, an unknown option
    // before the help, a time on either side of it, and both requests together, where the help
    // comes first.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"-h"},
                                               {"--he"},
                                               {"--h"},
                                               {"--pausa", "--help"},
                                               {"18", "-h", "23"},
                                               {"--help", "--version"}}) {
        const run_result result = run(arguments, sample_answers);
        // The first line is enough to tell which request was answered; the whole text has its own
        // test below.
        EXPECT_TRUE(result.output.starts_with(usage_line)) << arguments.front();
        EXPECT_EQ(result.errors, "") << arguments.front();
        EXPECT_EQ(result.status, 0) << arguments.front();
    }
    // Four times are one too many, yet the version is still printed with status 0. The last row is
    // the reverse of the one above, so here the version must win.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--version"},
                                               {"--vers"},
                                               {"--v"},
                                               {"1", "2", "3", "4", "--version"},
                                               {"--version", "--help"}}) {
        const run_result result = run(arguments, sample_answers);
        EXPECT_TRUE(result.output.starts_with(version_line)) << arguments.front();
        EXPECT_EQ(result.errors, "") << arguments.front();
        EXPECT_EQ(result.status, 0) << arguments.front();
    }
}

// A console of 25 rows shows the whole help, with the command above it and
// the prompt below.
TEST(command_line_help, lists_both_forms_and_every_option_in_plain_ascii)
{
    const std::string help = run({"--help"}).output;
    // Phrases rather than the whole text, so the help can be reworded as long as both forms, the
    // options and the dot notation stay in it.
    for (const char* text : {"tempo_libero [--] INIZIO DORMIRE PASTI",
                             "--no-pause",
                             "--version",
                             "-h, --help",
                             "18.30 vale 18:30"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    // The help counts as output lines here, so adding an option may mean shortening another part;
    // the message prints the text to show where.
    EXPECT_LE(std::count(help.begin(), help.end(), '\n'), 23) << help;
#if defined(_WIN32)
    EXPECT_NE(help.find("/?"), std::string::npos);
    EXPECT_NE(help.find("-?"), std::string::npos);
    EXPECT_EQ(help.find("man tempo_libero"), std::string::npos);
    // These two spellings ask for help on Windows alone. Elsewhere they are usage errors, which
    // the other branch checks by status 2, and the manual page is mentioned there instead.
    EXPECT_TRUE(run({"/?"}).output.starts_with(usage_line));
    EXPECT_TRUE(run({"-?"}).output.starts_with(usage_line));
#else
    EXPECT_NE(help.find("man tempo_libero"), std::string::npos);
    EXPECT_EQ(run({"/?"}).status, 2);
    EXPECT_EQ(run({"-?"}).status, 2);
#endif
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < help.size(); ++i) {
        // Blank to tilde is the printable ASCII range, so a tab, a carriage return or an accented
        // letter fails, with its position in the message.
        EXPECT_TRUE(help[i] == '\n' || (help[i] >= ' ' && help[i] <= '~')) << i;
        if (help[i] == '\n') {
            // At a line end the difference is the line's length without the newline. A limit of 79
            // leaves one column free on a console of 80, so no line wraps and takes up a second
            // row.
            EXPECT_LE(i - line_start, 79U) << help.substr(line_start, i - line_start);
            line_start = i + 1;
        }
    }
}

TEST(command_line_version, names_the_program_and_its_version)
{
    const std::string version = run({"--version"}).output;
    EXPECT_TRUE(version.starts_with(version_line)) << version;
    EXPECT_NE(version.find("\nCopyright "), std::string::npos) << version;
    EXPECT_TRUE(
        version.ends_with("\nLicenza MIT (Expat): software libero, senza alcuna garanzia.\n"))
        << version;
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 3) << version;
}

// A write error is reported as in the dialogue, with status 1; a usage
// error writes nothing there, so it keeps its status 2.
TEST(command_line_write_failure, ends_with_the_message_and_status_1)
{
    // The last words are the scripted console's own error text, so the test also shows that the
    // cause given by the console reaches the message.
    const std::string failure =
        "tempo_libero: errore di scrittura sullo standard output: guasto di prova\n";
    // One row for each kind of run that writes to standard output: help, version, results from
    // arguments, and the dialogue.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"--version"}, {"18:30", "23", "1:15"}, {"--no-pause"}}) {
        // With 0 the first write fails; with 1 a line gets through and a later write fails. Both
        // must give the same single message, so an error halfway is neither missed nor reported
        // twice.
        for (const std::size_t writable : {0U, 1U}) {
            const run_result result = run(arguments, sample_answers, writable);
            EXPECT_EQ(result.errors, failure) << arguments.front() << ' ' << writable;
            EXPECT_EQ(result.status, 1) << arguments.front() << ' ' << writable;
        }
    }
    // Not even one line can be written to standard output here, and the refusal still arrives
    // whole, because it goes to the error stream.
    const run_result refused = run({"--pausa"}, "", 0);
    EXPECT_EQ(refused.errors, "tempo_libero: opzione non riconosciuta: '--pausa'\n" + help_pointer);
    EXPECT_EQ(refused.status, 2);
}

// A read that fails inside a dot time ends the run there, as any read
// failure does: it is no bad answer, so nothing is asked again.
TEST(command_line_read_failure, inside_a_dot_time_ends_with_the_message_and_status_1)
{
    // The input stops right after the dot, after one digit, and after both digits but before the
    // line end, so the reader is still inside the time in each case.
    for (const std::string input : {"2\n18.", "2\n18.3", "2\n18.30"}) {
        scripted_console console{input};
        // Makes the end of the script a read error instead of a plain end of input. It must be set
        // before the run, which reads up to that point.
        console.fail_reading_at_end();
        const int status = run_command(console, parse({}), marking_pause);
        // The second question is the last thing written: it is not repeated, no further one
        // follows, and the pause does not run although --no-pause was not given.
        EXPECT_EQ(console.output(), day_question + coming_home_question) << input;
        EXPECT_EQ(console.errors(),
                  "tempo_libero: errore di lettura dello standard input: guasto di prova\n")
            << input;
        EXPECT_EQ(status, 1) << input;
    }
}

TEST(command_line_parse, with_no_program_name_is_the_dialogue)
{
    // A program can be started with an empty argument list, so the parser must look at the count
    // before it touches argv, which is null here.
    EXPECT_EQ(parse_command_line(0, nullptr).action, command_action::dialogue);
}

} // namespace
