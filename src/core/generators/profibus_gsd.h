#pragma once
// The PROFIBUS DP device description (GSD revision 5) of a gateway whose
// PROFIBUS side is a modular slave with input and output modules of up to 64
// bytes; the lengths come from "ParGen.xml", the rest is a fixed template.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"

namespace sw::generators {

inline constexpr int kGsdModuleBytes = 64;
// The module number is one byte of each module's identifier.
inline constexpr int kMaxGsdModules = 255;

struct GsdLengths {
    int in = 0;   // bytes the gateway sends to the master (PROFINET_NB_OUT)
    int out = 0;  // bytes the gateway receives from the master (PROFINET_NB_IN)
};

// The lengths from "ParGen.xml" in the project folder; an element that is
// missing or not a number gives 0. nullopt when the file does not exist (the
// caller shows gsdMissingParametersMessage); a malformed file is an error.
Expected<std::optional<GsdLengths>> readGsdLengths(const std::filesystem::path& projectDir);

// Message 1104 (error): the communication parameters must be set first.
Message gsdMissingParametersMessage(const lang::StringTable& texts);

// Modules of `length` bytes: 0 for a length of 0 or less, else length / 64
// rounded up.
int gsdModuleCount(int length);

// The lines of the file, without line ends. Fails when the modules would
// number more than 255.
Expected<std::vector<std::string>> gsdLines(const GsdLengths& lengths);

// Writes the lines, CR LF after each, in the ANSI code page, replacing
// `output` atomically; returns the bytes written.
Expected<std::string> Write_GSD_File(const std::filesystem::path& output,
                                     const GsdLengths& lengths);

// The whole run: the lengths, then the file. Without "ParGen.xml" the error's
// text is message 1104 and nothing is written.
Expected<std::string> writeGsdFile(const std::filesystem::path& projectDir,
                                   const std::filesystem::path& output,
                                   const lang::StringTable& texts);

}  // namespace sw::generators
