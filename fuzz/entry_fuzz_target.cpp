// The page's readers of a time in a box under fuzzing: the bytes are the
// box's text, read as a clock time and as a duration.
#include "fuzz_target.hpp"

#include "time_entry.hpp"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

[[noreturn]] void fail(std::string_view fault)
{
    std::cerr << "reader fault: " << fault << std::endl;
    std::abort();
}

void expect(bool holds, std::string_view fault)
{
    if (!holds) {
        fail(fault);
    }
}

bool may_become_an_answer(entry_state state)
{
    return state == entry_state::empty || state == entry_state::read ||
           state == entry_state::unfinished;
}

// A byte that starts a character of UTF-8, where a text typed or pasted
// can stop.
bool starts_a_character(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

using reader = entry_reading (*)(std::string_view);

// What one reader makes of the text: a reading within its bounds, shown in
// a form that reads back to itself; and a text that is or may become an
// answer never starts with one that cannot.
void check(reader read, line_text (*shown)(hours_minutes), std::string_view text, bool clock)
{
    const entry_reading whole = read(text);
    if (whole.state == entry_state::read) {
        const hours_minutes value = whole.value;
        expect(value.minutes >= 0 && value.minutes <= 59, "minutes outside 0..59");
        expect(value.hours >= 0 && value.hours <= 24, "hours outside 0..24");
        expect(value.hours < 24 || value.minutes == 0, "past 24:00");
        const line_text form = shown(value);
        const entry_reading again = read(form.view());
        expect(again.state == entry_state::read && again.value.hours == value.hours &&
                   again.value.minutes == value.minutes,
               clock ? "a clock's form does not read back"
                     : "a duration's form does not read back");
    }
    if (!may_become_an_answer(whole.state)) {
        return;
    }
    for (std::size_t end = 0; end < text.size(); ++end) {
        if (starts_a_character(text[end])) {
            expect(may_become_an_answer(read(text.substr(0, end)).state),
                   "a text that may become an answer starts with one that cannot");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Beyond a box's length the prefixes would only slow the search.
    constexpr std::size_t longest = 64;
    const std::string_view text{reinterpret_cast<const char*>(data),
                                size < longest ? size : longest};
    check(read_clock_time, clock_text, text, true);
    check(read_duration, duration_text, text, false);
    return 0;
}
