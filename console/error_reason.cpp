/*
 * Turns an errno value into a short text for an error line. error_reason first asks known_reason
 * for a fixed text and, when there is none, builds one around the number, so a code missing from
 * the switch still yields a reason that can be looked up.
 */
#include "error_reason.hpp"

#include <cerrno>
#include <string_view>

namespace {

// A switch of literals needs no table of pointers, so no relocation at
// start-up: a run without errors pays nothing for these texts.
std::string_view known_reason(int error_code)
{
    switch (error_code) {
    case ENOSPC:
        return "spazio esaurito sul dispositivo";
    case EPIPE:
        return "pipe interrotta";
    case EBADF:
        return "descrittore di file non valido";
    case EISDIR:
        return "e' una directory";
    case EIO:
        return "errore di input/output";
    case EACCES:
        return "permesso negato";
    case EPERM:
        return "operazione non permessa";
    case EINVAL:
        return "argomento non valido";
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    // Where both names have the same value, a second case label for it would not compile.
    case EWOULDBLOCK:
#endif
    case EAGAIN:
        return "risorsa temporaneamente non disponibile";
    case EFBIG:
        return "file troppo grande";
#if defined(EDQUOT)
    case EDQUOT:
        return "quota del disco superata";
#endif
    case EROFS:
        return "file system in sola lettura";
    case ENOMEM:
        return "memoria esaurita";
    case ENXIO:
        return "dispositivo o indirizzo inesistente";
#if defined(ECONNRESET)
    case ECONNRESET:
        return "connessione chiusa dall'altra parte";
#endif
    // The empty view tells error_reason that this code has no fixed text.
    default:
        return {};
    }
}

} // namespace

line_text error_reason(int error_code)
{
    const std::string_view known = known_reason(error_code);
    if (!known.empty()) {
        return line_text{known};
    }
    // A code of 9999, for example, gives "errore di sistema numero 9999".
    line_text other{"errore di sistema numero "};
    other.append_integer(error_code);
    return other;
}
