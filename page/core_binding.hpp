#pragma once

#include "time_entry.hpp"

#include <cstddef>

// What the page's script calls in the core: C functions that the site's
// build exports, over texts the script hands over in slots and texts handed
// back, which live until the next call. The script's names for the numbers
// below are these, and page_test.py holds them to this header.

// The texts the page hands over: one slot for each field in the page's
// order, then a value of the page's address, then the diary's text, stored
// or imported. Any text fits, however long.
enum class text_slot : int {
    start = 0,
    bedtime = 1,
    meals = 2,
    address = 3,
    diary = 4,
};

// What the results say.
enum class day_outcome : int {
    // A field does not read yet.
    waiting = 0,
    figures = 1,
    meals_exceed = 2,
    // The meals take all the time to bedtime.
    nothing_left = 3,
    // No meals, and bedtime is the start.
    no_evening = 4,
};

// The two parts of the picture, side by side in the page's picture of
// that width (its viewBox).
enum class picture_share : int {
    study = 0,
    creativity = 1,
};
constexpr double picture_width = 300.0;

extern "C" {

// Room for a text of size bytes in a slot, which the page fills with its
// UTF-8 bytes and the terminating zero that the string already holds; null
// for a slot that does not exist.
char* tempo_text(int slot, std::size_t size);

// A field's entry_state; a slot that is no field is empty.
int tempo_field_state(int slot);
// The entry_state of a field left as it stands: an unfinished text's
// refusal; else as tempo_field_state.
int tempo_field_left_state(int slot);
// 1 when the field reads and more typing could make it read as another
// answer ("1" on the way to "18:30"); else 0.
int tempo_field_can_go_on(int slot);
// A field's reading as the page shows it beside the field, "18:30" or
// "1 h 30 min"; empty when the field does not read.
const char* tempo_field_reading(int slot);

// The day_outcome.
int tempo_outcome();
// The figures as JSON: {"shown":[3 texts],"spoken":[3 texts]} with free
// time left, the console's "3h 15m" and the same in words; {"excess":text}
// in words when the meals exceed the time to bedtime; {} otherwise.
const char* tempo_figures();
// A picture_share's length in the picture of the shares, picture_width
// long; 0 with no free time left.
double tempo_picture_length(int share);
// 1 when the start and bedtime read and bedtime falls on the next day.
int tempo_next_day();

// The address slot read as the page's address writes a field's time, given
// back as the field's text; empty when it does not read.
const char* tempo_address_field(int slot);
// A field's reading as the address writes it, ORE:MINUTI.
const char* tempo_address_value(int slot);
// A time of the clock as a field takes it, "19:05".
const char* tempo_clock_text(int hours, int minutes);

// The page's day of a local date and hour, YYYYMMDD; 0 for none.
int tempo_day(int year, int month, int day, int hour);
// The holiday answer of a day: 1 (Sì) or 2 (No).
int tempo_holiday(int day);

// The diary read from the diary slot's text, as storage_reading.
int tempo_diary_load();
int tempo_diary_keeping();
void tempo_diary_switch(int on);
// Today's entry from the fields: 1 when the diary changed.
int tempo_diary_keep(int day, int holiday);
// The day's entry taken out: 1 when there was one.
int tempo_diary_forget(int day);
// A field's text from the day's entry, as the field reads it; empty with
// no entry or for a slot that is no field.
const char* tempo_diary_answer(int day, int slot);
// The day's holiday answer, 1 or 2; 0 with no entry.
int tempo_diary_day_off(int day);
int tempo_diary_days();
const char* tempo_diary_storage();
const char* tempo_diary_csv();
// The file's bytes in the diary slot merged into the diary: 1 when taken.
int tempo_diary_import(int today);
const char* tempo_diary_message();
// The week that ends on a day as JSON.
const char* tempo_diary_week(int day);
}
