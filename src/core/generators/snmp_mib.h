#pragma once
// The SNMP MIB module (SMIv2 text) of a gateway with an SNMP agent side: a
// fixed skeleton plus one object per enabled rule of "SNMP_Trap.xml" and one
// notification per enabled read rule.

#include <filesystem>
#include <string>
#include <vector>

#include "core/io/result.h"

namespace sw::generators {

// The rule tables hold 256 rows each; a MIB describes no more per direction.
inline constexpr std::size_t kMaxMibObjectsPerDirection = 256;

struct MibObject {
    std::string description;  // object name and description; may be empty
    bool integer = false;     // INTEGER, else OCTET STRING
};

struct TrapObjects {
    std::vector<MibObject> read;
    std::vector<MibObject> write;
};

// The enabled rules of "SNMP_Trap.xml" in the project folder, in document
// order (none when the file is missing). A rule is enabled when its Enable
// attribute is "Y" in any letter case; a rule without Enable is not. A missing
// Description reads as empty, a missing Type as an octet string. Errors: a
// malformed file, a missing container, more than 256 enabled rules in one table.
Expected<TrapObjects> Collect_Trap_Objects(const std::filesystem::path& projectDir);

// The lines of the module, without line ends.
std::vector<std::string> mibLines(const TrapObjects& objects);

// Writes the lines, CR LF after each, in the ANSI code page, replacing `output`
// atomically; returns the bytes written.
Expected<std::string> Write_MIB_File(const std::filesystem::path& output,
                                     const TrapObjects& objects);

// Collect_Trap_Objects then Write_MIB_File; nothing is written on an error.
Expected<std::string> writeMibFile(const std::filesystem::path& projectDir,
                                   const std::filesystem::path& output);

}  // namespace sw::generators
