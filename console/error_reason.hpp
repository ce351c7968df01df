#pragma once

#include "line_text.hpp"

// The reason a read or a write failed, in Italian and plain ASCII whatever
// the locale and the system: the C library's own words would be English in
// the C locale the program runs in.
line_text error_reason(int error_code);
