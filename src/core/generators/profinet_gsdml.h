#pragma once
// The PROFINET device description (GSDML 2.31) of a gateway variant that shows
// each EtherNet/IP adapter connection of the project to the PROFINET
// controller as one I/O module.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/generators/generator_common.h"
#include "core/io/result.h"

namespace sw::generators {

inline constexpr std::string_view kGsdmlFixedPart1 = "GSDML-V2.31-Brevix-HD47618";
inline constexpr std::string_view kDefaultStationName = "SERIAL";
inline constexpr int kMaxProfinetModules = 10;

// "-" + YYYYMMDD + ".xml" of the date.
std::string gsdmlFixedPart2(const LocalDateTime& date);

// The file name from the user part: fixed part 1, then "_" + the user part
// unless the user part is empty after trimming or starts with "_" once
// trimmed, then fixed part 2. The user part is used as typed.
std::string gsdmlFileName(std::string_view userPart, const LocalDateTime& date);

// Where the file goes when the user picked `chosen` in the save dialog: the
// chosen file's folder and the generated name (a different name typed there is
// not used).
std::filesystem::path gsdmlTarget(const std::filesystem::path& chosen,
                                  const std::string& generatedName);

struct ProfinetModule {
    long long input = 0;   // bytes; a DataItem is written only above 0
    long long output = 0;  // bytes

    friend bool operator==(const ProfinetModule&, const ProfinetModule&) = default;
};

struct ProfinetData {
    std::string stationName{kDefaultStationName};
    bool singleModule = false;
    bool diagnostic = false;
    std::vector<ProfinetModule> modules;  // at most kMaxProfinetModules
};

// The station name and options of "ParGen.xml" (PROFINET_NAME_STA,
// PROFINET_Create_Single_Module, PROFINET_ENABLE_DIAGNOSTIC) and the module
// table from the first ten rows of "EtherNetIP_Master_Rules.xml" (Num_Input,
// Num_Output; missing or not a number: 0). Missing files and values take their
// defaults; a document that is not well-formed is an error naming it.
Expected<ProfinetData> Load_Profinet_Data(const std::filesystem::path& projectDir);

// The lines of the document, without line ends. Non-ASCII characters are
// written as character references, so the text is the same in UTF-8 and in
// the ISO-8859-1 the declaration names.
std::vector<std::string> gsdmlLines(const ProfinetData& data);

// Load_Profinet_Data, then the lines with CR LF after each, replacing `target`
// atomically. Returns the bytes written; nothing is written on an error.
Expected<std::string> Write_GSDML_File(const std::filesystem::path& projectDir,
                                       const std::filesystem::path& target);

}  // namespace sw::generators
