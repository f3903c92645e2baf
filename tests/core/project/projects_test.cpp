/*
 * Tests project folder handling. createProject makes a named folder, with an empty bin subfolder,
 * inside a projects folder. listProjects returns the visible subfolder names, Search_Open_Conf and
 * openPreselection find a name in a list, and projectFiles and projectNameOf derive fixed paths
 * from a project folder. The ProjectsFolder fixture gives each test a fresh temporary root holding
 * a PROJECTS folder, plus a default string table whose message texts the refusal cases compare
 * word for word. Those cases also count every entry under the root before and after, to prove a
 * refused name left nothing behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/test_support.h"
#include "core/lang/string_table.h"
#include "core/project/projects.h"

namespace fs = std::filesystem;
using namespace sw::project;

namespace {

// These are three distinct texts: invalid name or failed creation, existing folder, and empty
// name. Only the capital P tells the last apart from the first.
const char* const kInvalid = "Error! Name project is not valid";
const char* const kExists = "Error! Name project is not valid because directory already exists";
const char* const kEmpty = "Error! Name Project is not valid";

class ProjectsFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(projects_); }
    // Every entry below the test root, so a test can prove nothing else appeared.
    std::size_t entriesUnderRoot() const {
        std::size_t n = 0;
        // Counts files and folders at every depth, including the PROJECTS folder itself.
        for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(root_)) ++n;
        return n;
    }

    sw::test::TempDir temp_;
    // This works because members are initialized in declaration order: temp_ is built first, and
    // projects_ in turn depends on root_.
    const fs::path root_ = temp_.path();
    const fs::path projects_ = root_ / "PROJECTS";
    sw::lang::StringTable texts_;
};

}  // namespace

TEST_F(ProjectsFolder, CreatesTheFolderAndItsBinFolder) {
#ifdef _WIN32
    const std::string name = " My Plant 1";  // Windows allows no blank at the end
#else
    const std::string name = " My Plant 1 ";
#endif
    const auto created = createProject(projects_, name, texts_);
    ASSERT_TRUE(created.ok()) << created.error().message;
    EXPECT_EQ(*created, projects_ / name);  // used exactly as typed
    EXPECT_TRUE(fs::is_directory(projects_ / name / "bin"));
    // The new bin folder must start out empty.
    EXPECT_TRUE(fs::is_empty(projects_ / name / "bin"));
}

TEST_F(ProjectsFolder, RefusedNamesGiveTheirMessageAndCreateNothing) {
    fs::create_directory(projects_ / "Existing");
    fs::create_directory(projects_ / ".hidden");
    std::ofstream(projects_ / "plainfile") << "x";
    struct Case {
        std::string name;
        const char* message;
    } const cases[] = {
        {"", kEmpty},
        {"Existing", kExists},
        {"EXISTING", kExists},  // the existence test ignores letter case everywhere
        {"existing", kExists},
        {".HIDDEN", kExists},
        {"plainfile", kInvalid},  // a file of that name: creating the folder fails
        {".", kInvalid},
        {"..", kInvalid},
        {"../escape", kInvalid},
        {"..\\escape", kInvalid},
        {"a/b", kInvalid},
        {"a\\b", kInvalid},
        {"/tmp/abs", kInvalid},
        {"\\abs", kInvalid},
        {"tab\there", kInvalid},
        {"new\nline", kInvalid},
        {std::string("nul\0x", 5), kInvalid},
        {"del\x7f", kInvalid},
#ifdef _WIN32
        {"blank at the end ", kInvalid},
        {"dot at the end.", kInvalid},
#endif
    };
    // Counted after the fixture entries above exist, so only something created by createProject
    // could change it.
    const std::size_t before = entriesUnderRoot();
    for (const auto& c : cases) {
        const auto result = createProject(projects_, c.name, texts_);
        ASSERT_FALSE(result.ok()) << "name: '" << c.name << "'";
        EXPECT_EQ(result.error().message, c.message) << "name: '" << c.name << "'";
    }
    // No refused name, the path-escaping ones included, created anything under the root.
    EXPECT_EQ(entriesUnderRoot(), before);
    // A name of ../escape would resolve beside PROJECTS in root_.
    EXPECT_FALSE(fs::exists(root_ / "escape"));
}

TEST_F(ProjectsFolder, MissingProjectsFolderIsACreationFailure) {
    // The projects folder itself is absent. createProject does not create it and reports the
    // generic invalid message.
    const auto result = createProject(root_ / "absent", "P", texts_);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, kInvalid);
    EXPECT_FALSE(fs::exists(root_ / "absent"));
}

TEST_F(ProjectsFolder, ListsVisibleFoldersOnly) {
    // The names differ in case and one holds a blank, to check they come back verbatim.
    for (const char* name : {"B", "a", "C c"}) fs::create_directory(projects_ / name);
    fs::create_directory(projects_ / ".git");
    std::ofstream(projects_ / "notes.txt") << "x";
    auto names = listProjects(projects_);
    // std::sort on std::string orders by byte value, so uppercase names come before a.
    std::sort(names.begin(), names.end());
    // .git is left out as a hidden folder, and notes.txt as a plain file.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C c", "a"}));
    // An absent projects folder gives an empty list instead of an error.
    EXPECT_TRUE(listProjects(root_ / "absent").empty());
}

TEST(ProjectSearch, FindsIgnoringAsciiCaseAndPreselects) {
    const std::vector<std::string> list{"Alpha", "beta", "Gamma", "BETA"};
    EXPECT_EQ(Search_Open_Conf(list, "BETA"), 1);  // the first match wins
    EXPECT_EQ(Search_Open_Conf(list, "gamma"), 2);
    EXPECT_EQ(Search_Open_Conf(list, "delta"), -1);
    // Only a whole-name match counts; a prefix does not.
    EXPECT_EQ(Search_Open_Conf(list, "Gamm"), -1);
    // Only a to z fold: "É" and "é" differ.
    EXPECT_EQ(Search_Open_Conf({"\xC3\xA9t\xC3\xA9"}, "\xC3\x89T\xC3\x89"), -1);

    // openPreselection gives the match index and falls back to 0 when the name is absent or empty.
    // It gives -1 for an empty list, where nothing can be selected.
    EXPECT_EQ(openPreselection(list, "gamma"), 2);
    EXPECT_EQ(openPreselection(list, "gone"), 0);
    EXPECT_EQ(openPreselection(list, ""), 0);
    EXPECT_EQ(openPreselection({}, "x"), -1);
}

TEST(ProjectFilePaths, AreFormedInTheProjectFolder) {
    const fs::path folder = fs::path("PROJECTS") / "P1";
    const ProjectFiles files = projectFiles(folder);
    // Each document lies directly in the project folder, while the image lies in its bin
    // subfolder.
    EXPECT_EQ(files.parGen, folder / "ParGen.xml");
    EXPECT_EQ(files.etherNetIpRules, folder / "EtherNetIP_Master_Rules.xml");
    EXPECT_EQ(files.mqttSetTopic, folder / "MQTT_Set_Topic.xml");
    EXPECT_EQ(files.pdoCanopen, folder / "PDO_CANopen.xml");
    EXPECT_EQ(files.image, folder / "bin" / "bank.bin");
    // An empty folder path gives an all-empty ProjectFiles.
    EXPECT_EQ(projectFiles({}), ProjectFiles{});
    EXPECT_EQ(projectNameOf(folder), "P1");
    // projectNameOf gives the last path component, or an empty string for an empty path.
    EXPECT_EQ(projectNameOf({}), "");
}
