#include "closing_pause.hpp"

#include <cstdlib>

bool closing_pause(console_io& /*io*/)
{
    // The command interpreter's own pause, in the console's own language.
    // The command line is fixed; nothing read from the user reaches it.
    std::system("pause"); // NOLINT(cert-env33-c): the pause is the interpreter's
    return true;
}
