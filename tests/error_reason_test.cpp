/*
 * Checks that error codes a console stream can meet turn into distinct Italian texts, and that
 * other codes fall back to a text with their number.
 */
#include "error_reason.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <string_view>

namespace {

// Accepts space to tilde, so control characters and line ends fail. Bytes above 127 fail whether
// char is signed or not.
bool plain_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Whatever the locale, each failure a read or a write of the console can
// meet has words of its own, in Italian and plain ASCII.
TEST(error_reasons, give_each_console_failure_its_own_plain_text)
{
    std::set<std::string> seen;
    // EWOULDBLOCK is left out because on many systems it equals EAGAIN and would count as a
    // duplicate.
    for (const int code : {ENOSPC,
                           EPIPE,
                           EBADF,
                           EISDIR,
                           EIO,
                           EACCES,
                           EINVAL,
                           EAGAIN,
                           EPERM,
                           EFBIG,
                           EROFS,
                           ENOMEM,
                           ENXIO}) {
        const line_text reason = error_reason(code);
        EXPECT_TRUE(plain_ascii(reason.view())) << code << ": " << reason.view();
        EXPECT_FALSE(reason.view().starts_with("errore di sistema")) << code;
        // emplace reports false when an earlier code already gave the same text.
        EXPECT_TRUE(seen.emplace(reason.view()).second) << code << ": " << reason.view();
    }
    EXPECT_EQ(error_reason(ENOSPC).view(), "spazio esaurito sul dispositivo");
    EXPECT_EQ(error_reason(EWOULDBLOCK).view(), error_reason(EAGAIN).view());
}

TEST(error_reasons, name_any_other_failure_by_its_number)
{
    // Unknown codes keep their sign.
    EXPECT_EQ(error_reason(9999).view(), "errore di sistema numero 9999");
    EXPECT_EQ(error_reason(-3).view(), "errore di sistema numero -3");
}

} // namespace
