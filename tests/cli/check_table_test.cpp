// sw93172-cli check --table: one further protocol table of a project, loaded
// and checked as its editor does on OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../core/support/test_support.h"
#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using sw::testing::runCli;

// Each test gets a fresh temporary project folder: write puts a document into it, and check runs
// the table check on that folder.
class TableProject : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        sw::test::writeBytes(dir_ / name, text);
    }
    sw::testing::CliResult check(const std::string& table) {
        return runCli({"check", dir_.string(), "--table", table});
    }
    sw::test::TempDir folder_;
    // A reference into folder_, which is declared first and so is built before dir_ binds to its
    // path.
    const fs::path& dir_ = folder_.path();
};

// BACnet objects: `read` rows in the read table and `written` in the write
// table, all valid.
std::string bacnetDocument(int read, int written) {
    // One valid row with an empty Mnemonic; repeating it sets the request count of the read and
    // write sections.
    const std::string row =
        "<row Data_Type=\"Analog Value\" Eng_Unit=\"95\" Position=\"0\" Bit=\"0\" Length=\"4\" "
        "Swap=\"N\" Mnemonic=\"\"/>";
    std::string xml = "<BACnet_to_Modbus><BACnet_in_Read>";
    for (int i = 0; i < read; ++i) xml += row;
    xml += "</BACnet_in_Read><BACnet_in_Write>";
    for (int i = 0; i < written; ++i) xml += row;
    return xml + "</BACnet_in_Write></BACnet_to_Modbus>";
}

// With no table document in the folder, every table kind passes and the tool prints only the
// success line.
TEST_F(TableProject, EveryTableOfAProjectWithoutDocumentsPasses) {
    for (const char* table : {"mqtt", "snmp", "can-receive", "can-transmit", "knx", "bacnet", "pdo",
                              "sdo-client", "sdo-server"}) {
        const auto result = check(table);
        EXPECT_EQ(result.exitCode, 0) << table << ": " << result.err;
        EXPECT_EQ(result.out, "All checks passed\n") << table;
    }
}

TEST_F(TableProject, PrintsTheFirstMessageAsTheEditorShowsIt) {
    // A Dimension of 3 is none of 1, 2, 4 or 8, so the first Publish row fails with the editor's
    // wording and nothing is printed to standard output.
    write(
        "MQTT_Set_Topic.xml",
        "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" "
        "Dimension=\"3\" Position=\"0\" Template=\"\" Mnemonic=\"\"/></MQTT_Publish>"
        "<MQTT_Subscribe/></MQTT_Set_Topic>");
    auto result = check("mqtt");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8\n");
    EXPECT_EQ(result.out, "");

    // A Byte1 of 1500 is one past the upper bound of 1499.
    write("CAN_Rec_Frames.xml",
          "<Receive_Frames><row Enable=\"Y\" COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
          "TimeOut=\"0\" Byte1=\"1500\"/></Receive_Frames>");
    result = check("can-receive");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Error row 1!! Byte1 must be between 0 and 1499 or None\n");
}

TEST_F(TableProject, BacnetRequestLimitFollowsTheProjectsLongDescriptionOption) {
    // 600 + 401 = 1001 requests pass while ParGen.xml is absent.
    write("BACnet_Slave_SetAccess.xml", bacnetDocument(600, 401));
    EXPECT_EQ(check("bacnet").exitCode, 0);

    // With the long description option set to 1, the limit is 1000 requests, so the same 1001 rows
    // are one too many.
    write("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    auto result = check("bacnet");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Error!! Too many Requests. Max requests 1000\n");

    // Exactly 1000 rows sits at the limit and passes.
    write("BACnet_Slave_SetAccess.xml", bacnetDocument(600, 400));
    EXPECT_EQ(check("bacnet").exitCode, 0);

    // An unclosed ParGen.xml cannot be read, and the error names that file rather than the table.
    write("ParGen.xml", "<Par_Gen>");
    result = check("bacnet");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("ParGen.xml"), std::string::npos) << result.err;
}

TEST_F(TableProject, AStoppedLoadNamesTheDocumentTheRowAndTheAttribute) {
    // A Transmit_PDO row with only COB-ID stops the load; the message must name the file, the
    // section, the row number and the Dimension attribute.
    write("PDO_CANopen.xml",
          "<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"1\"/></Transmit_PDO>"
          "</PDO_CANopen>");
    const auto result = check("pdo");
    EXPECT_EQ(result.exitCode, 1);
    for (const char* part : {"PDO_CANopen.xml", "Transmit_PDO", "row 1", "\"Dimension\""}) {
        EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
    }
}

TEST_F(TableProject, UnknownTableIsAUsageError) {
    // An unknown table name is wrong usage (status 2), while a project folder that does not exist
    // is invalid input (status 1).
    EXPECT_EQ(check("profinet").exitCode, 2);
    EXPECT_EQ(runCli({"check", (dir_ / "missing").string(), "--table", "knx"}).exitCode, 1);
}

}  // namespace
