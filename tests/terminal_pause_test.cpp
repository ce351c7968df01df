// The closing pause on a real pseudo-terminal: it waits for one key with
// echo and line mode off, and leaves the terminal as it found it, also when
// a signal ends the wait.
#include "dialogue_texts.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const std::string program = TEMPO_LIBERO_PROGRAM;
const std::string prompt = "Premere un tasto per continuare . . .";
constexpr auto patience = 10s;

// What the child gets instead of the terminal, or beside it.
struct child_setup {
    int input = -1;  // its standard input, when not the terminal
    int output = -1; // its standard output, when not the terminal
    // The largest file it may write, as on a disk that is full.
    rlim_t file_size_limit = RLIM_INFINITY;
    // As nohup does: the program inherits a hang-up it must not act on.
    bool hangup_ignored = false;
};

class terminal_session {
public:
    // Without line mode the terminal hands each key over as it is typed, as
    // a pipe does with each write.
    explicit terminal_session(bool line_mode = true,
                              const char* argument = nullptr,
                              const child_setup& setup = {})
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            return;
        }
        const std::string name = ptsname(master_);
        // Held open here too, so the terminal's mode can be read after the
        // program is gone.
        terminal_ = open(name.c_str(), O_RDWR | O_NOCTTY);
        if (!line_mode) {
            termios keys_at_once{};
            tcgetattr(terminal_, &keys_at_once);
            keys_at_once.c_lflag &= ~static_cast<tcflag_t>(ICANON);
            tcsetattr(terminal_, TCSANOW, &keys_at_once);
        }
        tcgetattr(terminal_, &initial_mode_);
        child_ = fork();
        if (child_ == 0) {
            setsid();
            const int own = open(name.c_str(), O_RDWR);
            dup2(setup.input >= 0 ? setup.input : own, STDIN_FILENO);
            dup2(setup.output >= 0 ? setup.output : own, STDOUT_FILENO);
            dup2(own, STDERR_FILENO);
            const rlimit file_size{setup.file_size_limit, setup.file_size_limit};
            setrlimit(RLIMIT_FSIZE, &file_size);
            // A write past the limit then fails with EFBIG instead of
            // ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            if (setup.hangup_ignored) {
                std::signal(SIGHUP, SIG_IGN);
            }
            execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;
    terminal_session(terminal_session&&) = delete;
    terminal_session& operator=(terminal_session&&) = delete;
    ~terminal_session()
    {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(terminal_);
        close(master_);
    }

    [[nodiscard]] bool started() const { return child_ > 0; }
    [[nodiscard]] const std::string& screen() const { return screen_; }
    [[nodiscard]] pid_t child() const { return child_; }

    void type(const std::string& keys) const
    {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    bool wait_for_text(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (screen_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 100) > 0) {
                char chunk[256];
                const ssize_t count = read(master_, chunk, sizeof chunk);
                if (count > 0) {
                    screen_.append(chunk, static_cast<std::size_t>(count));
                }
            }
        }
        return true;
    }

    [[nodiscard]] tcflag_t local_modes() const
    {
        termios mode{};
        tcgetattr(terminal_, &mode);
        return mode.c_lflag & (ECHO | ICANON);
    }
    [[nodiscard]] tcflag_t initial_local_modes() const
    {
        return initial_mode_.c_lflag & (ECHO | ICANON);
    }

    bool wait_for_local_modes(tcflag_t wanted) const
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (local_modes() != wanted) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // The wait status, or -1 when the program has not ended in time.
    int wait_for_end(std::chrono::milliseconds limit = patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(child_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        ended_ = true;
        return status;
    }

private:
    int master_ = -1;
    int terminal_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    termios initial_mode_{};
    std::string screen_;
};

// Runs the dialogue up to the pause, and checks the pause is waiting.
void reach_the_pause(terminal_session& session)
{
    ASSERT_TRUE(session.started());
    ASSERT_EQ(session.initial_local_modes(), ECHO | ICANON);
    session.type("2\n18 30\n23 0\n1 15\n");
    ASSERT_TRUE(session.wait_for_text(prompt)) << session.screen();
    ASSERT_TRUE(session.wait_for_local_modes(0)) << "echo and line mode stay on";
    const std::size_t results = session.screen().find("Tempo creativita': 1h 6m");
    ASSERT_NE(results, std::string::npos);
    EXPECT_LT(results, session.screen().find(prompt));
    EXPECT_EQ(session.wait_for_end(300ms), -1) << "the pause did not wait for a key";
}

TEST(terminal_pause, waits_for_one_key_and_restores_the_terminal)
{
    terminal_session session;
    reach_the_pause(session);
    session.type("x");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(session.local_modes(), session.initial_local_modes());
}

// Keys typed before the prompt, an extra Enter after the last answer say,
// do not end the wait: it is for a new key.
TEST(terminal_pause, ignores_keys_typed_before_its_prompt)
{
    terminal_session session;
    ASSERT_TRUE(session.started());
    session.type("2\n18 30\n23 0\n1 15\n\n");
    ASSERT_TRUE(session.wait_for_text(prompt)) << session.screen();
    ASSERT_TRUE(session.wait_for_local_modes(0)) << "echo and line mode stay on";
    EXPECT_EQ(session.wait_for_end(300ms), -1) << "a key typed ahead ended the pause";
    session.type("x");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// For a terminal that stays open anyway, the dialogue ends with its results.
TEST(terminal_no_pause, ends_the_dialogue_without_a_key)
{
    terminal_session session{true, "--no-pause"};
    ASSERT_TRUE(session.started());
    session.type("2\n18 30\n23 0\n1 15\n");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(session.wait_for_text("Tempo creativita': 1h 6m")) << session.screen();
    EXPECT_EQ(session.screen().find(prompt), std::string::npos) << session.screen();
    EXPECT_EQ(session.local_modes(), session.initial_local_modes());
}

// An answer is taken as soon as it arrives, even with no line break after it.
TEST(terminal_answers, are_taken_without_waiting_for_a_line_break)
{
    terminal_session session{false};
    ASSERT_TRUE(session.started());
    session.type("2 ");
    EXPECT_TRUE(session.wait_for_text("A che ora torni a casa?")) << session.screen();
}

// Ending the input on the terminal before the last answer is a failure:
// no results, and no pause waiting for a key.
TEST(terminal_end_of_input, fails_without_pausing)
{
    terminal_session session;
    ASSERT_TRUE(session.started());
    session.type("2\n18 30\n");
    ASSERT_TRUE(session.wait_for_text("A che ora vai a dormire?")) << session.screen();
    session.type("\x04");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(session.wait_for_text("tempo_libero: input terminato prima dell'ultima risposta"))
        << session.screen();
    EXPECT_EQ(session.screen().find(prompt), std::string::npos);
    EXPECT_EQ(session.screen().find("Tempo libero"), std::string::npos);
}

// A temporary file for the child's standard output, read back by name.
class output_file {
public:
    output_file() : file_(std::tmpfile()) {}
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    output_file(output_file&&) = delete;
    output_file& operator=(output_file&&) = delete;
    ~output_file()
    {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }

    [[nodiscard]] int descriptor() const { return file_ == nullptr ? -1 : fileno(file_); }

    [[nodiscard]] std::string text() const
    {
        std::string text;
        char chunk[4096];
        ssize_t count = 0;
        off_t at = 0;
        while ((count = pread(descriptor(), chunk, sizeof chunk, at)) > 0) {
            text.append(chunk, static_cast<std::size_t>(count));
            at += count;
        }
        return text;
    }

    bool wait_for_text(const std::string& wanted) const
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (text().find(wanted) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

private:
    std::FILE* file_;
};

const std::string sample_dialogue = dialogue_texts::questions + dialogue_texts::sample_results;

// Whether to wait is asked of standard input, where the key would come from:
// answers from a pipe mean nobody at the keyboard, whatever shows them.
TEST(terminal_pause, is_left_out_when_the_input_is_a_pipe)
{
    int answers[2];
    ASSERT_EQ(pipe2(answers, O_CLOEXEC), 0);
    terminal_session session{true, nullptr, child_setup{.input = answers[0]}};
    close(answers[0]);
    ASSERT_TRUE(session.started());
    const std::string input = "2\n18 30\n23 0\n1 15\n";
    ASSERT_EQ(write(answers[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(answers[1]);
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(session.wait_for_text("Tempo creativita': 1h 6m")) << session.screen();
    EXPECT_EQ(session.screen().find(prompt), std::string::npos) << session.screen();
}

// Output to a file while the keys come from the terminal: the wait is still
// for the person at it.
TEST(terminal_pause, waits_when_only_the_output_goes_to_a_file)
{
    const output_file output;
    terminal_session session{true, nullptr, child_setup{.output = output.descriptor()}};
    ASSERT_TRUE(session.started());
    session.type("2\n18 30\n23 0\n1 15\n");
    ASSERT_TRUE(output.wait_for_text(prompt)) << output.text();
    ASSERT_TRUE(session.wait_for_local_modes(0)) << "echo and line mode stay on";
    EXPECT_EQ(session.wait_for_end(300ms), -1) << "the pause did not wait for a key";
    session.type("x");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output.text(), sample_dialogue + prompt + "\n");
}

// The prompt that cannot be written fails the run as any other output
// line: here the file holds the dialogue exactly, and no byte more.
TEST(terminal_pause, whose_prompt_cannot_be_written_fails_with_status_1)
{
    const output_file output;
    terminal_session session{
        true,
        nullptr,
        child_setup{.output = output.descriptor(), .file_size_limit = sample_dialogue.size()}};
    ASSERT_TRUE(session.started());
    session.type("2\n18 30\n23 0\n1 15\n");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(session.wait_for_text(
        "tempo_libero: errore di scrittura sullo standard output: file troppo grande\r\n"))
        << session.screen();
    EXPECT_EQ(output.text(), sample_dialogue);
    EXPECT_EQ(session.local_modes(), session.initial_local_modes());
}

// Started under nohup, the program keeps the hang-up ignored while it
// waits, and a key still ends the wait.
TEST(terminal_pause, keeps_an_inherited_ignored_hangup_ignored)
{
    terminal_session session{true, nullptr, child_setup{.hangup_ignored = true}};
    reach_the_pause(session);
    kill(session.child(), SIGHUP);
    EXPECT_EQ(session.wait_for_end(300ms), -1) << "the hang-up ended the pause";
    session.type("x");
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(session.local_modes(), session.initial_local_modes());
}

class terminal_pause_signal : public testing::TestWithParam<int> {};

TEST_P(terminal_pause_signal, restores_the_terminal_and_ends_as_the_signal_would)
{
    terminal_session session;
    reach_the_pause(session);
    kill(session.child(), GetParam());
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_EQ(session.local_modes(), session.initial_local_modes());
}

INSTANTIATE_TEST_SUITE_P(signals,
                         terminal_pause_signal,
                         testing::Values(SIGINT, SIGQUIT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param_info) {
                             return std::string(sigabbrev_np(param_info.param));
                         });

} // namespace
