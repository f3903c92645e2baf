#pragma once
// The SNMP rule editor's tables: the values read from the gateway's data
// array and sent as traps, and the values written into it, stored in
// "SNMP_Trap.xml". The descriptions become object names of the generated MIB,
// hence their character rule and their uniqueness.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/rule_table.h"

namespace sw::rules {

inline constexpr int kSnmpRows = 256;
inline constexpr int kSnmpReadPage = 0;
inline constexpr int kSnmpWritePage = 1;
// Positions of the internal data array offered by the Position lists.
inline constexpr int kSnmpPositions = 1438;

enum SnmpReadColumn : int {
    kSnmpReadEnable = 1,
    kSnmpReadCommunity,
    kSnmpReadType,
    kSnmpReadOnChange,
    kSnmpReadOnCommand,
    kSnmpReadOnTimer,
    kSnmpReadTime,
    kSnmpReadPosition,
    kSnmpReadBit,
    kSnmpReadNumBits,
    kSnmpReadDescription,
    kSnmpReadIpAddress,
    kSnmpReadConversion,
    kSnmpReadMnemonic,
};

enum SnmpWriteColumn : int {
    kSnmpWriteEnable = 1,
    kSnmpWriteCommunity,
    kSnmpWriteType,
    kSnmpWritePosition,
    kSnmpWriteBit,
    kSnmpWriteNumBits,
    kSnmpWriteDescription,
    kSnmpWriteConversion,
    kSnmpWriteMnemonic,
};

std::shared_ptr<const RuleEditorSpec> snmpTrapSpec();

// True when the text is wrong: a character that is not an ASCII letter or
// digit, or, with checkType 1, a first character that is not a lower-case
// letter. An empty text is right.
bool Check_Error_CommName_Desc(std::string_view text, int checkType);

// The row-number column of an SNMP table: the enabled rows numbered 1, 2, ...
// from the top, the disabled rows blank. One text per data row.
std::vector<std::string> Index_Row_Build(const app::TextTable& table);

}  // namespace sw::rules
