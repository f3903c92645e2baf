#pragma once
// The connection test of one slave row from the PC: register a session,
// open the row's class 1 connection with Forward Open, optionally hold it
// (receive T->O, send idle O->T at the RPI), and close it again. The
// adapter's answer is decoded in words, in the row's terms.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/net/encapsulation.h"
#include "core/net/row_connection.h"
#include "core/net/socket.h"

namespace sw::net {

struct ConnectionTestOptions {
    std::uint16_t encapsulationPort = kEncapsulationPort;
    std::uint16_t adapterIoPort = kIoPort;  // where O->T packets go
    std::uint16_t localIoPort = kIoPort;    // where T->O packets arrive
    // Longest wait for the TCP connection and for each reply.
    std::chrono::milliseconds replyTimeout{3000};
    // How long the open connection is held; 0 closes it at once.
    std::chrono::milliseconds hold{0};
    CancelFlag cancel = nullptr;
    // Called with a short text at each step (from the calling thread).
    std::function<void(const std::string&)> progress;
};

enum class TestOutcome {
    Opened,       // the adapter accepted the Forward Open
    Refused,      // the adapter answered with an error
    Unreachable,  // no EtherNet/IP answer (refused TCP, time-out, not EtherNet/IP)
    Cancelled,
};

struct IoFigures {
    std::uint64_t packetsReceived = 0;
    std::uint64_t packetsSent = 0;
    // Mean time between received T->O packets; nullopt with fewer than two.
    std::optional<double> meanIntervalMs;
    Bytes lastInput;    // the row's input bytes of the last T->O packet
    std::string error;  // why holding failed (busy port ...); empty when it ran
};

struct ConnectionTestResult {
    int row = 0;
    std::string ip;
    TestOutcome outcome = TestOutcome::Unreachable;
    bool ok() const { return outcome == TestOutcome::Opened; }

    std::optional<std::uint8_t> generalStatus;
    std::vector<std::uint16_t> extendedStatus;
    std::string summary;  // one line: what happened
    std::string cause;
    std::string remedy;
    int column = 0;  // slave table column to change; 0 for none

    bool large = false;  // a Large Forward Open was used
    std::uint32_t otConnectionId = 0;
    std::uint32_t toConnectionId = 0;
    std::uint32_t otApiUs = 0;
    std::uint32_t toApiUs = 0;
    std::optional<IoFigures> io;  // when the connection was held
    bool closed = false;          // the Forward Close was answered with success
    std::vector<std::string> notes;
};

ConnectionTestResult testConnection(const RowConnection& connection,
                                    const ConnectionTestOptions& options);

// The cause and remedy of a refused Forward Open in the row's terms (the
// sizes the adapter states are turned back into Start + Num).
void explainRefusal(const RowConnection& connection, ConnectionTestResult& result);

}  // namespace sw::net
