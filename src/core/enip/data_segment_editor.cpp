/*
 * Turns a target configuration's members into rows for the data segment grid, checks edited value
 * cells against each member's limits or text length, and writes accepted values back.
 * dataSegmentRows feeds the grid. valueFindings reports every failure, or only the first, through
 * a sink. Check_Value runs it in first-error mode and stores the cells only when nothing failed.
 * copyValuesBack then moves Value and Text from an edited copy made by CopyTargetConf into the
 * target.
 */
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
constexpr int kBitsHeaderText = 2420;
constexpr int kTextLengthText = 2421;
// The members whose value the user edits and the check tests.
bool checked(const TTC_ParamObj& p) { return !p.Enum && isEditableMember(p); }

}  // namespace

std::string dataTypeName(std::int32_t code) {
    static constexpr std::array<const char*, 0xDE - 0xC1> kNames = {
        "BOOL",    "SINT",         "INT",           "DINT",   "LINT",   "USINT",
        "UINT",    "UDINT",        "ULINT",         "REAL",   "LREAL",  "STIME",
        "DATE",    "TIME_OF_DAY",  "DATE_AND_TIME", "STRING", "BYTE",   "WORD",
        "DWORD",   "LWORD",        "STRING2",       "FTIME",  "LTIME",  "ITIME",
        "STRINGN", "SHORT_STRING", "TIME",          "EPATH",  "ENGUNIT"};
    // Codes 0xC1 up to 0xDD index the 29 names in order, so 0xC3 gives "INT". Any other code goes
    // to upper-case hex: 0x1F gives "0x1F", and -1 gives "0xFFFFFFFF" after the unsigned cast.
    if (code >= 0xC1 && code < 0xDE) return kNames[static_cast<std::size_t>(code - 0xC1)];
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    auto value = static_cast<std::uint32_t>(code);
    do {
        hex.insert(hex.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + hex;
}

std::array<std::string, kDataSegColumns> dataSegmentHeaders(const lang::StringTable& texts) {
    std::array<std::string, kDataSegColumns> headers;
    // Columns before kBits take consecutive texts starting at the first header text; the bits
    // column has a text of its own.
    for (int c = 0; c < data_seg_col::kBits; ++c) {
        headers[static_cast<std::size_t>(c)] = texts.text(kFirstHeaderText + c);
    }
    headers[data_seg_col::kBits] = texts.text(kBitsHeaderText);
    return headers;
}

std::vector<DataSegmentRow> dataSegmentRows(const TTargetConfig& config) {
    std::vector<DataSegmentRow> rows;
    // An empty member list still gives one blank row, so the grid always gets at least one row.
    if (config.ListParamObject.empty()) {
        rows.emplace_back();
        return rows;
    }
    rows.reserve(config.ListParamObject.size());
    for (std::size_t k = 0; k < config.ListParamObject.size(); ++k) {
        const TTC_ParamObj& p = config.ListParamObject[k];
        const MemberKind kind = memberKind(p);
        DataSegmentRow row;
        row.valueEditable = isEditableMember(p);
        row.enumerated = p.Enum && row.valueEditable;
        if (row.enumerated) row.choices = p.EnumString;
        // Default, Min and Max are filled only for parameter and constant members, and the data
        // type only for parameter and string members.
        const bool numeric = kind == MemberKind::Parameter || kind == MemberKind::Constant;
        std::string value = std::to_string(p.Value);
        // Strings show their Text and enumerated members their description. For enumerated members
        // the raw number goes to the column after Max.
        if (kind == MemberKind::String) {
            row.text = true;
            row.maxTextLength = maxStringLength(p);
            value = p.Text;
        } else if (row.enumerated) {
            value = GetEnumString(p);
        }
        const bool typed = kind == MemberKind::Parameter || kind == MemberKind::String;
        row.cells = {std::to_string(k + 1),
                     p.Name,
                     std::to_string(p.DataSizeByte),
                     typed ? dataTypeName(p.DataType) : std::string(),
                     std::move(value),
                     numeric ? std::to_string(p.Default) : std::string(),
                     numeric ? std::to_string(p.Min) : std::string(),
                     numeric ? std::to_string(p.Max) : std::string(),
                     row.enumerated ? std::to_string(p.Value) : std::string(),
                     std::to_string(memberBits(p))};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string applyEnumChoice(TTargetConfig& config, std::size_t index,
                            std::string_view description) {
    // at() throws std::out_of_range for an index past the member list. The returned text is the
    // new raw value for the grid.
    TTC_ParamObj& p = config.ListParamObject.at(index);
    p.Value = SetValueFromEnum(p, description);
    return std::to_string(p.Value);
}

void valueFindings(const TTargetConfig& config, const std::vector<std::string>& valueCells,
                   const lang::StringTable& texts, FindingSink& sink) {
    const auto& params = config.ListParamObject;
    for (std::size_t k = 0; k < params.size(); ++k) {
        const TTC_ParamObj& p = params[k];
        if (!checked(p)) continue;
        // A cell missing from valueCells is treated as empty text.
        const std::string_view cell = k < valueCells.size() ? std::string_view(valueCells[k]) : "";
        if (memberKind(p) == MemberKind::String) {
            const std::int64_t most = maxStringLength(p);
            // Example: a limit of 8 and a 10-character cell give one finding at row k+1, with the
            // row and the limit filled into the message.
            if (static_cast<std::int64_t>(cell.size()) > most) {
                const int row = static_cast<int>(k + 1);
                Finding failure;
                // The finding carries no document; targetConfigFindings in the project check keeps
                // only its message and places it itself.
                failure.row = row;
                failure.column = texts.text(kValueHeaderText);
                failure.columnIndex = data_seg_col::kValue;
                failure.message = lang::fillIntegers(texts.text(kTextLengthText), {row, most});
                if (!sink.add(std::move(failure))) return;
            }
            continue;
        }
        // A text that is not a number fails like a value below Min.
        const auto value = text::toInt64(cell);
        // Example: Min 0, Max 100 and cell "150" fail, and the message gets the row, Min and Max.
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
    // Values are stored only when no member fails, so a refused OK leaves the configuration
    // unchanged.
    if (auto failure = sink.firstError()) return failure;
    auto& params = config.ListParamObject;
    for (std::size_t k = 0; k < params.size(); ++k) {
        if (!checked(params[k])) continue;
        const std::string_view cell = k < valueCells.size() ? std::string_view(valueCells[k]) : "";
        if (memberKind(params[k]) == MemberKind::String) {
            params[k].Text = std::string(cell);
        } else {
            // The value_or fallback keeps the old value if the cell does not parse.
            params[k].Value = text::toInt64(cell).value_or(params[k].Value);
        }
    }
    return std::nullopt;
}

TTargetConfig CopyTargetConf(const TTargetConfig& config) { return config; }

void copyValuesBack(const TTargetConfig& edited, TTargetConfig& target) {
    // Members are matched by position and only the shorter list's length is copied; extra members
    // on either side keep their values.
    const std::size_t n = std::min(edited.ListParamObject.size(), target.ListParamObject.size());
    for (std::size_t k = 0; k < n; ++k) {
        target.ListParamObject[k].Value = edited.ListParamObject[k].Value;
        target.ListParamObject[k].Text = edited.ListParamObject[k].Text;
    }
}

}  // namespace sw::enip
