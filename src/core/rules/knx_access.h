#pragma once
// The KNX table editor's table "KNX in Write": KNX telegram rules tied to
// bytes or bits of the gateway's internal data array, stored in
// "KNX_SetAccess.xml".

#include <memory>

#include "core/rules/rule_table.h"

namespace sw::rules {

inline constexpr int kKnxRows = 1024;
// Size of the internal data array in bytes (Max_Num_Byte).
inline constexpr int kKnxMaxNumByte = 1560;

enum KnxColumn : int {
    kKnxEnable = 1,
    kKnxSourceAddress,
    kKnxDestinationAddress,
    kKnxApci,
    kKnxPriority,
    kKnxFormat,
    kKnxExtended,
    kKnxReTest,
    kKnxOnCommand,
    kKnxOnChange,
    kKnxOnTimer,
    kKnxPollTime,
    kKnxPosition,
    kKnxBitMode,
    kKnxLength,
    kKnxMnemonic,
};

std::shared_ptr<const RuleEditorSpec> knxAccessSpec();

}  // namespace sw::rules
