/*
 * Tests the target configuration data helpers and the data segment editor. GetConfigStrData turns
 * a configuration's parameters into a comma-separated list of 0xNN bytes. Members are packed least
 * significant bit first, integers are little-endian, and strings are a length followed by
 * zero-filled characters. The list is then padded up to the configuration's Size, never truncated,
 * and capped at kMaxConfigDataItems items. The editor helpers build display rows from the same
 * parameters, map enumeration descriptions to values, check and store edited cells with
 * Check_Value, and copy configurations and their values back.
 */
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

// Wraps the parameters in an Assem1 configuration. Size stays text because the cases below also
// pass hex, negative and non-numeric sizes.
TTargetConfig configOf(std::vector<TTC_ParamObj> params, std::string size = "") {
    TTargetConfig c;
    c.Size = std::move(size);
    c.Format = "Assem1";
    c.ListParamObject = std::move(params);
    return c;
}

// A parameter whose member size is its data size, as in real assemblies.
TTC_ParamObj sized(std::int32_t bytes, std::int64_t value) {
    // The bit size is 8 × bytes computed in 64 bits, so the 2147483647-byte case does not overflow
    // an int. Type 0xC6 is USINT, and min, max and default are 0.
    return makeParam(std::to_string(std::int64_t{8} * bytes), "Param1", "P", bytes, 0xC6, 0, 0, 0,
                     value);
}

std::string repeat(const std::string& item, int count) {
    std::string out;
    // Joins count copies with commas; for example repeat("0xFF", 2) gives "0xFF,0xFF".
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

}  // namespace

TEST(GetConfigStrData, ValuesOfEitherSignInZeroToEightBytesLittleEndian) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // One parameter per case, written low byte first and in two's complement when negative. For
    // example 4660 = 0x1234 in 2 bytes gives 0x34,0x12, and -129 in 3 bytes gives 0x7F,0xFF,0xFF.
    // A zero or negative size gives no bytes.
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
        // Bits above the 64 of the value are zero, whatever its sign.
        {10, -2, "0xFE,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0x00,0x00"},
        {9, 1, "0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00"},
        {-3, 7, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetConfigStrData(configOf({sized(c.bytes, c.value)})), c.expected)
            << c.bytes << " bytes, value " << c.value;
    }
}

TEST(GetConfigStrData, ParametersInOrderThenPaddingUpToSizeNeverTruncated) {
    // Sizes 2, 0 and 1 produce 3 bytes, since the zero-size parameter adds nothing.
    const std::vector<TTC_ParamObj> params = {sized(2, 4660), sized(0, 9), sized(1, 5)};
    // Size is read as decimal or 0x hex. A size above the 3 bytes pads with 0x00. A smaller,
    // empty, negative or unparsable size leaves the bytes unchanged.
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
    // Without parameters the output is only padding, so size 3 gives three zero bytes and size 0
    // gives the empty string.
    EXPECT_EQ(GetConfigStrData(configOf({}, "3")), "0x00,0x00,0x00");
    EXPECT_EQ(GetConfigStrData(configOf({}, "0")), "");
}

TEST(GetConfigStrData, AbsurdSizesStopAtTheItemLimit) {
    // A parameter claiming 2147483647 bytes with value -1 yields its 8 value bytes, then zeros.
    // The whole list stops at kMaxConfigDataItems items instead of reaching the claimed size.
    const std::string text = GetConfigStrData(configOf({sized(2147483647, -1)}, "2147483647"));
    EXPECT_EQ(text,
              repeat("0xFF", 8) + "," + repeat("0x00", static_cast<int>(kMaxConfigDataItems) - 8));
}

// Members packed least significant bit first, each exactly its bit size.
TEST(GetConfigStrData, MembersPackBitByBit) {
    // Every member here is a BOOL (0xC1) with min 0, max 1 and default 0; only the bit size, data
    // size and value vary.
    const auto member = [](const char* bits, std::int32_t bytes, std::int64_t value) {
        return makeParam(bits, "Param1", "P", bytes, 0xC1, 0, 1, 0, value);
    };
    TTC_ParamObj constant = makeParam("16", "4840", "Constant", 2, 0, 4840, 4840, 4840, 4840);
    TTC_ParamObj reserved = makeParam("8", "", "Reserved", 1, 0, 0, 0, 0, 0);
    // Nine bits 1,0,1,1,0,0,0,1,1 fill upward from bit 0. The first eight give 1 + 4 + 8 + 128 =
    // 0x8D, and the ninth starts byte 0x01. Values are cut to their width: 7 in 2 bits stays 3 and
    // 9 in 3 bits becomes 1, packed as 3 + (1 << 2) = 0x07.
    struct Case {
        const char* name;
        std::vector<TTC_ParamObj> members;
        const char* size;
        const char* expected;
    } const cases[] = {
        {"nine 1-bit members cross a byte boundary",
         {member("1", 1, 1), member("1", 1, 0), member("1", 1, 1), member("1", 1, 1),
          member("1", 1, 0), member("1", 1, 0), member("1", 1, 0), member("1", 1, 1),
          member("1", 1, 1)},
         "",
         "0x8D,0x01"},
        {"a 2-bit and a 3-bit member cut their values",
         {member("2", 1, 7), member("3", 1, 9)},
         "",
         "0x07"},
        {"a member wider than its parameter", {member("16", 1, 0x1FF)}, "", "0xFF,0x01"},
        {"a member narrower than its parameter", {member("8", 2, 0x1234)}, "", "0x34"},
        {"no bit size: the data size counts", {member("", 2, 0x1234)}, "", "0x34,0x12"},
        {"a constant and reserved bits",
         {constant, reserved, member("4", 1, 0xF)},
         "",
         "0xE8,0x12,0x00,0x0F"},
        {"padded up to the configuration size", {member("1", 1, 1)}, "3", "0x01,0x00,0x00"},
        {"a 12-bit value after 4 bits",
         {member("4", 1, 0xA), member("12", 2, 0xBCD)},
         "",
         "0xDA,0xBC"},
    };
    // A 4-bit 0xA followed by a 12-bit 0xBCD makes the word 0xBCDA, written 0xDA,0xBC. The
    // constant 4840 = 0x12E8 gives 0xE8,0x12, the reserved byte gives 0x00, and the 4-bit 0xF
    // gives a last byte 0x0F.
    for (const auto& c : cases) {
        EXPECT_EQ(GetConfigStrData(configOf(c.members, c.size)), c.expected) << c.name;
    }
}

TEST(GetConfigStrData, StringsHoldTheirLengthThenCharactersZeroFilled) {
    // String members have data size 0. Text holds the characters and the bit size fixes the
    // member's length.
    const auto text = [](std::int32_t type, const char* bits, std::string value) {
        TTC_ParamObj p = makeParam(bits, "Param1", "Name", 0, type, 0, 0, 0, 0);
        p.Text = std::move(value);
        return p;
    };
    // kTypeString takes a two-byte length and kTypeShortString a one-byte length, then the
    // characters, zero-filled to the member's bytes. A 48-bit string holding "ab" is
    // 0x02,0x00,0x61,0x62 and two zeros. A 24-bit short string has room for 2 characters, so "xyz"
    // is cut and its length becomes 2.
    struct Case {
        TTC_ParamObj member;
        const char* expected;
    } const cases[] = {
        {text(kTypeString, "48", "ab"), "0x02,0x00,0x61,0x62,0x00,0x00"},
        {text(kTypeShortString, "32", "xyz"), "0x03,0x78,0x79,0x7A"},
        {text(kTypeShortString, "24", "xyz"), "0x02,0x78,0x79"},  // cut to the member
        {text(kTypeString, "32", ""), "0x00,0x00,0x00,0x00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetConfigStrData(configOf({c.member})), c.expected) << c.member.Text;
    }
    // The limit is the member's bytes less the length prefix. 48 bits is 6 bytes less 2, giving 4,
    // and an 8-bit short string leaves 0 after its length byte.
    EXPECT_EQ(maxStringLength(text(kTypeString, "48", "")), 4);
    EXPECT_EQ(maxStringLength(text(kTypeShortString, "8", "")), 0);
}

TEST(EnumerationValues, DescriptionsAndValuesMatchTheFirstEntry) {
    // Value 1 matches two entries, and the first, "On", wins over "Again".
    TTC_ParamObj p = withEnums(makeParam("8", "Param1", "Mode", 1, 0xC6, -1, 9, 3, 1),
                               {{0, "Off"}, {1, "On"}, {-1, "Fault"}, {2, "On"}, {1, "Again"}});
    EXPECT_EQ(GetEnumString(p), "On");
    p.Value = -1;  // entry values widen with their sign
    EXPECT_EQ(GetEnumString(p), "Fault");
    // This value would equal -1 only if cut to 32 bits. No entry matches, so the description is
    // empty.
    p.Value = 4294967295LL;
    EXPECT_EQ(GetEnumString(p), "");

    EXPECT_EQ(SetValueFromEnum(p, "On"), 1);  // first of two
    EXPECT_EQ(SetValueFromEnum(p, "Fault"), -1);
    EXPECT_EQ(SetValueFromEnum(p, "on"), 3);  // exact match only, else Default
    EXPECT_EQ(SetValueFromEnum(p, ""), 3);
}

TEST(DataSegmentEditor, RowsShowEnumerationsByDescriptionAndTheirNumber) {
    // A plain UINT, an enumerated USINT whose value 2 has a description, and an enumerated USINT
    // whose value 7 has none.
    const TTargetConfig c = configOf(
        {makeParam("16", "Param1", "Speed", 2, 0xC7, -5, 500, 10, 42),
         withEnums(makeParam("8", "Param2", "Mode", 1, 0xC6, 0, 2, 1, 2), {{1, "On"}, {2, "Auto"}}),
         withEnums(makeParam("8", "Param3", "Odd", 1, 0xC6, 0, 9, 0, 7), {{1, "One"}})});
    const auto rows = dataSegmentRows(c);
    ASSERT_EQ(rows.size(), 3u);
    using Cells = std::array<std::string, kDataSegColumns>;
    // Cells in order: number, name, data size, type name, value, default, min, max, integer value
    // and bits. A plain parameter leaves the integer-value cell empty.
    EXPECT_EQ(rows[0].cells, (Cells{"1", "Speed", "2", "UINT", "42", "10", "-5", "500", "", "16"}));
    EXPECT_FALSE(rows[0].enumerated);
    EXPECT_TRUE(rows[0].valueEditable);
    EXPECT_EQ(rows[1].cells, (Cells{"2", "Mode", "1", "USINT", "Auto", "1", "0", "2", "2", "8"}));
    EXPECT_TRUE(rows[1].enumerated);
    EXPECT_EQ(rows[1].choices, (std::vector<std::string>{"On", "Auto"}));
    // A value outside the enumeration shows no description, only its number.
    EXPECT_EQ(rows[2].cells[data_seg_col::kValue], "");
    EXPECT_EQ(rows[2].cells[data_seg_col::kValueInt], "7");

    // A configuration without parameters still yields one empty row that cannot be edited.
    const auto empty = dataSegmentRows(configOf({}, "3"));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_FALSE(empty[0].valueEditable);
    EXPECT_EQ(empty[0].cells, Cells{});

    EXPECT_EQ(dataSegmentHeaders(sw::lang::StringTable())[data_seg_col::kValueInt], "Value (int)");
    EXPECT_EQ(dataSegmentHeaders(sw::lang::StringTable())[data_seg_col::kBits], "Bits");
}

TEST(DataSegmentEditor, ConstantsAndReservedBitsAreShownButNotEdited) {
    // A 64-bit short string has one length byte, which leaves room for 7 characters.
    TTC_ParamObj name = makeParam("64", "Param2", "Tag", 0, kTypeShortString, 0, 0, 0, 0);
    name.Text = "abc";
    // The first two parameters, Constant and Reserved, are shown but locked, and the constant
    // shows its value 4840.
    const TTargetConfig c =
        configOf({makeParam("16", "4840", "Constant", 2, 0, 4840, 4840, 4840, 4840),
                  makeParam("8", "", "Reserved", 1, 0, 0, 0, 0, 0), name});
    const auto rows = dataSegmentRows(c);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].valueEditable);
    EXPECT_EQ(rows[0].cells[data_seg_col::kValue], "4840");
    EXPECT_FALSE(rows[1].valueEditable);
    EXPECT_TRUE(rows[2].valueEditable);
    EXPECT_TRUE(rows[2].text);
    EXPECT_EQ(rows[2].maxTextLength, 7);
    EXPECT_EQ(rows[2].cells[data_seg_col::kValue], "abc");
    EXPECT_EQ(rows[2].cells[data_seg_col::kDataType], "SHORT_STRING");
    EXPECT_EQ(rows[2].cells[data_seg_col::kBits], "64");

    const sw::lang::StringTable texts;
    TTargetConfig edited = c;
    // Constant and reserved cells are not read back, whatever they hold.
    EXPECT_EQ(Check_Value(edited, {"x", "y", "seven77"}, texts), std::nullopt);
    EXPECT_EQ(edited.ListParamObject[2].Text, "seven77");
    EXPECT_EQ(edited.ListParamObject[0].Value, 4840);
    // Eight characters exceed the limit. The failure names parameter 3, and the stored text keeps
    // its previous value.
    const auto tooLong = Check_Value(edited, {"", "", "eight888"}, texts);
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->message, "Param Number 3. The text must have at most 7 characters");
    EXPECT_EQ(edited.ListParamObject[2].Text, "seven77");
}

TEST(DataSegmentEditor, DataTypesByName) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0xC1, "BOOL"},    {0xC4, "DINT"},   {0xC6, "USINT"},
        {0xC7, "UINT"},    {0xD0, "STRING"}, {0xDA, "SHORT_STRING"},
        {0xDD, "ENGUNIT"}, {0xA0, "0xA0"},   {0, "0x0"}};
    // Known codes map to type names and others print as hex, with 0 shown as 0x0.
    for (const auto& [code, name] : cases) EXPECT_EQ(dataTypeName(code), name) << code;
}

TEST(DataSegmentEditor, ChoosingADescriptionSetsItsValue) {
    TTargetConfig c = configOf({withEnums(makeParam("8", "Param1", "Mode", 1, 0xC6, 0, 2, 1, 1),
                                          {{0, "Off"}, {2, "Auto"}, {5, "Auto"}})});
    // The first entry named Auto, value 2 rather than 5, is stored and returned as text.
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
    // The second cell is parsed as decimal or 0x hex, with a leading blank allowed. A trailing
    // blank, empty text, letters, exponent notation, a number beyond 64 bits or anything outside
    // 0..500 fails.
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
            // On success every cell of a non-enumerated parameter is stored, including the first
            // cell's 3, and the enumerated value stays 1.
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
    // 1 is above Max 0 and fails, while -3 equals Min and passes.
    EXPECT_TRUE(Check_Value(noMax, {"1"}, texts));
    EXPECT_FALSE(Check_Value(noMax, {"-3"}, texts));

    // A text that is not a number fails even where Min - 1 would not exist.
    TTargetConfig full = configOf({makeParam("64", "Param1", "A", 8, 0xC5, kMin, kMax, 0, 0)});
    // With limits at the ends of the 64-bit range, unparsable text still fails, and the message
    // prints both limits in full.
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
    // There is one cell for two parameters, so the second reads an empty cell and fails on row 2.
    const auto missing = Check_Value(two, {"1"}, texts);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->row, 2);
    TTargetConfig none = configOf({}, "2");
    // With no parameters and no cells there is nothing to check, so nothing fails.
    EXPECT_EQ(Check_Value(none, {}, texts), std::nullopt);
}

TEST(DataSegmentEditor, CopyIsIndependentAndOnlyValuesGoBack) {
    const TTargetConfig original = test::sampleTargetConfig("device.eds");
    // The copy is equal to the original, yet changing the copy's enumeration lists leaves the
    // original's "Off" entry and its four EnumString items as they were.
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
    // copyValuesBack moves only the Value fields, so the rename and the edited enumeration texts
    // do not reach target.
    copyValuesBack(copy, target);
    TTargetConfig expected = original;
    expected.ListParamObject[0].Value = 77;
    expected.ListParamObject[1].Value = 2;
    EXPECT_EQ(target, expected);
}
