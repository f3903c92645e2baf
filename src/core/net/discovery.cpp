/*
 * Turns host ranges into address lists, sweeps those hosts (and at most one broadcast address)
 * with ListIdentity over one UDP socket, and matches each device that answered to an EDS file, a
 * slave table row and that row's electronic key. discoverDevices keeps a sliding window of
 * unanswered unicast requests. Each pass drops answered or expired entries, sends until the window
 * is full, then waits for one datagram until the end time or the oldest pending deadline. Answers
 * are kept once per sender address. matchDevices combines matchEds, matchRow and compareKey,
 * searching a catalog built by readEdsCatalog.
 */
#include "core/net/discovery.h"

#include <algorithm>
#include <deque>
#include <set>

#include "core/enip/byte_list_checks.h"
#include "core/net/row_connection.h"
#include "core/text/text_util.h"

namespace sw::net {

namespace {

// One unicast request in the send window: the target as a 32-bit address and the moment its answer
// stops being awaited.
struct Pending {
    std::uint32_t ip = 0;
    Clock::time_point deadline;
};

}  // namespace

Expected<std::vector<Ipv4>> parseHostRange(std::string_view text) {
    const std::string_view t = text::trimView(text);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (const auto slash = t.find('/'); slash != std::string_view::npos) {
        const auto base = parseIpv4(t.substr(0, slash));
        const std::string_view bitsText = t.substr(slash + 1);
        int bits = -1;
        // Only one or two digits are accepted, so stoi cannot throw or overflow; anything else
        // leaves bits at -1, which the check below rejects.
        if (!bitsText.empty() && bitsText.size() <= 2 &&
            std::all_of(bitsText.begin(), bitsText.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            bits = std::stoi(std::string(bitsText));
        if (!base || bits < 0 || bits > 32) {
            return Error{"\"" + std::string(t) + "\" is not a range (A.B.C.D/N or FIRST-LAST)"};
        }
        const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
        first = ipToUint(*base) & mask;
        last = first | ~mask;
        // /31 keeps both of its addresses and /32 its single one, since they have no network or
        // broadcast address to drop.
        if (bits < 31) {
            ++first;
            --last;
        }
    } else if (const auto dash = t.find('-'); dash != std::string_view::npos) {
        const auto a = parseIpv4(text::trimView(t.substr(0, dash)));
        const auto b = parseIpv4(text::trimView(t.substr(dash + 1)));
        if (!a || !b) {
            return Error{"\"" + std::string(t) + "\" is not a range (A.B.C.D/N or FIRST-LAST)"};
        }
        first = ipToUint(*a);
        last = ipToUint(*b);
        if (first > last) return Error{"range \"" + std::string(t) + "\" ends before it starts"};
    } else {
        return Error{"\"" + std::string(t) + "\" is not a range (A.B.C.D/N or FIRST-LAST)"};
    }
    const std::uint64_t count = std::uint64_t{last} - first + 1;
    if (count > kMaxRangeHosts) {
        return Error{"range \"" + std::string(t) + "\" has " + std::to_string(count) +
                     " hosts; at most " + std::to_string(kMaxRangeHosts) + " are swept"};
    }
    std::vector<Ipv4> hosts;
    hosts.reserve(count);
    for (std::uint64_t v = first; v <= last; ++v)
        hosts.push_back(ipFromUint(static_cast<std::uint32_t>(v)));
    return hosts;
}

Expected<DiscoveryResult> discoverDevices(const DiscoveryOptions& o) {
    auto socket = UdpSocket::open({o.localAddress, 0}, o.broadcast.has_value());
    if (!socket) return socket.error();
    // Clamped to 1..65535 ms to fit the two context bytes of the request; 0 becomes 1 and 100000
    // becomes 65535.
    const auto maxDelay = static_cast<std::uint16_t>(
        std::clamp<std::chrono::milliseconds::rep>(o.maxDelay.count(), 1, 0xFFFF));
    const Bytes request = listIdentityRequest(maxDelay);
    // Counts every listed host, duplicates included, while sent counts only real sends.
    const std::size_t total = o.hosts.size() + (o.broadcast ? 1 : 0);
    // At least one slot, so a maxInFlight of 0 still makes progress.
    const std::size_t window = std::max<std::size_t>(o.maxInFlight, 1);

    DiscoveryResult result;
    std::set<std::uint32_t> asked;
    std::set<std::uint32_t> seen;
    std::deque<Pending> pending;  // unanswered unicast requests, in send order
    std::set<std::uint32_t> answered;
    std::size_t next = 0;
    std::size_t sent = 0;
    Clock::time_point end = Clock::now() + o.timeout;
    const auto report = [&] {
        if (o.progress) o.progress(sent, total, result.devices.size());
    };

    if (o.broadcast) {
        if (auto s = socket->sendTo({*o.broadcast, o.port}, request); !s) return s.error();
        ++sent;
        // The broadcast restarts the wait from its own send time.
        end = Clock::now() + o.timeout;
    }
    report();
    while (true) {
        if (cancelled(o.cancel)) {
            result.cancelled = true;
            break;
        }
        // Drop answered and expired requests from the window, then fill it.
        const auto now = Clock::now();
        // Entries leave only from the front, so an answered or expired entry behind a live one
        // stays in the deque; live is therefore counted again rather than taken from
        // pending.size().
        while (!pending.empty() &&
               (answered.count(pending.front().ip) != 0 || pending.front().deadline <= now))
            pending.pop_front();
        std::size_t live = 0;
        for (const Pending& p : pending)
            if (answered.count(p.ip) == 0 && p.deadline > now) ++live;
        bool sentNow = false;
        while (next < o.hosts.size() && live < window) {
            const Ipv4& host = o.hosts[next++];
            // A host already asked is skipped without a send and without using a window slot.
            if (!asked.insert(ipToUint(host)).second) continue;
            if (auto s = socket->sendTo({host, o.port}, request); !s) return s.error();
            ++sent;
            ++live;
            sentNow = true;
            const auto deadline = Clock::now() + o.timeout;
            pending.push_back({ipToUint(host), deadline});
            end = std::max(end, deadline);
        }
        if (sentNow) report();
        const bool allSent = next >= o.hosts.size();
        // With a broadcast, devices that were not asked may still answer, so the loop cannot stop
        // early and runs until end.
        const bool allAnswered = allSent && !o.broadcast && answered.size() == asked.size();
        if (allAnswered || (allSent && Clock::now() >= end)) break;

        // Wait for an answer until the earliest moment something changes.
        Clock::time_point until = end;
        // While hosts remain, the wait ends at the oldest deadline so that an expired request
        // frees its slot for the next send; once all are sent only end matters.
        if (!allSent && !pending.empty()) until = std::min(until, pending.front().deadline);
        Datagram d;
        const WaitResult w = socket->receive(d, until, o.cancel);
        // The cancel flag is checked at the top of the loop, which ends it there.
        if (w == WaitResult::Cancelled) continue;
        // Time-outs and empty datagrams just loop again; the end check above decides when to stop.
        if (w != WaitResult::Ready || d.bytes.empty()) continue;
        const std::uint32_t from = ipToUint(d.from.ip);
        const auto identity = parseListIdentityReply(d.bytes);
        if (!identity) {
            ++result.malformed;
            continue;
        }
        // A malformed answer from a host not asked counts as malformed, since the format check
        // comes first.
        if (!o.broadcast && asked.count(from) == 0) {
            ++result.unexpected;
            continue;
        }
        // Repeated answers still mark the host answered; seen keeps only the first answer of each
        // address as a device.
        answered.insert(from);
        if (seen.insert(from).second) {
            result.devices.push_back({d.from.ip, *identity});
            report();
        }
    }
    return result;
}

// A directory error ends the scan quietly and keeps the files found so far. The extension is
// compared case-insensitively.
std::vector<EdsCatalogEntry> readEdsCatalog(const std::filesystem::path& folder) {
    std::vector<EdsCatalogEntry> catalog;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (text::upperAscii(it->path().extension().string()) == ".EDS")
            files.push_back(it->path());
    }
    // Sorting by path fixes the catalog order, which decides between files of identical identity
    // in matchEds: the first one stays.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto eds = enip::EdsText::readFile(file);
        if (!eds) continue;
        catalog.push_back({file, enip::decodeEdsConnections(*eds).identity});
    }
    return catalog;
}

// Example: a device of minor revision 5 and files of minor 3 and 7 give distance 2 each; the tie
// goes to 7.
std::optional<std::filesystem::path> matchEds(const Identity& id,
                                              const std::vector<EdsCatalogEntry>& catalog) {
    const EdsCatalogEntry* best = nullptr;
    int bestDistance = 0;
    for (const auto& e : catalog) {
        const auto& k = e.identity;
        if (k.VendCode != id.vendorId || k.ProdType != id.deviceType ||
            k.ProdCode != id.productCode || k.MajRev != id.revisionMajor)
            continue;
        const int distance = std::abs(int{k.MinRev} - int{id.revisionMinor});
        if (best == nullptr || distance < bestDistance ||
            (distance == bestDistance && k.MinRev > best->identity.MinRev)) {
            best = &e;
            bestDistance = distance;
        }
    }
    if (best == nullptr) return std::nullopt;
    return best->path;
}

// Rows are scanned from 1; the enable cell must read Y after trimming, in either case, and the IP
// cell must parse.
std::optional<int> matchRow(const Ipv4& ip, const enip::SlaveTable& table) {
    for (int row = 1; row <= enip::kSlaveRows; ++row) {
        if (text::upperAscii(text::trimView(table.cell(row, enip::kColEnable))) != "Y") continue;
        const auto rowIp = parseIpv4(text::trimView(table.cell(row, enip::kColIpAddress)));
        if (rowIp && *rowIp == ip) return row;
    }
    return std::nullopt;
}

// Key layout: vendor, device type and product code as little-endian words, then byte 6 with the
// compatibility bit in bit 7 and the major revision in bits 0-6, then the minor revision in byte
// 7. A key of the wrong size returns matches as nullopt. Fields are checked in the order vendor,
// product, type, major, and only the first mismatch is reported.
KeyComparison compareKey(std::span<const std::uint8_t> key, const Identity& id) {
    if (key.size() != enip::kElectronicKeyBytes) return {};
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(key[at] | key[at + 1] << 8);
    };
    const std::uint16_t vendor = u16(0);
    const std::uint16_t type = u16(2);
    const std::uint16_t product = u16(4);
    const bool compatible = (key[6] & 0x80) != 0;
    const std::uint8_t major = key[6] & 0x7F;
    const std::uint8_t minor = key[7];
    const auto differs = [](unsigned want, unsigned have) { return want != 0 && want != have; };
    const auto say = [](const std::string& field, unsigned want, unsigned have) {
        return field + ": key " + std::to_string(want) + ", device " + std::to_string(have);
    };
    if (differs(vendor, id.vendorId)) return {false, say("vendor ID", vendor, id.vendorId)};
    if (differs(product, id.productCode))
        return {false, say("product code", product, id.productCode)};
    if (differs(type, id.deviceType)) return {false, say("device type", type, id.deviceType)};
    if (differs(major, id.revisionMajor))
        return {false, say("major revision", major, id.revisionMajor)};
    // Example: byte 6 = 0x83, minor 2 means compatible, major 3; a device 3.4 matches, while 3.1
    // fails with "minor revision: key 2, device 1".
    if (minor != 0) {
        if (compatible ? id.revisionMinor < minor : id.revisionMinor != minor)
            return {false, say("minor revision", minor, id.revisionMinor)};
    }
    return {true, {}};
}

// One entry per device, in the devices' order. key stays at nullopt when no table is given, no row
// matches, the row's connection cannot be built or it has no key.
std::vector<DeviceMatch> matchDevices(const std::vector<FoundDevice>& devices,
                                      const enip::SlaveTable* table,
                                      const std::vector<EdsCatalogEntry>& catalog) {
    std::vector<DeviceMatch> out;
    for (const auto& d : devices) {
        DeviceMatch m{d, matchEds(d.identity, catalog), std::nullopt, {}};
        if (table != nullptr) {
            m.row = matchRow(d.ip, *table);
            if (m.row) {
                const auto connection = rowConnection(*table, *m.row);
                if (connection && connection->electronicKey)
                    m.key = compareKey(*connection->electronicKey, d.identity);
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace sw::net
