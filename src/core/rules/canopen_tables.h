#pragma once
// The CANopen editors' tables: the PDOs the gateway receives and transmits
// ("PDO_CANopen.xml"), the SDO requests it sends as a client
// ("SDO_Client_CANopen.xml") and the entries of its own object dictionary
// that other devices read or write ("SDO_Server_CANopen.xml").

#include <memory>

#include "core/rules/rule_table.h"

namespace sw::rules {

inline constexpr int kPdoRows = 30;
inline constexpr int kSdoClientRows = 256;
inline constexpr int kSdoServerRows = 500;
// Exchange positions 0 to kCanopenPositions - 1 are valid in every table.
inline constexpr int kCanopenPositions = 1440;

std::shared_ptr<const RuleEditorSpec> pdoAccessSpec();
std::shared_ptr<const RuleEditorSpec> sdoClientAccessSpec();
std::shared_ptr<const RuleEditorSpec> sdoServerAccessSpec();

}  // namespace sw::rules
