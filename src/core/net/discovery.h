#pragma once
// Discovery of EtherNet/IP devices with ListIdentity over UDP, and the
// matching of what answered to the rows of a project and to EDS files.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enip/eds_connections.h"
#include "core/enip/slave_table.h"
#include "core/io/result.h"
#include "core/net/encapsulation.h"
#include "core/net/socket.h"

namespace sw::net {

// The longest answer delay the request asks for; devices wait a random time
// up to it before they answer a ListIdentity.
inline constexpr std::chrono::milliseconds kDefaultMaxDelay{500};
// Default wait for answers after the last request: the whole delay plus
// the time a busy network or device may add.
inline constexpr std::chrono::milliseconds kDefaultDiscoveryTimeout{1500};
inline constexpr std::size_t kDefaultMaxInFlight = 128;
// Largest number of hosts a range may name.
inline constexpr std::size_t kMaxRangeHosts = 65536;

// The hosts of "A.B.C.D/N" (network and broadcast address left out below
// /31) or "FIRST-LAST" (both included).
Expected<std::vector<Ipv4>> parseHostRange(std::string_view text);

struct DiscoveryOptions {
    std::vector<Ipv4> hosts;        // unicast targets
    std::optional<Ipv4> broadcast;  // a broadcast address, when wanted
    std::uint16_t port = kEncapsulationPort;
    Ipv4 localAddress{};  // the socket's address (0.0.0.0: any)
    std::chrono::milliseconds maxDelay = kDefaultMaxDelay;
    // How long an answer is awaited after each request.
    std::chrono::milliseconds timeout = kDefaultDiscoveryTimeout;
    // Requests awaiting an answer at once.
    std::size_t maxInFlight = kDefaultMaxInFlight;
    CancelFlag cancel = nullptr;
    // Called from the calling thread: requests sent, requests in all,
    // devices found.
    std::function<void(std::size_t, std::size_t, std::size_t)> progress;
};

struct FoundDevice {
    Ipv4 ip{};  // the sender of the answer
    Identity identity;
};

struct DiscoveryResult {
    std::vector<FoundDevice> devices;  // in order of arrival, one per address
    std::size_t malformed = 0;         // answers ignored as malformed or truncated
    std::size_t unexpected = 0;        // answers from hosts not asked
    bool cancelled = false;
};

// Sends the requests and collects the answers. Stops early once every
// unicast host has answered (and no broadcast was sent). Fails only when
// the socket cannot be opened or a request cannot be sent.
Expected<DiscoveryResult> discoverDevices(const DiscoveryOptions& options);

// ---- Matching

struct EdsCatalogEntry {
    std::filesystem::path path;
    enip::EdsIdentity identity;
};

// The identities of the *.eds files of a folder (not recursive); files that
// cannot be read are left out.
std::vector<EdsCatalogEntry> readEdsCatalog(const std::filesystem::path& folder);

// The EDS file with the device's vendor, device type, product code and major
// revision and the closest minor revision (on a tie the higher one).
std::optional<std::filesystem::path> matchEds(const Identity& identity,
                                              const std::vector<EdsCatalogEntry>& catalog);

// The first enabled row whose IP address is the device's.
std::optional<int> matchRow(const Ipv4& ip, const enip::SlaveTable& table);

struct KeyComparison {
    std::optional<bool> matches;  // nullopt: the row has no electronic key
    std::string reason;           // why it does not match
};
// Compares an 8-byte electronic key with a device's identity the way an
// adapter checks it: a zero field matches anything; with the compatibility
// bit (bit 7 of the major revision) a device of the same major revision and
// an equal or higher minor revision matches.
KeyComparison compareKey(std::span<const std::uint8_t> key, const Identity& identity);

struct DeviceMatch {
    FoundDevice device;
    std::optional<std::filesystem::path> eds;
    std::optional<int> row;
    KeyComparison key;
};

// Matches each device to the rows of `table` (when given) and the catalog.
std::vector<DeviceMatch> matchDevices(const std::vector<FoundDevice>& devices,
                                      const enip::SlaveTable* table,
                                      const std::vector<EdsCatalogEntry>& catalog);

}  // namespace sw::net
