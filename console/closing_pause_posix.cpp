#include "closing_pause.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::string_view prompt = "Premere un tasto per continuare . . .";

// Read by the signal handler, so kept where it can reach it.
termios saved_mode{};

// Every signal the keyboard or the system may send to end the wait.
constexpr std::array<int, 4> ending_signals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void restore_and_end(int signal_number)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    // SA_RESETHAND has put the default action back: raised again, the
    // signal ends the run as it would have without the pause.
    (void)raise(signal_number);
}

class restoring_handlers {
public:
    restoring_handlers()
    {
        for (std::size_t i = 0; i < ending_signals.size(); ++i) {
            struct sigaction action {};
            action.sa_handler = restore_and_end;
            // The flag is an unsigned constant for a signed field.
            action.sa_flags = static_cast<int>(SA_RESETHAND);
            sigemptyset(&action.sa_mask);
            sigaction(ending_signals[i], nullptr, &previous_[i]);
            // A signal the caller chose to ignore (nohup) stays ignored.
            if (previous_[i].sa_handler != SIG_IGN) {
                sigaction(ending_signals[i], &action, nullptr);
            }
        }
    }
    restoring_handlers(const restoring_handlers&) = delete;
    restoring_handlers& operator=(const restoring_handlers&) = delete;
    restoring_handlers(restoring_handlers&&) = delete;
    restoring_handlers& operator=(restoring_handlers&&) = delete;
    ~restoring_handlers()
    {
        for (std::size_t i = 0; i < ending_signals.size(); ++i) {
            sigaction(ending_signals[i], &previous_[i], nullptr);
        }
    }

private:
    std::array<struct sigaction, ending_signals.size()> previous_{};
};

void wait_for_key()
{
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
}

} // namespace

bool closing_pause(console_io& io)
{
    // With no terminal there is nobody to press a key: scripts must not hang.
    if (isatty(STDIN_FILENO) == 0) {
        return true;
    }
    if (!io.write_line(prompt)) {
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &saved_mode) != 0) {
        return true;
    }
    const restoring_handlers handlers;
    termios waiting = saved_mode;
    waiting.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    waiting.c_cc[VMIN] = 1;
    waiting.c_cc[VTIME] = 0;
    // Keys typed before the prompt are dropped: the wait is for a new one.
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &waiting) == 0) {
        wait_for_key();
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    }
    return true;
}
