#pragma once
// The BACnet object editor's tables "BACnet in Read" and "BACnet in Write",
// stored in "BACnet_Slave_SetAccess.xml". The long-description option of the
// communication parameters halves the number of objects.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/io/result.h"
#include "core/rules/rule_table.h"

namespace sw::rules {

inline constexpr int kBacnetReadPage = 0;
inline constexpr int kBacnetWritePage = 1;
// Rows per table, and the most requests (used rows of both tables together).
inline constexpr int kBacnetRowsLongDescriptions = 1000;
inline constexpr int kBacnetRows = 2000;
// Size of each exchange area in bytes (NByte_IN, NByte_OUT).
inline constexpr int kBacnetExchangeBytes = 1550;

enum BacnetColumn : int {
    kBacnetDataType = 1,
    kBacnetEngUnit,
    kBacnetPosition,
    kBacnetBit,
    kBacnetLength,
    kBacnetSwap,
    kBacnetMnemonic,
};

// The editor with 1000 rows per table when `longDescriptions` is on, 2000
// otherwise.
std::shared_ptr<const RuleEditorSpec> bacnetSetAccessSpec(bool longDescriptions);

// Desc_Lenght: whether "ParGen.xml" at `parGenPath` holds exactly "1" in
// BACnet_Desc_Chars_Limit. A missing file or element gives false; a file that
// is not well-formed is an error.
Expected<bool> readBacnetLongDescriptions(const std::filesystem::path& parGenPath);

// The Length a data type chosen in the write table presets: "4", "8" or "1"
// by the type (compared in capital letters), nothing for another text.
std::optional<std::string> bacnetWriteLengthPreset(std::string_view dataType);

}  // namespace sw::rules
