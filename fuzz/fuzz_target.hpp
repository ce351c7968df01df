#pragma once

#include <cstddef>
#include <cstdint>

// A fuzz target: the dialogue on the bytes as its input, or the command line
// made of them, each in its own program. Aborts on any fault, so that
// libFuzzer or the corpus replayer reports the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
