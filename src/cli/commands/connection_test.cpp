// sw93172-cli connection-test PROJECT --row N [--seconds S] [--json]: opens
// the row's connection from this PC the way the gateway will and decodes the
// adapter's answer. Exit 0 when the connection opened, 1 when the adapter
// refused it (or the input is invalid), 2 when it could not be reached.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/io/file_io.h"
#include "core/net/connection_test.h"
#include "core/project/projects.h"
#include "text_table.h"

namespace sw::cli {

namespace {

// kExitRefused has the same value as kExitInvalidInput (1), so a refusal and bad input share a
// status. kExitUnreachable has the same value as kExitUsage (2).
constexpr int kExitRefused = 1;
constexpr int kExitUnreachable = 2;

// --row is required, so row is always overwritten. A seconds value of 0 becomes a hold of 0 ms.
// timeoutMs is the wait for each answer, 3000 ms unless --timeout is given. The three ports start
// from the net constants; the help text gives them as 44818 and 2222.
struct TestOptions {
    std::string project;
    int row = 0;
    double seconds = 0;
    bool json = false;
    std::uint16_t port = net::kEncapsulationPort;
    std::uint16_t ioPort = net::kIoPort;
    std::uint16_t localIoPort = net::kIoPort;
    int timeoutMs = 3000;
};

// A column of 0 or below means the result names no cell, which yields an empty name. Any other
// number is looked up in the slave table schema and its attribute name is returned.
std::string columnName(int column) {
    if (column <= 0) return {};
    return enip::slaveTableSchema()->column(column).attribute;
}

// Gives the word used in the JSON "outcome" field. The empty return after the switch covers a
// value outside the four enumerators.
const char* outcomeName(net::TestOutcome o) {
    switch (o) {
        case net::TestOutcome::Opened:
            return "opened";
        case net::TestOutcome::Refused:
            return "refused";
        case net::TestOutcome::Unreachable:
            return "unreachable";
        case net::TestOutcome::Cancelled:
            return "cancelled";
    }
    return "";
}

// ordered_json keeps the keys in insertion order. A missing general status or column is written as
// null rather than left out. The I/O keys appear only when the result has an I/O part, and
// io_error appears only when that error text is not empty.
nlohmann::ordered_json toJson(const net::ConnectionTestResult& r) {
    nlohmann::ordered_json j;
    j["row"] = r.row;
    j["ip"] = r.ip;
    j["ok"] = r.ok();
    j["outcome"] = outcomeName(r.outcome);
    j["general_status"] = r.generalStatus ? nlohmann::ordered_json(*r.generalStatus) : nullptr;
    j["extended_status"] = r.extendedStatus;
    j["summary"] = r.summary;
    j["cause"] = r.cause;
    j["remedy"] = r.remedy;
    j["column"] = r.column > 0 ? nlohmann::ordered_json(columnName(r.column)) : nullptr;
    j["large_forward_open"] = r.large;
    j["ot_connection_id"] = r.otConnectionId;
    j["to_connection_id"] = r.toConnectionId;
    j["ot_api_us"] = r.otApiUs;
    j["to_api_us"] = r.toApiUs;
    j["closed"] = r.closed;
    if (r.io) {
        j["packets_received"] = r.io->packetsReceived;
        j["packets_sent"] = r.io->packetsSent;
        j["packet_interval_ms"] =
            r.io->meanIntervalMs ? nlohmann::ordered_json(*r.io->meanIntervalMs) : nullptr;
        j["last_input"] = r.io->lastInput;
        if (!r.io->error.empty()) j["io_error"] = r.io->error;
    }
    j["notes"] = r.notes;
    return j;
}

// The connection IDs are printed as 8-digit hex with printf and then stdout is flushed. The I/O
// line shows either the I/O error or the packet counts, with the interval only when a mean was
// measured.
void printText(const net::ConnectionTestResult& r) {
    std::cout << "Row " << r.row << " (" << r.ip << "): " << r.summary << "\n";
    if (!r.cause.empty()) std::cout << "Cause: " << r.cause << "\n";
    if (!r.remedy.empty()) std::cout << "Remedy: " << r.remedy << "\n";
    if (r.column > 0) std::cout << "Cell: " << columnName(r.column) << "\n";
    if (r.ok()) {
        std::printf("O->T connection ID 0x%08X, API %u us; T->O connection ID 0x%08X, API %u us\n",
                    static_cast<unsigned>(r.otConnectionId), static_cast<unsigned>(r.otApiUs),
                    static_cast<unsigned>(r.toConnectionId), static_cast<unsigned>(r.toApiUs));
        std::fflush(stdout);
    }
    if (r.io) {
        if (!r.io->error.empty()) {
            std::cout << "I/O: " << r.io->error << "\n";
        } else {
            std::cout << "I/O: " << r.io->packetsReceived << " packets received, "
                      << r.io->packetsSent << " sent (idle)";
            if (r.io->meanIntervalMs) std::cout << ", interval " << *r.io->meanIntervalMs << " ms";
            std::cout << "\nLast input: " << hexBytes(r.io->lastInput) << "\n";
        }
    }
    for (const auto& n : r.notes) std::cout << "Note: " << n << "\n";
}

// The checks run in order: the folder, then reading the slave table, then picking the row's
// connection. Each failure returns kExitInvalidInput before any connection is attempted.
int run(const TestOptions& o) {
    const auto files = project::projectFiles(io::pathFromUtf8(o.project));
    std::error_code ec;
    if (!std::filesystem::is_directory(files.folder, ec)) {
        std::cerr << "Not a project folder: " << o.project << "\n";
        return kExitInvalidInput;
    }
    const auto table = enip::readSlaveTable(files.etherNetIpRules);
    if (!table) {
        std::cerr << table.error().message << "\n";
        return kExitInvalidInput;
    }
    const auto connection = net::rowConnection(*table, o.row);
    if (!connection) {
        std::cerr << connection.error().message << "\n";
        return kExitInvalidInput;
    }
    net::ConnectionTestOptions t;
    t.encapsulationPort = o.port;
    t.adapterIoPort = o.ioPort;
    t.localIoPort = o.localIoPort;
    t.replyTimeout = std::chrono::milliseconds(o.timeoutMs);
    // Seconds are truncated to whole milliseconds, e.g. 1.5 becomes 1500 ms and 0.0004 becomes 0.
    t.hold = std::chrono::milliseconds(static_cast<std::int64_t>(o.seconds * 1000));
    const auto r = net::testConnection(*connection, t);
    if (o.json) {
        // The replace error handler swaps invalid UTF-8 in the strings for a replacement
        // character, where the default dump would throw.
        std::cout << toJson(r).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << "\n";
    } else {
        printText(r);
    }
    // An opened connection whose I/O phase reported an error still exits with kExitUnreachable.
    // When the connection did not open, only Refused gives 1; Unreachable and Cancelled both give
    // 2.
    if (r.ok()) return r.io && !r.io->error.empty() ? kExitUnreachable : kExitOk;
    return r.outcome == net::TestOutcome::Refused ? kExitRefused : kExitUnreachable;
}

// --seconds is limited to 0 to 86400 and --timeout to 1 to 600000 ms. The row number is not
// range-checked here; rowConnection's error for it reaches stderr through run().
void setup(CLI::App& app) {
    auto o = std::make_shared<TestOptions>();
    auto* cmd =
        app.add_subcommand("connection-test", "Open a row's EtherNet/IP connection from this PC");
    cmd->add_option("PROJECT", o->project, "Project folder")->required();
    cmd->add_option("--row", o->row, "Row of the slave table, 1 to 10")->required();
    cmd->add_option("--seconds", o->seconds, "Hold the connection open this long (idle outputs)")
        ->check(CLI::Range(0.0, 86400.0));
    cmd->add_option("--port", o->port, "TCP port of the adapter (default 44818)");
    cmd->add_option("--io-port", o->ioPort, "UDP port of the adapter for O->T (default 2222)");
    cmd->add_option("--local-io-port", o->localIoPort, "UDP port for T->O here (default 2222)");
    cmd->add_option("--timeout", o->timeoutMs, "Wait for each answer, in ms")
        ->check(CLI::Range(1, 600000));
    cmd->add_flag("--json", o->json, "Print JSON");
    cmd->callback([o] { exitWith(run(*o)); });
}

// Adds connection-test through the same static registration as the other commands.
const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli
