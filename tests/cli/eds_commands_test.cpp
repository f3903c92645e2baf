// sw93172-cli eds-connections and target-config on a small EDS file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sw::testing::runCli;

const std::string kEds = std::string(SW_TEST_DATA_DIR) + "/eds/import.eds";

json connection(int index, const char* name, const char* help, int dimTO, int dimOT, int instance,
                int pointTO, int pointOT, const char* size, const char* format) {
    return {{"ConnIndex", index},     {"ConnName", name},          {"HelpStr", help},
            {"DimHeaderTO", dimTO},   {"DimHeaderOT", dimOT},      {"InstanceTO", instance},
            {"ConnPointTO", pointTO}, {"InstanceOT", instance},    {"ConnPointOT", pointOT},
            {"TargetConfSize", size}, {"TargetConfFormat", format}};
}

}  // namespace

TEST(EdsConnectionsCommand, JsonHoldsIdentityKeyAndConnections) {
    const auto result = runCli({"eds-connections", kEds, "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json expected = {
        {"identity",
         {{"VendCode", 1}, {"ProdType", 12}, {"ProdCode", 42}, {"MajRev", 1}, {"MinRev", 1}}},
        {"electronic_key", "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x01"},
        {"connections",
         {connection(1, "\"Exclusive Owner\"", "\"With configuration\"", 0, 4, 100, 100, 150, "4",
                     "Assem100"),
          connection(2, "\"Listen Only\"", "\"\"", 3, 1, 1, 100, 101, "", ""),
          connection(3, "\"Broken Config\"", "\"\"", 0, 4, 1, 100, 101, "1", "Assem101")}}};
    EXPECT_EQ(json::parse(result.out), expected);
}

TEST(EdsConnectionsCommand, TableShowsTheSelectionGrid) {
    const auto result = runCli({"eds-connections", kEds});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* text : {"Connection Name", "Dim Header T > O", "Connection3",
                             "\"Listen Only\"", "Default", "Assem100", "0x81"}) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text;
    }
}

TEST(EdsConnectionsCommand, FilesWithoutConnectionsAreInvalidInput) {
    const fs::path dir = sw::testing::uniqueTempPath("sw_cli_eds_");
    fs::create_directories(dir);
    std::ofstream(dir / "empty.eds") << "[Device]\nVendCode = 1;\n";

    const auto empty = runCli({"eds-connections", (dir / "empty.eds").string()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("Error!! No Valid Connection found"), std::string::npos) << empty.err;

    const auto missing = runCli({"eds-connections", (dir / "none.eds").string(), "--json"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.eds"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
    fs::remove_all(dir);

    EXPECT_EQ(runCli({"eds-connections"}).exitCode, 2);
}

TEST(TargetConfigCommand, JsonHoldsParametersEnumerationsAndDataSegment) {
    const auto result =
        runCli({"target-config", kEds, "--size", "4", "--format", "Assem100", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json expected = {{"AO_Name", "Config"},
                           {"AO_SizeBit", " 24"},  // as written after the comma
                           {"params",
                            {{{"BitSize", " 16"},
                              {"ParamName", "Param1"},
                              {"Name", "Speed"},
                              {"DataSizeByte", 2},
                              {"DataType", 199},
                              {"Min", 0},
                              {"Max", 3000},
                              {"Default", 4660},
                              {"Value", 4660},
                              {"Enum", false},
                              {"enums", json::array()}},
                             {{"BitSize", " 8"},
                              {"ParamName", "Param2"},
                              {"Name", "Mode"},
                              {"DataSizeByte", 1},
                              {"DataType", 198},
                              {"Min", 0},
                              {"Max", 2},
                              {"Default", 1},
                              {"Value", 1},
                              {"Enum", true},
                              {"enums",
                               {{{"Value", 0}, {"Description", "Off"}},
                                {{"Value", 1}, {"Description", "On"}},
                                {{"Value", 2}, {"Description", "Auto"}}}}}}},
                           {"data_segment", "0x34,0x12,0x01,0x00"}};
    EXPECT_EQ(json::parse(result.out), expected);

    const auto text = runCli({"target-config", kEds, "--format", "Assem100"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part : {"Speed", "Auto", "0x34,0x12,0x01"}) {
        EXPECT_NE(text.out.find(part), std::string::npos) << part;
    }
}

TEST(TargetConfigCommand, DecodingFailureIsInvalidInputWithTheReason) {
    const auto broken =
        runCli({"target-config", kEds, "--size", "1", "--format", "Assem101", "--json"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("Param9"), std::string::npos) << broken.err;

    EXPECT_EQ(runCli({"target-config", kEds, "--size", "1"}).exitCode, 2);  // no --format
}
