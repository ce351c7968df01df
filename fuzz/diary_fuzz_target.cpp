// The page's diary under fuzzing: the bytes are the text found in the
// browser's storage, and a file given to Importa.
#include "fuzz_target.hpp"

#include "diary.hpp"

#include <cstdint>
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

// The answers are the truth: each day's figures are the ones they give.
void check_figures(const diary& kept)
{
    for (const diary_day& day : kept.days) {
        expect(day.figures == day_figures(day.start, day.bedtime, {day.meals / 60, day.meals % 60}),
               "a day's figures are not its answers'");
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
    check_figures(kept);
    const std::string written = storage_text(kept);
    diary again;
    expect(read_storage(written, again) == storage_reading::whole,
           "the storage text written does not read whole");
    expect(again == kept, "the storage text written reads to another diary");
}

// A file imported on a day: the diary is the export's, with no day still
// to come, and a refused file leaves it as it was.
void check_file(std::string_view text, std::int32_t today)
{
    diary kept;
    const csv_reading reading = import_csv(text, kept, today);
    expect(!reading.message.empty(), "an import with nothing to say");
    if (reading.result != csv_reading::outcome::read) {
        expect(kept == diary{}, "a refused file changed the diary");
        expect((reading.line > 1) == (reading.result == csv_reading::outcome::line_refused),
               "a refused row with no line past the header");
        return;
    }
    check_days(kept);
    check_figures(kept);
    expect(kept.days.empty() || kept.days.back().day <= today, "a day still to come");
    expect(kept.days.size() <= reading.rows, "more days than rows");
    expect(reading.recomputed <= reading.rows, "more rows worked out again than rows");
    diary again;
    const csv_reading exported = import_csv(csv_text(kept), again, today);
    expect(exported.result == csv_reading::outcome::read && exported.rows == kept.days.size() &&
               exported.recomputed == 0,
           "the export does not import whole");
    expect(again == kept, "the export imports to another diary");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    check_storage(text);
    check_file(text, 99991231);
    // The day of the seeds' evenings, which some of their rows come after.
    check_file(text, 20270322);
    return 0;
}
