#pragma once

#include <cstddef>
#include <cstdint>

// A fuzz target, each in its own program: the dialogue on the bytes as its
// input, the command line made of them, the page's readers of a time in a
// box on them as the box's text, or the page's diary read from them. Aborts
// on any fault, so that libFuzzer or the corpus replayer reports the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
