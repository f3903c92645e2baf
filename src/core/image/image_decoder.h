#pragma once
// Reads a configuration image back into its fields, for inspection. It never
// trusts the file: every address and length is checked against the file size,
// and inconsistencies are reported as findings instead of failing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/image/image_format.h"
#include "core/io/result.h"

namespace sw::image {

struct DecodedSegment {
    std::uint32_t address = 0;  // device address of the length field
    std::size_t fileOffset = 0;
    std::uint16_t length = 0;  // the length field: data bytes + 2
    std::uint8_t type = 0;
    std::uint8_t words = 0;
    std::vector<std::uint8_t> data;

    friend bool operator==(const DecodedSegment&, const DecodedSegment&) = default;
};

struct DecodedRecord {
    SlaveRecord record;
    // The segments the record points at; nullopt for the empty segment or an
    // address that does not hold a segment (a finding says which).
    std::optional<DecodedSegment> electronicKey;
    std::optional<DecodedSegment> dataSegment;
};

struct DecodedParameters {
    std::uint32_t reserved000 = 0;
    std::uint32_t reserved00C = 0;
    std::uint32_t reserved03C = 0;
    std::array<std::uint8_t, 4> modbusIp{};
    std::array<std::uint8_t, 4> modbusMask{};
    std::array<std::uint8_t, 4> modbusGateway{};
    std::uint16_t reservedPort = 0;
    std::uint16_t modbusPort = 0;
    std::uint16_t modbusPortCopy = 0;
    std::uint16_t modbusOptions = 0;
    std::uint32_t totalInputBytes = 0;
    std::uint32_t totalOutputBytes = 0;
    std::array<std::uint8_t, 4> etherNetIpIp{};
    std::array<std::uint8_t, 4> etherNetIpMask{};
    std::array<std::uint8_t, 4> etherNetIpGateway{};
    std::uint32_t slaveCount = 0;
    std::uint32_t slaveTableAddress = 0;
    std::uint32_t checksum = 0;          // as stored
    std::uint32_t computedChecksum = 0;  // over bytes 0..0x7FB
};

struct DecodedImage {
    std::size_t fileSize = 0;
    DecodedParameters parameters;
    std::array<DecodedRecord, kSlaveCount> records;
    // The segment data read in order from file offset 2450 to the end.
    std::vector<DecodedSegment> segments;
    // Inconsistencies: checksum mismatch, addresses outside the file, a
    // segment length running past the end, a segment at full area size (the
    // builder may have cut a longer list there).
    std::vector<std::string> findings;
};

// Fails only for a file too short to hold the fixed regions (2450 bytes).
Expected<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes);

}  // namespace sw::image
