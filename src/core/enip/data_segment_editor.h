#pragma once
// The logic of the data segment editor: the rows it shows for a target
// configuration, a choice from an enumeration, and the check of the typed
// values on OK. The dialog only presents these.
//
// Calling sequence: the slave table hands the editor CopyTargetConf of its
// row's configuration; on OK it copies the values back with copyValuesBack
// and regenerates the Data Segment cell; on Cancel it drops the copy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding.h"
#include "core/enip/target_config.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"

namespace sw::enip {

inline constexpr int kDataSegColumns = 10;

namespace data_seg_col {
inline constexpr int kParam = 0;
inline constexpr int kName = 1;
inline constexpr int kNumBytes = 2;
inline constexpr int kDataType = 3;
inline constexpr int kValue = 4;  // the only editable and read-back column
inline constexpr int kDefault = 5;
inline constexpr int kMin = 6;
inline constexpr int kMax = 7;
inline constexpr int kValueInt = 8;
inline constexpr int kBits = 9;  // the member's width in the data segment
}  // namespace data_seg_col

inline constexpr std::array<int, kDataSegColumns> kDataSegWidths = {45, 100, 60, 60, 200,
                                                                    60, 60,  60, 60, 45};

// The name of a CIP data type code ("UINT", "SHORT_STRING"); the code in
// hexadecimal when it has no name.
std::string dataTypeName(std::int32_t code);

// Header texts 2406 to 2414, then 2420 for the bit size.
std::array<std::string, kDataSegColumns> dataSegmentHeaders(const lang::StringTable& texts);

struct DataSegmentRow {
    std::array<std::string, kDataSegColumns> cells;
    // The Value cell is editable (false for constants, reserved bits and the
    // placeholder row of a configuration without parameters).
    bool valueEditable = false;
    // The Value cell holds text of at most maxTextLength characters.
    bool text = false;
    std::int64_t maxTextLength = 0;
    // The Value cell offers only `choices` (the parameter's EnumString);
    // otherwise it is plain text.
    bool enumerated = false;
    std::vector<std::string> choices;
};

// One row per parameter; a configuration without parameters gives one empty,
// read-only row.
std::vector<DataSegmentRow> dataSegmentRows(const TTargetConfig& config);

// A description was chosen in the Value cell of parameter `index` (0-based):
// the parameter takes SetValueFromEnum of it. Returns the new "Value (int)"
// text.
std::string applyEnumChoice(TTargetConfig& config, std::size_t index, std::string_view description);

// The first Value cell that Check_Value refuses: a finding at its grid row
// (1 for the first parameter) in the Value column.
using ValueCheckFailure = Finding;

// Reports every Value cell of a parameter without enumeration that is not a
// number or lies outside Min..Max (message 2415), in parameter order.
void valueFindings(const TTargetConfig& config, const std::vector<std::string>& valueCells,
                   const lang::StringTable& texts, FindingSink& sink);

// Checks the Value cells (one per member, in order; a missing cell counts as
// empty) of the editable members without enumeration. The first value that is
// not a number or lies outside Min..Max gives its row and message 2415 with
// the row number, Min and Max; a string longer than its member holds gives
// message 2421 with the row number and the most characters. Nothing is
// stored then. Otherwise every such member takes its value (a string member
// its text) and nullopt is returned. A text that is not a number always
// fails, also where Min is the smallest 64-bit value.
std::optional<ValueCheckFailure> Check_Value(TTargetConfig& config,
                                             const std::vector<std::string>& valueCells,
                                             const lang::StringTable& texts);

// A new, independent copy of the configuration.
TTargetConfig CopyTargetConf(const TTargetConfig& config);

// Copies each parameter's Value from `edited` into the parameter at the same
// position of `target` (as far as both lists reach).
void copyValuesBack(const TTargetConfig& edited, TTargetConfig& target);

}  // namespace sw::enip
