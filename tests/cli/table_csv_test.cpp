// sw93172-cli export-table and import-table on the example project and on
// further protocol tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../core/support/test_support.h"
#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using sw::testing::runCli;

// Reads the whole file as a string; a missing file gives an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the text byte for byte; the stream closes at the end of the statement, before the next
// runCli.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class CsvProject : public ::testing::Test {
protected:
    // The bin folder is made first so build-image can write bank.bin.
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        sw::testing::copyExampleProject(dir_);
    }
    // The rules document as stored, used to show a refused import left it unchanged.
    std::string rules() const { return readText(dir_ / "EtherNetIP_Master_Rules.xml"); }
    sw::test::TempDir folder_;
    const fs::path& dir_ = folder_.path();
};

TEST_F(CsvProject, RoundTripOfTheSlaveTableBuildsTheSameImage) {
    // The image before export is kept to compare with the image after the round trip.
    ASSERT_EQ(runCli({"build-image", dir_.string(), "-o", (dir_ / "before.bin").string()}).exitCode,
              0);
    const fs::path csv = dir_ / "slaves.csv";
    const auto exported = runCli({"export-table", dir_.string(), "-o", csv.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The export starts with the byte order mark and a header whose first columns are Enable and
    // IP_Address.
    EXPECT_EQ(readText(csv).rfind("\xEF\xBB\xBF"
                                  "Enable,IP_Address,",
                                  0),
              0u);

    // An empty table first, so the import has to bring every row back.
    writeText(dir_ / "EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access/>");
    // Importing into the empty table must bring back every row, so the image built afterwards
    // equals the one before.
    const auto imported = runCli({"import-table", dir_.string(), csv.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    ASSERT_EQ(runCli({"build-image", dir_.string(), "-o", (dir_ / "after.bin").string()}).exitCode,
              0);
    EXPECT_EQ(readText(dir_ / "after.bin"), readText(dir_ / "before.bin"));
}

TEST_F(CsvProject, RefusedFilesAndStrictChecksWriteNothing) {
    const std::string before = rules();
    // Each case must exit 1, name its error on stderr and leave the rules document unchanged; the
    // errors give line and column.
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {"unknown column", "IP_Address,Colour\n1.2.3.4,red\n", {}, "line 1, column 2: unknown"},
        {"too many fields", "IP_Address\n1.2.3.4,5\n", {}, "line 2, column 2: too many fields"},
        {"strict and a bad address",
         "Enable,IP_Address\nY,1.2.3\n",
         {"--strict"},
         "Nothing written"},
    };
    for (const auto& c : cases) {
        const fs::path csv = dir_ / "in.csv";
        writeText(csv, c.file);
        const auto result =
            c.options.empty() ? runCli({"import-table", dir_.string(), csv.string()})
                              : runCli({"import-table", dir_.string(), csv.string(), c.options[0]});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(rules(), before) << c.name;
    }
}

TEST_F(CsvProject, ATableThatFailsItsCheckIsWrittenAndTheFindingListed) {
    // Time_Poll 0 and no Start_Input: the import still writes the table and exits 0, but lists
    // each finding on stderr.
    writeText(dir_ / "in.csv", "Enable,IP_Address,Time_Poll\nY,10.0.0.1,0\n");
    const auto result = runCli({"import-table", dir_.string(), (dir_ / "in.csv").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Every finding is listed, with its row and column.
    EXPECT_NE(result.err.find("EtherNetIP_Master_Rules.xml:1:Start Input: error: Error row 1"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("EtherNetIP_Master_Rules.xml:1:Time Poll: error: Error row 1"),
              std::string::npos)
        << result.err;
    // The imported row reached the rules document despite its findings.
    EXPECT_NE(rules().find("IP_Address=\"10.0.0.1\""), std::string::npos);
}

TEST_F(CsvProject, FurtherTablesByNameAndPage) {
    // The input is separated by semicolons; the export of mqtt page 2 uses commas and CRLF line
    // ends, as the found text shows.
    writeText(dir_ / "topics.csv", "Topic;Mnemonic\nplant/a;first\n");
    const auto imported = runCli({"import-table", dir_.string(), (dir_ / "topics.csv").string(),
                                  "--table", "mqtt", "--page", "2"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const auto exported = runCli({"export-table", dir_.string(), "--table", "mqtt", "--page", "2",
                                  "-o", (dir_ / "out.csv").string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string out = readText(dir_ / "out.csv");
    EXPECT_NE(out.find("\r\nplant/a,"), std::string::npos) << out;
    // An unknown table name is a usage error with exit 2.
    EXPECT_EQ(runCli({"export-table", dir_.string(), "--table", "nope", "-o", "x.csv"}).exitCode,
              2);
}

}  // namespace
