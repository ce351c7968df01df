#pragma once

#include "console_io.hpp"

// Holds the console open after the results until a key is pressed, so that
// a window opened just for the program does not vanish with them. False
// when its prompt cannot be written.
bool closing_pause(console_io& io);
