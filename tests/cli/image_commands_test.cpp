// sw93172-cli build-image, dump-image and check on small projects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../core/support/hex_golden.h"
#include "../core/support/test_support.h"
#include "cli_runner.h"
#include "core/io/file_io.h"

namespace {

namespace fs = std::filesystem;
using sw::testing::runCli;

const std::string kImageData = std::string(SW_TEST_DATA_DIR) + "/image/";

// Writes the text byte for byte through a temporary stream that closes at the end of the
// statement, so the file is complete before the next runCli reads it; a failed write is not
// reported and only shows in later assertions.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file as raw bytes; a missing file gives an empty vector rather than an error, so
// comparing it with a golden image simply fails.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the example project with its bin folder, removed at the end.
class ExampleProject : public ::testing::Test {
protected:
    // The bin folder is made before the copy so build-image has somewhere to put bank.bin;
    // BuildImageReportsAnUnwritableFile removes it again to force a write failure.
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        sw::testing::copyExampleProject(dir_);
    }
    sw::test::TempDir folder_;
    // A reference into folder_, which is declared first and so is constructed before this member
    // binds to its path; reordering the two members would bind to an unconstructed object.
    const fs::path& dir_ = folder_.path();
};

TEST_F(ExampleProject, BuildImageWritesTheGoldenImage) {
    // With no output option the image goes to bin/bank.bin inside the project folder, and it must
    // equal the golden bytes exactly.
    const auto result = runCli({"build-image", dir_.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(dir_ / "bin" / "bank.bin"),
              sw::test::loadHexGolden(kImageData + "example.hex"));

    // --output only changes where the image goes: the copy must be byte-identical to the default
    // bank.bin.
    const auto other =
        runCli({"build-image", dir_.string(), "--output", (dir_ / "copy.bin").string()});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(readBytes(dir_ / "copy.bin"), readBytes(dir_ / "bin" / "bank.bin"));
}

TEST_F(ExampleProject, BuildImageRefusesAMalformedDocumentAndWritesNothing) {
    // A first good build leaves a bank.bin whose bytes are kept, so the test can show the refused
    // build left it untouched.
    ASSERT_EQ(runCli({"build-image", dir_.string()}).exitCode, 0);
    const auto before = readBytes(dir_ / "bin" / "bank.bin");
    // The unclosed row makes the rules document malformed; the command must exit 1, name that
    // document on stderr and write no new bank.bin.
    writeText(dir_ / "EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access><row Enable=\"Y\">");
    writeText(dir_ / "ParGen.xml", "<Par_Gen/>");
    const auto result = runCli({"build-image", dir_.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("EtherNetIP_Master_Rules.xml"), std::string::npos) << result.err;
    EXPECT_EQ(readBytes(dir_ / "bin" / "bank.bin"), before);
}

TEST_F(ExampleProject, BuildImageReportsAnUnwritableFile) {
    // Without the bin folder the image cannot be written; the error must name bank.bin. A missing
    // project folder also exits 1, while no project argument at all is a usage error with exit 2.
    fs::remove_all(dir_ / "bin");
    const auto result = runCli({"build-image", dir_.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("bank.bin"), std::string::npos) << result.err;
    EXPECT_EQ(runCli({"build-image", (dir_ / "absent").string()}).exitCode, 1);
    EXPECT_EQ(runCli({"build-image"}).exitCode, 2);
}

TEST_F(ExampleProject, BuildImageWarnsAboutWhatItLeftOut) {
    std::string rows;
    // Eleven enabled rows: the command still succeeds but warns that row 11 is ignored, so the
    // extra row is dropped rather than failing the build.
    for (int i = 0; i < 11; ++i) rows += "<row Enable=\"Y\" IP_Address=\"10.0.0.1\"/>";
    writeText(dir_ / "EtherNetIP_Master_Rules.xml",
              "<EtherNetIP_Master_Access>" + rows + "</EtherNetIP_Master_Access>");
    const auto result = runCli({"build-image", dir_.string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.err.find("row 11 ignored"), std::string::npos) << result.err;
}

TEST(DumpImage, ShowsFieldsRecordsAndSegments) {
    // The file is removed right after both runs and before any assertion, so a failing check
    // cannot leave it behind.
    const fs::path file = sw::testing::uniqueTempPath("sw_cli_dump_");
    const auto golden = sw::test::loadHexGolden(kImageData + "example.hex");
    // The golden bytes are written directly, so dump-image reads the reference image rather than
    // one the tool just built.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(golden.data()),
               static_cast<std::streamsize>(golden.size()));
    const auto json = runCli({"dump-image", file.string(), "--json"});
    const auto text = runCli({"dump-image", file.string()});
    fs::remove(file);

    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    // These values are the ones the golden image holds; changing example.hex changes what every
    // line below expects.
    EXPECT_EQ(j["fileSize"], 2469);
    EXPECT_EQ(j["parameters"]["modbusIp"], "10.0.0.6");
    EXPECT_EQ(j["parameters"]["checksum"], 4089);
    EXPECT_EQ(j["records"][0]["ipAddress"], "192.168.1.10");
    EXPECT_EQ(j["records"][0]["connectionFlags"], 0x120);
    EXPECT_EQ(j["records"][0]["dataSegment"]["address"], 0x6899E);
    // Record 1 has no electronic key; because non-const operator[] inserts null for a missing key,
    // a null or an absent field both pass.
    EXPECT_TRUE(j["records"][1]["electronicKey"].is_null());
    ASSERT_EQ(j["segments"].size(), 2u);
    // The first segment is the electronic key that the text form below reports at offset 2450,
    // with 8 data bytes.
    EXPECT_EQ(j["segments"][0]["address"], 0x68992);
    EXPECT_EQ(j["segments"][0]["data"].size(), 8u);
    // No findings: the golden image is consistent with itself.
    EXPECT_TRUE(j["findings"].empty());

    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("0x68992 (offset 2450) electronic key"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("(matches)"), std::string::npos);
}

TEST(DumpImage, RefusesFilesThatAreNoImage) {
    const fs::path file = sw::testing::uniqueTempPath("sw_cli_dump_short_");
    // Five bytes are not a configuration image: exit 1 with a message saying so.
    writeText(file, "short");
    const auto result = runCli({"dump-image", file.string()});
    fs::remove(file);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Not a configuration image"), std::string::npos);
    // The same path after removal: a missing file also exits 1.
    EXPECT_EQ(runCli({"dump-image", file.string()}).exitCode, 1);  // now missing
}

// A project folder named with letters from outside every ANSI code page: the
// tool takes the name from its command line, opens the documents, writes the
// same image bytes as for any other folder and prints the name readably.
TEST_F(ExampleProject, FolderNamedWithAnyLettersGivesTheSameImage) {
    // The folder name is built from UTF-8 bytes through pathFromUtf8, and displayPath turns the
    // path back into text for the command line and the expected output.
    const fs::path project =
        dir_ / sw::io::pathFromUtf8("Projekt \xC3\x9C \xE5\xB7\xA5\xE7\xA8\x8B");
    fs::create_directories(project / "bin");
    // Only the two documents are copied; nothing else from the example project is needed to build
    // the same image.
    for (const char* name : {"ParGen.xml", "EtherNetIP_Master_Rules.xml"}) {
        fs::copy_file(dir_ / name, project / name);
    }
    const auto golden = sw::test::loadHexGolden(kImageData + "example.hex");
    const fs::path image = project / "bin" / "bank.bin";

    const auto built = runCli({"build-image", sw::io::displayPath(project)});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // stdout must be exactly one line, with the byte count of the golden image and the image path
    // as displayPath prints it.
    EXPECT_EQ(built.out, "Wrote " + std::to_string(golden.size()) + " bytes to " +
                             sw::io::displayPath(image) + "\n");
    EXPECT_EQ(readBytes(image), golden);

    // check and dump-image must accept the same name, not only build-image.
    EXPECT_EQ(runCli({"check", sw::io::displayPath(project)}).exitCode, 0);
    const auto dumped = runCli({"dump-image", sw::io::displayPath(image), "--json"});
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
}

TEST_F(ExampleProject, CheckPassesAndReportsTheFirstFailureAsTheDialogWould) {
    // The unchanged example project passes with exit 0.
    auto result = runCli({"check", dir_.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;

    // A bad slave row alone: the table's message.
    writeText(
        dir_ / "EtherNetIP_Master_Rules.xml",
        "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Start_Input=\"0\" "
        "Num_Input=\"1\" Start_Output=\"0\" Num_Output=\"1\" Time_Poll=\"0\"/>"
        "</EtherNetIP_Master_Access>");
    // Time_Poll 0 is outside 1 to 100000000; the table's own message appears alone on stderr,
    // ending in a newline.
    result = runCli({"check", dir_.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Error row 1!! Poll Time must be between 1 and 100000000\n");

    // A row with values but no address above a full row: the dialog's refusal.
    writeText(dir_ / "EtherNetIP_Master_Rules.xml",
              "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"\" Num_Input=\"4\"/>"
              "<row Enable=\"Y\" IP_Address=\"10.0.0.2\"/></EtherNetIP_Master_Access>");
    // Row 1 has an input count but an empty address while row 2 is complete, so row 1 is refused
    // rather than treated as the end of the table.
    result = runCli({"check", dir_.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "Error row 1!! IP Address is empty, but the row holds other values: fill it in or "
              "clear the row\n");

    // Both documents wrong: the communication parameters come first.
    writeText(dir_ / "ParGen.xml",
              "<Par_Gen><Modbus_TCP_Slave_Port>10000</Modbus_TCP_Slave_Port></Par_Gen>");
    // The rules document from the previous step is still wrong, yet the Modbus port message is the
    // one printed: the communication parameters are checked before the slave table, and port 10000
    // itself is refused.
    result = runCli({"check", dir_.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        result.err,
        "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000\n");

    // A ParGen.xml without its closing tag is malformed; the error names that document.
    writeText(dir_ / "ParGen.xml", "<Par_Gen>");
    result = runCli({"check", dir_.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("ParGen.xml"), std::string::npos);
}

TEST(Check, EmptyProjectPasses) {
    // An empty folder with neither document passes; after removal the same path exits 1.
    const fs::path dir = sw::testing::uniqueTempPath("sw_cli_empty_project_");
    fs::create_directories(dir);
    const auto result = runCli({"check", dir.string()});
    fs::remove_all(dir);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(runCli({"check", dir.string()}).exitCode, 1);  // gone now
}

}  // namespace
