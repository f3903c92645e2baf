/*
 * Builds and parses EtherNet/IP encapsulation packets and the CIP content they carry. Builders
 * append little-endian fields with ByteWriter and wrap the result via encapsulate in a 24-byte
 * header; parsers read with ByteReader, which turns any over-read into a failed state checked once
 * at the end. Requests nest as router request in sendRRData in encapsulate; replies are unwrapped
 * by parseHeader, parseSendRRDataReply and parseRouterReply, and parseForwardOpenSuccess reads the
 * reply data of a Forward Open. The segment helpers build connection paths, and class 1 I/O
 * datagrams are built and read without any encapsulation header.
 */
#include "core/net/encapsulation.h"

#include <algorithm>

namespace sw::net {

namespace {

constexpr std::uint16_t kProtocolVersion = 1;
constexpr std::uint8_t kPriorityTimeTick = 0x0A;  // 1024 ms per tick
constexpr std::uint8_t kTimeoutTicks = 0x0E;      // 14 ticks, about 14 s
constexpr std::uint8_t kTransportClass1Cyclic = 0x01;
// The 32-bit forms are the 16-bit flags shifted up by 16 bits: 0x4000 becomes 0x40000000.
constexpr std::uint32_t kPointToPoint16 = 0x4000;
constexpr std::uint32_t kScheduled16 = 0x0800;
constexpr std::uint32_t kPointToPoint32 = 0x40000000;
constexpr std::uint32_t kScheduled32 = 0x08000000;
// Family, port, four address bytes and eight zero bytes, as identityItem writes them.
constexpr std::size_t kSockaddrSize = 16;

}  // namespace

// On a short read pos_ jumps to the end, so every later read also fails and yields zero; ok_ is
// never set back to true.
std::uint8_t ByteReader::u8() {
    if (left() < 1) {
        ok_ = false;
        pos_ = bytes_.size();
        return 0;
    }
    return bytes_[pos_++];
}

// Low byte first; when only one byte is left the value is meaningless, but ok() is already false.
std::uint16_t ByteReader::u16() {
    const std::uint16_t lo = u8();
    const std::uint16_t hi = u8();
    return static_cast<std::uint16_t>(lo | hi << 8);
}

std::uint32_t ByteReader::u32() {
    const std::uint32_t lo = u16();
    const std::uint32_t hi = u16();
    return lo | hi << 16;
}

// Big-endian: the bytes 0x12 0x34 give 0x1234.
std::uint16_t ByteReader::u16be() {
    const std::uint16_t hi = u8();
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | hi << 8);
}

// The returned span views the reader's buffer, so it is valid only while that buffer lives.
std::span<const std::uint8_t> ByteReader::take(std::size_t n) {
    if (left() < n) {
        ok_ = false;
        pos_ = bytes_.size();
        return {};
    }
    const auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
}

// Header fields in order: command, data length, session, status, sender context, options, 24 bytes
// in all before the data.
Bytes encapsulate(std::uint16_t command, std::uint32_t session,
                  const std::array<std::uint8_t, 8>& context, std::span<const std::uint8_t> data) {
    ByteWriter w;
    w.u16(command);
    w.u16(static_cast<std::uint32_t>(data.size()));
    w.u32(session);
    w.u32(0);  // status
    w.append(context);
    w.u32(0);  // options
    w.append(data);
    return std::move(w.bytes());
}

// Extra bytes after the 24 header bytes are ignored. The context is copied only after ok(), since
// take returned an empty span on failure.
std::optional<EncapsulationHeader> parseHeader(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    EncapsulationHeader h;
    h.command = r.u16();
    h.length = r.u16();
    h.session = r.u32();
    h.status = r.u32();
    const auto context = r.take(8);
    h.options = r.u32();
    if (!r.ok()) return std::nullopt;
    std::copy(context.begin(), context.end(), h.context.begin());
    return h;
}

// Example: 500 ms = 0x01F4 is stored as context bytes F4 01.
Bytes listIdentityRequest(std::uint16_t maxDelayMs) {
    std::array<std::uint8_t, 8> context{};
    context[0] = static_cast<std::uint8_t>(maxDelayMs);
    context[1] = static_cast<std::uint8_t>(maxDelayMs >> 8);
    return encapsulate(kCmdListIdentity, 0, context, {});
}

std::optional<Identity> parseListIdentityReply(std::span<const std::uint8_t> bytes) {
    const auto header = parseHeader(bytes);
    if (!header || header->command != kCmdListIdentity || header->status != 0) return std::nullopt;
    // parseHeader succeeded, so bytes holds at least 24 bytes and the subtraction cannot wrap. A
    // truncated or padded datagram fails this exact comparison.
    if (header->length != bytes.size() - kEncapsulationHeaderSize) return std::nullopt;
    // Every item must lie within the packet, the identity item included.
    ByteReader r(bytes.subspan(kEncapsulationHeaderSize));
    const std::uint16_t items = r.u16();
    std::optional<std::span<const std::uint8_t>> identityItemBytes;
    // Every item is taken, so an item running past the end rejects the reply even after the
    // identity item was found; the first identity item wins.
    for (std::uint16_t i = 0; i < items && r.ok(); ++i) {
        const std::uint16_t type = r.u16();
        const std::uint16_t length = r.u16();
        const auto item = r.take(length);
        if (type == kItemIdentity && !identityItemBytes) identityItemBytes = item;
    }
    if (!r.ok() || !identityItemBytes) return std::nullopt;
    {
        // After the version and the skipped socket address come the identity fields, a
        // length-prefixed name and the state byte; a missing state byte rejects the item.
        ByteReader d(*identityItemBytes);
        Identity id;
        d.u16();  // encapsulation protocol version
        d.take(kSockaddrSize);
        id.vendorId = d.u16();
        id.deviceType = d.u16();
        id.productCode = d.u16();
        id.revisionMajor = d.u8();
        id.revisionMinor = d.u8();
        id.status = d.u16();
        id.serial = d.u32();
        const std::uint8_t nameLength = d.u8();
        const auto name = d.take(nameLength);
        id.state = d.u8();
        if (!d.ok()) return std::nullopt;
        id.productName.assign(name.begin(), name.end());
        return id;
    }
}

// Mirrors the layout parseListIdentityReply reads. The name is cut at 255 bytes because its length
// is a single byte.
Bytes identityItem(const Identity& id, std::uint16_t port, const std::array<std::uint8_t, 4>& ip) {
    ByteWriter w;
    w.u16(kProtocolVersion);
    // The socket address is in network byte order.
    w.u8(0);
    w.u8(2);  // AF_INET
    w.u8(port >> 8);
    w.u8(port);
    w.append(ip);
    w.append(std::array<std::uint8_t, 8>{});
    w.u16(id.vendorId);
    w.u16(id.deviceType);
    w.u16(id.productCode);
    w.u8(id.revisionMajor);
    w.u8(id.revisionMinor);
    w.u16(id.status);
    w.u32(id.serial);
    const std::size_t nameLength = std::min<std::size_t>(id.productName.size(), 255);
    w.u8(static_cast<std::uint32_t>(nameLength));
    w.append(std::span(reinterpret_cast<const std::uint8_t*>(id.productName.data()), nameLength));
    w.u8(id.state);
    return std::move(w.bytes());
}

// Data: protocol version 1 and zero options; the session field is 0 because the answer carries the
// session to use.
Bytes registerSessionRequest() {
    ByteWriter w;
    w.u16(kProtocolVersion);
    w.u16(0);  // options
    return encapsulate(kCmdRegisterSession, 0, {}, w.bytes());
}

Bytes unregisterSessionRequest(std::uint32_t session) {
    return encapsulate(kCmdUnRegisterSession, session, {}, {});
}

// The path size is written as a count of 16-bit words.
Bytes routerRequest(std::uint8_t service, std::span<const std::uint8_t> path,
                    std::span<const std::uint8_t> data) {
    ByteWriter w;
    w.u8(service);
    w.u8(static_cast<std::uint32_t>(path.size() / 2));
    w.append(path);
    w.append(data);
    return std::move(w.bytes());
}

// Common packet format with two items: an empty null address item, then the unconnected data item
// carrying the router request.
Bytes sendRRData(std::uint32_t session, std::span<const std::uint8_t> request) {
    ByteWriter w;
    w.u32(0);  // interface handle: CIP
    w.u16(0);  // time-out: the Forward Open's own timing applies
    w.u16(2);  // item count
    w.u16(kItemNullAddress);
    w.u16(0);
    w.u16(kItemUnconnectedData);
    w.u16(static_cast<std::uint32_t>(request.size()));
    w.append(request);
    return encapsulate(kCmdSendRRData, session, {}, w.bytes());
}

// Layout: service, a reserved byte, general status, the number of extended status words and those
// words; whatever follows is the reply data.
std::optional<RouterReply> parseRouterReply(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    RouterReply reply;
    reply.service = r.u8();
    r.u8();  // reserved
    reply.generalStatus = r.u8();
    const std::uint8_t words = r.u8();
    for (std::uint8_t i = 0; i < words; ++i) reply.extendedStatus.push_back(r.u16());
    if (!r.ok()) return std::nullopt;
    const auto rest = r.take(r.left());
    reply.data.assign(rest.begin(), rest.end());
    return reply;
}

// Items are read in order; a malformed item before the unconnected data item, or no such item,
// gives nullopt.
std::optional<RouterReply> parseSendRRDataReply(std::span<const std::uint8_t> payload) {
    ByteReader r(payload);
    r.u32();  // interface handle
    r.u16();  // time-out
    const std::uint16_t items = r.u16();
    for (std::uint16_t i = 0; i < items && r.ok(); ++i) {
        const std::uint16_t type = r.u16();
        const std::uint16_t length = r.u16();
        const auto item = r.take(length);
        if (!r.ok()) return std::nullopt;
        if (type == kItemUnconnectedData) return parseRouterReply(item);
    }
    return std::nullopt;
}

// The normal form keeps 9 size bits, the large form 16. Example: 600 in the normal form gives 600
// & 0x1FF = 88, which is why sizes above 511 need the large form.
std::uint32_t connectionParameters(std::uint32_t size, bool large) {
    if (large) return kPointToPoint32 | kScheduled32 | (size & 0xFFFF);
    return kPointToPoint16 | kScheduled16 | (size & 0x01FF);
}

// Layout: tick, time-out ticks, both connection IDs, the triad, the time-out multiplier, three
// reserved bytes, each direction's RPI and parameters, the transport byte and the word-counted
// path. The parameters take 2 or 4 bytes depending on large.
Bytes forwardOpenData(const ForwardOpenRequest& q) {
    ByteWriter w;
    w.u8(kPriorityTimeTick);
    w.u8(kTimeoutTicks);
    w.u32(q.otConnectionId);
    w.u32(q.toConnectionId);
    w.u16(q.originator.connectionSerial);
    w.u16(q.originator.vendorId);
    w.u32(q.originator.serial);
    w.u8(q.timeoutMultiplier);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    const auto params = [&](std::uint32_t size) {
        if (q.large) {
            w.u32(connectionParameters(size, true));
        } else {
            w.u16(connectionParameters(size, false));
        }
    };
    w.u32(q.otRpiUs);
    params(q.otSize);
    w.u32(q.toRpiUs);
    params(q.toSize);
    w.u8(kTransportClass1Cyclic);
    w.u8(static_cast<std::uint32_t>(q.connectionPath.size() / 2));
    w.append(q.connectionPath);
    return std::move(w.bytes());
}

// Unlike the Forward Open, the path's word count is followed by a reserved byte before the path.
Bytes forwardCloseData(const Originator& o, std::span<const std::uint8_t> path) {
    ByteWriter w;
    w.u8(kPriorityTimeTick);
    w.u8(kTimeoutTicks);
    w.u16(o.connectionSerial);
    w.u16(o.vendorId);
    w.u32(o.serial);
    w.u8(static_cast<std::uint32_t>(path.size() / 2));
    w.u8(0);
    w.append(path);
    return std::move(w.bytes());
}

// The application reply words are skipped, but they must all be present or the reply is rejected.
std::optional<ForwardOpenSuccess> parseForwardOpenSuccess(std::span<const std::uint8_t> data) {
    ByteReader r(data);
    ForwardOpenSuccess s;
    s.otConnectionId = r.u32();
    s.toConnectionId = r.u32();
    s.connectionSerial = r.u16();
    s.vendorId = r.u16();
    s.originatorSerial = r.u32();
    s.otApiUs = r.u32();
    s.toApiUs = r.u32();
    const std::uint8_t replyWords = r.u8();
    r.u8();
    r.take(std::size_t{replyWords} * 2);
    if (!r.ok()) return std::nullopt;
    return s;
}

// The low bits of type give the format: +0 for one value byte, +1 for a pad byte and two bytes, +2
// for a pad byte and four bytes. Example: type 0x20 with 0x1234 gives 21 00 34 12.
void appendLogicalSegment(Bytes& path, std::uint8_t type, std::uint32_t value) {
    if (value <= 0xFF) {
        path.insert(path.end(), {type, static_cast<std::uint8_t>(value)});
    } else if (value <= 0xFFFF) {
        path.insert(path.end(),
                    {static_cast<std::uint8_t>(type | 1), 0, static_cast<std::uint8_t>(value),
                     static_cast<std::uint8_t>(value >> 8)});
    } else {
        path.insert(path.end(),
                    {static_cast<std::uint8_t>(type | 2), 0, static_cast<std::uint8_t>(value),
                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value >> 16),
                     static_cast<std::uint8_t>(value >> 24)});
    }
}

void appendKeySegment(Bytes& path, std::span<const std::uint8_t> key) {
    path.push_back(0x34);
    path.push_back(0x04);
    path.insert(path.end(), key.begin(), key.end());
}

// The length is in words, rounded up: 3 data bytes give length 2 and one zero pad byte.
void appendDataSegment(Bytes& path, std::span<const std::uint8_t> data) {
    path.push_back(0x80);
    path.push_back(static_cast<std::uint8_t>((data.size() + 1) / 2));
    path.insert(path.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) path.push_back(0);
}

// Item count 2: a sequenced address item of 8 bytes (connection ID, sequence) and a connected data
// item. The result is sent without an encapsulation header.
Bytes ioPacket(std::uint32_t connectionId, std::uint32_t sequence,
               std::span<const std::uint8_t> data) {
    ByteWriter w;
    w.u16(2);
    w.u16(kItemSequencedAddress);
    w.u16(8);
    w.u32(connectionId);
    w.u32(sequence);
    w.u16(kItemConnectedData);
    w.u16(static_cast<std::uint32_t>(data.size()));
    w.append(data);
    return std::move(w.bytes());
}

// Items may come in any order and other types are skipped; an address item counts only with length
// 8, and a later data item replaces an earlier one. Both must be present.
std::optional<IoPacket> parseIoPacket(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    const std::uint16_t items = r.u16();
    IoPacket packet;
    bool address = false;
    bool data = false;
    for (std::uint16_t i = 0; i < items && r.ok(); ++i) {
        const std::uint16_t type = r.u16();
        const std::uint16_t length = r.u16();
        const auto item = r.take(length);
        if (!r.ok()) return std::nullopt;
        if (type == kItemSequencedAddress && length == 8) {
            ByteReader a(item);
            packet.connectionId = a.u32();
            packet.sequence = a.u32();
            address = true;
        } else if (type == kItemConnectedData) {
            packet.data.assign(item.begin(), item.end());
            data = true;
        }
    }
    if (!r.ok() || !address || !data) return std::nullopt;
    return packet;
}

}  // namespace sw::net
