#include "core/enip/data_segment_editor.h"

#include <algorithm>

#include "core/enip/target_config_data.h"
#include "core/lang/format.h"
#include "core/text/int_conv.h"

namespace sw::enip {

namespace {
constexpr int kFirstHeaderText = 2406;
constexpr int kValueRangeText = 2415;
constexpr int kValueHeaderText = 2410;
}  // namespace

std::array<std::string, kDataSegColumns> dataSegmentHeaders(const lang::StringTable& texts) {
    std::array<std::string, kDataSegColumns> headers;
    for (int c = 0; c < kDataSegColumns; ++c) {
        headers[static_cast<std::size_t>(c)] = texts.text(kFirstHeaderText + c);
    }
    return headers;
}

std::vector<DataSegmentRow> dataSegmentRows(const TTargetConfig& config) {
    std::vector<DataSegmentRow> rows;
    if (config.ListParamObject.empty()) {
        rows.emplace_back();
        return rows;
    }
    rows.reserve(config.ListParamObject.size());
    for (std::size_t k = 0; k < config.ListParamObject.size(); ++k) {
        const TTC_ParamObj& p = config.ListParamObject[k];
        DataSegmentRow row;
        row.valueEditable = true;
        row.enumerated = p.Enum;
        if (p.Enum) row.choices = p.EnumString;
        row.cells = {std::to_string(k + 1),
                     p.Name,
                     std::to_string(p.DataSizeByte),
                     std::to_string(p.DataType),
                     p.Enum ? GetEnumString(p) : std::to_string(p.Value),
                     std::to_string(p.Default),
                     std::to_string(p.Min),
                     std::to_string(p.Max),
                     p.Enum ? std::to_string(p.Value) : std::string()};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string applyEnumChoice(TTargetConfig& config, std::size_t index,
                            std::string_view description) {
    TTC_ParamObj& p = config.ListParamObject.at(index);
    p.Value = SetValueFromEnum(p, description);
    return std::to_string(p.Value);
}

void valueFindings(const TTargetConfig& config, const std::vector<std::string>& valueCells,
                   const lang::StringTable& texts, FindingSink& sink) {
    const auto& params = config.ListParamObject;
    for (std::size_t k = 0; k < params.size(); ++k) {
        const TTC_ParamObj& p = params[k];
        if (p.Enum) continue;
        const std::string_view cell = k < valueCells.size() ? std::string_view(valueCells[k]) : "";
        // A text that is not a number fails like a value below Min.
        const auto value = text::toInt64(cell);
        if (!value || *value < p.Min || *value > p.Max) {
            const int row = static_cast<int>(k + 1);
            Finding failure;
            failure.row = row;
            failure.column = texts.text(kValueHeaderText);
            failure.columnIndex = data_seg_col::kValue;
            failure.message = lang::fillIntegers(texts.text(kValueRangeText), {row, p.Min, p.Max});
            if (!sink.add(std::move(failure))) return;
        }
    }
}

std::optional<ValueCheckFailure> Check_Value(TTargetConfig& config,
                                             const std::vector<std::string>& valueCells,
                                             const lang::StringTable& texts) {
    FindingSink sink(FindingSink::Mode::FirstError);
    valueFindings(config, valueCells, texts, sink);
    if (auto failure = sink.firstError()) return failure;
    auto& params = config.ListParamObject;
    for (std::size_t k = 0; k < params.size(); ++k) {
        if (params[k].Enum) continue;
        const std::string_view cell = k < valueCells.size() ? std::string_view(valueCells[k]) : "";
        params[k].Value = text::toInt64(cell).value_or(params[k].Value);
    }
    return std::nullopt;
}

TTargetConfig CopyTargetConf(const TTargetConfig& config) { return config; }

void copyValuesBack(const TTargetConfig& edited, TTargetConfig& target) {
    const std::size_t n = std::min(edited.ListParamObject.size(), target.ListParamObject.size());
    for (std::size_t k = 0; k < n; ++k)
        target.ListParamObject[k].Value = edited.ListParamObject[k].Value;
}

}  // namespace sw::enip
