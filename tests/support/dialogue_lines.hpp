#pragma once

#include <string_view>

// The program's lines as a user sees them, without their line breaks, in
// constants that cannot fail to build: the fuzz check walks the output by
// them, and dialogue_texts.hpp makes the tests' texts of them. Written out
// here, apart from the program's own constants, so that a text changed by
// mistake fails the tests and the fuzz check alike.
namespace dialogue_texts::lines {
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
} // namespace dialogue_texts::lines
