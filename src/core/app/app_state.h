#pragma once
// The application-wide state every form reads: folders, the active project,
// the remembered values and option flags, the copy buffer of the table editors
// and the string table. It also holds the start-up and close logic, so the
// whole flow can be driven without widgets.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/settings.h"
#include "core/io/result.h"
#include "core/lang/string_table.h"
#include "core/project/projects.h"

namespace sw::app {

inline constexpr std::string_view kWindowTitle =
    "Velmora - Configurator SW93172 - EtherNet/IP Master / Modbus TCP Slave ";
inline constexpr std::string_view kSoftwareCode = "SW93172";
inline constexpr std::string_view kSoftwareDescription =
    "EtherNet/IP Master / Modbus TCP Slave - Converter";

// True when a file can be created in `folder` (the test creates and removes one).
bool isWritableFolder(const std::filesystem::path& folder);

// The folder that holds MASTER, PROJECTS, LANGUAGE and the settings file: the
// executable's folder when the program may write there, otherwise the per-user
// data folder (created when missing).
std::filesystem::path chooseApplicationFolder(const std::filesystem::path& executableFolder,
                                              const std::filesystem::path& userDataFolder);

struct OptionFlags {
    bool internetEnabled = false;
    bool updateCheckAtStart = false;
    bool jumpIntoNextField = false;
    bool doubleClickAutoSize = false;

    friend bool operator==(const OptionFlags&, const OptionFlags&) = default;
};

class AppState {
public:
    AppState() = default;

    // Start-up in `applicationFolder`: creates MASTER, PROJECTS and LANGUAGE
    // when missing (a failure is not reported), reads the settings file (a
    // missing or malformed file gives the defaults), loads the string table
    // and the language, and restores the last project when its folder exists.
    // The project name is kept even when its folder is gone, so it is written
    // back at close.
    void startUp(const std::filesystem::path& applicationFolder);

    // Save_Setting: rewrites the settings file from the current state. The
    // error names the file and the reason.
    Status saveSettings() const;

    // Folders.
    const std::filesystem::path& applicationFolder() const { return applicationFolder_; }
    std::filesystem::path masterFolder() const { return applicationFolder_ / "MASTER"; }
    std::filesystem::path projectsFolder() const { return applicationFolder_ / "PROJECTS"; }
    std::filesystem::path languageFolder() const { return applicationFolder_ / "LANGUAGE"; }
    std::filesystem::path settingsFile() const { return applicationFolder_ / kSettingsFileName; }

    // The active project. An empty project folder means no project is active.
    const std::string& projectName() const { return projectName_; }
    const std::filesystem::path& projectFolder() const { return projectFolder_; }
    bool projectActive() const { return !projectFolder_.empty(); }
    // Makes `name` the active project (projects folder / name) and recomputes
    // the file paths (Set_Files); an empty name leaves no project active.
    void setActiveProject(const std::string& name);
    // The project file paths; all empty while no project is active.
    const project::ProjectFiles& files() const { return files_; }

    // Load_Language: English defaults, then the language file of the current
    // language; a missing file switches the language to English. A file that
    // exists but cannot be read leaves the defaults; the error says why.
    Status loadLanguage();
    // Reloads the string table for `languageName` and keeps the stored
    // language (the options dialog applies a pick before it is confirmed).
    Status previewLanguage(const std::string& languageName);

    const lang::StringTable& texts() const { return texts_; }
    lang::StringTable& texts() { return texts_; }
    const std::string& text(int index) const { return texts_.text(index); }

    // The version-check timer runs exactly when both internet flags are on.
    bool versionCheckWanted() const { return flags.internetEnabled && flags.updateCheckAtStart; }

    // Remembered values; the update dialog and the options dialog change them.
    std::string lastDeviceIp{kDefaultIpAddress};
    std::int32_t rememberedUpdateOption = 0;
    bool rememberedReadBack = true;
    std::string language{kDefaultLanguage};
    OptionFlags flags;

    // Cell texts of the last row copied in any table editor.
    std::vector<std::string> copyBuffer;

    // What start-up could not use (a malformed or unreadable settings file,
    // an unreadable language file), each naming the file and the reason; the
    // program started with the defaults in its place.
    std::vector<std::string> startUpProblems;

private:
    std::filesystem::path applicationFolder_;
    std::string projectName_;
    std::filesystem::path projectFolder_;
    project::ProjectFiles files_;
    lang::StringTable texts_;
};

}  // namespace sw::app
