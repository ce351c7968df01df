#pragma once

#include "dialogue_lines.hpp"

#include <string>
#include <string_view>

// The program's texts as a user sees them, each line with its line break.
// Written out here, apart from the program's own constants, so that a text
// changed by mistake fails the tests and the fuzz check alike.
namespace dialogue_texts {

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
