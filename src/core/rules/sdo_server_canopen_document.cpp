/*
 * Reads the SDO server document into read rows and write rows. Both containers use one attribute
 * table, and that table is also exposed in column order.
 */
#include "core/rules/sdo_server_canopen_document.h"

#include <array>

namespace sw::rules {

namespace {

using S = SdoServerRow;

// Both containers share this list, so read rows and write rows have the same columns. The array
// order is the column order that sdoServerAttributes returns.
constexpr std::array<RowAttribute<S>, 8> kAttributes{{
    {"Index", &S::Index},
    {"SubIndex", &S::SubIndex},
    {"NByte", &S::NByte},
    {"Address_B1", &S::Address_B1},
    {"Address_B2", &S::Address_B2},
    {"Address_B3", &S::Address_B3},
    {"Address_B4", &S::Address_B4},
    {"Mnemonic", &S::Mnemonic},
}};

}  // namespace

std::span<const RowAttribute<SdoServerRow>> sdoServerAttributes() { return kAttributes; }

Expected<SdoServerCanopenDocument> readSdoServerCanopenDocument(const std::filesystem::path& path) {
    SdoServerCanopenDocument result;
    // Rows start from S{}, whose fields are all empty. An absent attribute therefore stays empty
    // and is listed in `missing`.
    auto exists = readTwoTables<S, S>(path, kSdoReadContainer, kAttributes, result.readRows,
                                      kSdoWriteContainer, kAttributes, result.writeRows);
    if (!exists) return exists.error();
    result.exists = *exists;
    return result;
}

}  // namespace sw::rules
