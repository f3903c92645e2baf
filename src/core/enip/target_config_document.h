#pragma once
// The TargetCong subtree of a slave row in EtherNetIP_Master_Rules.xml: a
// target configuration stored attribute by attribute, read back without
// consulting the EDS file again.

#include <pugixml.hpp>

#include "core/enip/target_config.h"

namespace sw::enip {

// Appends <TargetCong> with its attributes, ParamObjects, ParamObject,
// EnumList and Enum elements to `row`. Numbers are written in decimal.
void appendTargetConfig(pugi::xml_node row, const TTargetConfig& config);

// Reads a <TargetCong> element. A missing attribute reads as an empty text or
// 0, a missing ParamObjects or EnumList as none; numbers use the standard
// integer conversion (0 when not a number). The enumeration flag is set
// exactly when the attribute is "1"; every Enum entry also adds its
// description to EnumString.
TTargetConfig readTargetConfig(pugi::xml_node targetCong);

}  // namespace sw::enip
