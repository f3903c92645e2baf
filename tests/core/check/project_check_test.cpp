// The whole-project check: every finding of every document, in order, with
// its location.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/test_support.h"
#include "core/check/project_check.h"
#include "core/enip/eds_connections.h"
#include "core/enip/eds_text.h"
#include "core/enip/slave_table.h"
#include "core/pargen/par_gen.h"
#include "core/project/projects.h"

namespace {

using sw::Finding;
namespace pargen = sw::pargen;
namespace enip = sw::enip;

// Attributes of a valid enabled slave row; a case overrides some of them.
using Row = std::map<std::string, std::string>;

Row validRow(std::string ip) {
    return {{"Enable", "Y"},
            {"IP_Address", std::move(ip)},
            {"Start_Input", "0"},
            {"Num_Input", "8"},
            {"Start_Output", "0"},
            {"Num_Output", "4"},
            {"Time_Poll", "100"},
            {"Instance_T_O", "100"},
            {"Connection_Point_T_O", "100"},
            {"Instance_O_T", "150"},
            {"Connection_Point_O_T", "101"},
            {"Dim_Header_T_O", "Default"},
            {"Dim_Header_O_T", "Default"},
            {"EnableElectronicKey", "N"},
            {"ElectronicKey", ""},
            {"EnableDataSegment", "N"},
            {"DataSegment", ""},
            {"ResetData", "N"},
            {"Mnemonic", "Drive"}};
}

// The row is taken by value, so the caller's row stays as it was; each change overwrites or adds
// one attribute. For example, with(validRow(ip), {{"Time_Poll", "0"}}) keeps the other 18
// attributes and changes only the poll time.
Row with(Row row, const Row& changes) {
    for (const auto& [name, value] : changes) row[name] = value;
    return row;
}

// Each row becomes one self-closing element under the root. `extra` goes after the last row and
// before the closing tag, and a trailing comment follows the root element.
std::string rulesXml(const std::vector<Row>& rows, const std::string& extra = {}) {
    std::string xml = "<EtherNetIP_Master_Access>";
    for (const Row& row : rows) {
        xml += "<row";
        // Attributes come out in the map's sorted key order, so "Connection_Point_O_T" is written
        // before "Enable". Values are written as given, with no escaping.
        for (const auto& [name, value] : row) xml += " " + name + "=\"" + value + "\"";
        xml += "/>";
    }
    // StoredTargetConfigurationOutOfRange replaces the first "/>" in this output with a child
    // element and a closing tag. That works because the first "/>" always ends the first row.
    return xml + extra + "</EtherNetIP_Master_Access><!--SW_VERSION = 1.007-->";
}

// The dialog's defaults with the Modbus side moved to 10.0.0.6, so that the
// two sides are on separate subnets, then `changes`.
std::string parGenXml(const std::map<pargen::Field, std::string>& changes = {}) {
    pargen::ParGen p;
    p[pargen::Modbus_TCP_Slave_IP1] = "10";
    p[pargen::Modbus_TCP_Slave_IP2] = "0";
    // The changes are applied after the subnet move, so a case can undo it, as ParGenWarnings and
    // OverlappingSubnets do.
    for (const auto& [field, value] : changes) p[field] = value;
    return pargen::parGenDocument(p).toString();
}

// Order is kept, so one comparison covers both the order of the findings and each finding's
// location. In the expected texts the location is "file[table]:row:field". Row and field are empty
// for findings about the whole document, as in "ParGen.xml:::".
std::vector<std::string> lines(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& f : findings) out.push_back(sw::compilerStyleLine(f));
    return out;
}

// One project on disk and the exact findings it must produce.
struct ProjectCase {
    // The name is returned by the suite's name generator as the test's name, so it must be unique
    // within the suite.
    const char* name;
    // An empty map leaves the directory empty, which is what EmptyProject tests.
    std::map<std::string, std::string> files;  // file name -> content
    // An empty vector requires the project to produce no finding at all.
    std::vector<std::string> expected;
};

class ProjectCheck : public ::testing::TestWithParam<ProjectCase> {};

// Each case runs in its own temporary directory, so no file from one case can leak into another.
// The check runs with a default-constructed string table, and the expected texts are the texts
// that table yields.
TEST_P(ProjectCheck, ReportsEveryFindingInOrderWithItsLocation) {
    const ProjectCase& c = GetParam();
    sw::test::TempDir dir;
    // Contents are written as given, which lets UnreadableDocument store a truncated document.
    for (const auto& [file, content] : c.files) sw::test::writeBytes(dir / file, content);
    const sw::lang::StringTable texts;
    const std::vector<std::string> got = lines(sw::check::checkProject(dir.path(), texts));
    // Checking the count first, with ASSERT, keeps the indexing below in range. On a mismatch the
    // whole list of findings is printed, not only the two counts.
    ASSERT_EQ(got.size(), c.expected.size()) << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        // A line ending in "error: " stands for a parser's text, compared by its start.
        const std::string& want = c.expected[i];
        // In UnreadableDocument the expected line is "ParGen.xml::: error: ". Any parser message
        // that follows it matches, so the test does not depend on the parser's wording.
        if (want.ends_with("error: ")) {
            EXPECT_TRUE(got[i].starts_with(want)) << got[i];
        } else {
            EXPECT_EQ(got[i], want);
        }
    }
}

using enum pargen::Field;

// This is the file name that slave-table findings carry in their location. kRules is also the key
// under which the cases store the rules document.
const std::string kRules = "EtherNetIP_Master_Rules.xml";

// Each case writes only the documents it needs. GeneratorInput and BacnetEdeInput insert an
// element before "</Par_Gen>" by searching a second call of parGenXml. This relies on parGenXml
// returning the same text every time. In SlaveTableErrors, rows 1 and 2 each report all of their
// failing checks, and the totals check comes last with an empty row. In SlaveTableWarnings, row 5
// repeats row 1's IP address and is disabled, with a different connection point. It draws no
// finding, while row 2, which matches row 1's connection points, does.
INSTANTIATE_TEST_SUITE_P(
    BrokenProjects, ProjectCheck,
    ::testing::Values(
        // Without ParGen.xml the image takes the builder's own defaults.
        ProjectCase{"EmptyProject",
                    {},
                    {"ParGen.xml::: warning: The communication parameters have never been saved: "
                     "the image takes the builder's defaults for both sides"}},
        ProjectCase{"CleanProject",
                    {{"ParGen.xml", parGenXml()},
                     {kRules, rulesXml({validRow("192.168.0.10"), validRow("192.168.0.11")})}},
                    {}},
        // Every failing setting, not only the first; the dialog's texts.
        ProjectCase{"ParGenErrors",
                    {{"ParGen.xml", parGenXml({{EtherNetIP_Master_IP1, "300"},
                                               {Modbus_TCP_Slave_SM1, ""},
                                               {Modbus_TCP_Slave_Port, "10000"}})}},
                    {"ParGen.xml::EtherNetIP_Master_IP1: error: Error EtherNet/IP Master!! IP "
                     "Address 1 must be between 0 and 255",
                     "ParGen.xml::Modbus_TCP_Slave_SM1: error: Error Modbus TCP Slave!! SubNet "
                     "Mask 1 must be between 0 and 255",
                     "ParGen.xml::Modbus_TCP_Slave_Port: error: Error Modbus TCP Slave!! Port "
                     "must be between 0 and 65535, and different from 10000"}},
        ProjectCase{"ParGenWarnings",
                    {{"ParGen.xml", parGenXml({{EtherNetIP_Master_SM2, "0"},
                                               {Modbus_TCP_Slave_IP1, "192"},
                                               {Modbus_TCP_Slave_IP2, "168"},
                                               {Modbus_TCP_Slave_IP4, "5"}})}},
                    {"ParGen.xml::EtherNetIP_Master_SM1: warning: EtherNet/IP Master: the subnet "
                     "mask 255.0.255.0 is not contiguous (its ones must come first)",
                     "ParGen.xml::Modbus_TCP_Slave_IP1: warning: The Modbus TCP Slave and the "
                     "EtherNet/IP Master have the same IP address 192.168.0.5"}},
        ProjectCase{"OverlappingSubnets",
                    {{"ParGen.xml", parGenXml({{Modbus_TCP_Slave_IP1, "192"},
                                               {Modbus_TCP_Slave_IP2, "168"},
                                               {Modbus_TCP_Slave_SM3, "0"}})}},
                    {"ParGen.xml::Modbus_TCP_Slave_IP1: warning: The Modbus TCP Slave and the "
                     "EtherNet/IP Master are on overlapping subnets; the gateway cannot tell the "
                     "two networks apart"}},
        // All checks of each row, every row, then the totals.
        ProjectCase{
            "SlaveTableErrors",
            {{"ParGen.xml", parGenXml()},
             {kRules, rulesXml({with(validRow("192.168.0.300"), {{"Time_Poll", "0"}}),
                                with(validRow("192.168.0.11"),
                                     {{"Num_Input", "1431"}, {"Dim_Header_O_T", "8"}})})}},
            {"EtherNetIP_Master_Rules.xml:1:IP Address: error: Error row 1!! IP Address must be "
             "a valid TCP IP Address (Ex. 192.168.1.125)",
             "EtherNetIP_Master_Rules.xml:1:Time Poll: error: Error row 1!! Poll Time must be "
             "between 1 and 100000000",
             "EtherNetIP_Master_Rules.xml:2:Dim Header O > T: error: Error row 2!! Dimension "
             "Header O > T must be between 0 and 7. Default Value 4",
             "EtherNetIP_Master_Rules.xml::Num Input: error: Error!! The Total Number of Input "
             "Bytes must be between 0 and 1438"}},
        ProjectCase{
            "SlaveTableWarnings",
            {{"ParGen.xml", parGenXml()},
             {kRules,
              rulesXml({validRow("192.168.0.10"),
                        with(validRow("192.168.0.10"), {{"Num_Input", "0"}, {"Num_Output", "0"}}),
                        validRow("10.1.1.1"), validRow("192.168.0.5"),
                        with(validRow("192.168.0.10"),
                             {{"Connection_Point_T_O", "110"}, {"Enable", "N"}})})}},
            {"EtherNetIP_Master_Rules.xml:2:Num Input: warning: Row 2: Num Input and Num Output "
             "are both 0: the connection exchanges no data",
             "EtherNetIP_Master_Rules.xml:2:IP Address: warning: Row 2: the same IP address and "
             "connection points as row 1: the adapter refuses the second exclusive owner "
             "connection",
             "EtherNetIP_Master_Rules.xml:3:IP Address: warning: Row 3: the adapter address "
             "10.1.1.1 is outside the EtherNet/IP Master subnet and its gateway is disabled: the "
             "gateway cannot reach it",
             "EtherNetIP_Master_Rules.xml:4:IP Address: warning: Row 4: the adapter address "
             "192.168.0.5 is one of the gateway's own addresses"}},
        // With the gateway enabled an address outside the subnet is routed.
        ProjectCase{"GatewayReachesOtherSubnets",
                    {{"ParGen.xml", parGenXml({{EtherNetIP_Master_EN_GAT, "1"}})},
                     {kRules, rulesXml({validRow("10.1.1.1")})}},
                    {}},
        ProjectCase{
            "StoredTargetConfigurationOutOfRange",
            {{"ParGen.xml", parGenXml()},
             {kRules,
              rulesXml({validRow("192.168.0.10")})
                  .replace(
                      rulesXml({validRow("192.168.0.10")}).find("/>"), 2,
                      "><TargetCong FileName=\"\" Size=\"2\" Format=\"Assem100\" AO_Name=\"C\" "
                      "AO_SizeBit=\"16\"><ParamObjects><ParamObject BitSize=\"16\" "
                      "ParamName=\"Param1\" Name=\"Speed\" DataSizeByte=\"2\" DataType=\"199\" "
                      "Min=\"0\" Max=\"3000\" Default=\"0\" Value=\"4000\" "
                      "Enum=\"0\"><EnumList/></ParamObject></ParamObjects></TargetCong></row>")}},
            {"EtherNetIP_Master_Rules.xml:1:Data Segment: error: Row 1, target configuration: "
             "Param Number 1. The Value must be between 0 and 3000"}},
        // A document that cannot be read is one error; the others are still checked.
        ProjectCase{"UnreadableDocument",
                    {{"ParGen.xml", "<Par_Gen>"},
                     {kRules, rulesXml({with(validRow("192.168.0.10"), {{"Num_Output", "x"}})})}},
                    {"ParGen.xml::: error: ",  // the parser's text follows; compared by prefix
                     "EtherNetIP_Master_Rules.xml:1:Num Output: error: Error row 1!! Num Output "
                     "must be major or equal to 0"}},
        // What a description file generator refuses in its inputs.
        ProjectCase{"GeneratorInput",
                    {{"ParGen.xml", parGenXml().replace(parGenXml().find("</Par_Gen>"), 0,
                                                        "<PROFINET_NB_IN>20000</PROFINET_NB_IN>")}},
                    {"ParGen.xml::: error: Input 0 and output 20000 bytes need more than 255 "
                     "modules of 64 bytes"}},
        // What the EDE generator refuses or would write wrongly: an object
        // name given twice once cut to 16 characters, a ";" in a cell, a
        // device instance out of range.
        ProjectCase{
            "BacnetEdeInput",
            {{"ParGen.xml", parGenXml().replace(parGenXml().find("</Par_Gen>"), 0,
                                                "<BACnet_DEV_IDE>5000000</BACnet_DEV_IDE>")},
             {"BACnet_Slave_SetAccess.xml",
              "<BACnet_to_Modbus><BACnet_in_Read>"
              "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" "
              "Length=\"2\" Mnemonic=\"Temperature_Sensor_A1\"/>"
              "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"2\" Bit=\"0\" "
              "Length=\"2\" Mnemonic=\"Temperature_Sensor_A2\"/>"
              "</BACnet_in_Read><BACnet_in_Write>"
              "<row Data_Type=\"Analog Out\" Eng_Unit=\"62\" Position=\"4\" Bit=\"0\" "
              "Length=\"2\" Mnemonic=\"Set;point\"/>"
              "<row Data_Type=\"Analog Out\" Eng_Unit=\"62\" Position=\"6\" Bit=\"0\" "
              "Length=\"2\" Mnemonic=\"Temperature_Sensor_B\"/>"
              "</BACnet_in_Write></BACnet_to_Modbus>"}},
            {"ParGen.xml::BACnet_DEV_IDE: warning: The BACnet device instance \"5000000\" is not "
             "a number from 0 to 4194302: the EDE file's device obj.-instance column would hold "
             "it as it is",
             "BACnet_Slave_SetAccess.xml[BACnet in Read]:2:Mnemonic: warning: Row 2: the object "
             "name \"Temperature_Sens\" (the Mnemonic cut to 16 characters) is also the name of "
             "row 1: BACnet clients refuse two objects of one name",
             "BACnet_Slave_SetAccess.xml[BACnet in Write]:1:Mnemonic: error: Row 1: the text "
             "\"Set;point\" holds a semicolon or a line break, which would break the EDE table",
             "BACnet_Slave_SetAccess.xml[BACnet in Write]:2:Mnemonic: warning: Row 2: the object "
             "name \"Temperature_Sens\" (the Mnemonic cut to 16 characters) is also the name of "
             "row 1 of BACnet in Read: BACnet clients refuse two objects of one name"}},
        // The further tables whose documents the project holds.
        ProjectCase{"FurtherTable",
                    {{"ParGen.xml", parGenXml()},
                     {"KNX_SetAccess.xml",
                      "<BACnet_to_KNX><KNX_in_Write><row Enable=\"Y\" Source_Address=\"1.1.300\" "
                      "Destination_Address=\"1/2/3\" APCI=\"2000\" Priority=\"Normal\" "
                      "Format=\"None\" Position=\"0\" Bit_Mode=\"No\" Length=\"1\"/>"
                      "</KNX_in_Write></BACnet_to_KNX>"}},
                    {"KNX_SetAccess.xml:1:Source Add: error: Error row 1!! [KNX in Write] Source "
                     "Address must be a valid KNX Address (Ex. 1.1.20)",
                     "KNX_SetAccess.xml:1:APCI: error: Error row 1!! [KNX in Write] APCI must be "
                     "between 0 and 1023 or use the value Read or Write"}}),
    [](const ::testing::TestParamInfo<ProjectCase>& testCase) {
        // The case's name becomes the suffix of the test's name, for example
        // BrokenProjects/ProjectCheck.ReportsEveryFindingInOrderWithItsLocation/EmptyProject.
        return std::string(testCase.param.name);
    });

}  // namespace
