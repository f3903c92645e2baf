#pragma once
// Decoding a target configuration from the EDS file it names: the assembly
// entry whose key is Format, its member parameters from "[Params]" and their
// enumerations.
//
// All lookups of one decoding share one pass over the "[Params]" section, so
// an assembly with hundreds of members costs about as much as one with a
// single member; the results are those of looking each member up on its own.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/enip/eds_text.h"
#include "core/enip/target_config.h"
#include "core/io/result.h"

namespace sw::enip {

// Fills AO_Name, AO_SizeBit and ListParamObject (replacing earlier contents)
// from the file named by FileName. A file that does not exist leaves the
// configuration without parameters. Fails when the file cannot be read or a
// member parameter cannot be decoded; the message names the parameter, and
// the caller should discard the configuration.
Status DecodeTargetConf(TTargetConfig& config);

// The same on a file already read.
Status DecodeTargetConf(TTargetConfig& config, const EdsText& eds);

// The assembly entry whose key is `format`: the first line of the "[Assembly]"
// section that contains `format` anywhere and an "=" starts it with the text
// after the "="; following lines are appended until a contribution holds ";".
// Empty when not found.
std::string Find_Assembly_Object(const EdsText& eds, std::string_view format);

// The entries of one parameter and of its enumeration ("Enum" followed by the
// parameter name from its sixth character on) in "[Params]". A key line holds
// an "=" and has a blank or "=" right after the first occurrence of the key.
// A parameter entry ends after a line whose first ";" is its last character,
// an enumeration entry after a contribution that holds ";".
struct ParamEnumEntries {
    bool paramFound = false;
    std::string param;
    std::string enumeration;
};
ParamEnumEntries find_Param_Enum_Object(const EdsText& eds, std::string_view paramName);

// Decodes an assembly entry into the configuration's parameters.
Status DecodeAssemblyObj(TTargetConfig& config, std::string_view assemblyEntry, const EdsText& eds);

// The enumeration key of a parameter name (Param12 gives Enum12).
std::string enumKeyFor(std::string_view paramName);

// Limits that only hostile files reach (real files stay far below): the text
// collected for all entries of one decoding, and the number of parameters and
// enumeration entries it creates.
inline constexpr std::size_t kMaxCollectedEntryBytes = std::size_t{64} * 1024 * 1024;
inline constexpr std::size_t kMaxDecodedItems = 1000000;

}  // namespace sw::enip
