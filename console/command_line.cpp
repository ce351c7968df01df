#include "command_line.hpp"

#include "decimal_number.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t time_count = 3;

// Each text is one literal of whole lines, written a line at a time: a
// table of pointers would cost every run its relocations at start-up. The
// texts are plain ASCII, as every text of the program, so that any console
// code page shows them.
//
// The help fits a console of 25 rows with the command above it and the
// prompt below, so the exit statuses are left to the manual page.
constexpr std::string_view help_text =
    "Uso: tempo_libero [--no-pause]\n"
    "  oppure: tempo_libero [--] INIZIO DORMIRE PASTI\n"
    "Dice quanto tempo libero resta oggi e come dividerlo: due terzi a passioni\n"
    "e studio, un terzo alla creativita'.\n"
    "\n"
    "Senza orari fa quattro domande e legge le risposte dallo standard input;\n"
    "alla fine, in una console, aspetta che si prema un tasto.\n"
    "Con tre orari scrive subito i risultati, senza domande e senza pausa:\n"
    "  INIZIO    quando comincia la parte libera della giornata\n"
    "  DORMIRE   a che ora vai a dormire (prima di INIZIO: il giorno dopo)\n"
    "  PASTI     quanto tempo perdi durante i pasti\n"
    "Ogni orario si scrive ORE:MINUTI oppure ORE (zero minuti), con un segno\n"
    "facoltativo; gli orari negativi vanno dopo \"--\".\n"
    "Qui e nelle risposte 18.30 vale 18:30 (due cifre dopo il punto).\n"
    "Esempio: tempo_libero 18:30 23:00 1:15\n"
    "\n"
    "Opzioni:\n"
#if defined(_WIN32)
    "  -h, --help, /?  mostra questo aiuto ed esce (anche -?)\n"
#else
    "  -h, --help      mostra questo aiuto ed esce\n"
#endif
    "      --version   mostra la versione ed esce\n"
    "      --no-pause  alla fine del dialogo non aspetta un tasto\n"
    "      --          quel che segue sono orari, anche se comincia con '-'\n"
#if !defined(_WIN32)
    "\n"
    "Gli stati d'uscita e la guida completa: man tempo_libero\n"
#endif
    ;

constexpr std::string_view version_text =
    "tempo_libero " TEMPO_LIBERO_VERSION "\n" TEMPO_LIBERO_COPYRIGHT "\n"
    "Licenza MIT (Expat): software libero, senza alcuna garanzia.\n";

// On Windows the help is asked as Windows programs are asked.
#if defined(_WIN32)
constexpr std::string_view help_pointer = "Usare 'tempo_libero /?' per maggiori informazioni.";
#else
constexpr std::string_view help_pointer = "Usare 'tempo_libero --help' per maggiori informazioni.";
#endif

// Writes a text of whole lines, each ending in '\n', one line at a time.
bool write_lines(console_io& io, std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (!io.write_line(text.substr(0, end))) {
            return false;
        }
        text.remove_prefix(end + 1);
    }
    return true;
}

enum class long_option { none, help, version, no_pause };

// A long option by its name or, as getopt_long reads them, by a prefix that
// fits it alone: --vers is --version. No prefix of these three fits two of
// them; one that did would name none.
long_option long_option_named(std::string_view argument)
{
    // "--" alone ends the options.
    if (argument.size() <= 2 || !argument.starts_with("--")) {
        return long_option::none;
    }
    long_option named = long_option::none;
    int fitting = 0;
    const auto try_name = [&](std::string_view name, long_option option) {
        if (name.starts_with(argument)) {
            named = option;
            ++fitting;
        }
    };
    try_name("--help", long_option::help);
    try_name("--version", long_option::version);
    try_name("--no-pause", long_option::no_pause);
    return fitting == 1 ? named : long_option::none;
}

bool is_help_option(std::string_view argument)
{
#if defined(_WIN32)
    if (argument == "/?" || argument == "-?") {
        return true;
    }
#endif
    return argument == "-h" || long_option_named(argument) == long_option::help;
}

// A lone "-" is no option; on Windows "/?" is one.
bool is_option(std::string_view argument)
{
    return (argument.size() > 1 && argument.front() == '-') || is_help_option(argument);
}

// The argument between quotes, in plain ASCII and of bounded length, so
// that neither a byte outside ASCII nor a megabyte of text reaches the
// terminal: other bytes show as \xHH, and a long argument is cut.
void append_quoted(line_text& line, std::string_view argument)
{
    constexpr std::size_t most_shown = 40;
    constexpr std::string_view hex_digits = "0123456789abcdef";
    line.append("'");
    std::size_t shown = 0;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        const bool printable = byte >= 0x20 && byte < 0x7f;
        const std::size_t width = printable ? 1 : 4;
        if (shown + width > most_shown) {
            line.append("...");
            break;
        }
        if (printable) {
            line.append({&c, 1});
        } else {
            const std::array<char, 4> escaped{
                '\\', 'x', hex_digits[byte >> 4U], hex_digits[byte & 0xfU]};
            line.append({escaped.data(), escaped.size()});
        }
        shown += width;
    }
    line.append("'");
}

// An argument to be shown between quotes, apart from the words around it.
struct quoted {
    std::string_view argument;
};

line_text naming(std::string_view problem, quoted shown)
{
    line_text line{"tempo_libero: "};
    line.append(problem);
    append_quoted(line, shown.argument);
    return line;
}

enum class time_reading { read, malformed, out_of_range };

// An optional sign and decimal digits, taken off the front of the text.
time_reading take_number(std::string_view& text, std::int32_t& value)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || !decimal_number::is_digit(text.front())) {
        return time_reading::malformed;
    }
    decimal_number number;
    while (!text.empty() && decimal_number::is_digit(text.front())) {
        number.add_digit(text.front());
        text.remove_prefix(1);
    }
    return number.to_int32(negative, value) ? time_reading::read : time_reading::out_of_range;
}

// ORE, ORE:MINUTI or ORE.MM, with the number rules of a typed answer.
time_reading read_time(std::string_view text, hours_minutes& time)
{
    const time_reading hours = take_number(text, time.hours);
    if (hours == time_reading::malformed) {
        return hours;
    }
    time.minutes = 0;
    time_reading minutes = time_reading::read;
    const std::optional<std::int32_t> dot =
        text.starts_with('.') ? dot_minutes(text.substr(1)) : std::nullopt;
    if (dot) {
        // The dot and its two digits; anything after them is no time.
        time.minutes = *dot;
        text.remove_prefix(3);
    } else if (text.starts_with(':')) {
        text.remove_prefix(1);
        minutes = take_number(text, time.minutes);
    }
    if (minutes == time_reading::malformed || !text.empty()) {
        return time_reading::malformed;
    }
    return minutes == time_reading::read ? hours : minutes;
}

// Takes the arguments one at a time, in order, and keeps what they ask.
class argument_reader {
public:
    void take(std::string_view argument)
    {
        if (!options_ended_ && is_option(argument)) {
            take_option(argument);
        } else {
            take_time(argument);
        }
    }

    command_line finish();

private:
    void take_option(std::string_view argument);
    void take_time(std::string_view argument);
    // Only the first fault of a line is told: it is the one to mend first.
    void note_problem(const line_text& problem);

    command_line command_;
    std::size_t given_ = 0;
    std::string_view last_time_;
    command_action information_ = command_action::dialogue;
    bool options_ended_ = false;
};

void argument_reader::take_option(std::string_view argument)
{
    const long_option named = long_option_named(argument);
    if (argument == "--") {
        options_ended_ = true;
    } else if (is_help_option(argument) || named == long_option::version) {
        if (information_ == command_action::dialogue) {
            information_ =
                named == long_option::version ? command_action::version : command_action::help;
        }
    } else if (named == long_option::no_pause) {
        command_.closing_pause = false;
    } else if (decimal_number::is_digit(argument[1])) {
        note_problem(naming("opzione non riconosciuta: ", quoted{argument})
                         .append(" (un orario negativo va dopo \"--\")"));
    } else {
        note_problem(naming("opzione non riconosciuta: ", quoted{argument}));
    }
}

void argument_reader::take_time(std::string_view argument)
{
    const std::array<hours_minutes*, time_count> times{
        &command_.start, &command_.bedtime, &command_.meals};
    if (given_ == time_count) {
        note_problem(naming("argomento di troppo: ", quoted{argument}));
        return;
    }
    const time_reading reading = read_time(argument, *times[given_]);
    if (reading == time_reading::malformed) {
        note_problem(naming("orario non valido: ", quoted{argument})
                         .append(" (ORE, ORE:MINUTI oppure ORE.MM)"));
    } else if (reading == time_reading::out_of_range) {
        note_problem(naming("orario fuori intervallo: ", quoted{argument}));
    }
    ++given_;
    last_time_ = argument;
}

void argument_reader::note_problem(const line_text& problem)
{
    if (command_.action != command_action::usage_error) {
        command_.action = command_action::usage_error;
        command_.problem = problem;
    }
}

command_line argument_reader::finish()
{
    if (information_ != command_action::dialogue) {
        command_.action = information_;
    } else if (command_.action == command_action::usage_error || given_ == 0) {
        return command_;
    } else if (given_ == 1) {
        note_problem(naming("mancano DORMIRE e PASTI dopo ", quoted{last_time_}));
    } else if (given_ == 2) {
        note_problem(naming("manca PASTI dopo ", quoted{last_time_}));
    } else {
        command_.action = command_action::results;
    }
    return command_;
}

} // namespace

command_line parse_command_line(int argc, const char* const* argv)
{
    argument_reader reader;
    for (int i = 1; i < argc; ++i) {
        reader.take(argv[i]);
    }
    return reader.finish();
}

bool print_help(console_io& io)
{
    return write_lines(io, help_text);
}

bool print_version(console_io& io)
{
    return write_lines(io, version_text);
}

void report_usage_error(console_io& io, const command_line& command)
{
    io.write_error_line(command.problem.view());
    io.write_error_line(help_pointer);
}
