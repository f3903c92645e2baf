#pragma once
// Decoding a target configuration from the EDS file it names: the assembly
// entry whose key is Format, its member parameters from "[Params]" and their
// enumerations.
//
// All lookups of one decoding share one pass over the "[Params]" section, so
// an assembly with hundreds of members costs about as much as one with a
// single member; the results are those of looking each member up on its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/enip/eds_text.h"
#include "core/enip/target_config.h"
#include "core/io/result.h"

namespace sw::enip {

// Fills AO_Name, AO_SizeBit and ListParamObject (replacing earlier contents)
// from the file named by FileName. A file that does not exist leaves the
// configuration without parameters. Fails when the file cannot be read or a
// member cannot be decoded; the message names the assembly and the member,
// and the caller should discard the configuration.
//
// Members, in order: a parameter; another assembly, whose members take its
// place (recursively, at most kMaxAssemblyDepth deep, never in a cycle); a
// constant (an integer written in place of the reference); reserved bits (an
// empty reference). Reserved members without bits are left out. Remarks that
// do not stop the decoding (an unknown member, a nested assembly whose size
// differs from its member size, a bit total that differs from the declared
// size) go to `warnings` when given.
Status DecodeTargetConf(TTargetConfig& config, std::vector<EdsWarning>* warnings = nullptr);

// The same on a file already read.
Status DecodeTargetConf(TTargetConfig& config, const EdsText& eds,
                        std::vector<EdsWarning>* warnings = nullptr);

inline constexpr int kMaxAssemblyDepth = 16;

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

// Decodes an assembly entry into the configuration's members.
Status DecodeAssemblyObj(TTargetConfig& config, std::string_view assemblyEntry, const EdsText& eds,
                         std::vector<EdsWarning>* warnings = nullptr);

// The entries of "[Assembly]" by exact key (the text before "=" on the key
// line), each with the line it starts on. Built in one pass.
class AssemblyIndex {
public:
    struct Entry {
        std::string text;
        int line = 0;
    };

    explicit AssemblyIndex(const EdsText& eds);

    const Entry* find(std::string_view key) const;

    // Field 2 of an entry, the size in bytes, when it is a number.
    static std::optional<std::int64_t> declaredBytes(const Entry& entry);

private:
    std::unordered_map<std::string, Entry> entries_;
};

// What a parameter stands for where a connection entry names it in place of
// a number (a size, an RPI or a "[ParamN]" path token).
struct ParamDefault {
    std::int32_t DataSizeByte = 0;
    std::int32_t DataType = 0;
    std::optional<std::int64_t> Default;  // nullopt: field 11 is not a number
    int line = 0;                         // where the entry starts
};

// The parameter entries (at least 12 fields) of `keys`, found in one pass
// over "[Params]"; keys without such an entry are not in the result.
std::unordered_map<std::string, ParamDefault> lookupParamDefaults(const EdsText& eds,
                                                                  std::vector<std::string> keys);

// The full range of a CIP data type of `sizeBytes` bytes, for a parameter
// whose Min or Max field is empty.
struct ValueRange {
    std::int64_t min = 0;
    std::int64_t max = 0;
};
ValueRange dataTypeRange(std::int32_t dataType, std::int32_t sizeBytes);

// The enumeration key of a parameter name (Param12 gives Enum12).
std::string enumKeyFor(std::string_view paramName);

// Limits that only hostile files reach (real files stay far below): the text
// collected for all entries of one decoding, and the number of parameters and
// enumeration entries it creates.
inline constexpr std::size_t kMaxCollectedEntryBytes = std::size_t{64} * 1024 * 1024;
inline constexpr std::size_t kMaxDecodedItems = 1000000;

}  // namespace sw::enip
