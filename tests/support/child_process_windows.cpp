#include "child_process.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace {

// A handle closed as soon as it is no longer needed: a pipe's reader sees
// the end only once every handle to its writing side is closed.
class owned_handle {
public:
    owned_handle() = default;
    explicit owned_handle(HANDLE handle) : handle_(handle) {}
    owned_handle(const owned_handle&) = delete;
    owned_handle& operator=(const owned_handle&) = delete;
    owned_handle(owned_handle&&) = delete;
    owned_handle& operator=(owned_handle&&) = delete;
    ~owned_handle() { close(); }

    [[nodiscard]] HANDLE get() const { return handle_; }
    // Where a call that creates a handle leaves it.
    HANDLE* receive()
    {
        close();
        return &handle_;
    }
    void close()
    {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
            handle_ = nullptr;
        }
    }

private:
    HANDLE handle_ = nullptr;
};

struct pipe_ends {
    owned_handle read;
    owned_handle write;
};

// Both ends start inheritable; the one the test keeps is then made private,
// or the child would hold it open and its end would never come.
bool make_pipe(pipe_ends& ends, bool child_reads)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (CreatePipe(ends.read.receive(), ends.write.receive(), &inheritable, 0) == 0) {
        return false;
    }
    const HANDLE kept = child_reads ? ends.write.get() : ends.read.get();
    return SetHandleInformation(kept, HANDLE_FLAG_INHERIT, 0) != 0;
}

std::wstring wide(const std::string& text)
{
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

// The path the build wrote in is the build machine's own. Under Wine that is
// a Unix path, which Wine's kernel32 maps to the drive showing those files.
std::wstring windows_path(const std::string& path)
{
    if (path.empty() || path.front() != '/') {
        return wide(path);
    }
    using to_dos_name = WCHAR*(CDECL*)(const char*);
    const FARPROC found =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name");
    if (found == nullptr) {
        return wide(path);
    }
    // Through void(*)(), the one function type that converts without a warning.
    const auto to_dos = reinterpret_cast<to_dos_name>(reinterpret_cast<void (*)()>(found));
    WCHAR* const dos_name = to_dos(path.c_str());
    if (dos_name == nullptr) {
        return wide(path);
    }
    std::wstring result{dos_name};
    HeapFree(GetProcessHeap(), 0, dos_name);
    return result;
}

// Drains one output pipe on its own thread, so that a child filling it never
// waits on the test while the test is still writing its input.
void read_all(HANDLE pipe, std::string& text)
{
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &count, nullptr) != 0 && count > 0) {
        text.append(chunk, count);
    }
}

void write_all(HANDLE pipe, const std::string& input)
{
    std::size_t written = 0;
    while (written < input.size()) {
        DWORD count = 0;
        const auto size = static_cast<DWORD>(input.size() - written);
        if (WriteFile(pipe, input.data() + written, size, &count, nullptr) == 0 || count == 0) {
            return; // the program stopped reading: what it left is its answer
        }
        written += count;
    }
}

// Text mode writes every line break as CR LF, which the console needs for
// clean lines: each one is checked, then folded to LF so that the tests
// compare the same text on every system.
std::string folded_lines(const std::string& raw, const char* stream)
{
    std::string text;
    std::size_t bare_breaks = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            continue;
        }
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) {
            ++bare_breaks;
        }
        text.push_back(raw[i]);
    }
    EXPECT_EQ(bare_breaks, 0U) << "line breaks without CR on " << stream << ":\n" << raw;
    return text;
}

process_result
run_command_line(std::wstring command_line, const std::string& input, stream_fault fault)
{
    process_result result;
    pipe_ends input_pipe;
    pipe_ends output_pipe;
    pipe_ends error_pipe;
    if (!make_pipe(input_pipe, true) || !make_pipe(output_pipe, false) ||
        !make_pipe(error_pipe, false)) {
        ADD_FAILURE() << "cannot set up the child's streams";
        return result;
    }
    if (fault == stream_fault::output_unwritable) {
        output_pipe.read.close();
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The writing end of a pipe cannot be read from: every read fails.
    startup.hStdInput =
        fault == stream_fault::input_unreadable ? output_pipe.write.get() : input_pipe.read.get();
    startup.hStdOutput = output_pipe.write.get();
    startup.hStdError = error_pipe.write.get();
    PROCESS_INFORMATION started{};
    // Under Wine on a busy machine a start now and then fails with an
    // internal error (1359) that a second try does not meet.
    bool is_started = false;
    DWORD start_error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateProcessW(nullptr,
                           command_line.data(),
                           nullptr,
                           nullptr,
                           TRUE,
                           0,
                           nullptr,
                           nullptr,
                           &startup,
                           &started) != 0) {
            is_started = true;
            break;
        }
        start_error = GetLastError();
        if (start_error != ERROR_INTERNAL_ERROR) {
            break;
        }
        Sleep(100);
    }
    if (!is_started) {
        ADD_FAILURE() << "cannot start the child: error " << start_error;
        return result;
    }
    const owned_handle process{started.hProcess};
    const owned_handle main_thread{started.hThread};
    input_pipe.read.close();
    output_pipe.write.close();
    error_pipe.write.close();

    // With its reader gone the output pipe reads as closed: nothing comes.
    std::string raw_output;
    std::string raw_errors;
    std::thread output_reader{read_all, output_pipe.read.get(), std::ref(raw_output)};
    std::thread error_reader{read_all, error_pipe.read.get(), std::ref(raw_errors)};
    write_all(input_pipe.write.get(), input);
    input_pipe.write.close();
    WaitForSingleObject(process.get(), INFINITE);
    output_reader.join();
    error_reader.join();

    DWORD exit_code = 0;
    if (GetExitCodeProcess(process.get(), &exit_code) != 0) {
        result.exit_code = static_cast<int>(exit_code);
    }
    result.output = folded_lines(raw_output, "standard output");
    result.errors = folded_lines(raw_errors, "standard error");
    return result;
}

} // namespace

// The test's arguments need no escapes: each is simply put in quotes.
process_result run_program(const std::string& program,
                           const std::string& input,
                           const std::vector<std::string>& arguments,
                           stream_fault fault)
{
    std::wstring command_line = L"\"" + windows_path(program) + L"\"";
    for (const std::string& argument : arguments) {
        command_line += L" \"" + wide(argument) + L"\"";
    }
    return run_command_line(command_line, input, fault);
}

const std::string& interpreter_pause_prompt()
{
    static const std::string prompt =
        run_command_line(L"cmd.exe /c pause", "", stream_fault::none).output;
    return prompt;
}
