#include "core/update/process_runner.h"

#include <thread>

#include "core/io/file_io.h"

#ifdef _WIN32
#include <windows.h>

#include "core/io/windows_text.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

struct RunningProgram::Handle {
    HANDLE process = nullptr;
    std::optional<int> exitCode;

    ~Handle() {
        if (process != nullptr) CloseHandle(process);
    }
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
    PROCESS_INFORMATION info{};
    // The command line is the quoted program name alone: no arguments.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return cannotStart(program, io::systemErrorText(GetLastError()));
    }
    CloseHandle(info.hThread);
    auto handle = std::make_unique<RunningProgram::Handle>();
    handle->process = info.hProcess;
    return RunningProgram(std::move(handle));
}

bool RunningProgram::finished() { return handle_ && handle_->wait(0); }

bool RunningProgram::waitFor(std::chrono::milliseconds timeout) {
    return handle_ && handle_->wait(static_cast<DWORD>(timeout.count()));
}

#else

struct RunningProgram::Handle {
    pid_t pid = -1;
    std::optional<int> exitCode;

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
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
};

Expected<RunningProgram> startProgram(const fs::path& program, bool /*hidden*/) {
    if (auto error = checkProgramFile(program)) return *error;
    std::string file = program.string();
    char* argv[] = {file.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) return cannotStart(program, std::strerror(rc));
    auto handle = std::make_unique<RunningProgram::Handle>();
    handle->pid = pid;
    return RunningProgram(std::move(handle));
}

bool RunningProgram::finished() { return handle_ && handle_->reap(); }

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

std::optional<int> RunningProgram::exitCode() const {
    return handle_ ? handle_->exitCode : std::nullopt;
}

WaitOutcome waitForExit(RunningProgram& program, std::chrono::milliseconds limit,
                        const std::function<void()>& poll, std::chrono::milliseconds interval) {
    const auto start = Clock::now();
    for (;;) {
        const auto left =
            limit - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (left.count() <= 0)
            return program.finished() ? WaitOutcome::Exited : WaitOutcome::TimedOut;
        if (program.waitFor(std::min(left, interval))) return WaitOutcome::Exited;
        if (poll) poll();
    }
}

}  // namespace sw::update
