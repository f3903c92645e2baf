#pragma once
// What the current values of a target configuration mean on the wire and in
// the editor's choice lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/enip/target_config.h"

namespace sw::enip {

// The data segment text: for each parameter in order, DataSizeByte items of
// its Value in little-endian order, each "0x" and two upper-case hexadecimal
// digits, joined by "," without blanks; then "0x00" items up to Size items
// when Size is a number above the count. Never truncated to Size. Bytes past
// the eighth of a parameter repeat the sign of Value (0x00 or 0xFF).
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
