#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz target: the whole dialogue on the bytes as its input. Aborts on
// any fault, so that libFuzzer or the corpus replayer reports the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
