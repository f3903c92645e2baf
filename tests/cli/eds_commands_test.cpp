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

// The fixture EDS that every test below reads; the expected identity, connections, parameters and
// line numbers all come from it.
const std::string kEds = std::string(SW_TEST_DATA_DIR) + "/eds/import.eds";

// Builds the expected identity fields of one connection; `instance` fills both InstanceTO and
// InstanceOT.
json connection(int index, const char* name, const char* help, int dimTO, int dimOT, int instance,
                int pointTO, int pointOT, const char* size, const char* format) {
    return {{"ConnIndex", index},     {"ConnName", name},          {"HelpStr", help},
            {"DimHeaderTO", dimTO},   {"DimHeaderOT", dimOT},      {"InstanceTO", instance},
            {"ConnPointTO", pointTO}, {"InstanceOT", instance},    {"ConnPointOT", pointOT},
            {"TargetConfSize", size}, {"TargetConfFormat", format}};
}

// The fields in words and numbers that every connection of the fixture has:
// sizes 4 and 8, no RPI, an exclusive owner on a cyclic class 1 connection.
json details(const char* formatOT, const char* formatTO, int line) {
    // The fixed sizes and words that every fixture connection shares; only the two formats and the
    // EDS line differ.
    return {{"SizeOT", 4},
            {"SizeTO", 8},
            {"RpiOT", nullptr},
            {"RpiTO", nullptr},
            {"AppType", "exclusive owner"},
            {"Trigger", "cyclic"},
            {"Transport", "class 1"},
            {"FormatOT", formatOT},
            {"FormatTO", formatTO},
            {"Line", line}};
}

// `a` is taken by value, so update changes only the copy; keys of `b` replace equal keys of `a`.
json merged(json a, const json& b) {
    a.update(b);
    return a;
}

}  // namespace

// The whole JSON document is compared, so any extra, missing or reordered array entry fails the
// test.
TEST(EdsConnectionsCommand, JsonHoldsIdentityKeyAndConnections) {
    const auto result = runCli({"eds-connections", kEds, "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Names and help strings keep their EDS quotes, and the second connection has empty size and
    // format. The last argument of details is each connection's EDS line. In the electronic key,
    // VendCode 1, ProdType 12 and ProdCode 42 appear low byte first as 0x01,0x00, 0x0C,0x00 and
    // 0x2A,0x00.
    const json expected = {
        {"identity",
         {{"VendCode", 1}, {"ProdType", 12}, {"ProdCode", 42}, {"MajRev", 1}, {"MinRev", 1}}},
        {"electronic_key", "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x01"},
        {"connections",
         {merged(connection(1, "\"Exclusive Owner\"", "\"With configuration\"", 0, 4, 100, 100, 150,
                            "4", "Assem100"),
                 details("32-bit run/idle header", "modeless", 39)),
          merged(connection(2, "\"Listen Only\"", "\"\"", 3, 1, 1, 100, 101, "", ""),
                 details("zero length", "heartbeat", 49)),
          merged(connection(3, "\"Broken Config\"", "\"\"", 0, 4, 1, 100, 101, "1", "Assem101"),
                 details("32-bit run/idle header", "modeless", 52))}},
        {"warnings", json::array()}};
    EXPECT_EQ(json::parse(result.out), expected);
}

// Only fragments are searched for, so column widths and spacing of the text table can change
// without failing the test.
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
    // A [Device] section alone, with no [Connection Manager].
    std::ofstream(dir / "empty.eds") << "[Device]\nVendCode = 1;\n";

    const auto empty = runCli({"eds-connections", (dir / "empty.eds").string()});
    EXPECT_EQ(empty.exitCode, 1);
    // Without a [Connection Manager] it is no EtherNet/IP EDS, and that is said.
    EXPECT_NE(empty.err.find("not an EtherNet/IP EDS"), std::string::npos) << empty.err;

    // A controller whose only connection is by tag name.
    std::ofstream(dir / "tag.eds") << "[Device]\nVendCode = 1;\n[Connection Manager]\n"
                                      "Connection1 = 0x02010002,0x66640305,,0,,,4,,,,,,\"T\",\"\","
                                      "\"SYMBOL_ANSI\";\n";
    const auto tag = runCli({"eds-connections", (dir / "tag.eds").string()});
    EXPECT_EQ(tag.exitCode, 1);
    EXPECT_NE(tag.err.find("Error!! No Valid Connection found\nThe device offers only tag-name"),
              std::string::npos)
        << tag.err;
    EXPECT_NE(tag.err.find("line 4: "), std::string::npos) << tag.err;

    // A file that does not exist is invalid input even with --json, and nothing reaches standard
    // output.
    const auto missing = runCli({"eds-connections", (dir / "none.eds").string(), "--json"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.eds"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
    // The folder is removed before the last check, which needs no file.
    fs::remove_all(dir);

    // Without a file argument the status is 2, wrong usage.
    EXPECT_EQ(runCli({"eds-connections"}).exitCode, 2);
}

TEST(TargetConfigCommand, JsonHoldsParametersEnumerationsAndDataSegment) {
    // --size 4 and --format Assem100 select the first connection's configuration.
    const auto result =
        runCli({"target-config", kEds, "--size", "4", "--format", "Assem100", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // AO_SizeBit and BitSize keep the leading space of the EDS text. Speed's default 4660 is
    // 0x1234 and is written low byte first as 0x34,0x12; Mode's 1 follows as 0x01, then 0x00, four
    // bytes in all.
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
                              {"enums", json::array()},
                              {"Bits", 16},
                              {"Text", ""}},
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
                                {{"Value", 2}, {"Description", "Auto"}}}},
                              {"Bits", 8},
                              {"Text", ""}}}},
                           {"data_segment", "0x34,0x12,0x01,0x00"},
                           {"data_segment_bytes", 4},
                           // The assembly declares 24 bytes; its members take 24 bits.
                           {"warnings",
                            {{{"line", 35},
                              {"text",
                               "The assembly \"Assem100\" declares 24 bytes, but its "
                               "members take 24 bits (3 bytes)."}}}}};
    EXPECT_EQ(json::parse(result.out), expected);

    // Without --json and --size, the text output still holds the parameter name, an enumeration
    // entry, the data bytes and the warning with its line.
    const auto text = runCli({"target-config", kEds, "--format", "Assem100"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part : {"Speed", "Auto", "0x34,0x12,0x01", "line 35: The assembly"}) {
        EXPECT_NE(text.out.find(part), std::string::npos) << part;
    }
}

TEST(TargetConfigCommand, DecodingFailureIsInvalidInputWithTheReason) {
    // Size 1 with Assem101 is the Broken Config connection; decoding fails, nothing is printed,
    // and the error names Param9.
    const auto broken =
        runCli({"target-config", kEds, "--size", "1", "--format", "Assem101", "--json"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("Param9"), std::string::npos) << broken.err;

    // --format is required, and leaving it out gives status 2.
    EXPECT_EQ(runCli({"target-config", kEds, "--size", "1"}).exitCode, 2);  // no --format
}
