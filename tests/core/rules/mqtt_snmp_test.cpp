// The MQTT topic tables and the SNMP rule tables: their checks in order with
// their exact messages, the rows that are or are not checked, and the load
// defaults of their documents.

#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/rules/mqtt_set_topic.h"
#include "core/rules/snmp_trap.h"
#include "rules_test_support.h"

namespace sw::rules {
namespace {

using test::Cells;
using test::firstMessage;
using test::messageOfRow;
using test::rowMessage;
using test::setCells;

// ---- MQTT ----------------------------------------------------------------------

struct MqttCase {
    const char* name;
    // 0 is the publish page and 1 the subscribe page. The messages below carry "[MQTT Publish]"
    // and "[MQTT Subscribe]" for them.
    int page;
    // These cells are laid over a base row that only holds "topic/a" in column 1.
    Cells row;
    int message;  // 0: passes
};

// Data types are read trimmed and in any case (" int " passes). Int allows dimensions 1, 2, 4 and
// 8, Float rejects 2, and String rejects 0 but takes 1. Position runs up to 1569. The same fault
// gives a different message number on the subscribe page.
TEST(MqttChecks, RowChecksInOrder) {
    const MqttCase cases[] = {
        {"int dimension 3", 0, {{4, "Int"}, {5, "3"}, {6, "0"}}, 1853},
        {"int dimension 8", 0, {{4, " int "}, {5, "8"}, {6, "0"}}, 0},
        {"float dimension 2", 0, {{4, "Float"}, {5, "2"}, {6, "0"}}, 1854},
        {"string dimension 0", 0, {{4, "String"}, {5, "0"}, {6, "0"}}, 1855},
        {"string dimension 1", 0, {{4, "String"}, {5, "1"}, {6, "0"}}, 0},
        {"no data type", 0, {{5, "x"}}, 1852},
        {"subscribe no data type", 1, {{5, "1"}}, 1857},
        {"subscribe float dimension 1", 1, {{4, "Float"}, {5, "1"}}, 1859},
        {"position not a number", 0, {{4, "Int"}, {5, "1"}, {6, "x"}}, 1856},
        {"highest position", 0, {{4, "Int"}, {5, "1"}, {6, "1569"}}, 0},
        {"position beyond", 1, {{4, "Int"}, {5, "1"}, {6, "1570"}}, 1861},
        {"template with a keyword", 0, {{4, "Int"}, {5, "1"}, {6, "0"}, {9, "$VALUE$"}}, 0},
        {"template half a keyword", 0, {{4, "Int"}, {5, "1"}, {6, "0"}, {9, "$VALUE"}}, 1878},
        {"subscribe template half a keyword",
         1,
         {{4, "Int"}, {5, "1"}, {6, "0"}, {11, "$VALUE"}},
         1880},
        // The publish Template column is 9: column 11 there is the Mnemonic.
        {"dollar in the mnemonic", 0, {{4, "Int"}, {5, "1"}, {6, "0"}, {11, "$"}}, 0},
    };
    for (const MqttCase& c : cases) {
        // The topic in column 1 makes the row a used one. Without it the row would be blank.
        EXPECT_EQ(messageOfRow(mqttSetTopicSpec(), c.page, {{1, "topic/a"}}, c.row),
                  c.message ? rowMessage(1851, 1, c.message) : "")
            << c.name;
    }
}

// The row number comes first and the page's name in brackets follows the "!!".
TEST(MqttChecks, FirstMessageReadsRowNumberAfterThePrefix) {
    RuleTables tables(mqttSetTopicSpec());
    // Position (column 6) is left empty, yet the dimension message is reported. The dimension
    // check therefore runs before the position check.
    setCells(tables.page(0), 1, {{1, "t"}, {4, "Int"}, {5, "3"}});
    EXPECT_EQ(firstMessage(tables),
              "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8");
}

// Subscribe row 1 is valid, row 2 is blank and row 3 holds only a topic. Row 3's missing data type
// is reported, so the blank row 2 does not end the table.
TEST(MqttChecks, RowsBelowABlankRowAreCheckedAndStored) {
    RuleTables tables(mqttSetTopicSpec());
    setCells(tables.page(1), 1, {{1, "t"}, {4, "Int"}, {5, "1"}, {6, "0"}});
    setCells(tables.page(1), 3, {{1, "t3"}});
    EXPECT_EQ(firstMessage(tables), "Error row 3!! [MQTT Subscribe] Data Type must be selected");
    // Rows 1 and 3 are stored; the blank row 2 is left out.
    EXPECT_EQ(tables.storedRowCount(1), 2);
    tables.page(1).setCell(2, 1, "t2");
    // Once row 2 holds a topic it is reported first, because rows are checked from the top.
    EXPECT_EQ(firstMessage(tables), rowMessage(1851, 2, 1857));
}

// The publish row has no OnChange or Type. The second subscribe row has no QoS, which stops the
// load with that row named. The cells read before it stay in the tables.
TEST(MqttDocument, MissingOnChangeLoadsAsNAndRequiredAttributesStopTheLoad) {
    RuleTables tables(mqttSetTopicSpec());
    const Status status =
        test::loadXml(tables,
                      "<MQTT_Set_Topic><MQTT_Publish>"
                      "<row Topic=\"a\" Retained=\"Y\" QoS=\"1\" Mnemonic=\"m\"/>"
                      "</MQTT_Publish><MQTT_Subscribe>"
                      "<row Topic=\"s\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" Port=\"502\"/>"
                      "<row Topic=\"t\" Retained=\"N\" Mnemonic=\"\"/>"
                      "</MQTT_Subscribe></MQTT_Set_Topic>");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("MQTT_Subscribe, row 2: the attribute \"QoS\""),
              std::string::npos)
        << status.error().message;
    // A missing OnChange loads as N, and a missing data type loads as empty.
    EXPECT_EQ(tables.page(0).cell(1, kPubOnChange), "N");
    EXPECT_EQ(tables.page(0).cell(1, kPubDataType), "");
    // Rows read before the failing row keep their values.
    EXPECT_EQ(tables.page(1).cell(1, kSubPort), "502");
    // The failing row itself is not loaded.
    EXPECT_EQ(tables.page(1).cell(2, kSubTopic), "");
    // The tables' document is written even after the failed load and holds OnChange="N".
    EXPECT_NE(tables.document().toString().find("OnChange=\"N\""), std::string::npos);
}

// Error_In_Topic_Template reports a template whose "$" signs do not pair up. "$VALUE" fails, while
// two whole keywords pass. Laod_Keywords gives three keywords for publish and one for subscribe
// when its flag is true, and none when it is false.
TEST(MqttTemplate, DollarCountAndKeywords) {
    EXPECT_FALSE(Error_In_Topic_Template(""));
    EXPECT_FALSE(Error_In_Topic_Template("$ANY$ and $VALUE$"));
    EXPECT_TRUE(Error_In_Topic_Template("$VALUE"));
    ASSERT_EQ(Laod_Keywords(kMqttPublishPage, true).size(), 3u);
    EXPECT_EQ(Laod_Keywords(kMqttPublishPage, true)[2].keyword, "$TIME$");
    ASSERT_EQ(Laod_Keywords(kMqttSubscribePage, true).size(), 1u);
    EXPECT_EQ(Laod_Keywords(kMqttSubscribePage, true)[0].descriptionIndex, 1919);
    EXPECT_TRUE(Laod_Keywords(kMqttPublishPage, false).empty());
    EXPECT_EQ(mqttTemplateColumn(kMqttPublishPage), 9);
    EXPECT_EQ(mqttTemplateColumn(kMqttSubscribePage), 11);
}

// ---- SNMP ----------------------------------------------------------------------

// A read row that passes every check.
constexpr Cells kGoodRead{{2, "Public"},   {3, "Int"},          {8, "0"},    {9, "0"}, {10, "16"},
                          {11, "tempOne"}, {12, "192.168.2.1"}, {13, "None"}};
// A write row that passes every check. On this page the description is column 7 and the conversion
// column 8, where the read page uses columns 11 and 13.
constexpr Cells kGoodWrite{{2, "Public"}, {3, "Int"},      {4, "0"},   {5, "0"},
                           {6, "16"},     {7, "setPoint"}, {8, "None"}};

struct SnmpCase {
    const char* name;
    int page;
    // Cells laid over kGoodRead on page 0 or kGoodWrite on page 1.
    Cells change;
    // 0 means the row passes; otherwise the expected message number for row 1.
    int message;
};

// A String value must start at bit 0 and is refused at 20 bytes. Int runs up to 64 bits. The timer
// (column 6, any case) requires a time above 0. A description may be empty, but must not start
// with a digit or a capital. An address with three parts fails.
TEST(SnmpChecks, RowChecksInOrder) {
    const SnmpCase cases[] = {
        {"good read row", 0, {}, 0},
        {"community with a blank", 0, {{2, "Pub lic"}}, 1276},
        {"no type", 0, {{3, " "}}, 1261},
        {"string with start bit 3", 0, {{3, "String"}, {9, "3"}}, 1265},
        {"string of 20 bytes", 0, {{3, "String"}, {9, "0"}, {10, "20"}}, 1267},
        {"int of 64 bits", 0, {{10, "64"}}, 0},
        {"int of 65 bits", 0, {{10, "65"}}, 1266},
        {"timer off, no time", 0, {{6, "N"}, {7, ""}}, 0},
        {"timer on, time 0", 0, {{6, "Y"}, {7, "0"}}, 1262},
        {"timer on, time 1", 0, {{6, "y"}, {7, "1"}}, 0},
        {"no position", 0, {{8, ""}}, 1263},
        {"no start bit", 0, {{9, ""}}, 1264},
        {"description starting with a digit", 0, {{11, "1temp"}}, 1277},
        {"description starting with a capital", 0, {{11, "Temp"}}, 1277},
        {"empty description", 0, {{11, ""}}, 0},
        {"bad address", 0, {{12, "192.168.2"}}, 1268},
        {"no conversion", 0, {{13, ""}}, 1285},
        {"write description with a capital", 1, {{7, "Set"}}, 1279},
        {"write string with bit 1", 1, {{3, "String"}, {5, "1"}}, 1272},
        {"write no conversion", 1, {{8, " "}}, 1286},
    };
    for (const SnmpCase& c : cases) {
        // Page 0 cases start from kGoodRead and page 1 cases from kGoodWrite.
        EXPECT_EQ(
            messageOfRow(snmpTrapSpec(), c.page, c.page == 0 ? kGoodRead : kGoodWrite, c.change),
            c.message ? rowMessage(1260, 1, c.message) : "")
            << c.name;
    }
}

// Uniqueness spans the read and write pages together. Row 2 repeats "tempOne" but is disabled, so
// nothing is reported.
TEST(SnmpChecks, DescriptionsOfEnabledRowsMustDifferAcrossBothTables) {
    RuleTables tables(snmpTrapSpec());
    setCells(tables.page(0), 1, kGoodRead);
    setCells(tables.page(0), 2, kGoodRead);
    // Column 1 is Enable.
    tables.page(0).setCell(2, 1, "N");  // the same description in a disabled row
    setCells(tables.page(1), 1, kGoodWrite);
    EXPECT_EQ(firstMessage(tables), "");

    tables.page(1).setCell(1, kSnmpWriteDescription, "tempOne");
    // The write row now repeats the read row's "tempOne".
    EXPECT_EQ(firstMessage(tables), "Error!! The Descriptions must be all differents");

    tables.page(1).setCell(1, kSnmpWriteDescription, "");
    tables.page(0).setCell(1, kSnmpReadDescription, "");
    // Two enabled rows with empty descriptions also collide, although one empty description alone
    // passes.
    EXPECT_EQ(firstMessage(tables), "Error!! The Descriptions must be all differents");
}

// Row 1 is disabled and holds values that would fail. Row 2 is blank. Row 3 is disabled. Nothing
// is reported and two rows are stored.
TEST(SnmpChecks, DisabledRowsAreStoredUncheckedAndBlankRowsLeftOut) {
    RuleTables tables(snmpTrapSpec());
    setCells(tables.page(0), 1, {{1, "N"}, {2, "bad name!"}, {10, "999"}});
    setCells(tables.page(0), 3, {{1, "N"}, {2, "x"}});
    EXPECT_EQ(firstMessage(tables), "");
    EXPECT_EQ(tables.storedRowCount(0), 2);
    // Both disabled rows are written to the document unchanged, the invalid community name
    // included.
    const std::string xml = tables.document().toString();
    EXPECT_NE(xml.find("Community_Name=\"bad name!\""), std::string::npos);
    EXPECT_NE(xml.find("Community_Name=\"x\""), std::string::npos);
}

// The read row gives only Community_Name. The write row gives Enable N and a Type.
TEST(SnmpDocument, AbsentAttributesTakeTheEditorDefaults) {
    RuleTables tables(snmpTrapSpec());
    ASSERT_TRUE(test::loadXml(tables,
                              "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"Public\"/>"
                              "</SNMP_Trap_Read><SNMP_Trap_Write><row Enable=\"N\" Type=\"Int\"/>"
                              "</SNMP_Trap_Write></SNMP_Trap>")
                    .ok());
    // All 14 read cells: Enable Y, three check boxes N, Conversion "None" in column 13, and every
    // other absent attribute empty.
    EXPECT_EQ(tables.page(0).rowTexts(1),
              (std::vector<std::string>{"Y", "Public", "", "N", "N", "N", "", "", "", "", "", "",
                                        "None", ""}));
    EXPECT_EQ(tables.page(1).cell(1, kSnmpWriteEnable), "N");
    EXPECT_EQ(tables.page(1).cell(1, kSnmpWriteConversion), "None");
    EXPECT_EQ(tables.page(1).cell(2, kSnmpWriteEnable), "Y");  // fresh rows are enabled
}

// Index_Row_Build gives one label per table row, numbering enabled rows from 1 and leaving
// disabled ones blank. "y" counts as enabled here. Row 2 is disabled, so rows 3 to 256 take 2 to
// 255.
TEST(SnmpRows, IndexRowBuildNumbersTheEnabledRows) {
    RuleTables tables(snmpTrapSpec());
    tables.page(0).setCell(2, 1, "N");
    tables.page(0).setCell(3, 1, "y");
    const auto labels = Index_Row_Build(tables.page(0));
    // One label per table row, blank rows included.
    ASSERT_EQ(labels.size(), 256u);
    EXPECT_EQ(labels[0], "1");
    EXPECT_EQ(labels[1], "");
    EXPECT_EQ(labels[2], "2");
    EXPECT_EQ(labels[255], "255");
}

// With type 1 a leading digit or capital is refused, as in the description checks. Type 0 takes
// both but refuses "_" and non-ASCII bytes. Empty text passes under either type.
TEST(SnmpRows, CommunityAndDescriptionCharacters) {
    struct Case {
        const char* text;
        int type;
        bool wrong;
    } const cases[] = {
        {"", 0, false},         {"", 1, false},       {"Public2", 0, false},
        {"2public", 0, false},  {"2public", 1, true}, {"Public", 1, true},
        {"public2X", 1, false}, {"a_b", 0, true},     {"\xc3\xa9t\xc3\xa9", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check_Error_CommName_Desc(c.text, c.type), c.wrong) << c.text << " " << c.type;
    }
}

}  // namespace
}  // namespace sw::rules
