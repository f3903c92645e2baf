/*
 * Tests the settings file from three sides. settingsFromRoot maps a parsed XML root to Settings,
 * settingsText writes Settings as fixed XML text, and readSettings with Save_Setting handles the
 * file on disk. A value that cannot be read falls back to its own default. A file that cannot be
 * read at all comes back as default settings plus a problem message, not as a failure. Saving
 * replaces the whole file, keeps a broken earlier file as a .bak, and on failure leaves the
 * previous file in place with no temporaries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/test_support.h"
#include "core/app/settings.h"
#include "core/project/document.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

namespace {

using sw::app::readSettings;
using sw::app::Save_Setting;
using sw::app::Settings;
using sw::test::readBytes;
using sw::test::TempDir;
using sw::test::writeBytes;

// This is the exact text settingsText produces for sample(). It is compared byte for byte, so
// element order and the absence of whitespace both matter. The file tests also use it to check a
// round trip.
constexpr const char* kWritten =
    "<Conf_Settings>"
    "<lastproj><projectname>Plant 7</projectname></lastproj>"
    "<lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd>"
    "<lastlang><language>Italiano</language></lastlang>"
    "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet>"
    "</Conf_Settings>";

// Only the jump-field-tables flag is turned on; the other flags keep their false defaults, which
// matches the 0 values in kWritten.
Settings sample() {
    Settings s;
    s.projectName = "Plant 7";
    s.lastIpAddress = "10.0.0.9";
    s.language = "Italiano";
    s.enableJumpFieldTables = true;
    return s;
}

Settings withFlags(bool internet, bool update, bool jump, bool autoSize) {
    Settings s;
    s.enableInternet = internet;
    s.enableUpdate = update;
    s.enableJumpFieldTables = jump;
    s.doubleClickAutoSize = autoSize;
    return s;
}

TEST(SettingsFile, ReadingRules) {
    Settings emptyFields;
    emptyFields.lastIpAddress = "";
    emptyFields.language = "";
    Settings onlyProject;
    onlyProject.projectName = "P";
    Settings firstCounts;
    firstCounts.language = "First";
    Settings blankValue;
    blankValue.lastIpAddress = " ";

    // Each case pairs an XML text with the Settings it must yield. A flag counts as true only for
    // the exact text 1, so true, a leading-space 1 and 01 all read as false. A project name
    // holding a child element falls back to its default while later groups are still read. The
    // first language element or group wins over later duplicates.
    struct Case {
        const char* name;
        const char* xml;
        Settings expected;
    } const cases[] = {
        {"empty root", "<Conf_Settings/>", Settings{}},
        {"written file", kWritten, sample()},
        {"root name not checked",
         "<Other><lastproj><projectname>P</projectname></lastproj></Other>", onlyProject},
        {"present but empty gives empty",
         "<C><lastipadd><ipaddress/></lastipadd><lastlang><language></language></lastlang></C>",
         emptyFields},
        {"whitespace-only value is kept", "<C><lastipadd><ipaddress> </ipaddress></lastipadd></C>",
         blankValue},
        {"group without its element",
         "<C><lastproj/><lastipadd/><lastlang><lang>x</lang></lastlang></C>", Settings{}},
        {"element outside its group is not read",
         "<C><projectname>P</projectname><language>x</language></C>", Settings{}},
        {"a malformed group takes only its own default",
         "<C><lastproj><projectname>P<b/></projectname></lastproj>"
         "<lastlang><language>First</language><language>Second</language></lastlang></C>",
         firstCounts},
        {"duplicate groups: the first counts",
         "<C><lastlang><language>First</language></lastlang><lastlang><language>Second</language></"
         "lastlang></C>",
         firstCounts},
        {"flags true only for exactly 1",
         "<C><lastinternet><enable_internet>true</enable_internet><enable_update> 1</enable_update>"
         "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>01</"
         "Double_Click_Auto_Size>"
         "</lastinternet></C>",
         withFlags(false, false, true, false)},
        {"flags in any order, indented",
         "<C>\n  <lastinternet>\n    <Double_Click_Auto_Size>1</Double_Click_Auto_Size>\n"
         "    <enable_internet>1</enable_internet>\n  </lastinternet>\n</C>\n",
         withFlags(true, false, false, true)},
        {"flags outside lastinternet are not read", "<C><enable_internet>1</enable_internet></C>",
         Settings{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case must parse, so a failure here points at the case's XML, not at
        // settingsFromRoot.
        auto doc = sw::project::DocumentReader::parse(c.xml, "Tessaro.xml");
        ASSERT_TRUE(doc.ok()) << doc.error().message;
        EXPECT_EQ(sw::app::settingsFromRoot(doc->root()), c.expected);
    }
}

TEST(SettingsFile, WritesEveryValueInTheFixedOrder) {
    EXPECT_EQ(sw::app::settingsText(sample()), kWritten);
    // Default Settings write an empty self-closing projectname, the default address and language,
    // and 0 for all four flags.
    EXPECT_EQ(sw::app::settingsText(Settings{}),
              "<Conf_Settings><lastproj><projectname/></lastproj>"
              "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
              "<lastlang><language>English</language></lastlang>"
              "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
              "<enable_jump_field_tables>0</enable_jump_field_tables>"
              "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>");
}

TEST(SettingsFile, SaveReplacesTheFileAndDropsUnknownElements) {
    const TempDir dir;
    const auto file = dir / "Tessaro.xml";
    // A missing file gives the defaults with no problem, unlike a broken file.
    EXPECT_EQ(readSettings(file).settings, Settings{});
    EXPECT_FALSE(readSettings(file).problem);

    // The extra element is accepted on reading but is not carried into the saved file.
    writeBytes(file,
               "<Conf_Settings><extra>x</extra><lastproj><projectname>Old</projectname></"
               "lastproj></Conf_Settings>");
    EXPECT_EQ(readSettings(file).settings.projectName, "Old");
    ASSERT_TRUE(Save_Setting(sample(), file).ok());
    EXPECT_EQ(readBytes(file), kWritten);
    const auto back = readSettings(file);
    EXPECT_EQ(back.settings, sample());
    EXPECT_FALSE(back.problem);
    // Only the settings file remains: the earlier file was sound, so no backup was made, and no
    // temporary file was left behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Tessaro.xml"}));
}

// A broken settings file must not stop the program, and the user's file must
// survive the next save.
TEST(SettingsFile, BrokenFileGivesDefaultsAndIsKeptAsBak) {
    const TempDir dir;
    const auto file = dir / "Tessaro.xml";
    // The root is never closed, so the whole file fails to parse, even though projectname is
    // complete.
    const std::string broken =
        "<Conf_Settings><lastproj><projectname>Mine</projectname></lastproj>";
    writeBytes(file, broken);

    const auto read = readSettings(file);
    // The complete projectname inside the broken file is not taken; all values are defaults.
    EXPECT_EQ(read.settings, Settings{});
    ASSERT_TRUE(read.problem);
    EXPECT_NE(read.problem->find("Tessaro.xml"), std::string::npos) << *read.problem;

    ASSERT_TRUE(Save_Setting(sample(), file).ok());
    EXPECT_EQ(readBytes(file), kWritten);
    // The backup holds the broken file's exact bytes.
    EXPECT_EQ(readBytes(dir / "Tessaro.xml.bak"), broken);

    // A sound file is replaced without a new backup.
    ASSERT_TRUE(Save_Setting(Settings{}, file).ok());
    // The file being replaced is now sound, so the existing backup is not overwritten.
    EXPECT_EQ(readBytes(dir / "Tessaro.xml.bak"), broken);
    EXPECT_EQ(readSettings(file).settings, Settings{});
}

TEST(SettingsFile, UnreadableFileIsReported) {
    const TempDir dir;
    // A directory at the file's path cannot be read as a file. It is reported as a problem, and
    // saving over it fails too.
    std::filesystem::create_directory(dir / "Tessaro.xml");
    const auto read = readSettings(dir / "Tessaro.xml");
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_TRUE(read.problem);
    EXPECT_FALSE(Save_Setting(sample(), dir / "Tessaro.xml").ok());
}

TEST(SettingsFile, SaveIntoAMissingFolderFails) {
    const TempDir dir;
    writeBytes(dir / "file", "x");
    // One target has a missing parent folder; the other has a parent that is a regular file.
    for (const auto& target : {dir / "missing" / "Tessaro.xml", dir / "file" / "Tessaro.xml"}) {
        const auto status = Save_Setting(sample(), target);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find("Tessaro.xml"), std::string::npos)
            << status.error().message;
    }
    // Neither failed save created anything in the folder.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"file"}));
}

#ifndef _WIN32
// A write that fails half-way (here: the file-size limit) must leave the
// previous settings as they were and no temporary file behind.
TEST(SettingsFile, FailedWriteLeavesThePreviousFile) {
    const TempDir dir;
    const auto file = dir / "Tessaro.xml";
    ASSERT_TRUE(Save_Setting(Settings{}, file).ok());
    const std::string before = readBytes(file);

    Settings large = sample();
    // A 100000-character project name makes the file far larger than the 4096-byte limit set
    // below.
    large.projectName.assign(100000, 'p');
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that going over the size limit makes the write fail with an error
    // instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto status = Save_Setting(large, file);
    // The limit and the signal handler are restored before any check, so a failing expectation
    // cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(status.ok());
    EXPECT_EQ(readBytes(file), before);
    // The failed save must leave no temporary file next to the settings file.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Tessaro.xml"}));
}
#endif

}  // namespace
