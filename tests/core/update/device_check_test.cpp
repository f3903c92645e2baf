/*
 * Tests the device reachability check. It sends echo requests through an EchoClient, waits on a
 * CheckClock, and sums the outcomes in a DeviceCheckResult. Fakes stand in for both. FakeClock
 * moves only when the check pauses or a scripted request takes time. ScriptedDevice answers each
 * request from a function of the request's number and the time since the first request. Send_Ping
 * runs a whole check, DeviceCheck runs it one step at a time, and deviceCheckMessage turns a
 * result into a user message. The last two tests use the system client, and one skips when the
 * machine permits no ICMP socket.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/lang/string_table.h"
#include "core/update/device_check.h"

using namespace std::chrono_literals;
using sw::MessageKind;
using sw::update::DeviceCheck;
using sw::update::DeviceCheckResult;
using sw::update::EchoOutcome;

namespace sw {
// Found by gtest through the sw namespace, so a failed comparison of Message values prints the
// kind number and the text.
void PrintTo(const Message& message, std::ostream* os) {
    *os << "kind " << static_cast<int>(message.kind) << ", text \"" << message.text << "\"";
}
}  // namespace sw

namespace {

// Time that moves only when the check waits or a request takes time.
class FakeClock : public sw::update::CheckClock {
public:
    std::chrono::milliseconds now() override { return now_; }
    // Each pause both moves time and is counted, so tests can match pauses to requests.
    void pause(std::chrono::milliseconds duration) override {
        now_ += duration;
        ++pauses;
    }
    // Moves time without counting a pause; this is used for the time a request itself takes.
    void advance(std::chrono::milliseconds duration) { now_ += duration; }

    int pauses = 0;

private:
    // Starts well above zero. The window test subtracts this start to get the time spent.
    std::chrono::milliseconds now_{100000};
};

// A device that answers according to a script: given the request's number
// (from 1) and the time since the first request, the outcome and how long
// the request took.
class ScriptedDevice : public sw::update::EchoClient {
public:
    struct Answer {
        EchoOutcome outcome;
        std::chrono::milliseconds took;
    };
    using Script = std::function<Answer(int request, std::chrono::milliseconds sinceStart)>;

    ScriptedDevice(FakeClock& clock, Script script) : clock_(clock), script_(std::move(script)) {}

    EchoOutcome echo(std::string_view host, std::string_view payload,
                     std::chrono::milliseconds timeout) override {
        // The first request fixes the start that sinceStart is measured from.
        if (requests.empty()) start_ = clock_.now();
        requests.push_back({std::string(host), std::string(payload), timeout});
        // The script sees the 1-based count including this request and the time before this
        // request's cost. The scripted duration is then added to the clock.
        const Answer answer = script_(static_cast<int>(requests.size()), clock_.now() - start_);
        clock_.advance(answer.took);
        return answer.outcome;
    }

    struct Request {
        std::string host;
        std::string payload;
        std::chrono::milliseconds timeout;
    };
    std::vector<Request> requests;

private:
    FakeClock& clock_;
    Script script_;
    std::chrono::milliseconds start_{};
};

// A timed-out request that costs the full 400 ms attempt timeout.
ScriptedDevice::Answer silent() { return {EchoOutcome::timeout(), 400ms}; }
// A quick reply, taking 2 ms, with a nonzero data count.
ScriptedDevice::Answer replies() { return {EchoOutcome::reply(13), 2ms}; }

}  // namespace

// The cases show the rules. answered is true after two replies, which need not be in a row, or
// when the last request of the window is answered. pingRes is 1 when the check passed and 2 when
// it did not.
TEST(DeviceCheck, OutcomeFollowsTheRepliesWithinTheWindow) {
    struct Case {
        const char* name;
        ScriptedDevice::Script script;
        bool answered;
        int pingRes;
        int replies;
    };
    const Case cases[] = {
        {"answers every request: passes after two", [](int, auto) { return replies(); }, true, 1,
         2},
        {"never answers", [](int, auto) { return silent(); }, false, 2, 0},
        {"answers the first request only",
         [](int n, auto) { return n == 1 ? replies() : silent(); }, false, 2, 1},
        {"answers requests 1 and 3: two replies need not be in a row",
         [](int n, auto) { return n == 1 || n == 3 ? replies() : silent(); }, true, 1, 2},
        // The request that starts last in the window is answered slowly, so
        // the window closes after one reply; the last answer decides.
        {"answers only the last request",
         [](int, std::chrono::milliseconds since) {
             // Only requests starting at least 4900 ms after the first one are answered, and
             // slowly, so no further request follows inside the window.
             return since >= 4900ms ? ScriptedDevice::Answer{EchoOutcome::reply(13), 395ms}
                                    : silent();
         },
         true, 1, 1},
        {"a reply without data counts as none",
         [](int, auto) {
             // A reply with a data count of 0 is treated as no reply at all.
             return ScriptedDevice::Answer{EchoOutcome::reply(0), 2ms};
         },
         false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        ScriptedDevice device(clock, c.script);
        // Each case gets a fresh clock and device, so request counts and times do not carry over.
        const DeviceCheckResult result = sw::update::Send_Ping(device, clock, "192.168.2.205");
        EXPECT_EQ(result.answered, c.answered);
        EXPECT_EQ(result.pingRes, c.pingRes);
        EXPECT_EQ(result.replies, c.replies);
        EXPECT_TRUE(result.failure.empty());
        // attempts counts every request the client received.
        EXPECT_EQ(result.attempts, static_cast<int>(device.requests.size()));
        // Every request is followed by a pause in which a GUI repaints.
        EXPECT_EQ(clock.pauses, result.attempts);
    }
}

TEST(DeviceCheck, SendsTheAddressTextAsHostAndEchoDataWithTheAttemptTimeout) {
    FakeClock clock;
    // The address text is also used as the echo payload.
    ScriptedDevice device(clock, [](int, auto) { return silent(); });
    const DeviceCheckResult result = sw::update::Send_Ping(device, clock, "10.0.0.7");
    ASSERT_FALSE(device.requests.empty());
    for (const auto& request : device.requests) {
        EXPECT_EQ(request.host, "10.0.0.7");
        EXPECT_EQ(request.payload, "10.0.0.7");
        EXPECT_EQ(request.timeout, 400ms);
    }
    // A silent device is asked for as long as the window lasts, and no longer
    // than one request past it.
    const auto spent = clock.now() - 100000ms;
    // A silent device costs 400 ms per request. The upper bound allows one request past the window
    // plus 10 ms of slack.
    EXPECT_GT(spent, DeviceCheck::kCheckWindow);
    EXPECT_LE(spent, DeviceCheck::kCheckWindow + 410ms);
    EXPECT_FALSE(result.answered);
}

// A failed outcome ends the check at once. When nothing came before it, pingRes is 0 and the
// client's reason is kept in failure.
TEST(DeviceCheck, AClientFailureEndsTheCheckAtOnce) {
    FakeClock clock;
    ScriptedDevice failing(clock, [](int, auto) {
        return ScriptedDevice::Answer{EchoOutcome::failed("Network is unreachable"), 0ms};
    });
    const DeviceCheckResult first = sw::update::Send_Ping(failing, clock, "10.0.0.7");
    EXPECT_FALSE(first.answered);
    EXPECT_EQ(first.attempts, 1);
    EXPECT_EQ(first.pingRes, 0);
    EXPECT_EQ(first.failure, "Network is unreachable");

    // After a reply the failure still ends the check, which then fails.
    ScriptedDevice failingLater(clock, [](int n, auto) {
        return n == 1 ? replies()
                      : ScriptedDevice::Answer{EchoOutcome::failed("No buffer space"), 0ms};
    });
    // The clock is shared with the first check. Its elapsed time does not matter, because the
    // device measures from its own first request.
    const DeviceCheckResult later = sw::update::Send_Ping(failingLater, clock, "10.0.0.7");
    EXPECT_FALSE(later.answered);
    EXPECT_EQ(later.attempts, 2);
    // pingRes keeps the 1 from the earlier reply, yet answered is false because the failure ended
    // the check.
    EXPECT_EQ(later.pingRes, 1);
}

// step returns true while more steps remain. With a device that always replies, the first step
// sends one request. The second step sends another request and finishes the check. A step after
// that sends nothing.
TEST(DeviceCheck, StepsCanBeDrivenOneAtATime) {
    FakeClock clock;
    ScriptedDevice device(clock, [](int, auto) { return replies(); });
    DeviceCheck check(device, clock, "127.0.0.1");
    EXPECT_TRUE(check.step());
    EXPECT_FALSE(check.finished());
    EXPECT_FALSE(check.step());
    EXPECT_TRUE(check.finished());
    EXPECT_TRUE(check.result().answered);
    EXPECT_FALSE(check.step());
    EXPECT_EQ(device.requests.size(), 2u);
}

// A passed check gives no message. A pingRes of 2 gives a warning. A failure with pingRes 0 gives
// an error holding the client's reason. The texts come from a default-built StringTable.
TEST(DeviceCheck, MessagesTellNoReplyFromAFailedClient) {
    const sw::lang::StringTable texts;
    DeviceCheckResult result;
    result.answered = true;
    result.pingRes = 1;
    EXPECT_EQ(sw::update::deviceCheckMessage(result, texts), std::nullopt);

    // Resetting to a default result clears every field before the next case sets its own.
    result = {};
    result.pingRes = 2;
    EXPECT_EQ(sw::update::deviceCheckMessage(result, texts),
              (sw::Message{MessageKind::Warning, "Device Not Found!"}));

    result = {};
    result.failure = "Operation not permitted";
    EXPECT_EQ(sw::update::deviceCheckMessage(result, texts),
              (sw::Message{MessageKind::Error,
                           "Error!!! Check the Ip Address\nOperation not permitted"}));

    // A failure after a request that timed out reads as a device not found.
    result.pingRes = 2;
    EXPECT_EQ(sw::update::deviceCheckMessage(result, texts)->kind, MessageKind::Warning);
}

// Needs a real ICMP socket. The loopback address answers both requests, so the check ends after
// two.
TEST(SystemEchoClient, LoopbackAnswers) {
    std::string reason;
    if (!sw::update::systemEchoPermitted(&reason)) {
        GTEST_SKIP() << "this machine permits neither ICMP socket kind: " << reason;
    }
    auto client = sw::update::makeSystemEchoClient();
    sw::update::SteadyCheckClock clock;
    const DeviceCheckResult result = sw::update::Send_Ping(*client, clock, "127.0.0.1");
    EXPECT_TRUE(result.answered) << result.failure;
    EXPECT_EQ(result.replies, 2);
    EXPECT_EQ(result.attempts, 2);
}

// The system client fails with a reason on any text that is not strict dotted decimal, including
// leading blanks, host names, a wrong number of parts, a part over 255, and empty text.
TEST(SystemEchoClient, AnAddressThatIsNotNumericFailsWithoutSending) {
    auto client = sw::update::makeSystemEchoClient();
    for (const char* host :
         {"127.0.0.x", "127.0.0", "127.0.0.1.5", "127.0.0.256", " 127.0.0.1", "localhost", ""}) {
        const EchoOutcome outcome = client->echo(host, host, 400ms);
        EXPECT_EQ(outcome.kind, EchoOutcome::Kind::Failed) << host;
        EXPECT_FALSE(outcome.reason.empty()) << host;
    }
}
