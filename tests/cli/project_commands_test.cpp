// sw93172-cli check --all, map and report: every finding in compiler style or
// JSON, the exchange memory map in three forms, and the report file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../core/support/test_support.h"
#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sw::testing::runCli;

class ProjectCommands : public ::testing::Test {
protected:
    // Writes the text as a document inside the fixture's project folder.
    void write(const std::string& name, const std::string& text) {
        sw::test::writeBytes(dir_ / name, text);
    }
    void copyExample() { sw::testing::copyExampleProject(dir_); }
    sw::test::TempDir folder_;
    const fs::path& dir_ = folder_.path();
};

// One row with an octet of 300 in its address and Time_Poll 0: check --all reports both, address
// first, while plain check stops at the address.
const std::string kBrokenRules =
    "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"192.168.0.300\" Start_Input=\"0\" "
    "Num_Input=\"8\" Start_Output=\"0\" Num_Output=\"4\" Time_Poll=\"0\" Instance_T_O=\"1\" "
    "Connection_Point_T_O=\"100\" Instance_O_T=\"1\" Connection_Point_O_T=\"101\" "
    "Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\"/></EtherNetIP_Master_Access>";

TEST_F(ProjectCommands, CheckAllPrintsEveryFindingInCompilerStyle) {
    copyExample();
    write("EtherNetIP_Master_Rules.xml", kBrokenRules);
    // With --all, findings go to stdout, one line each as document:row:column: severity: message.
    const auto result = runCli({"check", dir_.string(), "--all"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
              "EtherNetIP_Master_Rules.xml:1:IP Address: error: Error row 1!! IP Address must be a "
              "valid TCP IP Address (Ex. 192.168.1.125)\n"
              "EtherNetIP_Master_Rules.xml:1:Time Poll: error: Error row 1!! Poll Time must be "
              "between 1 and 100000000\n");
    // Without --all the first failure only, as before.
    const auto first = runCli({"check", dir_.string()});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.err,
              "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)\n");
}

// Warnings alone do not fail the check: the project still builds.
TEST_F(ProjectCommands, WarningsAloneExitZero) {
    copyExample();  // its adapter lies outside the EtherNet/IP subnet, no gateway
    // Warnings are printed with --all yet the exit stays 0; without --all the output is just the
    // summary line.
    const auto all = runCli({"check", dir_.string(), "--all"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_NE(all.out.find(": warning: "), std::string::npos) << all.out;
    EXPECT_EQ(runCli({"check", dir_.string()}).out, "All checks passed\n");
}

TEST_F(ProjectCommands, CheckAllJsonHasNullRowsWhereThereIsNone) {
    // No example project here: only these two documents. The bad ParGen address gives a finding
    // with a null row, since it belongs to no table row, and it comes before the two rule
    // findings, which is why findings[2] is the Time Poll one.
    write("ParGen.xml", "<Par_Gen><EtherNetIP_Master_IP1>x</EtherNetIP_Master_IP1></Par_Gen>");
    write("EtherNetIP_Master_Rules.xml", kBrokenRules);
    const auto result = runCli({"check", dir_.string(), "--all", "--json"});
    EXPECT_EQ(result.exitCode, 1);
    const json findings = json::parse(result.out).at("findings");
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].at("document"), "ParGen.xml");
    EXPECT_TRUE(findings[0].at("row").is_null());
    EXPECT_EQ(findings[0].at("column"), "EtherNetIP_Master_IP1");
    EXPECT_EQ(findings[0].at("severity"), "error");
    EXPECT_EQ(findings[2].at("row"), 1);
    EXPECT_EQ(findings[2].at("column"), "Time Poll");
    // --json needs --all.
    EXPECT_EQ(runCli({"check", dir_.string(), "--json"}).exitCode, 2);
}

TEST_F(ProjectCommands, CheckAllCombinesWithTable) {
    // A KNX row with APCI 2000 and Length 99; --table knx limits the check to that table, so the
    // broken rules document is not reported.
    write("KNX_SetAccess.xml",
          "<BACnet_to_KNX><KNX_in_Write><row Enable=\"Y\" Source_Address=\"1.1.1\" "
          "Destination_Address=\"1/2/3\" APCI=\"2000\" Priority=\"Normal\" Format=\"None\" "
          "Position=\"0\" Bit_Mode=\"No\" Length=\"99\"/></KNX_in_Write></BACnet_to_KNX>");
    write("EtherNetIP_Master_Rules.xml", kBrokenRules);  // not part of --table knx
    const auto result = runCli({"check", dir_.string(), "--table", "knx", "--all"});
    EXPECT_EQ(result.exitCode, 1);
    // rfind with position 0 tests a prefix: the APCI finding must be the very first line.
    EXPECT_EQ(result.out.rfind("KNX_SetAccess.xml:1:APCI: error: ", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("KNX_SetAccess.xml:1:Length: error: "), std::string::npos);
    EXPECT_EQ(result.out.find("EtherNetIP_Master_Rules.xml"), std::string::npos);
}

TEST_F(ProjectCommands, MapInThreeForms) {
    copyExample();
    // The table form lists the connection and the input use against its limit, 16 of 1438 bytes.
    const auto table = runCli({"map", dir_.string()});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("192.168.1.10"), std::string::npos);
    EXPECT_NE(table.out.find("Input:  16 of 1438 bytes"), std::string::npos) << table.out;

    const auto csv = runCli({"map", dir_.string(), "--csv"});
    // The exact CSV: header plus one row for the single connection, matching the JSON below.
    EXPECT_EQ(csv.out,
              "Row,IP address,Description,Input start,Input bytes,Input offset,Output start,"
              "Output bytes,Output offset\n1,192.168.1.10,Drive 1,0,16,0,2,8,0\n");

    // Limits and totals: 16 input and 8 output bytes, both limits 1438.
    const json map = json::parse(runCli({"map", dir_.string(), "--json"}).out);
    EXPECT_EQ(map.at("input_limit"), 1438);
    EXPECT_EQ(map.at("output_limit"), 1438);
    EXPECT_EQ(map.at("total_input"), 16);
    EXPECT_EQ(map.at("total_output"), 8);
    ASSERT_EQ(map.at("connections").size(), 1u);
    const json& c = map.at("connections")[0];
    EXPECT_EQ(c.at("row"), 1);
    EXPECT_EQ(c.at("ip"), "192.168.1.10");
    EXPECT_EQ(c.at("name"), "Drive 1");
    EXPECT_EQ(c.at("output"), (json{{"start", 2}, {"bytes", 8}, {"offset", 0}}));

    // --csv and --json together are a usage error with exit 2.
    EXPECT_EQ(runCli({"map", dir_.string(), "--csv", "--json"}).exitCode, 2);
}

TEST_F(ProjectCommands, MapAndReportRefuseAMalformedDocument) {
    // An unclosed root element makes the document malformed; map and report both exit 1.
    write("EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access>");
    const auto map = runCli({"map", dir_.string()});
    EXPECT_EQ(map.exitCode, 1);
    EXPECT_NE(map.err.find("EtherNetIP_Master_Rules.xml"), std::string::npos);
    const auto report = runCli({"report", dir_.string(), "-o", (dir_ / "r.html").string()});
    EXPECT_EQ(report.exitCode, 1);
    // The refused report must not leave even an empty r.html behind.
    EXPECT_FALSE(fs::exists(dir_ / "r.html"));
}

TEST_F(ProjectCommands, ReportWritesOneSelfContainedPage) {
    copyExample();
    const fs::path target = dir_ / "report.html";
    const auto result = runCli({"report", dir_.string(), "-o", target.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream in(target, std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The page must start with the doctype, hold an SVG drawing and the connection name and
    // warning, and carry no script element.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("Drive 1"), std::string::npos);
    EXPECT_NE(page.find("outside the EtherNet/IP Master subnet"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
