#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/rules/bacnet_slave_set_access_document.h"
#include "core/rules/pdo_canopen_document.h"
#include "core/rules/sdo_server_canopen_document.h"
#include "core/rules/snmp_trap_document.h"

namespace sw::rules {
namespace {

class RuleDocuments : public ::testing::Test {
protected:
    RuleDocuments() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("sw_rules_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_);
    }
    ~RuleDocuments() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

TEST_F(RuleDocuments, MissingFileReadsAsEmpty) {
    auto snmp = readSnmpTrapDocument(dir_ / "SNMP_Trap.xml");
    ASSERT_TRUE(snmp.ok());
    EXPECT_FALSE(snmp->exists);
    EXPECT_TRUE(snmp->readRows.empty());
    auto pdo = readPdoCanopenDocument(dir_ / "PDO_CANopen.xml");
    ASSERT_TRUE(pdo.ok());
    EXPECT_FALSE(pdo->exists);
}

TEST_F(RuleDocuments, AbsentSnmpAttributesTakeTheEditorDefaults) {
    const auto path =
        write("SNMP_Trap.xml",
              "<SNMP_Trap>\n <SNMP_Trap_Read>\n  <row Community_Name=\"Public\"/>\n"
              "  <row Enable=\"N\" On_Timer=\"Y\" Time=\"100\" Conversion=\"Float\"/>\n"
              " </SNMP_Trap_Read>\n <SNMP_Trap_Write><row Type=\"Int\"/></SNMP_Trap_Write>"
              "</SNMP_Trap>\n<!--SW_VERSION = 1.000-->\n");
    auto document = readSnmpTrapDocument(path);
    ASSERT_TRUE(document.ok()) << document.error().message;
    ASSERT_EQ(document->readRows.size(), 2u);
    const SnmpTrapReadRow& first = document->readRows[0];
    EXPECT_EQ(first.Enable, "Y");
    EXPECT_FALSE(first.has("Enable"));
    EXPECT_EQ(first.Community_Name, "Public");
    EXPECT_EQ(first.On_Change, "N");
    EXPECT_EQ(first.On_Command, "N");
    EXPECT_EQ(first.On_Timer, "N");
    EXPECT_EQ(first.Conversion, "None");
    EXPECT_EQ(first.Description, "");
    EXPECT_EQ(first.missing.size(), 13u);
    const SnmpTrapReadRow& second = document->readRows[1];
    EXPECT_EQ(second.Enable, "N");
    EXPECT_EQ(second.On_Timer, "Y");
    EXPECT_EQ(second.Time, "100");
    EXPECT_EQ(second.Conversion, "Float");
    ASSERT_EQ(document->writeRows.size(), 1u);
    EXPECT_EQ(document->writeRows[0].Type, "Int");
    EXPECT_EQ(document->writeRows[0].Enable, "Y");
}

TEST_F(RuleDocuments, ChildrenAreRowsWhateverTheirName) {
    const auto path =
        write("BACnet_Slave_SetAccess.xml",
              "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/>"
              "<other Data_Type=\"Binary Input\" Swap=\"Y\"/></BACnet_in_Read><BACnet_in_Write/>"
              "</BACnet_to_Modbus>");
    auto document = readBacnetSlaveSetAccessDocument(path);
    ASSERT_TRUE(document.ok());
    ASSERT_EQ(document->readRows.size(), 2u);
    EXPECT_EQ(document->readRows[0].Swap, "N");
    EXPECT_EQ(document->readRows[0].firstMissing(bacnetRequiredAttributes()), "Eng_Unit");
    EXPECT_EQ(document->readRows[1].Data_Type, "Binary Input");
    EXPECT_EQ(document->readRows[1].Swap, "Y");
}

TEST_F(RuleDocuments, CanopenRowsKeepEveryCell) {
    const auto pdoPath =
        write("PDO_CANopen.xml",
              "<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
              "Address_B1=\"4\" Address_B8=\"9\" Send_Time=\"100\" On_Change=\"Y\" Mnemonic=\"m\"/>"
              "</Transmit_PDO></PDO_CANopen>");
    auto pdo = readPdoCanopenDocument(pdoPath);
    ASSERT_TRUE(pdo.ok());
    ASSERT_EQ(pdo->transmit.size(), 1u);
    const TransmitPdoRow& row = pdo->transmit[0];
    EXPECT_EQ(row.COB_ID, "0x181");
    EXPECT_EQ(row.Address_B8, "9");
    EXPECT_EQ(row.On_Change, "Y");
    EXPECT_TRUE(row.has("COB-ID"));
    EXPECT_FALSE(row.has("Address_B2"));

    const auto sdoPath = write("SDO_Server_CANopen.xml",
                               "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x2000\" "
                               "SubIndex=\"1\" NByte=\"4\" Address_B4=\"7\"/></SDO_Write>"
                               "</SDO_Server_CANopen>");
    auto sdo = readSdoServerCanopenDocument(sdoPath);
    ASSERT_TRUE(sdo.ok());
    ASSERT_EQ(sdo->writeRows.size(), 1u);
    EXPECT_EQ(sdo->writeRows[0].NByte, "4");
    EXPECT_EQ(sdo->writeRows[0].Address_B4, "7");
}

TEST_F(RuleDocuments, MalformedOrIncompleteDocumentsAreErrorsNamingTheFile) {
    struct Case {
        const char* text;
        const char* message;
    } const cases[] = {
        {"<SDO_Server_CANopen><SDO_Read>", "SDO_Server_CANopen.xml"},
        {"<SDO_Server_CANopen><SDO_Write/></SDO_Server_CANopen>", "element SDO_Read is missing"},
        {"<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>", "element SDO_Write is missing"},
        {"", "SDO_Server_CANopen.xml"},
    };
    for (const Case& c : cases) {
        auto document = readSdoServerCanopenDocument(write("SDO_Server_CANopen.xml", c.text));
        ASSERT_FALSE(document.ok()) << c.text;
        EXPECT_NE(document.error().message.find(c.message), std::string::npos)
            << document.error().message;
    }
}

}  // namespace
}  // namespace sw::rules
