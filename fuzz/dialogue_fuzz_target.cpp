#include "fuzz_target.hpp"

#include "dialogue.hpp"
#include "scripted_console.hpp"
#include "transcript_check.hpp"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(std::string_view fault)
{
    std::cerr << "dialogue fault: " << fault << std::endl;
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(data, data + size);

    // The same input handed over whole and one byte at a time: where the
    // reads end must not change what the dialogue does.
    scripted_console whole{input};
    scripted_console bytewise{input, 1};
    const dialogue_outcome outcome = run_dialogue(whole);
    if (run_dialogue(bytewise) != outcome || bytewise.output() != whole.output() ||
        bytewise.errors() != whole.errors()) {
        fail("the dialogue depends on how the input is split into reads");
    }

    const std::string fault = transcript_fault(size, {outcome, whole.output(), whole.errors()});
    if (!fault.empty()) {
        fail(fault);
    }
    return 0;
}
