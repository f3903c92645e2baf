#pragma once
// The CANopen electronic data sheet (EDS 4.0 text) of a converter whose PDOs
// come from "PDO_CANopen.xml" and whose application objects come from
// "SDO_Server_CANopen.xml" in the project folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/generators/generator_common.h"
#include "core/io/result.h"

namespace sw::generators {

inline constexpr std::string_view kCanopenEdsName = "EtherNetIPMaster_CANopen.eds";
inline constexpr std::string_view kCanopenEdsDescription =
    "EtherNet/IP Master / CANopen - Converter";
// PDOs per direction: the rows of the PDO editor and the size of the tables
// of data-object entry names.
inline constexpr std::size_t kMaxPdosPerDirection = 30;

struct CanopenPdo {
    std::uint32_t cobId = 0;
    int dimension = 8;  // mapped data bytes, 0..8
};

// One sub-index of an application object.
struct SDO_Sub_Type {
    std::uint8_t Sub = 0;
    std::uint8_t Quantity = 0;  // size code: 1, 2, anything else for 4 bytes
    bool Readonly = false;
    std::string Mnemonic;
};

// One application object with its sub-indexes.
struct SDO_Index {
    std::uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

struct PdoLists {
    std::vector<CanopenPdo> receive;
    std::vector<CanopenPdo> transmit;
};

struct CanopenEdsInput : PdoLists {
    std::vector<SDO_Index> objects;
};

// The PDO lists of "PDO_CANopen.xml" in the project folder (none when the file
// is missing). COB-ID and Dimension are required on every row; a text that is
// not a number gives COB-ID 0 and Dimension 8. Errors name the file and row.
Expected<PdoLists> Read_PDO_Lists(const std::filesystem::path& projectDir);

// The application objects of "SDO_Server_CANopen.xml": rows of SDO_Read
// (read-only) then SDO_Write, grouped by Index in order of first appearance.
// Index, SubIndex and NByte must be present and numbers, the Index within
// 16 bits; SubIndex and NByte keep their low 8 bits.
Expected<std::vector<SDO_Index>> Read_SDO_Objects(const std::filesystem::path& projectDir);

// Sorts the entries of every object by sub-index; equal ones keep their order.
void Sort_SDO_Sub_Indexes(std::vector<SDO_Index>& objects);

// The whole file text, CR LF line ends. Fails when an object would appear
// twice in the file (an application object on a communication or PDO object,
// or a sub-index given twice), for more than 30 PDOs in one direction and for
// a PDO dimension outside 0..8. Messages name the document the value came from.
Expected<std::string> buildCanopenEds(const CanopenEdsInput& input, const LocalDateTime& now);

// Reads both documents, builds the text and replaces `output` atomically;
// returns the bytes written. Nothing is written on any error.
Expected<std::string> writeCanopenEdsFile(const std::filesystem::path& projectDir,
                                          const std::filesystem::path& output,
                                          const LocalDateTime& now);

}  // namespace sw::generators
