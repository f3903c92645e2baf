#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/enip/data_segment_editor.h"
#include "core/enip/target_config_data.h"
#include "core/lang/string_table.h"
#include "target_config_samples.h"

using namespace sw::enip;
using sw::enip::test::makeParam;
using sw::enip::test::withEnums;

namespace {

TTargetConfig configOf(std::vector<TTC_ParamObj> params, std::string size = "") {
    TTargetConfig c;
    c.Size = std::move(size);
    c.Format = "Assem1";
    c.ListParamObject = std::move(params);
    return c;
}

TTC_ParamObj sized(std::int32_t bytes, std::int64_t value) {
    return makeParam("8", "Param1", "P", bytes, 0xC6, 0, 0, 0, value);
}

std::string repeat(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

}  // namespace

TEST(GetConfigStrData, ValuesOfEitherSignInZeroToEightBytesLittleEndian) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int32_t bytes;
        std::int64_t value;
        const char* expected;
    } const cases[] = {
        {0, 1234, ""},
        {1, 5, "0x05"},
        {1, 0x1FF, "0xFF"},  // only the low byte
        {1, -1, "0xFF"},
        {1, -128, "0x80"},
        {2, 4660, "0x34,0x12"},
        {2, -1, "0xFF,0xFF"},
        {2, -2, "0xFE,0xFF"},
        {3, 0x123456, "0x56,0x34,0x12"},
        {3, -129, "0x7F,0xFF,0xFF"},
        {4, 0xDEADBEEF, "0xEF,0xBE,0xAD,0xDE"},
        {4, -559038737, "0xEF,0xBE,0xAD,0xDE"},
        {5, 0x0102030405, "0x05,0x04,0x03,0x02,0x01"},
        {6, -2, "0xFE,0xFF,0xFF,0xFF,0xFF,0xFF"},
        {7, 0x01020304050607, "0x07,0x06,0x05,0x04,0x03,0x02,0x01"},
        {8, 0x0102030405060708, "0x08,0x07,0x06,0x05,0x04,0x03,0x02,0x01"},
        {8, kMin, "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x80"},
        {8, kMax, "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0x7F"},
        {8, -1, "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF"},
        // Beyond eight bytes the sign repeats.
        {10, -2, "0xFE,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF"},
        {9, 1, "0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00"},
        {-3, 7, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetConfigStrData(configOf({sized(c.bytes, c.value)})), c.expected)
            << c.bytes << " bytes, value " << c.value;
    }
}

TEST(GetConfigStrData, ParametersInOrderThenPaddingUpToSizeNeverTruncated) {
    const std::vector<TTC_ParamObj> params = {sized(2, 4660), sized(0, 9), sized(1, 5)};
    struct Case {
        const char* size;
        const char* expected;
    } const cases[] = {
        {"4", "0x34,0x12,0x05,0x00"},
        {"0x06", "0x34,0x12,0x05,0x00,0x00,0x00"},
        {"3", "0x34,0x12,0x05"},
        {"2", "0x34,0x12,0x05"},  // smaller than the bytes: no truncation
        {"", "0x34,0x12,0x05"},
        {"Param9", "0x34,0x12,0x05"},
        {"-5", "0x34,0x12,0x05"},
        {"4 ", "0x34,0x12,0x05"},  // not a number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetConfigStrData(configOf(params, c.size)), c.expected) << c.size;
    }
    EXPECT_EQ(GetConfigStrData(configOf({}, "3")), "0x00,0x00,0x00");
    EXPECT_EQ(GetConfigStrData(configOf({}, "0")), "");
}

TEST(GetConfigStrData, AbsurdSizesStopAtTheItemLimit) {
    const std::string text = GetConfigStrData(configOf({sized(2147483647, -1)}, "2147483647"));
    EXPECT_EQ(text, repeat("0xFF", static_cast<int>(kMaxConfigDataItems)));
}

TEST(EnumerationValues, DescriptionsAndValuesMatchTheFirstEntry) {
    TTC_ParamObj p = withEnums(makeParam("8", "Param1", "Mode", 1, 0xC6, -1, 9, 3, 1),
                               {{0, "Off"}, {1, "On"}, {-1, "Fault"}, {2, "On"}, {1, "Again"}});
    EXPECT_EQ(GetEnumString(p), "On");
    p.Value = -1;  // entry values widen with their sign
    EXPECT_EQ(GetEnumString(p), "Fault");
    p.Value = 4294967295LL;
    EXPECT_EQ(GetEnumString(p), "");

    EXPECT_EQ(SetValueFromEnum(p, "On"), 1);  // first of two
    EXPECT_EQ(SetValueFromEnum(p, "Fault"), -1);
    EXPECT_EQ(SetValueFromEnum(p, "on"), 3);  // exact match only, else Default
    EXPECT_EQ(SetValueFromEnum(p, ""), 3);
}

TEST(DataSegmentEditor, RowsShowEnumerationsByDescriptionAndTheirNumber) {
    const TTargetConfig c = configOf(
        {makeParam("16", "Param1", "Speed", 2, 0xC7, -5, 500, 10, 42),
         withEnums(makeParam("8", "Param2", "Mode", 1, 0xC6, 0, 2, 1, 2), {{1, "On"}, {2, "Auto"}}),
         withEnums(makeParam("8", "Param3", "Odd", 1, 0xC6, 0, 9, 0, 7), {{1, "One"}})});
    const auto rows = dataSegmentRows(c);
    ASSERT_EQ(rows.size(), 3u);
    using Cells = std::array<std::string, kDataSegColumns>;
    EXPECT_EQ(rows[0].cells, (Cells{"1", "Speed", "2", "199", "42", "10", "-5", "500", ""}));
    EXPECT_FALSE(rows[0].enumerated);
    EXPECT_TRUE(rows[0].valueEditable);
    EXPECT_EQ(rows[1].cells, (Cells{"2", "Mode", "1", "198", "Auto", "1", "0", "2", "2"}));
    EXPECT_TRUE(rows[1].enumerated);
    EXPECT_EQ(rows[1].choices, (std::vector<std::string>{"On", "Auto"}));
    // A value outside the enumeration shows no description, only its number.
    EXPECT_EQ(rows[2].cells[data_seg_col::kValue], "");
    EXPECT_EQ(rows[2].cells[data_seg_col::kValueInt], "7");

    const auto empty = dataSegmentRows(configOf({}, "3"));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_FALSE(empty[0].valueEditable);
    EXPECT_EQ(empty[0].cells, Cells{});

    EXPECT_EQ(dataSegmentHeaders(sw::lang::StringTable())[data_seg_col::kValueInt], "Value (int)");
}

TEST(DataSegmentEditor, ChoosingADescriptionSetsItsValue) {
    TTargetConfig c = configOf({withEnums(makeParam("8", "Param1", "Mode", 1, 0xC6, 0, 2, 1, 1),
                                          {{0, "Off"}, {2, "Auto"}, {5, "Auto"}})});
    EXPECT_EQ(applyEnumChoice(c, 0, "Auto"), "2");
    EXPECT_EQ(c.ListParamObject[0].Value, 2);
    EXPECT_EQ(applyEnumChoice(c, 0, "gone"), "1");  // Default
}

TEST(DataSegmentEditor, CheckValueStopsAtTheFirstValueOutOfRange) {
    const sw::lang::StringTable texts;
    const auto base = configOf(
        {makeParam("8", "Param1", "A", 1, 0xC6, 0, 9, 1, 1),
         makeParam("16", "Param2", "B", 2, 0xC7, 0, 500, 0, 0),
         withEnums(makeParam("8", "Param3", "C", 1, 0xC6, 0, 1, 0, 1), {{0, "Off"}, {1, "On"}})});
    struct Case {
        const char* second;
        std::optional<std::int64_t> stored;  // nullopt: message 2415 for row 2
    } const cases[] = {
        {"500", 500},
        {"0", 0},
        {"0x10", 16},
        {" 7", 7},
        {"501", {}},
        {"-1", {}},
        {"", {}},
        {"7 ", {}},
        {"abc", {}},
        {"1e2", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) {
        TTargetConfig config = base;
        // The enumerated parameter's cell is not checked.
        const auto failure = Check_Value(config, {"3", c.second, "not a number"}, texts);
        if (c.stored) {
            EXPECT_EQ(failure, std::nullopt) << c.second;
            EXPECT_EQ(config.ListParamObject[0].Value, 3);
            EXPECT_EQ(config.ListParamObject[1].Value, *c.stored) << c.second;
            EXPECT_EQ(config.ListParamObject[2].Value, 1);
        } else {
            ASSERT_TRUE(failure) << c.second;
            EXPECT_EQ(failure->row, 2);
            EXPECT_EQ(failure->toMessage(),
                      (sw::Message{sw::MessageKind::Error,
                                   "Param Number 2. The Value must be between 0 and 500"}));
            EXPECT_EQ(config, base) << "nothing is stored on failure";
        }
    }
}

TEST(DataSegmentEditor, CheckValueTakesLimitsFromTheParameter) {
    const sw::lang::StringTable texts;
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // No maximum in the EDS gives Max 0: only Min..0 passes.
    TTargetConfig noMax = configOf({makeParam("8", "Param1", "A", 1, 0xC6, -3, 0, 0, 0)});
    EXPECT_TRUE(Check_Value(noMax, {"1"}, texts));
    EXPECT_FALSE(Check_Value(noMax, {"-3"}, texts));

    // A text that is not a number fails even where Min - 1 would not exist.
    TTargetConfig full = configOf({makeParam("64", "Param1", "A", 8, 0xC5, kMin, kMax, 0, 0)});
    const auto failure = Check_Value(full, {"x"}, texts);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message,
              "Param Number 1. The Value must be between -9223372036854775808 and "
              "9223372036854775807");
    EXPECT_FALSE(Check_Value(full, {"-9223372036854775808"}, texts));
    EXPECT_EQ(full.ListParamObject[0].Value, kMin);

    // A missing cell counts as empty.
    TTargetConfig two = configOf({makeParam("8", "Param1", "A", 1, 0xC6, 0, 9, 0, 0),
                                  makeParam("8", "Param2", "B", 1, 0xC6, 0, 9, 0, 0)});
    const auto missing = Check_Value(two, {"1"}, texts);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->row, 2);
    TTargetConfig none = configOf({}, "2");
    EXPECT_EQ(Check_Value(none, {}, texts), std::nullopt);
}

TEST(DataSegmentEditor, CopyIsIndependentAndOnlyValuesGoBack) {
    const TTargetConfig original = test::sampleTargetConfig("device.eds");
    TTargetConfig copy = CopyTargetConf(original);
    EXPECT_EQ(copy, original);

    copy.ListParamObject[1].ListEnum[0].Description = "changed";
    copy.ListParamObject[1].EnumString.push_back("extra");
    copy.ListParamObject[0].Name = "renamed";
    copy.ListParamObject[0].Value = 77;
    copy.ListParamObject[1].Value = 2;
    EXPECT_EQ(original.ListParamObject[1].ListEnum[0].Description, "Off");
    EXPECT_EQ(original.ListParamObject[1].EnumString.size(), 4u);

    TTargetConfig target = original;
    copyValuesBack(copy, target);
    TTargetConfig expected = original;
    expected.ListParamObject[0].Value = 77;
    expected.ListParamObject[1].Value = 2;
    EXPECT_EQ(target, expected);
}
