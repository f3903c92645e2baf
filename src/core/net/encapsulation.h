#pragma once
// EtherNet/IP encapsulation and the CIP messages the client sends and reads:
// ListIdentity, RegisterSession, SendRRData with the common packet format,
// Forward Open (normal and large), Forward Close and class 1 I/O packets.
// Builders return the exact bytes on the wire; parsers check every length
// against the packet and return nullopt for anything malformed.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sw::net {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint16_t kEncapsulationPort = 44818;
inline constexpr std::uint16_t kIoPort = 2222;
inline constexpr std::size_t kEncapsulationHeaderSize = 24;

enum EncapsulationCommand : std::uint16_t {
    kCmdListIdentity = 0x0063,
    kCmdRegisterSession = 0x0065,
    kCmdUnRegisterSession = 0x0066,
    kCmdSendRRData = 0x006F,
};

enum CpfItem : std::uint16_t {
    kItemNullAddress = 0x0000,
    kItemIdentity = 0x000C,
    kItemConnectedData = 0x00B1,
    kItemUnconnectedData = 0x00B2,
    kItemSockaddrOT = 0x8000,
    kItemSockaddrTO = 0x8001,
    kItemSequencedAddress = 0x8002,
};

// Little-endian writer.
class ByteWriter {
public:
    void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void append(std::span<const std::uint8_t> b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    std::size_t size() const { return bytes_.size(); }
    Bytes& bytes() { return bytes_; }

private:
    Bytes bytes_;
};

// Little-endian reader that fails softly: reading past the end sets a flag
// and yields zeros, so a parser checks ok() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> b) : bytes_(b) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint16_t u16be();
    std::span<const std::uint8_t> take(std::size_t n);
    std::size_t left() const { return bytes_.size() - pos_; }
    bool ok() const { return ok_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

struct EncapsulationHeader {
    std::uint16_t command = 0;
    std::uint16_t length = 0;
    std::uint32_t session = 0;
    std::uint32_t status = 0;
    std::array<std::uint8_t, 8> context{};
    std::uint32_t options = 0;
};

Bytes encapsulate(std::uint16_t command, std::uint32_t session,
                  const std::array<std::uint8_t, 8>& context, std::span<const std::uint8_t> data);
std::optional<EncapsulationHeader> parseHeader(std::span<const std::uint8_t> bytes);

// ListIdentity with the longest answer delay the devices may use, in ms, in
// the first two bytes of the sender context.
Bytes listIdentityRequest(std::uint16_t maxDelayMs);

struct Identity {
    std::uint16_t vendorId = 0;
    std::uint16_t deviceType = 0;
    std::uint16_t productCode = 0;
    std::uint8_t revisionMajor = 0;
    std::uint8_t revisionMinor = 0;
    std::uint16_t status = 0;
    std::uint32_t serial = 0;
    std::string productName;
    std::uint8_t state = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};

// The identity item of a ListIdentity answer; nullopt when the packet is not
// one or any length disagrees with the packet.
std::optional<Identity> parseListIdentityReply(std::span<const std::uint8_t> bytes);
// The identity item alone (after the item's type and length).
Bytes identityItem(const Identity& identity, std::uint16_t port,
                   const std::array<std::uint8_t, 4>& ip);

Bytes registerSessionRequest();
Bytes unregisterSessionRequest(std::uint32_t session);

// A message router request: service, path, data.
Bytes routerRequest(std::uint8_t service, std::span<const std::uint8_t> path,
                    std::span<const std::uint8_t> data);
// SendRRData carrying an unconnected message router request.
Bytes sendRRData(std::uint32_t session, std::span<const std::uint8_t> request);

struct RouterReply {
    std::uint8_t service = 0;  // the request's service with bit 7 set
    std::uint8_t generalStatus = 0;
    std::vector<std::uint16_t> extendedStatus;
    Bytes data;
};
// The message router reply in a SendRRData answer's unconnected data item
// (the encapsulation header already removed).
std::optional<RouterReply> parseSendRRDataReply(std::span<const std::uint8_t> payload);
std::optional<RouterReply> parseRouterReply(std::span<const std::uint8_t> bytes);

// ---- Connection manager

inline constexpr std::uint8_t kServiceForwardOpen = 0x54;
inline constexpr std::uint8_t kServiceLargeForwardOpen = 0x5B;
inline constexpr std::uint8_t kServiceForwardClose = 0x4E;
// The connection manager object: class 6, instance 1.
inline constexpr std::array<std::uint8_t, 4> kConnectionManagerPath = {0x20, 0x06, 0x24, 0x01};
// Largest size a normal Forward Open can state (9 bits).
inline constexpr std::uint32_t kMaxNormalConnectionSize = 511;

// Who opens the connection (the connection triad with the serial number).
struct Originator {
    std::uint16_t vendorId = 0;
    std::uint32_t serial = 0;
    std::uint16_t connectionSerial = 0;
};

struct ForwardOpenRequest {
    Originator originator;
    std::uint32_t otConnectionId = 0;
    std::uint32_t toConnectionId = 0;
    std::uint8_t timeoutMultiplier = 2;  // 0 = x4, 1 = x8, 2 = x16 ...
    std::uint32_t otRpiUs = 0;
    std::uint32_t toRpiUs = 0;
    std::uint32_t otSize = 0;  // bytes on the wire, sequence count and header included
    std::uint32_t toSize = 0;
    Bytes connectionPath;  // an even number of bytes
    // Large Forward Open (32-bit connection parameters), needed above 511 bytes.
    bool large = false;
};

// Network connection parameters: point-to-point, scheduled priority, fixed size.
std::uint32_t connectionParameters(std::uint32_t size, bool large);
Bytes forwardOpenData(const ForwardOpenRequest& request);
Bytes forwardCloseData(const Originator& originator, std::span<const std::uint8_t> path);

struct ForwardOpenSuccess {
    std::uint32_t otConnectionId = 0;
    std::uint32_t toConnectionId = 0;
    std::uint16_t connectionSerial = 0;
    std::uint16_t vendorId = 0;
    std::uint32_t originatorSerial = 0;
    std::uint32_t otApiUs = 0;
    std::uint32_t toApiUs = 0;
};
std::optional<ForwardOpenSuccess> parseForwardOpenSuccess(std::span<const std::uint8_t> data);

// ---- Connection path segments

// Logical segment of the given type (0x20 class, 0x24 instance, 0x2C
// connection point) in the 8-, 16- or 32-bit form the value needs.
void appendLogicalSegment(Bytes& path, std::uint8_t type, std::uint32_t value);
// Electronic key segment: 0x34, format 4, the eight key bytes.
void appendKeySegment(Bytes& path, std::span<const std::uint8_t> key);
// Simple data segment: 0x80, length in words, the data padded to a word.
void appendDataSegment(Bytes& path, std::span<const std::uint8_t> data);

// ---- Class 1 I/O

// An I/O datagram: sequenced address item and connected data item.
Bytes ioPacket(std::uint32_t connectionId, std::uint32_t sequence,
               std::span<const std::uint8_t> data);
struct IoPacket {
    std::uint32_t connectionId = 0;
    std::uint32_t sequence = 0;
    Bytes data;
};
std::optional<IoPacket> parseIoPacket(std::span<const std::uint8_t> bytes);

}  // namespace sw::net
