#pragma once

#include <string>
#include <string_view>

// The program's texts as a user sees them, each line with its line break.
// Written out here, apart from the program's own constants, so that a text
// changed by mistake fails the tests and the fuzz check alike.
namespace dialogue_texts {

// Each line as the program prints it, without its line break: the fuzz
// check walks the output by these.
namespace lines {
inline constexpr std::string_view day_question =
    "E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no";
inline constexpr std::string_view wake_up_question =
    "Quando ti sei svegliato? Inserire l'ora, premere invio ed inserire i minuti.";
inline constexpr std::string_view coming_home_question =
    "A che ora torni a casa? Inserire l'ora, premere invio ed inserire i minuti";
inline constexpr std::string_view bedtime_question =
    "A che ora vai a dormire? Inserire l'ora, premere invio ed inserire i minuti";
inline constexpr std::string_view meals_question =
    "Inserire quanto tempo perdi durante i pasti (ore - invio - minuti)";
inline constexpr std::string_view not_a_number =
    "tempo_libero: risposta non valida: inserire un numero intero";
inline constexpr std::string_view out_of_range =
    "tempo_libero: risposta non valida: numero fuori intervallo";
} // namespace lines

inline std::string with_break(std::string_view line)
{
    return std::string(line) + "\n";
}

inline const std::string day_question = with_break(lines::day_question);
inline const std::string wake_up_question = with_break(lines::wake_up_question);
inline const std::string coming_home_question = with_break(lines::coming_home_question);
inline const std::string bedtime_question = with_break(lines::bedtime_question);
inline const std::string meals_question = with_break(lines::meals_question);
// The four questions of a dialogue on an ordinary day, each asked once.
inline const std::string questions =
    day_question + coming_home_question + bedtime_question + meals_question;

// The results of the sample dialogue: home at 18 30, bed at 23 0, meals 1 15.
inline const std::string sample_results = "Tempo libero: 3h 15m\n"
                                          "Tempo passioni/studio: 2h 10m\n"
                                          "Tempo creativita': 1h 6m\n"
                                          "\n";

inline const std::string not_a_number = with_break(lines::not_a_number);
inline const std::string out_of_range = with_break(lines::out_of_range);
inline const std::string input_ended = "tempo_libero: input terminato prima dell'ultima risposta\n";

} // namespace dialogue_texts
