#pragma once
// The BACnet EDE file (engineering data exchange, layout version 2): a
// semicolon-separated table of the objects of "BACnet_Slave_SetAccess.xml",
// keyed by the device instance from "ParGen.xml".

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding.h"
#include "core/generators/generator_common.h"
#include "core/io/result.h"
#include "core/lang/string_table.h"
#include "core/rules/rule_table.h"

namespace sw::generators {

// One line of the object table; every field is text as written.
struct TBACnet_EDE_Obj {
    std::string Keyname;
    std::string DevObjInstance;
    std::string ObjectName;
    std::string ObjectType;
    std::string ObjectInstance;
    std::string Description;
    std::string UnitCode;

    friend bool operator==(const TBACnet_EDE_Obj&, const TBACnet_EDE_Obj&) = default;
};

// The device instance text and the long-name option. They outlive a run: the
// GUI keeps one for the program's lifetime, and a run only overwrites the
// instance from an element that is present and only switches the option on.
struct BacnetEdeSettings {
    std::string deviceInstance;
    bool longNames = false;  // object names of 32 characters instead of 16
};

// The BACnet object type number of a Data_Type text (trimmed, any letter
// case); 0, the analog input, for a text not in the table.
int bacnetObjectTypeCode(std::string_view dataType);

// Applies the BACnet elements of "ParGen.xml" in the project folder to
// `settings`: BACnet_Type (a number, 0 when not one) selects
// BACnet_Ser_DEV_IDE (1) or BACnet_DEV_IDE (else) as the device instance, and
// BACnet_Desc_Chars_Limit "1" switches long names on. A missing file or element
// changes nothing; a malformed file is an error.
Status readBacnetEdeSettings(const std::filesystem::path& projectDir, BacnetEdeSettings& settings);

// The attributes of an object row the table is made of.
inline constexpr std::array<std::string_view, 3> kEdeRowAttributes{"Data_Type", "Eng_Unit",
                                                                   "Mnemonic"};

// The table entries of the BACnet object document read through the editor's
// description: BACnet_in_Read rows, then BACnet_in_Write rows, with one
// instance counter per object type starting at 0.
std::vector<TBACnet_EDE_Obj> buildEdeObjects(const rules::RuleDocument& document,
                                             const BacnetEdeSettings& settings);

// The lines of the file without line ends: seven header lines, then one line
// per entry. Fails when a text holds ";", CR or LF, which would break the table.
Expected<std::vector<std::string>> edeLines(std::string_view projectName,
                                            const std::vector<TBACnet_EDE_Obj>& objects,
                                            const LocalDateTime& now);

// What the generator would refuse or write wrongly, as findings located in
// the project's documents: errors for a project name, device instance,
// Mnemonic or Eng_Unit holding ";" or a line break; warnings for a device
// instance that is not a number from 0 to 4194302 and for two objects whose
// names (the Mnemonic cut to 16 or 32 characters) are the same, which BACnet
// clients refuse. Nothing when "BACnet_Slave_SetAccess.xml" holds no object;
// unreadable documents are left to their own checks.
void edeInputFindings(const std::filesystem::path& projectDir, std::string_view projectName,
                      const lang::StringTable& texts, FindingSink& sink);

// The whole run: settings from "ParGen.xml" into `settings`, the entries from
// "BACnet_Slave_SetAccess.xml" (none when it is missing), the file written
// with CR LF line ends in the ANSI code page, replacing `output` atomically.
// Returns the bytes written; nothing is written on an error.
Expected<std::string> writeBacnetEdeFile(const std::filesystem::path& projectDir,
                                         std::string_view projectName,
                                         const std::filesystem::path& output,
                                         const LocalDateTime& now, BacnetEdeSettings& settings);

}  // namespace sw::generators
