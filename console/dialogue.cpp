/*
 * Asks the four questions in order, repeating each until its answer is usable, then computes and
 * prints the results. The class holds the input side and the state of one session; the printing
 * functions after it need only a console and values, so they work without a dialogue. A question
 * or result that cannot be written, or input that ends or fails, stops the run, and
 * failure_message and exit_status turn that outcome into words and a process status.
 */
#include "dialogue.hpp"

#include "answer_reader.hpp"
#include "shown_figures.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::string_view day_question =
    "E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no";
constexpr std::string_view wake_up_question =
    "Quando ti sei svegliato? Inserire l'ora, premere invio ed inserire i minuti.";
constexpr std::string_view coming_home_question =
    "A che ora torni a casa? Inserire l'ora, premere invio ed inserire i minuti";
constexpr std::string_view bedtime_question =
    "A che ora vai a dormire? Inserire l'ora, premere invio ed inserire i minuti";
constexpr std::string_view meals_question =
    "Inserire quanto tempo perdi durante i pasti (ore - invio - minuti)";

constexpr std::string_view not_a_number_message =
    "tempo_libero: risposta non valida: inserire un numero intero";
constexpr std::string_view out_of_range_message =
    "tempo_libero: risposta non valida: numero fuori intervallo";

constexpr std::int32_t holiday_at_home = 1;
constexpr std::int32_t other_day = 2;

class dialogue {
public:
    explicit dialogue(console_io& io) : io_(io), reader_(io) {}

    dialogue_outcome run();

private:
    // Each question returns completed once its answer is taken.
    dialogue_outcome ask_day(std::int32_t& day);
    dialogue_outcome ask_time(std::string_view question, hours_minutes& answer);
    // An unreadable answer is reported and its line dropped; true when the
    // question is to be asked again.
    bool reject(answer_status status);

    console_io& io_;
    // One reader serves all the questions, because its buffer may already hold later answers: with
    // piped input a single read can take in several lines.
    answer_reader reader_;
};

bool dialogue::reject(answer_status status)
{
    // After the end or a failure of the input, asking again would be useless: the reader keeps
    // that code and would return it each time.
    if (status != answer_status::not_a_number && status != answer_status::out_of_range) {
        return false;
    }
    io_.write_error_line(status == answer_status::not_a_number ? not_a_number_message
                                                               : out_of_range_message);
    // The character that made an answer malformed is still unread; if it stayed, the repeated
    // question would stumble on it again without end.
    reader_.discard_line();
    return true;
}

// Called once reject has returned false for an unread answer, so a status other than input_ended
// can only be input_failed.
dialogue_outcome end_of(answer_status status)
{
    return status == answer_status::input_ended ? dialogue_outcome::input_ended
                                                : dialogue_outcome::input_failed;
}

dialogue_outcome dialogue::ask_day(std::int32_t& day)
{
    for (;;) {
        if (!io_.write_line(day_question)) {
            return dialogue_outcome::output_failed;
        }
        const answer_status status = reader_.read_number(day);
        if (status == answer_status::read) {
            // Any other number, such as 3, repeats the question with no error message and keeps
            // the rest of the line, so "3 1" answers the repeated question with 1.
            if (day == holiday_at_home || day == other_day) {
                return dialogue_outcome::completed;
            }
        } else if (!reject(status)) {
            return end_of(status);
        }
    }
}

dialogue_outcome dialogue::ask_time(std::string_view question, hours_minutes& answer)
{
    for (;;) {
        if (!io_.write_line(question)) {
            return dialogue_outcome::output_failed;
        }
        answer_status status = reader_.read_number(answer.hours);
        // The order matters: the colon or dot must come directly after the hours, before any white
        // space is skipped. "18:30" and "18.30" finish here with the status their reader set; for
        // "18", a line break and "30", both return false and the minutes are read as a number of
        // their own.
        if (status == answer_status::read && !reader_.read_after_colon(answer.minutes, status) &&
            !reader_.read_after_dot(answer.minutes, status)) {
            status = reader_.read_number(answer.minutes);
        }
        if (status == answer_status::read) {
            return dialogue_outcome::completed;
        }
        // Bad minutes repeat the whole question: after "18" and then "x", the hours must be typed
        // again too.
        if (!reject(status)) {
            return end_of(status);
        }
    }
}

dialogue_outcome dialogue::run()
{
    std::int32_t day = 0;
    hours_minutes start;
    hours_minutes bedtime;
    hours_minutes meals;
    dialogue_outcome outcome = ask_day(day);
    if (outcome == dialogue_outcome::completed) {
        // The day only chooses the wording; both answers fill start, and the computation does not
        // use the day.
        outcome = ask_time(day == holiday_at_home ? wake_up_question : coming_home_question, start);
    }
    if (outcome == dialogue_outcome::completed) {
        outcome = ask_time(bedtime_question, bedtime);
    }
    if (outcome == dialogue_outcome::completed) {
        outcome = ask_time(meals_question, meals);
    }
    // The first failure is the one returned, since each later question is skipped once outcome is
    // no longer completed.
    if (outcome != dialogue_outcome::completed) {
        return outcome;
    }

    return print_results(io_, start, bedtime, meals) ? dialogue_outcome::completed
                                                     : dialogue_outcome::output_failed;
}

} // namespace

dialogue_outcome run_dialogue(console_io& io)
{
    dialogue session{io};
    return session.run();
}

bool print_results(console_io& io, hours_minutes start, hours_minutes bedtime, hours_minutes meals)
{
    const free_time free = compute_free_time(start, bedtime, meals);
    // The total and the shares come from the same computed value, so the lines printed cannot
    // disagree about the time being divided.
    return print_result_lines(io, free, split_free_time(free));
}

bool print_result_lines(console_io& io, free_time free, share_split split)
{
    line_text line{"Tempo libero: "};
    line.append(shown_free_time(free).text.view());
    return io.write_line(line.view()) && print_shares(io, split);
}

bool print_share_report(console_io& io, free_time free)
{
    return print_shares(io, split_free_time(free));
}

bool print_shares(console_io& io, share_split split)
{
    const std::array<shown_figure, 2> shares = shown_shares(split);
    line_text study{"Tempo passioni/studio: "};
    study.append(shares[0].text.view());
    line_text creativity{"Tempo creativita': "};
    creativity.append(shares[1].text.view());
    // The chain stops at the first line that cannot be written. The empty view prints a blank
    // line, which follows the shares only when has_odd_creativity holds.
    return io.write_line(study.view()) && io.write_line(creativity.view()) &&
           (!has_odd_creativity(split) || io.write_line({}));
}

line_text failure_message(dialogue_outcome outcome, std::string_view reason)
{
    line_text message{"tempo_libero: "};
    switch (outcome) {
    case dialogue_outcome::completed:
        break;
    case dialogue_outcome::input_ended:
        message.append("input terminato prima dell'ultima risposta");
        // Returns before the reason is added, because reaching the end of the input is not a
        // failed read.
        return message;
    case dialogue_outcome::input_failed:
        message.append("errore di lettura dello standard input");
        break;
    case dialogue_outcome::output_failed:
        message.append("errore di scrittura sullo standard output");
        break;
    }
    if (!reason.empty()) {
        message.append(": ").append(reason);
    }
    return message;
}

int exit_status(dialogue_outcome outcome)
{
    return outcome == dialogue_outcome::completed ? EXIT_SUCCESS : EXIT_FAILURE;
}
