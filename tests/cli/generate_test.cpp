// sw93172-cli generate: each kind writes its file, fixed time stamps make the
// output reproducible, and failures give exit status 1 or 2 with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using sw::testing::runCli;

// Holds, for each kind, the input projects and the golden output files.
const fs::path kData = fs::path(SW_TEST_DATA_DIR) / "generators";

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns each LF into CR LF, so a, LF, b becomes a, CR, LF, b; this lets golden files stored with
// LF ends be compared with output written with CR LF ends.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Each test gets its own output folder, made in SetUp and removed with all its contents in
// TearDown.
class GenerateCommand : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(out_); }
    void TearDown() override { fs::remove_all(out_); }
    fs::path out_ = sw::testing::uniqueTempPath("sw_cli_generate_");
};

TEST_F(GenerateCommand, FixedTimeGivesTheGoldenDataSheet) {
    const fs::path target = out_ / "device.eds";
    // --now fixes the time stamp written into the file, so the whole file can be compared byte for
    // byte.
    const auto result = runCli({"generate", "canopen-eds", (kData / "canopen_eds/project").string(),
                                "--output", target.string(), "--now", "2026-01-02T15:04:05"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // On success the tool prints the written path followed by a newline.
    EXPECT_EQ(result.out, target.string() + "\n");
    EXPECT_EQ(readBytes(target), withCrLf(readBytes(kData / "canopen_eds/one_pdo_one_object.eds")));
}

TEST_F(GenerateCommand, GsdmlIntoAFolderTakesTheJoinedName) {
    const auto result =
        runCli({"generate", "gsdml", (kData / "gsdml/two_modules_diagnostic").string(), "-o",
                out_.string(), "--user-part", "Line", "--now", "2026-03-07T10:00:00"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The file name is built from the fixed prefix, the user part Line and the date 20260307 taken
    // from --now.
    const fs::path expected = out_ / "GSDML-V2.31-Brevix-HD47618_Line-20260307.xml";
    EXPECT_EQ(readBytes(expected), withCrLf(readBytes(kData / "gsdml/two_modules_diagnostic.xml")));
}

// Each case gives the -o name and the file expected on disk; a name that already ends in .GSD is
// kept as it is.
TEST_F(GenerateCommand, ExtensionsAreAppendedWhenMissing) {
    struct Case {
        const char* kind;
        fs::path project;
        const char* name;
        const char* written;
    } const cases[] = {
        {"canopen-eds", kData / "canopen_eds/project", "node", "node.eds"},
        {"mib", kData / "mib/project", "gateway", "gateway.mib"},
        {"gsd", kData / "gsd/in100_out64", "slave.GSD", "slave.GSD"},
        {"ede", kData / "mib/project", "objects", "objects.csv"},
    };
    for (const Case& c : cases) {
        const auto result = runCli({"generate", c.kind, c.project.string(), "--output",
                                    (out_ / c.name).string(), "--now", "2026-01-02T03:04:05"});
        ASSERT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
        EXPECT_TRUE(fs::exists(out_ / c.written)) << c.kind;
    }
    // The EDE names the project by its folder.
    EXPECT_EQ(readBytes(out_ / "objects.csv").substr(0, 35), "PROJECT_NAME; Velmora--project;;;;;");
}

// The empty output folder serves as the project, so no communication parameters exist.
TEST_F(GenerateCommand, GsdWithoutParametersFailsWithMessage1104) {
    const auto result =
        runCli({"generate", "gsd", out_.string(), "--output", (out_ / "a.gsd").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "Error! Please set the Set Communication Parameter before to create the GSD file\n");
    // A failed generation writes no file.
    EXPECT_FALSE(fs::exists(out_ / "a.gsd"));
}

TEST_F(GenerateCommand, WrongUsageGivesStatus2) {
    const std::string project = (kData / "mib/project").string();
    const std::string target = (out_ / "x.mib").string();
    // 30 February is not a date, so this --now is rejected as wrong usage.
    EXPECT_EQ(
        runCli({"generate", "mib", project, "-o", target, "--now", "2026-02-30T00:00:00"}).exitCode,
        2);
    // --user-part is refused for a mib.
    EXPECT_EQ(runCli({"generate", "mib", project, "-o", target, "--user-part", "x"}).exitCode, 2);
    // The user part names a GSDML file only when the command builds the name.
    EXPECT_EQ(
        runCli({"generate", "gsdml", project, "-o", (out_ / "a.xml").string(), "--user-part", "x"})
            .exitCode,
        2);
    // The refused GSDML run leaves no file behind.
    EXPECT_FALSE(fs::exists(out_ / "a.xml"));
    // An unknown kind is wrong usage.
    EXPECT_EQ(runCli({"generate", "pdf", project, "-o", target}).exitCode, 2);
    // A project folder that does not exist gives status 2 here, whereas check gives 1 for a
    // missing folder.
    EXPECT_EQ(runCli({"generate", "mib", (out_ / "none").string(), "-o", target}).exitCode, 2);
    // None of the refused mib runs wrote the target.
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
