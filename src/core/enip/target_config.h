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

    friend bool operator==(const TTC_ParamObj&, const TTC_ParamObj&) = default;
};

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
