/*
 * Runs a program with posix_spawn, feeds it input through a pipe and collects its two output
 * streams in temporary files. Files never fill up the way a pipe does, so the child cannot block
 * on its output while the parent is still writing, and no reader threads are needed. The files are
 * read only after waitpid has returned, when the child has finished with them.
 */
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using owned_file = std::unique_ptr<std::FILE, file_closer>;

// A descriptor of the tests' own that lands on 0, 1 or 2 would be
// overwritten when the child's streams are set up: keep all three taken.
void hold_standard_descriptors()
{
    // open returns the lowest free descriptor, so going upwards each gap is filled by its own
    // number.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            open("/dev/null", O_RDWR);
        }
    }
}

// A temporary file for one of the child's streams, not inherited by it
// except where it is put.
owned_file capture_file()
{
    owned_file file{std::tmpfile()};
    if (file) {
        fcntl(fileno(file.get()), F_SETFD, FD_CLOEXEC);
    }
    return file;
}

std::string read_back(std::FILE* file)
{
    std::string text;
    // The child's descriptor shares its file offset with this one, which therefore stands where
    // the child stopped writing.
    std::rewind(file);
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, count);
    }
    return text;
}

void write_all(int fd, const std::string& input)
{
    std::size_t written = 0;
    while (written < input.size()) {
        const ssize_t count = write(fd, input.data() + written, input.size() - written);
        if (count <= 0) {
            return; // the program stopped reading: what it left is its answer
        }
        written += static_cast<std::size_t>(count);
    }
}

} // namespace

process_result run_program(const std::string& program,
                           const std::string& input,
                           const std::vector<std::string>& arguments,
                           stream_fault fault)
{
    // The tests write to a program that may have stopped reading; the
    // program itself gets the default action back.
    std::signal(SIGPIPE, SIG_IGN);
    hold_standard_descriptors();

    process_result result;
    const owned_file output = capture_file();
    const owned_file errors = capture_file();
    int input_pipe[2];
    // Close-on-exec keeps the pipe's writing end out of the child, which would otherwise hold its
    // own input open and never see the end. The dup2 copies made below do not carry the flag.
    if (!output || !errors || pipe2(input_pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot set up the child's streams";
        return result;
    }

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, input_pipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&streams, fileno(output.get()), STDOUT_FILENO);
    // The actions run in the order they were added, so an open here replaces what dup2 has just
    // put on the same descriptor.
    if (fault == stream_fault::input_unreadable) {
        posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_WRONLY, 0);
    } else if (fault == stream_fault::output_unwritable) {
        posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&streams, fileno(errors.get()), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    // The signal set has no effect without this flag, and an ignored SIGPIPE would be inherited
    // through exec.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    std::transform(arguments.begin(),
                   arguments.end(),
                   std::back_inserter(argv),
                   [](const std::string& argument) { return const_cast<char*>(argument.c_str()); });
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&child, program.c_str(), &streams, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    posix_spawnattr_destroy(&attributes);
    // With the parent's copy closed, writing to a child that has exited fails instead of blocking
    // on a full pipe.
    close(input_pipe[0]);
    if (spawned != 0) {
        close(input_pipe[1]);
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }

    write_all(input_pipe[1], input);
    // This must come before waitpid: a child that reads to the end of its input would wait for the
    // parent while the parent waits for it.
    close(input_pipe[1]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "lost the child process";
        return result;
    }
    // Only one of the two fields is set: a child ended by a signal keeps exit_code at -1.
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.end_signal = WTERMSIG(status);
    }
    result.output = read_back(output.get());
    result.errors = read_back(errors.get());
    return result;
}
