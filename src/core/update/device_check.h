#pragma once
// The check that a device answers at the address the engineer entered: echo
// requests of 400 ms each for up to 5 s. The check passes after two answered
// requests, or when the last request before the 5 s ran out was answered.
//
// It runs step by step on the caller's thread. Between two requests it pauses
// through the CheckClock, where a GUI processes its pending events so the
// window keeps repainting.

#include <chrono>
#include <optional>
#include <string>

#include "core/lang/message.h"
#include "core/lang/string_table.h"
#include "core/update/echo_client.h"

namespace sw::update {

// Time of the device check. The system one sleeps in pause(); a GUI
// processes its events there; tests advance a clock of their own.
class CheckClock {
public:
    virtual ~CheckClock() = default;
    // A monotonic time.
    virtual std::chrono::milliseconds now() = 0;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class SteadyCheckClock : public CheckClock {
public:
    std::chrono::milliseconds now() override;
    void pause(std::chrono::milliseconds duration) override;
};

// Outcome of the last request, as the dialog's ping_res keeps it.
enum PingResult : int {
    kPingNone = 0,     // no request answered or timed out yet
    kPingReplied = 1,  // a reply with data arrived
    kPingNoReply = 2,  // time-out or a reply without data
};

// The reply handler: how one request's outcome sets the ping result. A
// client failure is not a reply event and leaves the result alone.
int PingReply(int pingRes, const EchoOutcome& outcome);

struct DeviceCheckResult {
    bool answered = false;
    int pingRes = kPingNone;
    int attempts = 0;
    int replies = 0;
    // The system's reason when the echo client failed; empty otherwise.
    std::string failure;
};

class DeviceCheck {
public:
    static constexpr std::chrono::milliseconds kAttemptTimeout{400};
    static constexpr std::chrono::milliseconds kCheckWindow{5000};
    static constexpr std::chrono::milliseconds kPauseBetweenAttempts{10};
    static constexpr int kRepliesNeeded = 2;

    // `address` is the dotted text as typed; it is also the echo data.
    DeviceCheck(EchoClient& client, CheckClock& clock, std::string address);

    // Makes one request (blocking up to kAttemptTimeout) and the pause after
    // it. Returns false once the check has ended; further calls do nothing.
    bool step();

    bool finished() const { return finished_; }
    // Complete once finished() is true.
    const DeviceCheckResult& result() const { return result_; }

private:
    EchoClient& client_;
    CheckClock& clock_;
    std::string address_;
    std::chrono::milliseconds start_{};
    bool finished_ = false;
    DeviceCheckResult result_;
};

// Runs the whole check.
DeviceCheckResult Send_Ping(EchoClient& client, CheckClock& clock, const std::string& address);

// What the user is told about a check that did not pass: a warning "Device
// Not Found!" when the device did not answer, an error "Error!!! Check the Ip
// Address" otherwise, with the echo client's reason on a second line when it
// failed. nullopt for a check that passed.
std::optional<Message> deviceCheckMessage(const DeviceCheckResult& result,
                                          const lang::StringTable& texts);

}  // namespace sw::update
