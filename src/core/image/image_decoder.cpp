/*
 * Decodes a configuration image back into its parameters, slave records and segments. Wherever the
 * bytes are inconsistent, it lists a finding instead of failing. The only error is a file too
 * short to hold the fixed part. Block fields are read at their fixed offsets and the checksum is
 * recomputed, then every record is decoded. Segments are followed only for used records, and then
 * the segment data is walked from kSegmentDataOffset to the end of the file. Device addresses
 * become file offsets by subtracting kDeviceBase.
 */
#include "core/image/image_decoder.h"

#include <algorithm>
#include <sstream>

namespace sw::image {

namespace {

std::string hex(std::uint32_t value) {
    std::ostringstream out;
    // For example, 255 gives "0xFF".
    out << "0x" << std::uppercase << std::hex << value;
    return out.str();
}

// offset + 3 must lie within bytes. Callers pass only block offsets, which the size check in
// decodeImage covers.
std::array<std::uint8_t, 4> address(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return {bytes[offset], bytes[offset + 1], bytes[offset + 2], bytes[offset + 3]};
}

// The segment at a file offset, or nullopt (with a finding) when it does not
// fit into the file.
std::optional<DecodedSegment> segmentAt(std::span<const std::uint8_t> bytes, std::size_t offset,
                                        const std::string& what,
                                        std::vector<std::string>& findings) {
    // The four head bytes must fit before the length can be read.
    if (offset + kSegmentHeadSize > bytes.size()) {
        findings.push_back(what + ": segment at " +
                           hex(static_cast<std::uint32_t>(offset + kDeviceBase)) +
                           " lies outside the file");
        return std::nullopt;
    }
    DecodedSegment s;
    s.fileOffset = offset;
    s.address = static_cast<std::uint32_t>(offset + kDeviceBase);
    s.length = getU16(&bytes[offset]);
    s.type = bytes[offset + 2];
    s.words = bytes[offset + 3];
    // The data count is length - 2 and the segment spans 2 + length bytes. For example, a length
    // of 5 means 3 data bytes in 7 bytes overall. A length below 2 would make the count negative.
    if (s.length < 2 || offset + 2 + s.length > bytes.size()) {
        findings.push_back(what + ": segment at " + hex(s.address) + " has length " +
                           std::to_string(s.length) + ", which does not fit into the file");
        return std::nullopt;
    }
    const std::size_t count = s.length - 2u;
    s.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset + kSegmentHeadSize),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset + kSegmentHeadSize + count));
    return s;
}

// The segment a record points at; a segment that fills its whole area is
// noted, since the builder cuts longer lists to that size.
std::optional<DecodedSegment> pointedSegment(std::span<const std::uint8_t> bytes,
                                             std::uint32_t deviceAddress, std::size_t capacity,
                                             const std::string& what,
                                             std::vector<std::string>& findings) {
    // The empty segment's address means the record has no segment.
    constexpr auto kEmpty = static_cast<std::uint32_t>(kDeviceBase + kEmptySegmentOffset);
    if (deviceAddress == kEmpty) return std::nullopt;
    // Addresses below the segment data fall inside the block or the records.
    if (deviceAddress < kDeviceBase + kSegmentDataOffset) {
        findings.push_back(what + " address " + hex(deviceAddress) +
                           " is neither the empty segment nor in the segment data");
        return std::nullopt;
    }
    auto segment = segmentAt(bytes, deviceAddress - kDeviceBase, what, findings);
    // A full area may hide bytes that the builder dropped while making the segment.
    if (segment && segment->data.size() == capacity) {
        findings.push_back(what + " is full (" + std::to_string(capacity) +
                           " bytes): a longer list may have been cut to this size");
    }
    return segment;
}

}  // namespace

Expected<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes) {
    // Every fixed offset read below lies before kSegmentDataOffset, so this check alone covers
    // those reads.
    if (bytes.size() < kSegmentDataOffset) {
        return Error{"Not a configuration image: " + std::to_string(bytes.size()) +
                     " bytes, at least " + std::to_string(kSegmentDataOffset) + " expected"};
    }
    DecodedImage image;
    image.fileSize = bytes.size();
    DecodedParameters& p = image.parameters;
    const std::uint8_t* b = bytes.data();
    p.reserved000 = getU32(b + block::kReserved0);
    p.reserved00C = getU32(b + block::kReserved00C);
    p.reserved03C = getU32(b + block::kReserved03C);
    p.modbusIp = address(bytes, block::kModbusIp);
    p.modbusMask = address(bytes, block::kModbusMask);
    p.modbusGateway = address(bytes, block::kModbusGateway);
    p.reservedPort = getU16(b + block::kReservedPort);
    p.modbusPort = getU16(b + block::kModbusPort);
    p.modbusPortCopy = getU16(b + block::kModbusPortCopy);
    p.modbusOptions = getU16(b + block::kModbusOptions);
    p.totalInputBytes = getU32(b + block::kTotalInputBytes);
    p.totalOutputBytes = getU32(b + block::kTotalOutputBytes);
    p.etherNetIpIp = address(bytes, block::kEtherNetIpIp);
    p.etherNetIpMask = address(bytes, block::kEtherNetIpMask);
    p.etherNetIpGateway = address(bytes, block::kEtherNetIpGateway);
    p.slaveCount = getU32(b + block::kSlaveCountField);
    p.slaveTableAddress = getU32(b + block::kSlaveTableAddressField);
    p.checksum = getU32(b + block::kChecksum);
    ParameterBlock blockBytes{};
    // The checksum is recomputed with the builder's own function over a copy of the block.
    std::copy(b, b + kParameterBlockSize, blockBytes.begin());
    p.computedChecksum = blockChecksum(blockBytes);

    auto& findings = image.findings;
    if (p.checksum != p.computedChecksum) {
        findings.push_back("checksum " + hex(p.checksum) + " differs from the sum " +
                           hex(p.computedChecksum));
    }
    if (p.slaveCount > kSlaveCount) {
        findings.push_back("slave count " + std::to_string(p.slaveCount) + " exceeds 10");
    }
    // The empty segment must be two zero bytes.
    if (getU16(b + kEmptySegmentOffset) != 0) findings.push_back("the empty segment is not 00 00");

    for (std::size_t i = 0; i < kSlaveCount; ++i) {
        DecodedRecord& r = image.records[i];
        r.record = decodeRecord(b + kSlaveTableOffset + i * kSlaveRecordSize);
        if (i >= p.slaveCount) continue;  // unused records are all zero
        const std::string what = "record " + std::to_string(i);
        r.electronicKey = pointedSegment(bytes, r.record.electronicKeyAddress, kMaxKeyBytes,
                                         what + " electronic key", findings);
        r.dataSegment = pointedSegment(bytes, r.record.dataSegmentAddress, kMaxDataSegmentBytes,
                                       what + " data segment", findings);
    }

    // Segments are read back to back. The walk stops at the first one that does not fit, which has
    // already been noted. Each step advances at least 4 bytes, so the loop ends.
    for (std::size_t offset = kSegmentDataOffset; offset < bytes.size();) {
        auto s = segmentAt(bytes, offset, "segment data", findings);
        if (!s) break;
        // This advances by the same 2 + length span that segmentAt checked.
        offset += 2u + s->length;
        image.segments.push_back(std::move(*s));
    }
    return image;
}

}  // namespace sw::image
