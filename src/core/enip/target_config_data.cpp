#include "core/enip/target_config_data.h"

#include "core/text/int_conv.h"

namespace sw::enip {

namespace {

std::uint8_t valueByte(std::int64_t value, std::int64_t index) {
    if (index >= 8) return value < 0 ? 0xFF : 0x00;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * index));
}

void appendItem(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (!out.empty()) out += ',';
    out += "0x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

}  // namespace

std::string GetConfigStrData(const TTargetConfig& config) {
    std::string out;
    std::size_t items = 0;
    for (const TTC_ParamObj& param : config.ListParamObject) {
        for (std::int64_t i = 0; i < param.DataSizeByte && items < kMaxConfigDataItems;
             ++i, ++items) {
            appendItem(out, valueByte(param.Value, i));
        }
    }
    const std::int32_t size = text::toInt32Or(config.Size, -1);
    while (size > 0 && items < static_cast<std::size_t>(size) && items < kMaxConfigDataItems) {
        appendItem(out, 0);
        ++items;
    }
    return out;
}

std::string GetEnumString(const TTC_ParamObj& param) {
    for (const TTC_EnumObj& entry : param.ListEnum) {
        if (static_cast<std::int64_t>(entry.Value) == param.Value) return entry.Description;
    }
    return {};
}

std::int64_t SetValueFromEnum(const TTC_ParamObj& param, std::string_view description) {
    for (const TTC_EnumObj& entry : param.ListEnum) {
        if (entry.Description == description) return entry.Value;
    }
    return param.Default;
}

}  // namespace sw::enip
