/*
 * Tests AppState start-up against a throwaway application folder. Each test gets a fresh directory
 * under the temp path and may seed a settings file or a language file there. It then calls startUp
 * and checks which folders were created, which defaults were taken and which values were restored.
 * Persistence is checked by saving with saveSettings and starting a second AppState on the same
 * folder. chooseApplicationFolder is tested on its own, without startUp.
 */
#include "core/app/app_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sw::app {
namespace {

namespace fs = std::filesystem;

class AppFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name includes the suite and test names, so tests never share a folder;
        // remove_all clears anything left by an earlier run that did not reach TearDown.
        dir_ = fs::temp_directory_path() /
               (std::string("sw_app_state_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }
    void write(const fs::path& relative, const std::string& bytes) {
        // Parent folders are created first, so a caller can pass a nested path such as a file
        // under LANGUAGE.
        fs::create_directories((dir_ / relative).parent_path());
        // Binary mode keeps the bytes exact; the temporary stream is flushed and closed at the end
        // of this statement, before the test goes on.
        std::ofstream(dir_ / relative, std::ios::binary) << bytes;
    }
    std::string read(const fs::path& relative) {
        std::ifstream in(dir_ / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(AppFolder, FirstStartCreatesTheFoldersAndTakesTheDefaults) {
    AppState state;
    state.startUp(dir_);
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) {
        EXPECT_TRUE(fs::is_directory(dir_ / folder)) << folder;
    }
    EXPECT_FALSE(state.projectActive());
    EXPECT_EQ(state.projectName(), "");
    // With no settings file, the device address and language come from the built-in defaults.
    EXPECT_EQ(state.lastDeviceIp, "192.168.2.205");
    EXPECT_EQ(state.language, "English");
    EXPECT_EQ(state.flags, OptionFlags{});
    EXPECT_EQ(state.rememberedUpdateOption, 0);
    EXPECT_TRUE(state.rememberedReadBack);
    EXPECT_FALSE(state.versionCheckWanted());
    // Text 15 comes from the built-in English table, because no language file exists.
    EXPECT_EQ(state.text(15), "New Configuration");
}

TEST_F(AppFolder, LastProjectIsRestoredOnlyWhenItsFolderExists) {
    // The stored project name points at a folder under PROJECTS that does not exist.
    write("Tessaro.xml",
          "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj></Conf_Settings>");
    AppState state;
    state.startUp(dir_);
    EXPECT_FALSE(state.projectActive());
    // The name is kept even though the project is not active.
    EXPECT_EQ(state.projectName(), "Gone");
    // The name goes back to the file, so the project is tried again next time.
    ASSERT_TRUE(state.saveSettings().ok());
    EXPECT_NE(read("Tessaro.xml").find("<projectname>Gone</projectname>"), std::string::npos);

    // Once the folder exists, the same stored name makes the project active on the next start.
    fs::create_directories(dir_ / "PROJECTS" / "Gone");
    AppState again;
    again.startUp(dir_);
    EXPECT_TRUE(again.projectActive());
    EXPECT_EQ(again.projectFolder(), dir_ / "PROJECTS" / "Gone");
}

TEST_F(AppFolder, MalformedSettingsGiveTheDefaults) {
    // The root is never closed, so the parse fails. The ipaddress element, although complete, is
    // not taken, and every value falls back to its default.
    write("Tessaro.xml", "<Conf_Settings><lastipadd><ipaddress>1.2.3.4</ipaddress>");
    AppState state;
    state.startUp(dir_);
    EXPECT_EQ(state.lastDeviceIp, "192.168.2.205");
    EXPECT_EQ(state.language, "English");
    EXPECT_EQ(state.text(0), "Begin");
}

TEST_F(AppFolder, SettingsSurviveASaveAndAStart) {
    AppState state;
    state.startUp(dir_);
    fs::create_directories(dir_ / "PROJECTS" / "Line 1");
    state.setActiveProject("Line 1");
    state.lastDeviceIp = "10.1.2.3";
    state.flags = OptionFlags{true, true, false, true};
    ASSERT_TRUE(state.saveSettings().ok());

    AppState next;
    next.startUp(dir_);
    EXPECT_EQ(next.projectName(), "Line 1");
    EXPECT_TRUE(next.projectActive());
    EXPECT_EQ(next.lastDeviceIp, "10.1.2.3");
    EXPECT_EQ(next.flags, (OptionFlags{true, true, false, true}));
    // versionCheckWanted follows the stored flags: it is false for the default flags and true for
    // this set after a restart.
    EXPECT_TRUE(next.versionCheckWanted());
}

TEST_F(AppFolder, ASaveThatFailsNamesTheFile) {
    AppState state;
    state.startUp(dir_);
    // A directory with a child now sits where the settings file belongs, so the save cannot
    // replace it. The error must name the file.
    fs::create_directories(dir_ / "Tessaro.xml" / "blocker");
    const Status saved = state.saveSettings();
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find("Tessaro.xml"), std::string::npos);
}

TEST_F(AppFolder, LanguageFileIsAppliedAndAMissingOneFallsBackToEnglish) {
    // Language files hold lines of the form STRn = text; only entry 15 is overridden here.
    write("LANGUAGE/Deutsch.lng", "STR15 = Neue Konfiguration\n");
    write("Tessaro.xml",
          "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    AppState state;
    state.startUp(dir_);
    EXPECT_EQ(state.language, "Deutsch");
    EXPECT_EQ(state.text(15), "Neue Konfiguration");

    fs::remove(dir_ / "LANGUAGE" / "Deutsch.lng");
    // loadLanguage reports success even when the file is gone. It falls back to English, resetting
    // both the language name and the texts.
    EXPECT_TRUE(state.loadLanguage().ok());
    EXPECT_EQ(state.language, "English");
    EXPECT_EQ(state.text(15), "New Configuration");
}

// A language picked in the options dialog is applied before it is stored.
TEST_F(AppFolder, PreviewAppliesALanguageWithoutStoringIt) {
    write("LANGUAGE/Deutsch.lng", "STR15 = Neue Konfiguration\n");
    AppState state;
    state.startUp(dir_);
    EXPECT_TRUE(state.previewLanguage("Deutsch").ok());
    EXPECT_EQ(state.text(15), "Neue Konfiguration");
    // The stored language stays English; only the texts in use change.
    EXPECT_EQ(state.language, "English");
}

TEST_F(AppFolder, ActiveProjectFollowsTheName) {
    AppState state;
    state.startUp(dir_);
    // No folder A is created, yet the project counts as active. The folder check seen earlier
    // happens only during startUp.
    state.setActiveProject("A");
    EXPECT_TRUE(state.projectActive());
    EXPECT_EQ(state.projectFolder(), dir_ / "PROJECTS" / "A");
    // An empty name turns the active project off.
    state.setActiveProject("");
    EXPECT_FALSE(state.projectActive());
    EXPECT_EQ(state.projectName(), "");
}

TEST_F(AppFolder, ApplicationFolderIsTheExecutableFolderWhenWritable) {
    const fs::path user = dir_ / "user" / "data";
    // The executable folder is writable here, so it is chosen and the per-user folder is not
    // created.
    EXPECT_EQ(chooseApplicationFolder(dir_, user), dir_);
    EXPECT_FALSE(fs::exists(user));
    // A folder the program cannot write to (here: one that cannot exist
    // because a file stands in its path) sends it to the per-user folder.
    write("file", "x");
    EXPECT_EQ(chooseApplicationFolder(dir_ / "file" / "bin", user), user);
    // Falling back to the per-user folder also creates it.
    EXPECT_TRUE(fs::is_directory(user));
}

}  // namespace
}  // namespace sw::app
