// Discovery and connection tests against the scripted adapter on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/net/connection_test.h"
#include "core/net/discovery.h"
#include "net_test_support.h"
#include "scripted_adapter.h"

using namespace sw::net;
using sw::enip::SlaveTable;
using sw::test::ScriptedAdapter;
using namespace std::chrono_literals;

namespace {

// Every scripted adapter binds here by default, and discovery and the I/O exchange run over it.
const Ipv4 kLoopback{127, 0, 0, 1};

// A UDP port that was free a moment ago.
std::uint16_t freeUdpPort() {
    // Port 0 lets the system pick. Closing the socket at once means the port is only likely to be
    // free when it is bound again.
    const int fd = sw::test::boundSocket(SOCK_DGRAM, "127.0.0.1", 0);
    const std::uint16_t port = sw::test::boundPort(fd);
    ::close(fd);
    return port;
}

// One host on the adapter's ephemeral UDP port, with requests sent from the loopback address.
DiscoveryOptions loopbackDiscovery(const ScriptedAdapter& adapter) {
    DiscoveryOptions o;
    o.hosts = {kLoopback};
    o.port = adapter.udpPort();
    o.localAddress = kLoopback;
    return o;
}

RowConnection loopbackRow(const std::function<void(SlaveTable&)>& edit = {}) {
    SlaveTable t;
    sw::test::fillConnectionRow(t, 1, "127.0.0.1");
    if (edit) edit(t);
    return *rowConnection(t, 1);
}

// Points the test at the adapter's own TCP and I/O ports; 1500 ms bounds each reply.
ConnectionTestOptions loopbackTest(const ScriptedAdapter& adapter) {
    ConnectionTestOptions o;
    o.encapsulationPort = adapter.tcpPort();
    o.adapterIoPort = adapter.ioPort();
    o.replyTimeout = 1500ms;
    return o;
}

// The default script answers ListIdentity with the built-in identity and accepts every Forward
// Open. With toPort 0 it sends no T->O packets.
ScriptedAdapter::Script script() { return {}; }

}  // namespace

TEST(Discovery, UnicastAnswerGivesTheSendersIdentity) {
    ScriptedAdapter adapter(script());
    // Timed so the last check can show that discovery returned once the only host answered, well
    // before the time-out.
    const auto start = std::chrono::steady_clock::now();
    const auto result = discoverDevices(loopbackDiscovery(adapter));
    ASSERT_TRUE(result.ok()) << result.error().message;
    ASSERT_EQ(result->devices.size(), 1u);
    const FoundDevice& d = result->devices.front();
    EXPECT_EQ(ipText(d.ip), "127.0.0.1");
    EXPECT_EQ(d.identity.vendorId, 0x1234);
    EXPECT_EQ(d.identity.productName, "Scripted adapter");
    // The adapter reads the stated maximum delay from request bytes 12 and 13.
    EXPECT_EQ(adapter.lastStatedDelay(), 500);
    // Every host answered: no wait for the time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kDefaultDiscoveryTimeout);
}

// Hostile answers are counted and never become devices; a good answer after
// them still counts.
TEST(Discovery, MalformedAnswersAreCountedAndIgnored) {
    auto s = script();
    // Three answers built from the request itself: its first 10 bytes, the header claiming 200
    // bytes that never follow, and the header alone with no item count.
    s.listIdentityAnswers = [](const sw::test::Bytes& request) {
        sw::test::Bytes shortHeader(request.begin(), request.begin() + 10);
        sw::test::Bytes lying = request;  // ListIdentity header claiming 200 bytes
        lying[2] = 200;
        sw::test::Bytes noItems = request;  // header only, no item count
        return std::vector<sw::test::Bytes>{shortHeader, lying, noItems};
    };
    ScriptedAdapter adapter(s);
    auto o = loopbackDiscovery(adapter);
    // No good answer arrives, so discovery waits the whole time-out; 300 ms keeps that short.
    o.timeout = 300ms;
    const auto result = discoverDevices(o);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->devices.empty());
    EXPECT_EQ(result->malformed, 3u);
}

TEST(Discovery, SilentHostsEndAtTheTimeoutAndCancelEndsAtOnce) {
    auto s = script();
    // An empty answer list makes the adapter stay silent.
    s.listIdentityAnswers = [](const sw::test::Bytes&) { return std::vector<sw::test::Bytes>{}; };
    ScriptedAdapter adapter(s);
    auto o = loopbackDiscovery(adapter);
    o.timeout = 200ms;
    auto t0 = std::chrono::steady_clock::now();
    const auto quiet = discoverDevices(o);
    ASSERT_TRUE(quiet.ok());
    EXPECT_TRUE(quiet->devices.empty());
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 200ms);

    // The second run would wait 60 s. The flag set after 100 ms must end it well inside 10 s and
    // mark the result cancelled rather than failed.
    std::atomic<bool> cancel{false};
    o.timeout = 60s;
    o.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(100ms);
        cancel = true;
    });
    t0 = std::chrono::steady_clock::now();
    const auto cancelled = discoverDevices(o);
    canceller.join();
    ASSERT_TRUE(cancelled.ok());
    EXPECT_TRUE(cancelled->cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s);
}

TEST(Discovery, MatchesRowsEdsFilesAndKeys) {
    ScriptedAdapter adapter(script());
    const auto found = discoverDevices(loopbackDiscovery(adapter));
    ASSERT_TRUE(found.ok());
    SlaveTable t;
    sw::test::fillConnectionRow(t, 1, "10.0.0.9");
    sw::test::fillConnectionRow(t, 2, "127.0.0.1");
    t.setCell(2, sw::enip::kColEnableElectronicKey, "Y");
    t.setCell(2, sw::enip::kColElectronicKey, "0x34,0x12,0x0C,0x00,0x2A,0x00,0x82,0x05");
    const auto eds = [](int minor, const char* name) {
        sw::enip::EdsIdentity id{0x1234, 12, 42, 2, static_cast<std::uint8_t>(minor)};
        return EdsCatalogEntry{name, id};
    };
    // Three entries share vendor, type, product and major 2 with minors 1, 6 and 4. One more has
    // major 3 and cannot match. The device has minor 3.
    std::vector<EdsCatalogEntry> catalog = {eds(1, "a.eds"), eds(6, "b.eds"), eds(4, "c.eds")};
    catalog.push_back({"other.eds", {0x1234, 12, 42, 3, 3}});
    // Row 1's address matches no device, so only row 2 comes back.
    const auto matches = matchDevices(found->devices, &t, catalog);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].row, 2);
    EXPECT_EQ(matches[0].eds, std::filesystem::path("c.eds"));  // minor 4 nearest to 3
    ASSERT_TRUE(matches[0].key.matches.has_value());
    EXPECT_FALSE(*matches[0].key.matches);  // the key asks for minor 5 or later
    EXPECT_NE(matches[0].key.reason.find("minor revision"), std::string::npos);
}

TEST(ConnectionTest, OpensAndClosesWithTheRowsValues) {
    ScriptedAdapter adapter(script());
    const auto r = testConnection(loopbackRow(), loopbackTest(adapter));
    EXPECT_EQ(r.outcome, TestOutcome::Opened) << r.summary << " " << r.cause;
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(adapter.forwardCloses(), 1);
    // 0x6001 is the O->T ID the adapter assigns, and the actual packet interval echoes the
    // requested 20 ms RPI.
    EXPECT_EQ(r.otConnectionId, 0x6001u);
    EXPECT_EQ(r.otApiUs, 20000u);
    const auto seen = adapter.forwardOpen();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->service, 0x54);
    EXPECT_EQ(seen->otRpi, 20000u);
    EXPECT_EQ(seen->otParams, 0x4800u | 12);  // 6 output + run/idle header + sequence count
    EXPECT_EQ(seen->toParams, 0x4800u | 12);  // 10 input + sequence count
    EXPECT_EQ(seen->transport, 0x01);
    // Both instances are 1, so the path names instance 1 once, unlike the RowConnection case with
    // differing instances.
    EXPECT_EQ(seen->path, (sw::test::Bytes{0x20, 0x04, 0x24, 0x01, 0x2C, 150, 0x2C, 100}));
}

TEST(ConnectionTest, LargeSizesUseTheLargeForwardOpen) {
    ScriptedAdapter adapter(script());
    // 600 input bytes plus the 2-byte sequence count is 602. That is beyond the 511 that the
    // adapter's 9-bit mask reads from normal parameters, and the request arrives as service 0x5B
    // with 32-bit parameters.
    const auto r = testConnection(
        loopbackRow([](SlaveTable& t) { t.setCell(1, sw::enip::kColNumInput, "600"); }),
        loopbackTest(adapter));
    EXPECT_TRUE(r.ok()) << r.summary;
    EXPECT_TRUE(r.large);
    ASSERT_TRUE(adapter.forwardOpen());
    EXPECT_EQ(adapter.forwardOpen()->service, 0x5B);
    EXPECT_EQ(adapter.forwardOpen()->toParams, 0x48000000u | 602);
}

TEST(ConnectionTest, RefusalsAreDecoded) {
    struct Case {
        std::uint8_t general;
        std::vector<std::uint16_t> extended;
        const char* summary;
        int column;
    };
    // The summary prefixes the decoded status: extended when given, general otherwise. Extra
    // extended words, such as the 0 after 0x0114, are carried but not decoded. A general-only
    // refusal names no column (0).
    const Case cases[] = {
        {0x01,
         {0x0106},
         "Forward Open refused: 0x0106 Ownership conflict",
         sw::enip::kColConnectionPointOT},
        {0x01,
         {0x0114, 0},
         "Forward Open refused: 0x0114 Vendor ID or product code mismatch",
         sw::enip::kColElectronicKey},
        {0x01, {0x0111}, "Forward Open refused: 0x0111 RPI not supported", sw::enip::kColTimePoll},
        {0x08, {}, "Forward Open refused: 0x08 Service not supported", 0},
    };
    for (const Case& c : cases) {
        auto s = script();
        s.generalStatus = c.general;
        s.extendedStatus = c.extended;
        ScriptedAdapter adapter(s);
        const auto r = testConnection(loopbackRow(), loopbackTest(adapter));
        EXPECT_EQ(r.outcome, TestOutcome::Refused) << c.summary;
        EXPECT_EQ(r.summary, c.summary);
        EXPECT_EQ(r.column, c.column) << c.summary;
        EXPECT_EQ(r.generalStatus, c.general);
        EXPECT_EQ(r.extendedStatus, c.extended);
    }
}

TEST(ConnectionTest, StatedInputSizeComesBackInRowTerms) {
    auto s = script();
    // The adapter refuses any T->O size other than 34. The fixture row has Start Input 0 and Num
    // Input 10, and 34 minus the 2-byte sequence count is 32.
    s.expectToSize = 34;
    ScriptedAdapter adapter(s);
    const auto r = testConnection(loopbackRow(), loopbackTest(adapter));
    EXPECT_EQ(r.outcome, TestOutcome::Refused);
    EXPECT_EQ(r.cause, "The adapter expects 32 input bytes; Start Input + Num Input is 10.");
}

TEST(ConnectionTest, UnreachableAdapters) {
    {
        auto s = script();
        // No listener on the adapter's TCP port, so the connect is refused and the IP address
        // column is named.
        s.serveTcp = false;
        ScriptedAdapter adapter(s);
        const auto r = testConnection(loopbackRow(), loopbackTest(adapter));
        EXPECT_EQ(r.outcome, TestOutcome::Unreachable);
        EXPECT_EQ(r.summary, "Connection refused");
        EXPECT_EQ(r.column, sw::enip::kColIpAddress);
    }
    {
        auto s = script();
        // The connection is accepted but never answered, so the first request, RegisterSession,
        // times out after 300 ms.
        s.answerTcp = false;
        ScriptedAdapter adapter(s);
        auto o = loopbackTest(adapter);
        o.replyTimeout = 300ms;
        const auto r = testConnection(loopbackRow(), o);
        EXPECT_EQ(r.outcome, TestOutcome::Unreachable);
        EXPECT_EQ(r.summary, "No answer to RegisterSession");
    }
}

// Holding the connection: T->O packets are counted, O->T packets go out in
// idle mode only, and the connection is closed at the end.
TEST(ConnectionTest, HoldExchangesIdlePackets) {
    auto s = script();
    // The adapter sends T->O packets to this port, and the client listens on it for the 400 ms
    // hold.
    const std::uint16_t port = freeUdpPort();
    s.toPort = port;
    ScriptedAdapter adapter(s);
    auto o = loopbackTest(adapter);
    o.localIoPort = port;
    o.hold = 400ms;
    const auto r = testConnection(loopbackRow(), o);
    ASSERT_TRUE(r.ok()) << r.summary;
    ASSERT_TRUE(r.io);
    EXPECT_EQ(r.io->error, "");
    EXPECT_GT(r.io->packetsReceived, 5u);
    EXPECT_GT(r.io->packetsSent, 5u);
    EXPECT_TRUE(r.io->meanIntervalMs.has_value());
    ASSERT_EQ(r.io->lastInput.size(), 10u);
    // The adapter writes a 2-byte sequence count, then fills each byte with 0xA0 plus its
    // position. So the 10 input bytes after the count start at 0xA2.
    EXPECT_EQ(r.io->lastInput.front(), 0xA2);
    EXPECT_GT(adapter.otPackets(), 5);
    // No O->T packet had bit 0 of the run/idle header set, so every output went out in idle mode.
    EXPECT_FALSE(adapter.runFlagSeen());
    EXPECT_EQ(adapter.forwardCloses(), 1);
}

TEST(ConnectionTest, BusyIoPortIsAClearErrorAndTheConnectionIsClosed) {
    // The holder keeps the port taken until after testConnection, so the client cannot bind its
    // I/O port there while the connection is open.
    const int holder = sw::test::boundSocket(SOCK_DGRAM, "127.0.0.1", 0);
    const std::uint16_t port = sw::test::boundPort(holder);
    ScriptedAdapter adapter(script());
    auto o = loopbackTest(adapter);
    o.localIoPort = port;
    o.hold = 200ms;
    const auto r = testConnection(loopbackRow(), o);
    ::close(holder);
    ASSERT_TRUE(r.io);
    EXPECT_NE(r.io->error.find("UDP port " + std::to_string(port)), std::string::npos)
        << r.io->error;
    // Failing to bind still ends with one Forward Close.
    EXPECT_EQ(adapter.forwardCloses(), 1);
}

TEST(ConnectionTest, CancelWhileHoldingStillClosesTheConnection) {
    auto s = script();
    ScriptedAdapter adapter(s);
    auto o = loopbackTest(adapter);
    o.localIoPort = freeUdpPort();
    o.hold = 60s;
    std::atomic<bool> cancel{false};
    o.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    // A 60 s hold is cut short at about 200 ms. The result still counts as ok, and the connection
    // is closed once.
    const auto r = testConnection(loopbackRow(), o);
    canceller.join();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(adapter.forwardCloses(), 1);
    EXPECT_TRUE(r.closed);
}
