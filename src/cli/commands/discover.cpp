// sw93172-cli discover [HOST...] [--range CIDR|FIRST-LAST] [--broadcast]
// [--timeout MS] [--eds-dir DIR] [--project DIR] [--json]: finds EtherNet/IP
// devices with ListIdentity and matches them to the project's rows and to
// the EDS files of a folder.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/io/file_io.h"
#include "core/net/discovery.h"
#include "core/project/projects.h"
#include "text_table.h"

namespace sw::cli {

namespace {

struct DiscoverOptions {
    std::vector<std::string> hosts;
    std::vector<std::string> ranges;
    bool broadcast = false;
    int timeoutMs = static_cast<int>(net::kDefaultDiscoveryTimeout.count());
    int maxDelayMs = static_cast<int>(net::kDefaultMaxDelay.count());
    std::string edsDir;
    std::string project;
    std::uint16_t port = net::kEncapsulationPort;
    std::string local = "0.0.0.0";
    bool json = false;
};

// Joins major and minor with a dot, e.g. 2 and 5 give "2.5".
std::string revisionText(const net::Identity& id) {
    return std::to_string(id.revisionMajor) + "." + std::to_string(id.revisionMinor);
}

// Writes one object per match. eds, row and key_matches are null when no EDS file, row or key
// comparison applies to that device. key_mismatch is added only when a reason text exists.
// malformed_answers is the count of answers the discovery could not use.
nlohmann::ordered_json toJson(const std::vector<net::DeviceMatch>& matches,
                              const net::DiscoveryResult& result) {
    nlohmann::ordered_json out;
    out["devices"] = nlohmann::ordered_json::array();
    for (const auto& m : matches) {
        const net::Identity& id = m.device.identity;
        nlohmann::ordered_json d;
        d["ip"] = net::ipText(m.device.ip);
        d["vendor_id"] = id.vendorId;
        d["device_type"] = id.deviceType;
        d["product_code"] = id.productCode;
        d["revision"] = revisionText(id);
        d["serial"] = id.serial;
        d["name"] = id.productName;
        d["status"] = id.status;
        d["state"] = id.state;
        d["eds"] = m.eds ? nlohmann::ordered_json(io::displayPath(*m.eds)) : nullptr;
        d["row"] = m.row ? nlohmann::ordered_json(*m.row) : nullptr;
        d["key_matches"] = m.key.matches ? nlohmann::ordered_json(*m.key.matches) : nullptr;
        if (!m.key.reason.empty()) d["key_mismatch"] = m.key.reason;
        out["devices"].push_back(std::move(d));
    }
    out["malformed_answers"] = result.malformed;
    return out;
}

// The first row holds the column headers. The serial is shown as 8 uppercase hex digits with zero
// padding, e.g. 0x1A2B gives "00001A2B", and the 16-byte buffer holds those digits plus the
// terminator. The Key column is "-" when nothing was compared, otherwise "matches" or "MISMATCH
// (reason)". The malformed count is printed only when it is above zero.
void printTable(const std::vector<net::DeviceMatch>& matches, const net::DiscoveryResult& result) {
    std::vector<std::vector<std::string>> rows{
        {"IP", "Vendor", "Type", "Product", "Rev", "Serial", "Name", "Row", "Key", "EDS"}};
    for (const auto& m : matches) {
        const net::Identity& id = m.device.identity;
        char serial[16];
        std::snprintf(serial, sizeof serial, "%08X", static_cast<unsigned>(id.serial));
        std::string key = "-";
        if (m.key.matches) key = *m.key.matches ? "matches" : "MISMATCH (" + m.key.reason + ")";
        rows.push_back(
            {net::ipText(m.device.ip), std::to_string(id.vendorId), std::to_string(id.deviceType),
             std::to_string(id.productCode), revisionText(id), serial, id.productName,
             m.row ? std::to_string(*m.row) : "-", key, m.eds ? io::displayPath(*m.eds) : "-"});
    }
    printTextTable(std::cout, rows);
    std::cout << matches.size() << " device(s) found";
    if (result.malformed > 0)
        std::cout << ", " << result.malformed << " malformed answer(s) ignored";
    std::cout << "\n";
}

// Targets are collected in order: the explicit hosts first, then every host of each range appended
// after them. Duplicates are not removed. The first bad address or range ends the command with
// kExitInvalidInput.
int run(const DiscoverOptions& o) {
    net::DiscoveryOptions d;
    for (const auto& h : o.hosts) {
        const auto ip = net::parseIpv4(h);
        if (!ip) {
            std::cerr << "\"" << h << "\" is not an IPv4 address\n";
            return kExitInvalidInput;
        }
        d.hosts.push_back(*ip);
    }
    for (const auto& r : o.ranges) {
        const auto hosts = net::parseHostRange(r);
        if (!hosts) {
            std::cerr << hosts.error().message << "\n";
            return kExitInvalidInput;
        }
        d.hosts.insert(d.hosts.end(), hosts->begin(), hosts->end());
    }
    // --broadcast always uses the limited broadcast address; there is no option for a subnet
    // broadcast.
    if (o.broadcast) d.broadcast = net::Ipv4{255, 255, 255, 255};
    // Having no target is a usage error (exit 2), unlike a malformed address (exit 1). A range
    // that expands to no hosts also ends up here when nothing else is given.
    if (d.hosts.empty() && !d.broadcast) {
        std::cerr << "Name hosts, a --range or --broadcast\n";
        return kExitUsage;
    }
    const auto local = net::parseIpv4(o.local);
    if (!local) {
        std::cerr << "\"" << o.local << "\" is not an IPv4 address\n";
        return kExitInvalidInput;
    }
    d.localAddress = *local;
    d.port = o.port;
    d.timeout = std::chrono::milliseconds(o.timeoutMs);
    d.maxDelay = std::chrono::milliseconds(o.maxDelayMs);

    // The slave table is read only when --project is given. Without it, matchDevices receives
    // nullptr, and no row is matched.
    std::optional<enip::SlaveTable> table;
    if (!o.project.empty()) {
        const auto files = project::projectFiles(io::pathFromUtf8(o.project));
        auto read = enip::readSlaveTable(files.etherNetIpRules);
        if (!read) {
            std::cerr << read.error().message << "\n";
            return kExitInvalidInput;
        }
        table = std::move(*read);
    }
    // Without --eds-dir the catalog stays empty, so no EDS file can be matched.
    std::vector<net::EdsCatalogEntry> catalog;
    if (!o.edsDir.empty()) {
        std::error_code ec;
        const auto dir = io::pathFromUtf8(o.edsDir);
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "Not a folder: " << o.edsDir << "\n";
            return kExitInvalidInput;
        }
        catalog = net::readEdsCatalog(dir);
    }

    // Discovery starts only after every input has been validated. A bad project or EDS folder
    // therefore fails before any request is sent.
    const auto result = net::discoverDevices(d);
    if (!result) {
        std::cerr << result.error().message << "\n";
        return kExitInvalidInput;
    }
    const auto matches = net::matchDevices(result->devices, table ? &*table : nullptr, catalog);
    // The replace handler keeps invalid UTF-8, such as in a product name a device sent, from
    // making the dump throw.
    if (o.json) {
        std::cout << toJson(matches, *result)
                         .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << "\n";
    } else {
        printTable(matches, *result);
    }
    return kExitOk;
}

// HOST is positional and may be repeated, and so may --range. --max-delay is limited to 1 to 65535
// ms and --timeout to 1 to 600000 ms.
void setup(CLI::App& app) {
    auto o = std::make_shared<DiscoverOptions>();
    auto* cmd = app.add_subcommand("discover", "Find EtherNet/IP devices (ListIdentity)");
    cmd->add_option("HOST", o->hosts, "Devices to ask, as IPv4 addresses");
    cmd->add_option("--range", o->ranges, "Every host of A.B.C.D/N or FIRST-LAST");
    cmd->add_flag("--broadcast", o->broadcast, "Ask by broadcast (255.255.255.255)");
    cmd->add_option("--timeout", o->timeoutMs, "Wait for answers after each request, in ms")
        ->check(CLI::Range(1, 600000));
    cmd->add_option("--max-delay", o->maxDelayMs,
                    "Longest answer delay the request allows the devices, in ms")
        ->check(CLI::Range(1, 65535));
    cmd->add_option("--eds-dir", o->edsDir, "Folder of EDS files to match");
    cmd->add_option("--project", o->project, "Project folder whose rows are matched");
    cmd->add_option("--port", o->port, "UDP port of the devices (default 44818)");
    cmd->add_option("--local-address", o->local, "Local address to send from (default any)");
    cmd->add_flag("--json", o->json, "Print JSON");
    cmd->callback([o] { exitWith(run(*o)); });
}

// Adds the discover subcommand during static initialization.
const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli
