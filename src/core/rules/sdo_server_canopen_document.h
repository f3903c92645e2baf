#pragma once
// The CANopen SDO server document "SDO_Server_CANopen.xml": document element
// SDO_Server_CANopen with the containers SDO_Read ("SDO in Read") and
// SDO_Write ("SDO in Write"), one row element per object dictionary entry.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"
#include "core/rules/table_rows.h"

namespace sw::rules {

inline constexpr std::string_view kSdoServerCanopenFileName = "SDO_Server_CANopen.xml";
inline constexpr std::string_view kSdoServerCanopenRoot = "SDO_Server_CANopen";
inline constexpr std::string_view kSdoServerCanopenVersion = "1.002";
inline constexpr std::string_view kSdoReadContainer = "SDO_Read";
inline constexpr std::string_view kSdoWriteContainer = "SDO_Write";

// An entry of either table. Every attribute is required by the editor; absent
// ones are left empty and recorded in `missing`.
struct SdoServerRow : RowPresence {
    std::string Index;
    std::string SubIndex;
    std::string NByte;
    std::string Address_B1, Address_B2, Address_B3, Address_B4;
    std::string Mnemonic;
};

// The attributes in column order.
std::span<const RowAttribute<SdoServerRow>> sdoServerAttributes();

struct SdoServerCanopenDocument {
    bool exists = false;
    std::vector<SdoServerRow> readRows;
    std::vector<SdoServerRow> writeRows;
};

// A missing file reads as an empty document. A file that is not well-formed or
// lacks one of the two containers is an error naming the file.
Expected<SdoServerCanopenDocument> readSdoServerCanopenDocument(const std::filesystem::path& path);

}  // namespace sw::rules
