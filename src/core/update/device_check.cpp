/*
 * Runs the device check as a series of blocking echo requests made one per step() call, tallies
 * them in a DeviceCheckResult, and turns a result that did not pass into a user message. The echo
 * client and the clock are held by reference and must outlive the check. The clock times the
 * window and also carries the pause between requests.
 */
#include "core/update/device_check.h"

#include <thread>

namespace sw::update {

namespace {
constexpr int kTextDeviceNotFound = 1036;
constexpr int kTextCheckAddress = 1037;
}  // namespace

std::chrono::milliseconds SteadyCheckClock::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyCheckClock::pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

// A reply counts only if it echoed at least one byte; a reply with 0 bytes gives kPingNoReply, the
// same as a timeout.
int PingReply(int pingRes, const EchoOutcome& outcome) {
    switch (outcome.kind) {
        case EchoOutcome::Kind::Reply:
            return outcome.bytesReceived > 0 ? kPingReplied : kPingNoReply;
        case EchoOutcome::Kind::Timeout:
            return kPingNoReply;
        case EchoOutcome::Kind::Failed:
            break;
    }
    return pingRes;
}

DeviceCheck::DeviceCheck(EchoClient& client, CheckClock& clock, std::string address)
    : client_(client), clock_(clock), address_(std::move(address)) {}

bool DeviceCheck::step() {
    if (finished_) return false;
    // The window is timed from the first request, not from construction, so a check built early
    // still gets its full 5 s.
    if (result_.attempts == 0) start_ = clock_.now();
    ++result_.attempts;
    const EchoOutcome outcome = client_.echo(address_, address_, kAttemptTimeout);
    if (outcome.kind == EchoOutcome::Kind::Failed) {
        // The result keeps the outcome of the previous request.
        result_.failure = outcome.reason.empty() ? "unknown error" : outcome.reason;
        finished_ = true;
        return false;
    }
    result_.pingRes = PingReply(result_.pingRes, outcome);
    clock_.pause(kPauseBetweenAttempts);
    // Replies need not come one after another: the sequence replied, timeout, replied ends the
    // check after three requests with replies at 2.
    if (result_.pingRes == kPingReplied) ++result_.replies;
    // Time is checked only after a request and its pause, so the last request may end about 410 ms
    // past the 5 s; `answered` then reflects that last request alone.
    if (result_.replies >= kRepliesNeeded || clock_.now() - start_ > kCheckWindow) {
        finished_ = true;
        result_.answered = result_.pingRes == kPingReplied;
        return false;
    }
    return true;
}

DeviceCheckResult Send_Ping(EchoClient& client, CheckClock& clock, const std::string& address) {
    DeviceCheck check(client, clock, address);
    while (check.step()) {
    }
    return check.result();
}

std::optional<Message> deviceCheckMessage(const DeviceCheckResult& result,
                                          const lang::StringTable& texts) {
    if (result.answered) return std::nullopt;
    if (result.pingRes == kPingNoReply) {
        return Message{MessageKind::Warning, texts.text(kTextDeviceNotFound)};
    }
    // Reached for a failure after any earlier outcome, so a client that failed after a reply still
    // gives this error with its reason.
    std::string text = texts.text(kTextCheckAddress);
    if (!result.failure.empty()) text += "\n" + result.failure;
    return Message{MessageKind::Error, text};
}

}  // namespace sw::update
