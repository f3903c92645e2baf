// The BACnet object tables with their request limit, the engineering units,
// and the three CANopen editors: checks in order with their exact messages,
// the rows that are checked, and the load rules of their documents.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/test_support.h"
#include "core/rules/bacnet_set_access.h"
#include "core/rules/bacnet_units.h"
#include "core/rules/canopen_tables.h"
#include "rules_test_support.h"

namespace sw::rules {
namespace {

using test::Cells;
using test::firstMessage;
using test::messageOfRow;
using test::rowMessage;
using test::setCells;

// Page 0 is the read table and page 1 the write table, as the case names show. row holds cells, by
// column number, that override the base row.
struct RowCase {
    const char* name;
    int page;
    Cells row;
    std::string expected;  // the whole message, "" when the row passes
};

// ---- BACnet ------------------------------------------------------------------------

TEST(BacnetChecks, RowChecksInOrder) {
    // Each case starts from a base analog value row that passes and overrides some columns: 1 data
    // type, 2 unit, 3 position, 4 bit and 5 length. Position 1548 with length 2 ends at byte 1549
    // and passes. Length 3 ends at 1550 and fails, so 1549 is the last usable byte; position 1550
    // fails with 1549 quoted in the message.
    const RowCase cases[] = {
        {"analog input ending at 1549", 0, {{1, "Analog Input"}, {3, "1548"}, {5, "2"}}, ""},
        {"analog input ending at 1550",
         0,
         {{1, "Analog Input"}, {3, "1548"}, {5, "3"}},
         rowMessage(1532, 1, 1546)},
        {"analog input of 5 bytes", 0, {{1, "Analog Input"}, {5, "5"}}, rowMessage(1532, 1, 1535)},
        {"binary value without bit",
         0,
         {{1, "Binary Value"}, {4, ""}, {5, "99"}},
         rowMessage(1532, 1, 1545)},
        {"binary value with bit", 0, {{1, "Binary Value"}, {4, "7"}, {5, "99"}}, ""},
        {"write binary value without bit",
         1,
         {{1, "Binary Value"}, {4, " "}},
         rowMessage(1532, 1, 1557)},
        {"write binary out without bit",
         1,
         {{1, "Binary Out"}, {4, ""}},
         rowMessage(1532, 1, 1557)},
        {"access door of 2 bytes", 0, {{1, "Access Door"}, {5, "2"}}, rowMessage(1532, 1, 1543)},
        {"write access door of 2 bytes",
         1,
         {{1, "Access Door"}, {5, "2"}},
         rowMessage(1532, 1, 1556)},
        {"life safety zone of 3 bytes",
         0,
         {{1, "Life Safety Zone"}, {5, "3"}},
         rowMessage(1532, 1, 1542)},
        {"large analog value of 8 bytes", 1, {{1, "Large Analog Value"}, {5, "8"}}, ""},
        {"write integer value of 5 bytes",
         1,
         {{1, "Integer Value"}, {5, "5"}},
         rowMessage(1532, 1, 1553)},
        {"unit not a number", 0, {{2, "deg"}}, rowMessage(1532, 1, 1533)},
        {"unit 65536", 1, {{2, "65536"}}, rowMessage(1532, 1, 1547)},
        {"position 1550", 0, {{3, "1550"}}, rowMessage(1532, 1, 1534, "1549")},
        {"write position empty", 1, {{3, ""}}, rowMessage(1532, 1, 1548, "1549")},
        {"length not a number", 0, {{5, "four"}}, rowMessage(1532, 1, 1538)},
    };
    for (const RowCase& c : cases) {
        // The base row is restated for every case, so an override from one case cannot carry over
        // into the next.
        EXPECT_EQ(
            messageOfRow(bacnetSetAccessSpec(false), c.page,
                         {{1, "Analog Value"}, {2, "62"}, {3, "0"}, {4, "0"}, {5, "4"}}, c.row),
            c.expected)
            << c.name;
    }
}

TEST(BacnetChecks, RequestLimitFollowsTheLongDescriptionOption) {
    // Fills rows 1 to rows of a page with the same valid analog value. A later fill with a higher
    // count rewrites the earlier rows unchanged and adds the new ones.
    const auto fill = [](RuleTables& tables, int page, int rows) {
        for (int row = 1; row <= rows; ++row) {
            setCells(tables.page(page), row, {{1, "Analog Value"}, {2, "95"}, {3, "0"}, {5, "4"}});
        }
    };
    RuleTables limited(bacnetSetAccessSpec(true));
    // With long descriptions on, each page has 1000 rows. 600 read plus 400 write objects reach
    // the 1000-request limit exactly and pass.
    EXPECT_EQ(limited.page(0).rowCount(), 1000);
    fill(limited, 0, 600);
    fill(limited, 1, 400);
    EXPECT_EQ(firstMessage(limited), "");
    // One more valid object breaks only the total, shown without a row prefix.
    fill(limited, 1, 401);
    EXPECT_EQ(firstMessage(limited), "Error!! Too many Requests. Max requests 1000");

    // Without the option the write page has 2000 rows, and the same 1001 objects raise no message.
    RuleTables full(bacnetSetAccessSpec(false));
    EXPECT_EQ(full.page(1).rowCount(), 2000);
    fill(full, 0, 600);
    fill(full, 1, 401);
    EXPECT_EQ(firstMessage(full), "");
}

// A blank row 1 is left out: row 2 is checked and stored.
TEST(BacnetChecks, RowsBelowABlankRowAreCheckedAndStored) {
    RuleTables tables(bacnetSetAccessSpec(false));
    // Unit x is not a number, so the row fails. The message names row 2, its place in the table,
    // even though row 1 is blank.
    setCells(tables.page(0), 2, {{1, "Analog Input"}, {2, "x"}});
    EXPECT_EQ(firstMessage(tables).rfind("Error row 2!!", 0), 0u) << firstMessage(tables);
    // Only rows with content are stored, so blank row 1 is skipped.
    EXPECT_EQ(tables.storedRows(0), std::vector<int>{2});
}

TEST(BacnetDocument, MissingSwapIsNAndAnotherMissingAttributeStopsTheLoad) {
    RuleTables tables(bacnetSetAccessSpec(false));
    // Row 1 lacks Swap and row 2 lacks Mnemonic. Only the second absence stops the load, and its
    // message names the table element and the row.
    const Status status =
        test::loadXml(tables,
                      "<BACnet_to_Modbus><BACnet_in_Read>"
                      "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" "
                      "Length=\"4\" Mnemonic=\"t\"/>"
                      "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"4\" Bit=\"0\" "
                      "Length=\"4\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("BACnet_in_Read, row 2: the attribute \"Mnemonic\""),
              std::string::npos)
        << status.error().message;
    // Row 1 was stored before the failure, with Swap set to N. Row 2 stays empty because the load
    // stopped on it.
    EXPECT_EQ(tables.page(0).cell(1, kBacnetSwap), "N");
    EXPECT_EQ(tables.page(0).cell(1, kBacnetMnemonic), "t");
    EXPECT_EQ(tables.page(0).cell(2, kBacnetDataType), "");
}

TEST(BacnetDocument, LongDescriptionOptionComesFromParGen) {
    sw::test::TempDir dir;
    const auto path = dir / "ParGen.xml";
    // A missing ParGen.xml reads as the option being off.
    EXPECT_EQ(readBacnetLongDescriptions(path).value(), false);
    // Only the exact text 1 turns the option on. A leading blank or 0 leaves it off, since values
    // keep their whitespace.
    for (const auto& [text, on] :
         {std::pair{"1", true}, std::pair{" 1", false}, std::pair{"0", false}}) {
        sw::test::writeBytes(path, std::string("<Par_Gen><BACnet_Desc_Chars_Limit>") + text +
                                       "</BACnet_Desc_Chars_Limit></Par_Gen>");
        EXPECT_EQ(readBacnetLongDescriptions(path).value(), on) << text;
    }
    sw::test::writeBytes(path, "<Par_Gen><Other/></Par_Gen>");
    EXPECT_EQ(readBacnetLongDescriptions(path).value(), false);
    // A malformed ParGen.xml is an error, not a default.
    sw::test::writeBytes(path, "<Par_Gen>");
    EXPECT_FALSE(readBacnetLongDescriptions(path).ok());
}

TEST(BacnetRows, WriteDataTypePresetsTheLength) {
    // The large analog value takes 8 bytes, other analog and multi-state types 4, and access door
    // and binary types 1.
    EXPECT_EQ(bacnetWriteLengthPreset("Large Analog Value"), "8");
    EXPECT_EQ(bacnetWriteLengthPreset("Analog Out"), "4");
    // The all-lowercase spelling still gets a preset.
    EXPECT_EQ(bacnetWriteLengthPreset("multi state value"), "4");
    EXPECT_EQ(bacnetWriteLengthPreset("Access Door"), "1");
    EXPECT_EQ(bacnetWriteLengthPreset("Binary Out"), "1");
    // A type without a preset, or empty text, gives an empty optional.
    EXPECT_FALSE(bacnetWriteLengthPreset("Accumulator"));
    EXPECT_FALSE(bacnetWriteLengthPreset(""));
}

TEST(BacnetUnits, NamesAndCategories) {
    EXPECT_EQ(Desc_Unit(0), "square-meters");
    EXPECT_EQ(Desc_Unit(62), "degrees-Celsius");
    EXPECT_EQ(Desc_Unit(95), "no-units");
    EXPECT_EQ(Desc_Unit(98), "percent");
    EXPECT_EQ(Desc_Unit(172), "ohm-meters");
    EXPECT_EQ(Desc_Unit(236), "minutes-per-degree-kelvin");
    // Negative numbers, 207 and anything above 236 all give unknown.
    for (const int unknown : {-1, 207, 237, 300, 65535}) EXPECT_EQ(Desc_Unit(unknown), "unknown");

    const auto categories = engineeringUnitCategories();
    // The categories come in a fixed order; the test pins the first, the fourth and the last.
    ASSERT_EQ(categories.size(), 23u);
    EXPECT_EQ(categories.front().name, "Acceleration");
    EXPECT_EQ(categories[3].name, "Electrical");
    EXPECT_EQ(categories[3].units.size(), 35u);
    EXPECT_EQ(categories.back().name, "Other");
    std::set<int> seen;
    for (const EngineeringUnitCategory& category : categories) {
        for (const EngineeringUnitItem& unit : category.units) {
            // No unit value may appear in two categories.
            EXPECT_TRUE(seen.insert(unit.value).second) << unit.value;
            // These four values are exempt from agreeing with Desc_Unit. For example, 172 is named
            // ohms-meters here but ohm-meters by Desc_Unit, and 207 gives unknown there.
            if (unit.value != 139 && unit.value != 140 && unit.value != 172 && unit.value != 207) {
                EXPECT_EQ(unit.name, Desc_Unit(unit.value)) << unit.value;
            }
        }
    }
    // With every value unique, 237 values topped by 236 cover 0 to 236 without a gap, provided
    // none is negative.
    EXPECT_EQ(seen.size(), 237u);
    EXPECT_EQ(*seen.rbegin(), 236);
    EXPECT_EQ(categories.back().units.back().name, "minutes-per-degree-kelvin");
    const auto& electrical = categories[3].units;
    EXPECT_EQ(electrical[11].value, 172);
    EXPECT_EQ(electrical[11].name, "ohms-meters");
}

// ---- CANopen -----------------------------------------------------------------------

TEST(PdoChecks, RowChecksInOrder) {
    // The base row holds COB-ID 0x181 and dimension 2, byte 1 at 0, byte 2 at 1, and timeout 0 in
    // column 11. Byte cells beyond the dimension are not checked, so junk in column 5 passes. Hex
    // text is accepted: 0x7FF, which is 2047, passes, while 2048 fails. On the transmit page,
    // column 12 accepts any text.
    const RowCase cases[] = {
        {"receive 0x181 of 2 bytes, garbage beyond", 0, {{3, "0"}, {4, "1439"}, {5, "junk"}}, ""},
        {"receive COB-ID 2048", 0, {{1, "2048"}}, rowMessage(2068, 1, 2069)},
        {"receive COB-ID 0x7FF", 0, {{1, "0x7FF"}}, ""},
        {"receive dimension 0", 0, {{2, "0"}}, rowMessage(2068, 1, 2070)},
        {"receive byte 2 at 1440", 0, {{4, "1440"}}, rowMessage(2068, 1, 2072, "1439")},
        {"receive timeout 65536", 0, {{11, "65536"}}, rowMessage(2068, 1, 2079)},
        {"transmit COB-ID 2048", 1, {{1, "2048"}}, rowMessage(2068, 1, 2080)},
        {"transmit byte 1 empty", 1, {{3, ""}}, rowMessage(2068, 1, 2082, "1439")},
        {"transmit send time beyond", 1, {{11, "100000001"}}, rowMessage(2068, 1, 2090)},
        {"transmit on change anything", 1, {{12, "maybe"}}, ""},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(messageOfRow(pdoAccessSpec(), c.page,
                               {{1, "0x181"}, {2, "2"}, {3, "0"}, {4, "1"}, {11, "0"}}, c.row),
                  c.expected)
            << c.name;
    }
}

// The read and write tables keep their byte cells in different columns, so each page gets its own
// base row.
TEST(SdoClientChecks, RowChecksInOrder) {
    // Byte 1 is column 6 in the read table and 7 in the write table.
    static constexpr Cells kReadBase{{1, "5"}, {2, "0x6000"}, {3, "1"},
                                     {4, "1"}, {5, "100"},    {6, "10"}};
    static constexpr Cells kWriteBase{{1, "5"}, {2, "0x6000"}, {3, "1"},
                                      {4, "1"}, {5, "100"},    {7, "10"}};
    // Poll time 0 fails on the read page but passes on the write page. Index 0xFFF fails and
    // 0x1000 passes, and subindex 256 fails. A count of 3 bytes is refused, while 2 and 4 are
    // accepted as long as every counted byte cell is filled.
    const RowCase cases[] = {
        {"read poll time 0", 0, {{5, "0"}}, rowMessage(2160, 1, 2165)},
        {"write poll time 0", 1, {{5, "0"}}, ""},
        {"read device 0", 0, {{1, "0"}}, rowMessage(2160, 1, 2161)},
        {"read index 0xFFF", 0, {{2, "0xFFF"}}, rowMessage(2160, 1, 2162)},
        {"read subindex 256", 0, {{3, "256"}}, rowMessage(2160, 1, 2163)},
        {"read 3 bytes", 0, {{4, "3"}}, rowMessage(2160, 1, 2164)},
        {"read 2 bytes, garbage in bytes 3 and 4", 0, {{4, "2"}, {7, "2"}, {8, "x"}, {9, "x"}}, ""},
        {"read 2 bytes, byte 2 missing", 0, {{4, "2"}, {7, ""}}, rowMessage(2160, 1, 2167, "1439")},
        {"read 4 bytes, byte 4 missing",
         0,
         {{4, "4"}, {7, "1"}, {8, "2"}},
         rowMessage(2160, 1, 2169, "1439")},
        // The write table has On Change in column 6: its bytes start at 7.
        {"write byte 1 beyond", 1, {{7, "1440"}}, rowMessage(2160, 1, 2175, "1439")},
        {"write 1 byte, garbage beyond", 1, {{8, "x"}}, ""},
        {"write index 0x1000", 1, {{2, "0x1000"}}, ""},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(messageOfRow(sdoClientAccessSpec(), c.page, c.page == 0 ? kReadBase : kWriteBase,
                               c.row),
                  c.expected)
            << c.name;
    }
}

TEST(SdoServerChecks, RowChecksInOrder) {
    // On the server, read index 0x1000 fails while 0x5FFF passes, and write index 0x6000 fails.
    // Byte cells start at column 4, so with 4 bytes the third byte is in column 6.
    const RowCase cases[] = {
        {"read index 0x1000", 0, {{1, "0x1000"}}, rowMessage(2250, 1, 2251)},
        {"read index 0x5FFF", 0, {{1, "0x5FFF"}}, ""},
        {"write index 0x6000", 1, {{1, "0x6000"}}, rowMessage(2250, 1, 2258)},
        {"write 4 bytes, byte 3 beyond",
         1,
         {{3, "4"}, {5, "1"}, {6, "1440"}, {7, "1"}},
         rowMessage(2250, 1, 2263, "1439")},
        {"read 1 byte, garbage beyond", 0, {{5, "x"}, {6, "x"}, {7, "x"}}, ""},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(messageOfRow(sdoServerAccessSpec(), c.page,
                               {{1, "0x2000"}, {2, "0"}, {3, "1"}, {4, "0"}}, c.row),
                  c.expected)
            << c.name;
    }
}

TEST(CanopenDocument, EveryAttributeIsRequiredAndRowsEndAtTheFirstEmptyColumn) {
    RuleTables tables(sdoServerAccessSpec());
    // The row carries every attribute except Mnemonic, and that one absence stops the load, unlike
    // the missing Swap in BACnet.
    const Status status =
        test::loadXml(tables,
                      "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" "
                      "NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                      "Address_B4=\"\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("SDO_Read, row 1: the attribute \"Mnemonic\""),
              std::string::npos)
        << status.error().message;

    // Row 3 holds only an index and is still stored, while blank row 2 between them is skipped.
    setCells(tables.page(1), 1, {{1, "0x2000"}, {2, "0"}, {3, "1"}, {4, "0"}});
    setCells(tables.page(1), 3, {{1, "0x2001"}});
    EXPECT_EQ(tables.storedRows(1), (std::vector<int>{1, 3}));
    // Row capacity differs per spec and page: 30 for PDO receive, 256 for SDO client write and 500
    // for SDO server write.
    EXPECT_EQ(pdoAccessSpec()->pages[0].schema->rowCount, 30);
    EXPECT_EQ(sdoClientAccessSpec()->pages[1].schema->rowCount, 256);
    EXPECT_EQ(sdoServerAccessSpec()->pages[1].schema->rowCount, 500);
}

}  // namespace
}  // namespace sw::rules
