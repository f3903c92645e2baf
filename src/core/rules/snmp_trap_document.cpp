/*
 * Reads SNMP_Trap.xml into typed read rows and write rows through readTwoTables. Each container
 * has its own attribute table, and that table also fixes the column order the two accessors
 * expose.
 */
#include "core/rules/snmp_trap_document.h"

#include <array>

namespace sw::rules {

namespace {

using R = SnmpTrapReadRow;
using W = SnmpTrapWriteRow;

// The 14 entries follow the order of SnmpReadColumn. An absent attribute keeps its member
// initialiser; for example, a missing On_Timer loads as "N" and is recorded in `missing`.
constexpr std::array<RowAttribute<R>, 14> kReadAttributes{{
    {"Enable", &R::Enable},
    {"Community_Name", &R::Community_Name},
    {"Type", &R::Type},
    {"On_Change", &R::On_Change},
    {"On_Command", &R::On_Command},
    {"On_Timer", &R::On_Timer},
    {"Time", &R::Time},
    {"Position", &R::Position},
    {"Bit", &R::Bit},
    {"NumBits", &R::NumBits},
    {"Description", &R::Description},
    {"IP_Address", &R::IP_Address},
    {"Conversion", &R::Conversion},
    {"Mnemonic", &R::Mnemonic},
}};

// The 9 entries follow the order of SnmpWriteColumn, with no timer, time or IP address attributes.
constexpr std::array<RowAttribute<W>, 9> kWriteAttributes{{
    {"Enable", &W::Enable},
    {"Community_Name", &W::Community_Name},
    {"Type", &W::Type},
    {"Position", &W::Position},
    {"Bit", &W::Bit},
    {"NumBits", &W::NumBits},
    {"Description", &W::Description},
    {"Conversion", &W::Conversion},
    {"Mnemonic", &W::Mnemonic},
}};

}  // namespace

std::span<const RowAttribute<SnmpTrapReadRow>> snmpTrapReadAttributes() { return kReadAttributes; }
std::span<const RowAttribute<SnmpTrapWriteRow>> snmpTrapWriteAttributes() {
    return kWriteAttributes;
}

Expected<SnmpTrapDocument> readSnmpTrapDocument(const std::filesystem::path& path) {
    SnmpTrapDocument result;
    // If the file is missing, both row lists stay empty and `exists` stays false. Any open error
    // is returned unchanged.
    auto exists =
        readTwoTables<R, W>(path, kSnmpTrapReadContainer, kReadAttributes, result.readRows,
                            kSnmpTrapWriteContainer, kWriteAttributes, result.writeRows);
    if (!exists) return exists.error();
    result.exists = *exists;
    return result;
}

}  // namespace sw::rules
