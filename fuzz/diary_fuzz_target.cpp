// The page's diary under fuzzing: the bytes are the text found in the
// browser's storage, and a file given to Importa.
#include "fuzz_target.hpp"

#include "diary.hpp"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(std::string_view fault)
{
    std::cerr << "diary fault: " << fault << std::endl;
    std::abort();
}

void expect(bool holds, std::string_view fault)
{
    if (!holds) {
        fail(fault);
    }
}

// Each date once, in order, and no more days than a diary holds.
void check_days(const diary& kept)
{
    expect(kept.days.size() <= diary::most_days, "more days than a diary holds");
    for (std::size_t at = 1; at < kept.days.size(); ++at) {
        expect(kept.days[at - 1].day < kept.days[at].day, "days out of order or twice");
    }
    if (!kept.days.empty()) {
        // The week of the last day kept, and of the day after the first.
        week_of(kept, kept.days.back().day);
        week_of(kept, kept.days.front().day + 1);
    }
}

void check_storage(std::string_view text)
{
    const diary before{false, {}};
    diary kept = before;
    if (read_storage(text, kept) == storage_reading::not_a_diary) {
        expect(kept == before, "a text that is no diary changed the diary");
        return;
    }
    check_days(kept);
    const std::string written = storage_text(kept);
    diary again;
    expect(read_storage(written, again) == storage_reading::whole,
           "the storage text written does not read whole");
    expect(again == kept, "the storage text written reads to another diary");
}

void check_file(std::string_view text)
{
    diary kept;
    const csv_reading reading = import_csv(text, kept, 99991231);
    if (reading.result != csv_reading::outcome::read) {
        expect(kept == diary{}, "a refused file changed the diary");
        expect((reading.line > 1) == (reading.result == csv_reading::outcome::line_refused),
               "a refused row with no line past the header");
        return;
    }
    check_days(kept);
    expect(kept.days.size() <= reading.rows, "more days than rows");
    diary again;
    const csv_reading exported = import_csv(csv_text(kept), again, 99991231);
    expect(exported.result == csv_reading::outcome::read && exported.rows == kept.days.size(),
           "the export does not import whole");
    expect(again == kept, "the export imports to another diary");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    check_storage(text);
    check_file(text);
    return 0;
}
