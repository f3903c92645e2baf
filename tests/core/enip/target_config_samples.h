/*
 * Hand-built TTargetConfig values for the slave table tests: makeParam sets every field of one
 * parameter, withEnums adds enumeration entries, and sampleTargetConfig combines them into one
 * configuration with extreme and awkward values.
 */
#pragma once
// Target configurations for the slave table tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/enip/target_config.h"

namespace sw::enip::test {

inline TTC_ParamObj makeParam(std::string bitSize, std::string paramName, std::string name,
                              std::int32_t dataSizeByte, std::int32_t dataType, std::int64_t min,
                              std::int64_t max, std::int64_t def, std::int64_t value) {
    TTC_ParamObj p;
    p.BitSize = std::move(bitSize);
    p.ParamName = std::move(paramName);
    p.Name = std::move(name);
    p.DataSizeByte = dataSizeByte;
    p.DataType = dataType;
    p.Min = min;
    p.Max = max;
    p.Default = def;
    p.Value = value;
    return p;
}

// Sets Enum and appends each entry to ListEnum and its Description to EnumString in the same
// order, keeping duplicates, so the two lists stay parallel.
inline TTC_ParamObj withEnums(TTC_ParamObj p, const std::vector<TTC_EnumObj>& entries) {
    p.Enum = true;
    for (const TTC_EnumObj& e : entries) {
        p.ListEnum.push_back(e);
        p.EnumString.push_back(e.Description);
    }
    return p;
}

// Texts that need escaping, 32- and 64-bit extremes, an enumeration with a
// repeated entry and an all-empty parameter.
inline TTargetConfig sampleTargetConfig(std::string fileName) {
    TTargetConfig c;
    c.FileName = std::move(fileName);
    // Size counts bytes: "6" matches AO_SizeBit "48".
    c.Size = "6";
    c.Format = "Assem100";
    c.AO_Name = "Config \"A\" & <x>";
    c.AO_SizeBit = "48";
    // The third entry is a default-constructed parameter with every field left empty.
    c.ListParamObject = {
        makeParam("32", "Param1", "Position", 4, 0xC8, INT64_MIN, INT64_MAX, -7, 4294967296LL),
        withEnums(makeParam("16", "Param2", "Mode", 2, INT32_MIN, 0, 2, 0, 1),
                  {{0, "Off"}, {1, "On"}, {INT32_MAX, "Max"}, {1, "On"}}),
        TTC_ParamObj{},
    };
    return c;
}

}  // namespace sw::enip::test
