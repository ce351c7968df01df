#pragma once

#include <string>

// The program's texts as a user sees them, each line with its line break.
// Written out here, apart from the program's own constants, so that a text
// changed by mistake fails the tests.
namespace dialogue_texts {

inline const std::string day_question =
    "E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no\n";
inline const std::string wake_up_question =
    "Quando ti sei svegliato? Inserire l'ora, premere invio ed inserire i minuti.\n";
inline const std::string coming_home_question =
    "A che ora torni a casa? Inserire l'ora, premere invio ed inserire i minuti\n";
inline const std::string bedtime_question =
    "A che ora vai a dormire? Inserire l'ora, premere invio ed inserire i minuti\n";
inline const std::string meals_question =
    "Inserire quanto tempo perdi durante i pasti (ore - invio - minuti)\n";
// The four questions of a dialogue on an ordinary day, each asked once.
inline const std::string questions =
    day_question + coming_home_question + bedtime_question + meals_question;

// The results of the sample dialogue: home at 18 30, bed at 23 0, meals 1 15.
inline const std::string sample_results = "Tempo libero: 3h 15m\n"
                                          "Tempo passioni/studio: 2h 10m\n"
                                          "Tempo creativita': 1h 6m\n"
                                          "\n";

inline const std::string not_a_number =
    "tempo_libero: risposta non valida: inserire un numero intero\n";
inline const std::string out_of_range =
    "tempo_libero: risposta non valida: numero fuori intervallo\n";
inline const std::string input_ended = "tempo_libero: input terminato prima dell'ultima risposta\n";

} // namespace dialogue_texts
