#pragma once
// The BACnet object document "BACnet_Slave_SetAccess.xml": document element
// BACnet_to_Modbus with the containers BACnet_in_Read and BACnet_in_Write,
// one row element per object, the cells as attributes in column order.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"
#include "core/rules/table_rows.h"

namespace sw::rules {

inline constexpr std::string_view kBacnetSlaveSetAccessFileName = "BACnet_Slave_SetAccess.xml";
inline constexpr std::string_view kBacnetSlaveSetAccessRoot = "BACnet_to_Modbus";
inline constexpr std::string_view kBacnetSlaveSetAccessVersion = "1.002";
inline constexpr std::string_view kBacnetReadContainer = "BACnet_in_Read";
inline constexpr std::string_view kBacnetWriteContainer = "BACnet_in_Write";

// One object of either table. `Swap` is the only attribute with a load default;
// every other absent attribute is left empty and recorded in `missing` (the
// editor refuses such a row, see bacnetRequiredAttributes()).
struct BacnetObjectRow : RowPresence {
    std::string Data_Type;
    std::string Eng_Unit;
    std::string Position;
    std::string Bit;
    std::string Length;
    std::string Swap = "N";
    std::string Mnemonic;
};

// The attributes in column order.
std::span<const RowAttribute<BacnetObjectRow>> bacnetObjectAttributes();
// Every attribute but Swap: a row lacking one of them stops the editor's load.
std::span<const std::string_view> bacnetRequiredAttributes();

struct BacnetSlaveSetAccessDocument {
    bool exists = false;
    std::vector<BacnetObjectRow> readRows;
    std::vector<BacnetObjectRow> writeRows;
};

// A missing file reads as an empty document. A file that is not well-formed or
// lacks one of the two containers is an error naming the file. Rows with
// absent attributes are returned as read; callers decide which are required.
Expected<BacnetSlaveSetAccessDocument> readBacnetSlaveSetAccessDocument(
    const std::filesystem::path& path);

}  // namespace sw::rules
