/*
 * Converts slave records between their fields and the 40-byte little-endian layout at the offsets
 * of the record namespace, and sums the parameter block for its checksum field.
 */
#include "core/image/image_format.h"

#include <algorithm>

namespace sw::image {

// Adds bytes 0..0x7FB and stops at the checksum field itself, so the stored value never feeds its
// own sum; 2044 bytes of at most 255 give at most 521220, so the u32 cannot overflow.
std::uint32_t blockChecksum(const ParameterBlock& block) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < block::kChecksum; ++i) sum += block[i];
    return sum;
}

SlaveRecordBytes encodeRecord(const SlaveRecord& r) {
    // The fields cover all 40 bytes (4 IP bytes, ten u16 at 4..23, four u32 at 24..39), so every
    // byte is written, and decodeRecord on the result gives back an equal record.
    SlaveRecordBytes b{};
    std::copy(r.ipAddress.begin(), r.ipAddress.end(), b.begin() + record::kIpAddress);
    putU16(&b[record::kStartInput], r.startInput);
    putU16(&b[record::kInputBytes], r.inputBytes);
    putU16(&b[record::kInputOffset], r.inputOffset);
    putU16(&b[record::kStartOutput], r.startOutput);
    putU16(&b[record::kOutputBytes], r.outputBytes);
    putU16(&b[record::kOutputOffset], r.outputOffset);
    putU16(&b[record::kInstanceTO], r.instanceTO);
    putU16(&b[record::kConnectionPointTO], r.connectionPointTO);
    putU16(&b[record::kInstanceOT], r.instanceOT);
    putU16(&b[record::kConnectionPointOT], r.connectionPointOT);
    putU32(&b[record::kPollTime], r.pollTime);
    putU32(&b[record::kConnectionFlags], r.connectionFlags);
    putU32(&b[record::kElectronicKeyAddress], r.electronicKeyAddress);
    putU32(&b[record::kDataSegmentAddress], r.dataSegmentAddress);
    return b;
}

// The caller must supply at least 40 readable bytes; nothing here checks the length.
SlaveRecord decodeRecord(const std::uint8_t* b) {
    SlaveRecord r;
    std::copy(b + record::kIpAddress, b + record::kIpAddress + 4, r.ipAddress.begin());
    r.startInput = getU16(b + record::kStartInput);
    r.inputBytes = getU16(b + record::kInputBytes);
    r.inputOffset = getU16(b + record::kInputOffset);
    r.startOutput = getU16(b + record::kStartOutput);
    r.outputBytes = getU16(b + record::kOutputBytes);
    r.outputOffset = getU16(b + record::kOutputOffset);
    r.instanceTO = getU16(b + record::kInstanceTO);
    r.connectionPointTO = getU16(b + record::kConnectionPointTO);
    r.instanceOT = getU16(b + record::kInstanceOT);
    r.connectionPointOT = getU16(b + record::kConnectionPointOT);
    r.pollTime = getU32(b + record::kPollTime);
    r.connectionFlags = getU32(b + record::kConnectionFlags);
    r.electronicKeyAddress = getU32(b + record::kElectronicKeyAddress);
    r.dataSegmentAddress = getU32(b + record::kDataSegmentAddress);
    return r;
}

}  // namespace sw::image
