#pragma once
// The SNMP rule document "SNMP_Trap.xml": document element SNMP_Trap with the
// containers SNMP_Trap_Read and SNMP_Trap_Write, one row element per stored
// rule, the cells as attributes in column order.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"
#include "core/rules/table_rows.h"

namespace sw::rules {

inline constexpr std::string_view kSnmpTrapFileName = "SNMP_Trap.xml";
inline constexpr std::string_view kSnmpTrapRoot = "SNMP_Trap";
inline constexpr std::string_view kSnmpTrapVersion = "1.000";
inline constexpr std::string_view kSnmpTrapReadContainer = "SNMP_Trap_Read";
inline constexpr std::string_view kSnmpTrapWriteContainer = "SNMP_Trap_Write";

// A rule of the read table. Member initialisers are the load defaults of an
// absent attribute.
struct SnmpTrapReadRow : RowPresence {
    std::string Enable = "Y";
    std::string Community_Name;
    std::string Type;
    std::string On_Change = "N";
    std::string On_Command = "N";
    std::string On_Timer = "N";
    std::string Time;
    std::string Position;
    std::string Bit;
    std::string NumBits;
    std::string Description;
    std::string IP_Address;
    std::string Conversion = "None";
    std::string Mnemonic;
};

// A rule of the write table.
struct SnmpTrapWriteRow : RowPresence {
    std::string Enable = "Y";
    std::string Community_Name;
    std::string Type;
    std::string Position;
    std::string Bit;
    std::string NumBits;
    std::string Description;
    std::string Conversion = "None";
    std::string Mnemonic;
};

// The attributes in column order (the order a writer adds them).
std::span<const RowAttribute<SnmpTrapReadRow>> snmpTrapReadAttributes();
std::span<const RowAttribute<SnmpTrapWriteRow>> snmpTrapWriteAttributes();

struct SnmpTrapDocument {
    bool exists = false;
    std::vector<SnmpTrapReadRow> readRows;
    std::vector<SnmpTrapWriteRow> writeRows;
};

// A missing file reads as an empty document (`exists` false). A file that is
// not well-formed or lacks one of the two containers is an error naming the
// file. Every row is kept as stored, enabled or not.
Expected<SnmpTrapDocument> readSnmpTrapDocument(const std::filesystem::path& path);

}  // namespace sw::rules
