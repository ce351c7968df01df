#pragma once

#include "dialogue.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// What one run of the dialogue left behind.
struct dialogue_transcript {
    dialogue_outcome outcome;
    std::string_view output;
    std::string_view errors;
};

// Checks what must hold whatever the input: only the known questions, in
// their order, then either nothing more or result lines of the right shape;
// no more lines than the input can ask for; a success status exactly when
// the results were printed. Returns the first fault found, or an empty
// string.
std::string transcript_fault(std::size_t input_size, const dialogue_transcript& run);
