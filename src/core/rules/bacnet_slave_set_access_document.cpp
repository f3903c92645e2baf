/*
 * Reads the BACnet object document into two row lists, one per table. Both containers use the
 * single attribute map below, so a read row and a write row have the same shape. Two accessors
 * hand out that map and the names a row must carry.
 */
#include "core/rules/bacnet_slave_set_access_document.h"

#include <array>

namespace sw::rules {

namespace {

using B = BacnetObjectRow;

// Maps each XML attribute to its BacnetObjectRow member. The array order is the column order, so
// Data_Type comes first and Mnemonic last.
constexpr std::array<RowAttribute<B>, 7> kAttributes{{
    {"Data_Type", &B::Data_Type},
    {"Eng_Unit", &B::Eng_Unit},
    {"Position", &B::Position},
    {"Bit", &B::Bit},
    {"Length", &B::Length},
    {"Swap", &B::Swap},
    {"Mnemonic", &B::Mnemonic},
}};

// Swap is left out, which matches its "N" load default in the row type.
constexpr std::array<std::string_view, 6> kRequired{"Data_Type", "Eng_Unit", "Position",
                                                    "Bit",       "Length",   "Mnemonic"};

}  // namespace

std::span<const RowAttribute<BacnetObjectRow>> bacnetObjectAttributes() { return kAttributes; }
std::span<const std::string_view> bacnetRequiredAttributes() { return kRequired; }

Expected<BacnetSlaveSetAccessDocument> readBacnetSlaveSetAccessDocument(
    const std::filesystem::path& path) {
    BacnetSlaveSetAccessDocument result;
    // Reads both containers from one file, each with the same map. The returned value says whether
    // the file was found.
    auto exists = readTwoTables<B, B>(path, kBacnetReadContainer, kAttributes, result.readRows,
                                      kBacnetWriteContainer, kAttributes, result.writeRows);
    // A read error is passed on unchanged, and no rows read so far are returned.
    if (!exists) return exists.error();
    result.exists = *exists;
    return result;
}

}  // namespace sw::rules
