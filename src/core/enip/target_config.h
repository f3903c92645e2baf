#pragma once
// The configuration parameters of one EDS configuration assembly, with their
// current values: what a slave row sends as its data segment. Value types, so
// a copy is a deep copy.

#include <cstdint>
#include <string>
#include <vector>

namespace sw::enip {

struct TTC_EnumObj {
    std::int32_t Value = 0;
    std::string Description;

    friend bool operator==(const TTC_EnumObj&, const TTC_EnumObj&) = default;
};

struct TTC_ParamObj {
    std::string BitSize;
    std::string ParamName;
    std::string Name;
    std::int32_t DataSizeByte = 0;
    std::int32_t DataType = 0;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Default = 0;
    std::int64_t Value = 0;
    bool Enum = false;
    std::vector<TTC_EnumObj> ListEnum;
    std::vector<std::string> EnumString;  // descriptions of ListEnum, same order
    // The characters of a string parameter (STRING, SHORT_STRING); unused
    // for the other kinds.
    std::string Text;

    friend bool operator==(const TTC_ParamObj&, const TTC_ParamObj&) = default;
};

// CIP data type codes with a meaning of their own in a data segment.
inline constexpr std::int32_t kTypeString = 0xD0;       // STRING: 2-byte length
inline constexpr std::int32_t kTypeShortString = 0xDA;  // SHORT_STRING: 1-byte length

// What a member of a configuration assembly is. The list of a target
// configuration holds the members of nested assemblies in their place, so
// every entry is one of these:
// - Parameter: a numeric parameter of "[Params]" (ParamName is its key);
// - String: a STRING or SHORT_STRING parameter, its value in Text;
// - Constant: a fixed value written in the assembly (ParamName is the
//   number as written, Value its value);
// - Reserved: reserved bits, always zero (ParamName is empty).
enum class MemberKind { Parameter, String, Constant, Reserved };

MemberKind memberKind(const TTC_ParamObj& member);

// Whether the data segment editor lets the user change the member.
inline bool isEditableMember(const TTC_ParamObj& member) {
    const MemberKind kind = memberKind(member);
    return kind == MemberKind::Parameter || kind == MemberKind::String;
}

// The member's width in the data segment: BitSize when that is a positive
// integer, otherwise 8 x DataSizeByte (0 when that is not positive).
std::int64_t memberBits(const TTC_ParamObj& member);

// The bytes of a string member's length field: 2 for STRING, 1 for
// SHORT_STRING.
int stringLengthBytes(const TTC_ParamObj& member);

// The most characters a string member holds: its width in whole bytes less
// its length field, at least 0.
std::int64_t maxStringLength(const TTC_ParamObj& member);

struct TTargetConfig {
    std::string FileName;
    std::string Size;
    std::string Format;
    std::string AO_Name;
    std::string AO_SizeBit;
    std::vector<TTC_ParamObj> ListParamObject;

    friend bool operator==(const TTargetConfig&, const TTargetConfig&) = default;
};

}  // namespace sw::enip
