/*
 * Starts an external program without arguments, with its stdout and stderr sent to an anonymous
 * temporary file. The caller gets a RunningProgram whose Handle holds the platform's process
 * reference and that file. finished() and waitFor() collect the exit code once and cache it, and
 * output() reads the last bytes written so far. waitForExit alternates bounded waits with a caller
 * callback until the program exits or the limit runs out. The program file is checked before any
 * process is created.
 */
#include "core/update/process_runner.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include "core/io/file_io.h"

#ifdef _WIN32
#include <windows.h>

#include "core/io/windows_text.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// posix_spawn receives this so the child inherits the parent's environment.
extern char** environ;  // NOLINT(readability-redundant-declaration): not declared everywhere
#endif

namespace sw::update {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

Error cannotStart(const fs::path& program, const std::string& reason) {
    return Error{"Cannot start " + io::displayPath(program) + ": " + reason};
}

// Checks common to every platform, so the message says what is wrong with
// the file rather than what the system call made of it.
std::optional<Error> checkProgramFile(const fs::path& program) {
    // The error_code form never throws. On error, status has a type for which exists() is false,
    // so the file is reported as missing.
    std::error_code ec;
    const fs::file_status status = fs::status(program, ec);
    if (!fs::exists(status)) return cannotStart(program, "the file does not exist");
    if (!fs::is_regular_file(status)) return cannotStart(program, "it is not a file");
#ifndef _WIN32
    if (::access(program.c_str(), X_OK) != 0) {
        return cannotStart(program, "the file is not executable");
    }
#endif
    return std::nullopt;
}

}  // namespace

#ifdef _WIN32

// An inheritable temporary file for the program's output, deleted by the
// system once the last handle to it is closed; INVALID_HANDLE_VALUE when
// there is no temporary folder to put it in.
HANDLE openOutputFile() {
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    // GetTempPathW returns the size it needs when the buffer is too small, so a length over the
    // buffer size means failure.
    if (length == 0 || length > folder.size()) return INVALID_HANDLE_VALUE;
    std::wstring name(MAX_PATH + 1, L'\0');
    // Passing 0 as the unique number makes GetTempFileNameW create the file. That is why a failed
    // open below deletes it.
    if (GetTempFileNameW(folder.c_str(), L"swu", 0, name.data()) == 0) return INVALID_HANDLE_VALUE;
    // The handle must be inheritable so the child can write to it through its standard handles.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) DeleteFileW(name.c_str());
    return file;
}

struct RunningProgram::Handle {
    HANDLE process = nullptr;
    HANDLE output = INVALID_HANDLE_VALUE;
    std::optional<int> exitCode;

    ~Handle() {
        if (process != nullptr) CloseHandle(process);
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    }
    // Reads the last maxBytes written so far. For 10000 bytes and maxBytes 4096, reading starts at
    // offset 5904. A count of 0 skips ReadFile and returns an empty string.
    std::string tail(std::size_t maxBytes) const {
        LARGE_INTEGER size{};
        if (output == INVALID_HANDLE_VALUE || !GetFileSizeEx(output, &size)) return {};
        const auto total = static_cast<std::uint64_t>(size.QuadPart);
        const std::uint64_t count = std::min<std::uint64_t>(total, maxBytes);
        std::string bytes(static_cast<std::size_t>(count), '\0');
        OVERLAPPED at{};
        const std::uint64_t offset = total - count;
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32U);
        DWORD read = 0;
        if (count > 0 && !ReadFile(output, bytes.data(), static_cast<DWORD>(count), &read, &at)) {
            return {};
        }
        bytes.resize(read);
        return bytes;
    }
    // Once an exit code is stored, later calls return true without touching the process handle.
    bool wait(DWORD milliseconds) {
        if (exitCode) return true;
        if (WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0) return false;
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        exitCode = static_cast<int>(code);
        return true;
    }
};

Expected<RunningProgram> startProgram(const fs::path& program, bool hidden) {
    if (auto error = checkProgramFile(program)) return *error;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(hidden ? SW_HIDE : SW_SHOWNORMAL);
    auto handle = std::make_unique<RunningProgram::Handle>();
    handle->output = openOutputFile();
    // Without a temporary file the program still starts, but with no captured output and no
    // inherited handles.
    const bool capture = handle->output != INVALID_HANDLE_VALUE;
    if (capture) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        // Standard input is passed on from this process, because STARTF_USESTDHANDLES needs all
        // three handles set.
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = handle->output;
        startup.hStdError = handle->output;
    }
    PROCESS_INFORMATION info{};
    // The command line is the quoted program name alone: no arguments.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                        capture ? TRUE : FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return cannotStart(program, io::systemErrorText(GetLastError()));
    }
    // Only the process handle is needed, so the thread handle is closed at once.
    CloseHandle(info.hThread);
    handle->process = info.hProcess;
    return RunningProgram(std::move(handle));
}

// A wait of 0 ms only polls whether the program has ended.
bool RunningProgram::finished() { return handle_ && handle_->wait(0); }

bool RunningProgram::waitFor(std::chrono::milliseconds timeout) {
    return handle_ && handle_->wait(static_cast<DWORD>(timeout.count()));
}

#else

// A temporary file for the program's output, already unlinked so it is gone
// with the last descriptor; -1 when no temporary file can be made.
int openOutputFile() {
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    if (ec) return -1;
    // mkstemp replaces the trailing X characters to give a unique name, and creates and opens the
    // file.
    std::string name = (folder / "sw93172-updater-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return -1;
    ::unlink(name.c_str());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

struct RunningProgram::Handle {
    pid_t pid = -1;
    int output = -1;
    std::optional<int> exitCode;

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (output >= 0) ::close(output);
    }

    // pread reads at an offset from the end without moving the file position the child writes at.
    // The loop goes on after short reads, and an empty or unreadable file gives an empty string.
    std::string tail(std::size_t maxBytes) const {
        struct stat info {};
        if (output < 0 || ::fstat(output, &info) != 0 || info.st_size <= 0) return {};
        const auto total = static_cast<std::size_t>(info.st_size);
        const std::size_t count = std::min(total, maxBytes);
        std::string bytes(count, '\0');
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(output, bytes.data() + done, count - done,
                                        static_cast<off_t>(total - count + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        return bytes;
    }

    // Collects the exit status without blocking; true once the program ended.
    bool reap() {
        if (exitCode) return true;
        int status = 0;
        pid_t got;
        do {
            got = ::waitpid(pid, &status, WNOHANG);
        } while (got < 0 && errno == EINTR);
        if (got == 0) return false;
        if (got < 0) {
            // Nothing left to wait for (reaped elsewhere): treat as ended.
            exitCode = -1;
            return true;
        }
        // A program ended by a signal has no exit status, so it is recorded as -1.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
};

// `hidden` has no meaning here. argv holds only the path, so the program gets no arguments and
// posix_spawn does not search PATH.
Expected<RunningProgram> startProgram(const fs::path& program, bool /*hidden*/) {
    if (auto error = checkProgramFile(program)) return *error;
    std::string file = program.string();
    char* argv[] = {file.data(), nullptr};
    auto handle = std::make_unique<RunningProgram::Handle>();
    handle->output = openOutputFile();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // Without an output file the child writes to this process's own stdout and stderr.
    if (handle->output >= 0) {
        ::posix_spawn_file_actions_adddup2(&actions, handle->output, STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, handle->output, STDERR_FILENO);
    }
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno. The handle is dropped here,
    // which closes the output file.
    if (rc != 0) return cannotStart(program, std::strerror(rc));
    handle->pid = pid;
    return RunningProgram(std::move(handle));
}

bool RunningProgram::finished() { return handle_ && handle_->reap(); }

// Polls the exit status at least every 2 ms until the deadline. The last sleep is shortened so it
// ends at the deadline.
bool RunningProgram::waitFor(std::chrono::milliseconds timeout) {
    if (!handle_) return false;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (handle_->reap()) return true;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(
            std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(2)));
    }
}

#endif

RunningProgram::RunningProgram(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
RunningProgram::RunningProgram(RunningProgram&&) noexcept = default;
RunningProgram& RunningProgram::operator=(RunningProgram&&) noexcept = default;

RunningProgram::~RunningProgram() {
    // Collects an exit that already happened; a program still running goes
    // on by itself.
    if (handle_) finished();
}

// Stays empty until a call to finished(), waitFor() or the destructor has seen the program end.
std::optional<int> RunningProgram::exitCode() const {
    return handle_ ? handle_->exitCode : std::nullopt;
}

std::string RunningProgram::output(std::size_t maxBytes) const {
    return handle_ ? handle_->tail(maxBytes) : std::string();
}

// Example: limit 1000 ms and interval 100 ms give about ten waits of up to 100 ms, with poll
// called after each wait that did not end with an exit.
WaitOutcome waitForExit(RunningProgram& program, std::chrono::milliseconds limit,
                        const std::function<void()>& poll, std::chrono::milliseconds interval) {
    const auto start = Clock::now();
    for (;;) {
        const auto left =
            limit - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        // A last non-blocking check at the limit catches an exit that happened during the final
        // poll call.
        if (left.count() <= 0)
            return program.finished() ? WaitOutcome::Exited : WaitOutcome::TimedOut;
        if (program.waitFor(std::min(left, interval))) return WaitOutcome::Exited;
        // An empty poll function is skipped, so waitForExit then only waits.
        if (poll) poll();
    }
}

}  // namespace sw::update
