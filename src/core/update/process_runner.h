#pragma once
// Starting an external program (the updater) and waiting for it without
// owning it: the wait can be polled from an event loop, and a program still
// running when the caller stops waiting is left alone.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/io/result.h"

namespace sw::update {

class RunningProgram {
public:
    struct Handle;

    explicit RunningProgram(std::unique_ptr<Handle> handle);
    RunningProgram(RunningProgram&&) noexcept;
    RunningProgram& operator=(RunningProgram&&) noexcept;
    // Never ends the program; it only releases what refers to it.
    ~RunningProgram();

    // True once the program has exited; does not block.
    bool finished();
    // Waits up to `timeout`; true once the program has exited.
    bool waitFor(std::chrono::milliseconds timeout);
    // The exit status once finished (-1 for a program ended by a signal).
    std::optional<int> exitCode() const;
    // What the program wrote to its standard output and error so far, both
    // in one stream: at most the last `maxBytes` bytes, as written (no
    // decoding). Empty when it wrote nothing or the output could not be
    // captured.
    std::string output(std::size_t maxBytes = kOutputTail) const;

    static constexpr std::size_t kOutputTail = std::size_t{16} * 1024;

private:
    std::unique_ptr<Handle> handle_;
};

// Starts `program` without arguments in the current working folder, shown
// normally or hidden. Its standard output and error go to a temporary file
// that is gone once neither side holds it any more; without a temporary
// folder the program starts all the same, its output not captured. Fails, naming the path and the
// reason, when the file is missing, not an executable file, or the system refuses to start it.
Expected<RunningProgram> startProgram(const std::filesystem::path& program, bool hidden = false);

enum class WaitOutcome { Exited, TimedOut };

// The longest the configurator waits for the updater.
inline constexpr std::chrono::milliseconds kUpdaterWaitLimit{150000};

// Waits until the program exits or `limit` has passed, calling `poll` (may be
// empty) about every `interval` meanwhile, so an event loop keeps running.
WaitOutcome waitForExit(RunningProgram& program, std::chrono::milliseconds limit,
                        const std::function<void()>& poll,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(10));

}  // namespace sw::update
