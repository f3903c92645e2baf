#pragma once
// What the current values of a target configuration mean on the wire and in
// the editor's choice lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/enip/target_config.h"

namespace sw::enip {

// The configuration bytes: the members packed in order, least significant bit
// first, each exactly memberBits() wide. A numeric member is its Value as
// 64-bit two's complement cut to that width (bits above 64 are zero); a
// string member is its length (2 or 1 bytes, little-endian) and then its
// characters, zero-filled and cut to the width; a reserved member is zero.
// The bit total is rounded up to whole bytes, then 0x00 bytes are appended up
// to Size when Size is a number above the count. Never truncated to Size.
std::vector<std::uint8_t> packConfigData(const TTargetConfig& config);

// The sum of the members' widths in bits.
std::int64_t packedBits(const TTargetConfig& config);

// The data segment text: the bytes of packConfigData, each "0x" and two
// upper-case hexadecimal digits, joined by "," without blanks.
std::string GetConfigStrData(const TTargetConfig& config);

// No valid data segment has this many items (the slave table accepts 510), so
// the text stops here: a hostile Size or DataSizeByte cannot exhaust memory,
// and the data segment check still rejects the text.
inline constexpr std::size_t kMaxConfigDataItems = 65535;

// The description of the first enumeration entry whose value equals Value;
// empty when none does.
std::string GetEnumString(const TTC_ParamObj& param);

// The value of the first enumeration entry whose description equals the text
// exactly; Default when none does.
std::int64_t SetValueFromEnum(const TTC_ParamObj& param, std::string_view description);

}  // namespace sw::enip
