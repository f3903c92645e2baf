// sw93172-cli discover and connection-test against the scripted adapter on
// 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../core/net/net_test_support.h"
#include "../core/net/scripted_adapter.h"
#include "../core/support/test_support.h"
#include "cli_runner.h"
#include "core/project/projects.h"

namespace {

namespace fs = std::filesystem;
using sw::test::ScriptedAdapter;
using sw::testing::runCli;

// A project whose row 1 points at 127.0.0.1, and an EDS folder with the
// scripted adapter's identity.
class NetProject : public ::testing::Test {
protected:
    // The rules document is written through writeSlaveTable at the path projectFiles gives; an
    // ASSERT in SetUp stops the test if that write fails.
    void SetUp() override {
        fs::create_directories(dir_ / "eds");
        sw::enip::SlaveTable table;
        sw::test::fillConnectionRow(table, 1, "127.0.0.1");
        ASSERT_TRUE(
            sw::enip::writeSlaveTable(table, sw::project::projectFiles(dir_).etherNetIpRules));
        // Vendor, type and product code here are the values the discover test expects back,
        // together with this file's path; its MinRev of 1 differs from the reported revision 2.3,
        // so the revision shown comes from the device, not this file.
        std::ofstream(dir_ / "eds" / "adapter.eds")
            << "[Device]\nVendCode = 0x1234;\nProdType = 12;\nProdCode = 42;\nMajRev = 2;\n"
               "MinRev = 1;\n";
    }
    std::string dir() const { return dir_.string(); }
    sw::test::TempDir folder_;
    const fs::path& dir_ = folder_.path();
};

}  // namespace

TEST_F(NetProject, DiscoverPrintsTheMatchedDevice) {
    // A default script; --port sends the request to this adapter's UDP port on loopback.
    ScriptedAdapter adapter({});
    // --project and --eds-dir let the tool match the device to row 1 and to adapter.eds.
    const auto r = runCli({"discover", "127.0.0.1", "--port", std::to_string(adapter.udpPort()),
                           "--local-address", "127.0.0.1", "--project", dir(), "--eds-dir",
                           dir() + "/eds", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["devices"].size(), 1u);
    const auto& d = j["devices"][0];
    EXPECT_EQ(d["ip"], "127.0.0.1");
    EXPECT_EQ(d["vendor_id"], 0x1234);
    EXPECT_EQ(d["device_type"], 12);
    EXPECT_EQ(d["product_code"], 42);
    EXPECT_EQ(d["revision"], "2.3");
    EXPECT_EQ(d["serial"], 0xA1B2C3D4u);
    EXPECT_EQ(d["name"], "Scripted adapter");
    // Row 1 because the project's row 1 holds 127.0.0.1.
    EXPECT_EQ(d["row"], 1);
    EXPECT_TRUE(d["key_matches"].is_null());  // the row has no key enabled
    EXPECT_NE(d["eds"].get<std::string>().find("adapter.eds"), std::string::npos);

    // Without --json, project or EDS folder the table form still prints the device name.
    const auto table = runCli({"discover", "127.0.0.1", "--port", std::to_string(adapter.udpPort()),
                               "--local-address", "127.0.0.1"});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_NE(table.out.find("Scripted adapter"), std::string::npos);
}

TEST_F(NetProject, DiscoverRefusesBadTargets) {
    // No target is a usage error with exit 2; a range ending before its start and an octet above
    // 255 are refused with exit 1.
    EXPECT_EQ(runCli({"discover"}).exitCode, 2);
    const auto bad = runCli({"discover", "--range", "10.0.0.9-10.0.0.1"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("ends before it starts"), std::string::npos);
    EXPECT_EQ(runCli({"discover", "300.1.1.1"}).exitCode, 1);
}

TEST_F(NetProject, ConnectionTestExitStatusFollowsTheOutcome) {
    {
        // Each adapter lives in its own block, so it is destroyed before the next one is started.
        ScriptedAdapter adapter({});
        const auto r = runCli({"connection-test", dir(), "--row", "1", "--port",
                               std::to_string(adapter.tcpPort()), "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["row"], 1);
        EXPECT_EQ(j["ip"], "127.0.0.1");
        EXPECT_EQ(j["ok"], true);
        EXPECT_EQ(j["general_status"], 0);
        EXPECT_EQ(j["ot_connection_id"], 0x6001);
        EXPECT_EQ(j["ot_api_us"], 20000);
        // Exactly one forward close: a successful test closes the connection it opened.
        EXPECT_EQ(adapter.forwardCloses(), 1);
    }
    {
        // General status 0x01 with one extended status: the tool exits 1, ties the failure to the
        // ElectronicKey column and gives a remedy text.
        ScriptedAdapter::Script s;
        s.generalStatus = 0x01;
        s.extendedStatus = {0x0116};
        ScriptedAdapter adapter(s);
        const auto r = runCli({"connection-test", dir(), "--row", "1", "--port",
                               std::to_string(adapter.tcpPort()), "--json"});
        EXPECT_EQ(r.exitCode, 1);
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["ok"], false);
        EXPECT_EQ(j["general_status"], 1);
        EXPECT_EQ(j["extended_status"], nlohmann::json::array({0x0116}));
        EXPECT_EQ(j["column"], "ElectronicKey");
        EXPECT_FALSE(j["remedy"].get<std::string>().empty());
    }
    {
        ScriptedAdapter::Script s;
        // The adapter does not serve TCP, so the connection is refused; this case exits 2 and
        // reports on stdout.
        s.serveTcp = false;
        ScriptedAdapter adapter(s);
        const auto r = runCli(
            {"connection-test", dir(), "--row", "1", "--port", std::to_string(adapter.tcpPort())});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.out.find("Connection refused"), std::string::npos) << r.out;
    }
    // Row 2 was never filled: exit 1 with a message on stderr, with no port or adapter involved.
    const auto empty = runCli({"connection-test", dir(), "--row", "2"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("Row 2 has no IP address"), std::string::npos) << empty.err;
}
