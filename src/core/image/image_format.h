#pragma once
// Layout of the configuration image bank.bin: a 2048-byte parameter block, ten
// 40-byte slave records, an empty segment of two zero bytes and the key and
// data segments. The file is loaded at device address 0x68000; every address
// stored inside is a device address. All integers are little-endian.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sw::image {

inline constexpr std::uint32_t kDeviceBase = 0x68000;

inline constexpr std::size_t kParameterBlockSize = 2048;
inline constexpr std::size_t kSlaveCount = 10;
inline constexpr std::size_t kSlaveRecordSize = 40;
inline constexpr std::size_t kSlaveTableOffset = kParameterBlockSize;  // 2048
inline constexpr std::size_t kEmptySegmentOffset =
    kSlaveTableOffset + kSlaveCount * kSlaveRecordSize;                     // 2448
inline constexpr std::size_t kSegmentDataOffset = kEmptySegmentOffset + 2;  // 2450
inline constexpr std::size_t kImageBufferSize = 131072;

inline constexpr std::uint32_t kSlaveTableAddress = kDeviceBase + kSlaveTableOffset;  // 0x68800

// Segment heads and capacities.
inline constexpr std::size_t kSegmentHeadSize = 4;
inline constexpr std::size_t kMaxKeyBytes = 97;
inline constexpr std::size_t kMaxDataSegmentBytes = 997;
inline constexpr std::uint8_t kKeySegmentType = 0x34;
inline constexpr std::uint8_t kDataSegmentType = 0x80;

// Parameter block fields (offsets in the block).
namespace block {
inline constexpr std::size_t kReserved0 = 0x000;               // u32 250000
inline constexpr std::size_t kReserved00C = 0x00C;             // u32 9600
inline constexpr std::size_t kModbusIp = 0x028;                // 4 bytes
inline constexpr std::size_t kModbusMask = 0x02C;              // 4 bytes
inline constexpr std::size_t kModbusGateway = 0x030;           // 4 bytes
inline constexpr std::size_t kReservedPort = 0x034;            // u16 10000
inline constexpr std::size_t kModbusPort = 0x036;              // u16
inline constexpr std::size_t kModbusPortCopy = 0x038;          // u16
inline constexpr std::size_t kModbusOptions = 0x03A;           // u16, bit 0 read input
inline constexpr std::size_t kReserved03C = 0x03C;             // u32 9600
inline constexpr std::size_t kTotalInputBytes = 0x074;         // u32
inline constexpr std::size_t kTotalOutputBytes = 0x078;        // u32
inline constexpr std::size_t kEtherNetIpIp = 0x130;            // 4 bytes
inline constexpr std::size_t kEtherNetIpMask = 0x134;          // 4 bytes
inline constexpr std::size_t kEtherNetIpGateway = 0x138;       // 4 bytes
inline constexpr std::size_t kSlaveCountField = 0x278;         // u32
inline constexpr std::size_t kSlaveTableAddressField = 0x27C;  // u32
inline constexpr std::size_t kChecksum = 0x7FC;                // u32 sum of bytes 0..0x7FB
}  // namespace block

// Slave record fields (offsets in the 40-byte record).
namespace record {
inline constexpr std::size_t kIpAddress = 0;
inline constexpr std::size_t kStartInput = 4;
inline constexpr std::size_t kInputBytes = 6;
inline constexpr std::size_t kInputOffset = 8;
inline constexpr std::size_t kStartOutput = 10;
inline constexpr std::size_t kOutputBytes = 12;
inline constexpr std::size_t kOutputOffset = 14;
inline constexpr std::size_t kInstanceTO = 16;
inline constexpr std::size_t kConnectionPointTO = 18;
inline constexpr std::size_t kInstanceOT = 20;
inline constexpr std::size_t kConnectionPointOT = 22;
inline constexpr std::size_t kPollTime = 24;
inline constexpr std::size_t kConnectionFlags = 28;
inline constexpr std::size_t kElectronicKeyAddress = 32;
inline constexpr std::size_t kDataSegmentAddress = 36;
}  // namespace record

// Connection flags of a slave record.
inline constexpr std::uint32_t kFlagHeaderTOMask = 0x07;  // bits 0..2
inline constexpr unsigned kFlagHeaderOTShift = 3;         // bits 3..5
inline constexpr std::uint32_t kFlagResetData = 1u << 8;

using ParameterBlock = std::array<std::uint8_t, kParameterBlockSize>;
using SlaveRecordBytes = std::array<std::uint8_t, kSlaveRecordSize>;

// The fields of one 40-byte slave record.
struct SlaveRecord {
    std::array<std::uint8_t, 4> ipAddress{};
    std::uint16_t startInput = 0;
    std::uint16_t inputBytes = 0;
    std::uint16_t inputOffset = 0;
    std::uint16_t startOutput = 0;
    std::uint16_t outputBytes = 0;
    std::uint16_t outputOffset = 0;
    std::uint16_t instanceTO = 0;
    std::uint16_t connectionPointTO = 0;
    std::uint16_t instanceOT = 0;
    std::uint16_t connectionPointOT = 0;
    std::uint32_t pollTime = 0;
    std::uint32_t connectionFlags = 0;
    std::uint32_t electronicKeyAddress = 0;
    std::uint32_t dataSegmentAddress = 0;

    friend bool operator==(const SlaveRecord&, const SlaveRecord&) = default;
};

SlaveRecordBytes encodeRecord(const SlaveRecord& record);
SlaveRecord decodeRecord(const std::uint8_t* bytes);

// Little-endian access to a byte buffer; the caller keeps offsets in range.
inline void putU16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void putU32(std::uint8_t* at, std::uint32_t value) {
    putU16(at, value);
    putU16(at + 2, value >> 16);
}
inline std::uint16_t getU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
inline std::uint32_t getU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(getU16(at)) |
           (static_cast<std::uint32_t>(getU16(at + 2)) << 16);
}

// The unsigned sum of the block's bytes 0..0x7FB.
std::uint32_t blockChecksum(const ParameterBlock& block);

}  // namespace sw::image
