/*
 * Tests writing the slave table to its XML document and reading it back. slaveTableDocument builds
 * the element tree, slaveTableFromDocument and readSlaveTable rebuild a table from it, and
 * writeSlaveTable saves it to a file. The expectations fix the exact attribute order and escaping,
 * the column defaults used for missing attributes, and the ten-row limit. They also cover blank
 * rows left out on save and how incomplete target configuration elements are parsed. A missing
 * file reads as a fresh table, while a malformed one fails with the file name in its message.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/enip/slave_table.h"
#include "target_config_samples.h"

using namespace sw::enip;

namespace {

// Parses the text under the rules file's name and converts it to a table, reporting either failure
// through the test.
SlaveTable fromXml(const std::string& xml) {
    auto doc = sw::project::DocumentReader::parse(xml, "EtherNetIP_Master_Rules.xml");
    EXPECT_TRUE(doc.ok()) << doc.error().message;
    auto table = slaveTableFromDocument(*doc);
    EXPECT_TRUE(table.ok()) << table.error().message;
    return *table;
}

// The file name holds backslashes, a blank and an ampersand, which the save and read must escape
// and restore exactly.
TTargetConfig configWithEnums() { return test::sampleTargetConfig("C:\\EDS\\drive & co.eds"); }

}  // namespace

TEST(SlaveTableDocument, WritesRowsAttributesAndTargetConfiguration) {
    SlaveTable t;
    const char* cells[] = {"Y",   "10.0.0.1", "0",   "8", "2", "4", "100",       "1", "100",  "1",
                           "101", "Default",  " 4 ", "N", "",  "Y", "0x01,0x02", "N", "A & B"};
    // Columns are numbered 1..19, and cells[c - 1] fills column c in the same order the attributes
    // are written below.
    for (int c = 1; c <= 19; ++c) t.setCell(1, c, cells[c - 1]);
    TTargetConfig config;
    config.FileName = "x.eds";
    config.Size = "2";
    config.Format = "Assem1";
    config.ListParamObject = {
        test::withEnums(test::makeParam("8", "Param3", "Gain", 1, 198, -1, 9, 2, 3), {{2, "Two"}})};
    t.setTargetConfig(1, config);
    t.setCell(2, kColEnable, "N");
    t.setCell(2, kColIpAddress, "10.0.0.2");
    t.setCell(2, kColEnableElectronicKey, "");  // a box never touched: empty value

    // Each saved row carries all nineteen attributes, empty ones included, in column order.
    // Padding such as " 4 " is kept and markup characters become entities. The configuration
    // element is named TargetCong, rows 3..10 are blank and not written, and a comment follows the
    // root element.
    EXPECT_EQ(
        slaveTableDocument(t).toString(),
        "<EtherNetIP_Master_Access>"
        "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Start_Input=\"0\" Num_Input=\"8\" "
        "Start_Output=\"2\" Num_Output=\"4\" Time_Poll=\"100\" Instance_T_O=\"1\" "
        "Connection_Point_T_O=\"100\" Instance_O_T=\"1\" Connection_Point_O_T=\"101\" "
        "Dim_Header_T_O=\"Default\" Dim_Header_O_T=\" 4 \" EnableElectronicKey=\"N\" "
        "ElectronicKey=\"\" EnableDataSegment=\"Y\" DataSegment=\"0x01,0x02\" "
        "ResetData=\"N\" Mnemonic=\"A &amp; B\">"
        "<TargetCong FileName=\"x.eds\" Size=\"2\" Format=\"Assem1\" AO_Name=\"\" AO_SizeBit=\"\">"
        "<ParamObjects><ParamObject BitSize=\"8\" ParamName=\"Param3\" Name=\"Gain\" "
        "DataSizeByte=\"1\" DataType=\"198\" Min=\"-1\" Max=\"9\" Default=\"2\" Value=\"3\" "
        "Enum=\"1\"><EnumList><Enum Value=\"2\" Description=\"Two\"/></EnumList>"
        "</ParamObject></ParamObjects></TargetCong></row>"
        "<row Enable=\"N\" IP_Address=\"10.0.0.2\" Start_Input=\"\" Num_Input=\"\" "
        "Start_Output=\"\" Num_Output=\"\" Time_Poll=\"\" Instance_T_O=\"\" "
        "Connection_Point_T_O=\"\" Instance_O_T=\"\" Connection_Point_O_T=\"\" "
        "Dim_Header_T_O=\"\" Dim_Header_O_T=\"\" EnableElectronicKey=\"\" ElectronicKey=\"\" "
        "EnableDataSegment=\"\" DataSegment=\"\" ResetData=\"\" Mnemonic=\"\"/>"
        "</EtherNetIP_Master_Access><!--SW_VERSION = 1.007-->");
}

TEST(SlaveTableDocument, RoundTripKeepsCellsAndTargetConfigurations) {
    sw::test::TempDir dir;
    SlaveTable t;
    // Every cell of all ten rows gets a distinct text, so a shifted or swapped cell would break
    // the equality below.
    for (int r = 1; r <= kSlaveRows; ++r) {
        for (int c = 1; c <= 19; ++c)
            t.setCell(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    }
    t.setCell(4, kColMnemonic, " blanks & <markup> \"quoted\" ");
    t.setCell(5, kColEnable, "N");
    t.setTargetConfig(1, configWithEnums());
    t.setTargetConfig(10, TTargetConfig{});  // a configuration without parameters
    const auto path = dir / "EtherNetIP_Master_Rules.xml";
    ASSERT_TRUE(writeSlaveTable(t, path).ok());
    const auto back = readSlaveTable(path);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_TRUE(*back == t);
    EXPECT_EQ(back->targetConfig(1), configWithEnums());
    // An empty configuration still comes back as present, which is distinct from a row that has
    // none.
    EXPECT_TRUE(back->targetConfig(10));
    EXPECT_FALSE(back->targetConfig(2));
}

// A blank row in the middle is left out and the rows below move up with
// their configurations; nothing below it is lost.
TEST(SlaveTableDocument, SavingLeavesOutBlankRows) {
    SlaveTable t;
    t.setCell(1, kColIpAddress, "10.0.0.1");
    t.setCell(2, kColEnable, "N");
    t.setCell(2, kColIpAddress, "10.0.0.2");   // disabled but saved
    t.setCell(3, kColIpAddress, " \t ");       // blank
    t.setCell(3, kColDimHeaderTO, "Default");  // the column's default: still blank
    t.setCell(4, kColIpAddress, "10.0.0.4");
    t.setTargetConfig(4, TTargetConfig{});
    // Row 3 holds only whitespace in its address and the column default in a header cell, so it
    // counts as blank. Disabled row 2 is still kept.
    const SlaveTable back = fromXml(slaveTableDocument(t).toString());
    EXPECT_EQ(back.cell(1, kColIpAddress), "10.0.0.1");
    EXPECT_EQ(back.cell(2, kColEnable), "N");
    EXPECT_EQ(back.cell(2, kColIpAddress), "10.0.0.2");
    EXPECT_EQ(back.cell(3, kColIpAddress), "10.0.0.4");
    EXPECT_TRUE(back.targetConfig(3));
    EXPECT_EQ(back.cell(4, kColIpAddress), "");
    EXPECT_EQ(back.cell(4, kColEnable), "Y");  // a fresh row
    EXPECT_FALSE(back.targetConfig(4));
}

TEST(SlaveTableDocument, MissingAttributesTakeTheirColumnDefaults) {
    // The root element's name is not checked, and whitespace between elements is ignored.
    const SlaveTable t = fromXml(
        "<Whatever>\n  <row IP_Address=\"1.2.3.4\"/>\n\n  <item Enable=\"Y\" "
        "Mnemonic=\"\"/>\n</Whatever>");
    // Row 1 gives only an address. Enable falls back to N, both header sizes to Default, the three
    // other check boxes to N and every other column to empty.
    const char* expected[] = {"N", "1.2.3.4", "",        "",  "", "",  "", "",  "", "",
                              "",  "Default", "Default", "N", "", "N", "", "N", ""};
    for (int c = 1; c <= 19; ++c) EXPECT_EQ(t.cell(1, c), expected[c - 1]) << c;
    EXPECT_EQ(t.cell(2, kColEnable), "Y");  // any element name is a row
    EXPECT_EQ(t.cell(2, kColDimHeaderOT), "Default");
    EXPECT_EQ(t.cell(3, kColEnable), "Y");  // no element: a fresh row
    EXPECT_EQ(t.cell(3, kColDimHeaderOT), "");
}

TEST(SlaveTableDocument, RowsBeyondTheTenthAreIgnored) {
    // Twelve rows, each with its own mnemonic and configuration file name, show which rows survive
    // the read.
    std::string xml = "<EtherNetIP_Master_Access>";
    for (int i = 1; i <= 12; ++i) {
        xml += "<row Enable=\"Y\" Mnemonic=\"m" + std::to_string(i) +
               "\"><TargetCong FileName=\"f" + std::to_string(i) + "\"/></row>";
    }
    const SlaveTable t = fromXml(xml + "</EtherNetIP_Master_Access>");
    // Rows 11 and 12 are dropped without an error, and row 10 keeps both its cells and its
    // configuration.
    EXPECT_EQ(t.cell(10, kColMnemonic), "m10");
    EXPECT_EQ(t.targetConfig(10)->FileName, "f10");
}

TEST(SlaveTableDocument, IncompleteTargetConfiguration) {
    const SlaveTable t = fromXml(
        "<EtherNetIP_Master_Access><row Enable=\"Y\"><TargetCong Size=\"4\">"
        "<ParamObjects><ParamObject Name=\"A\" DataSizeByte=\"x\" Max=\"0x10\" Enum=\"true\"/>"
        "<ParamObject Enum=\"1\"><EnumList><Enum Description=\"d\"/><Enum Value=\"3\"/></EnumList>"
        "</ParamObject></ParamObjects></TargetCong></row>"
        "<row><TargetCong/></row><row><targetcong/></row></EtherNetIP_Master_Access>");
    // The first TargetCong has no FileName, and its parameters lack attributes or hold unreadable
    // ones. DataSizeByte "x" reads as 0, Max "0x10" is parsed as hex 16, Enum="true" reads as
    // false and Enum="1" as true.
    const TTargetConfig& c = *t.targetConfig(1);
    EXPECT_EQ(c.Size, "4");
    EXPECT_EQ(c.FileName, "");
    ASSERT_EQ(c.ListParamObject.size(), 2u);
    EXPECT_EQ(c.ListParamObject[0].Name, "A");
    EXPECT_EQ(c.ListParamObject[0].DataSizeByte, 0);
    EXPECT_EQ(c.ListParamObject[0].Max, 16);
    EXPECT_FALSE(c.ListParamObject[0].Enum);
    EXPECT_TRUE(c.ListParamObject[0].ListEnum.empty());  // no EnumList: none
    EXPECT_TRUE(c.ListParamObject[1].Enum);
    // An Enum element without Value reads as 0 and one without Description reads as empty.
    // EnumString repeats the descriptions in the same order.
    EXPECT_EQ(c.ListParamObject[1].ListEnum, (std::vector<TTC_EnumObj>{{0, "d"}, {3, ""}}));
    EXPECT_EQ(c.ListParamObject[1].EnumString, (std::vector<std::string>{"d", ""}));
    // An empty TargetCong element gives a configuration that is present and equal to a default
    // one.
    EXPECT_EQ(t.targetConfig(2), TTargetConfig{});
    EXPECT_FALSE(t.targetConfig(3));  // names are case-sensitive
}

TEST(SlaveTableDocument, MissingAndMalformedFiles) {
    sw::test::TempDir dir;
    // A file that does not exist is not an error and yields a fresh table.
    const auto missing = readSlaveTable(dir / "EtherNetIP_Master_Rules.xml");
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE(*missing == SlaveTable{});

    // A duplicated attribute makes the XML malformed, and the error message must name the file it
    // came from.
    sw::test::writeBytes(dir / "bad.xml",
                         "<EtherNetIP_Master_Access><row Enable=\"Y\" Enable=\"N\"/>"
                         "</EtherNetIP_Master_Access>");
    const auto duplicated = readSlaveTable(dir / "bad.xml");
    ASSERT_FALSE(duplicated.ok());
    EXPECT_NE(duplicated.error().message.find("bad.xml"), std::string::npos);

    // Input cut off inside a start tag must fail as well.
    sw::test::writeBytes(dir / "cut.xml", "<EtherNetIP_Master_Access><row Enable=\"Y\"");
    EXPECT_FALSE(readSlaveTable(dir / "cut.xml").ok());
}
