#include "child_process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string read_back(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, count);
    }
    std::fclose(file);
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

process_result run_program(const std::string& program, const std::string& input)
{
    std::signal(SIGPIPE, SIG_IGN);
    process_result result;
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    int input_pipe[2];
    if (output == nullptr || errors == nullptr || pipe(input_pipe) != 0) {
        ADD_FAILURE() << "cannot set up the child's streams";
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(input_pipe[0], STDIN_FILENO);
        dup2(fileno(output), STDOUT_FILENO);
        dup2(fileno(errors), STDERR_FILENO);
        close(input_pipe[0]);
        close(input_pipe[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input_pipe[0]);
    write_all(input_pipe[1], input);
    close(input_pipe[1]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.end_signal = WTERMSIG(status);
    }
    result.output = read_back(output);
    result.errors = read_back(errors);
    return result;
}
