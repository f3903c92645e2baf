/*
 * Implements start-up and settings persistence. chooseApplicationFolder picks the executable
 * folder when a probe file can be written there, else the per-user folder. startUp sets that
 * folder, from which every folder getter derives, creates the subfolders, clears the project,
 * copies the settings into the remembered values and flags, loads the language and restores the
 * saved project. saveSettings writes the same fields back, and setActiveProject keeps the name,
 * folder and file paths in step.
 */
#include "core/app/app_state.h"

#include <fstream>
#include <system_error>

#include "core/lang/language_file.h"

namespace sw::app {

namespace fs = std::filesystem;

bool isWritableFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // The probe is created and then removed; a failed removal is ignored and still counts as
    // writable.
    const fs::path probe = folder / ".sw93172_write_probe";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return false;
    }
    fs::remove(probe, ec);
    return true;
}

fs::path chooseApplicationFolder(const fs::path& executableFolder, const fs::path& userDataFolder) {
    if (isWritableFolder(executableFolder)) return executableFolder;
    std::error_code ec;
    // Errors from creating the folder are ignored; the per-user path is returned either way.
    fs::create_directories(userDataFolder, ec);
    return userDataFolder;
}

void AppState::startUp(const fs::path& applicationFolder) {
    applicationFolder_ = applicationFolder;
    startUpProblems.clear();
    std::error_code ec;
    for (const fs::path& folder : {masterFolder(), projectsFolder(), languageFolder()}) {
        // create_directory makes only the last level, so this relies on the application folder
        // existing; failures are ignored here.
        fs::create_directory(folder, ec);
    }
    // Clearing the project first keeps a project from an earlier startUp call from staying active
    // if the saved one cannot be restored.
    setActiveProject("");
    rememberedReadBack = true;

    const SettingsRead read = readSettings(settingsFile());
    if (read.problem) startUpProblems.push_back(*read.problem);
    const Settings& settings = read.settings;
    lastDeviceIp = settings.lastIpAddress;
    language = settings.language;
    flags = OptionFlags{settings.enableInternet, settings.enableUpdate,
                        settings.enableJumpFieldTables, settings.doubleClickAutoSize};

    // The language must be set from the settings before this call, because loadLanguage reads the
    // language member.
    if (const Status loaded = loadLanguage(); !loaded) {
        startUpProblems.push_back(loaded.error().message);
    }

    // The name stays even when its folder is gone, so it is written back at
    // close and tried again at the next start.
    projectName_ = settings.projectName;
    // The project is activated only when its folder exists; otherwise the name alone is kept, with
    // no project active.
    if (!projectName_.empty() &&
        fs::is_directory(project::projectFolder(projectsFolder(), projectName_), ec)) {
        setActiveProject(projectName_);
    }
}

Status AppState::saveSettings() const {
    Settings settings;
    settings.projectName = projectName_;
    settings.lastIpAddress = lastDeviceIp;
    settings.language = language;
    settings.enableInternet = flags.internetEnabled;
    settings.enableUpdate = flags.updateCheckAtStart;
    settings.enableJumpFieldTables = flags.jumpIntoNextField;
    settings.doubleClickAutoSize = flags.doubleClickAutoSize;
    return Save_Setting(settings, settingsFile());
}

void AppState::setActiveProject(const std::string& name) {
    projectName_ = name;
    projectFolder_ = name.empty() ? fs::path() : project::projectFolder(projectsFolder(), name);
    files_ = project::projectFiles(projectFolder_);
}

Status AppState::loadLanguage() { return lang::Load_Language(languageFolder(), language, texts_); }

Status AppState::previewLanguage(const std::string& languageName) {
    // A copy, because Load_Language may rewrite the name it is given and the stored language must
    // stay as it is.
    std::string picked = languageName;
    // Load_Language may turn the name into "English"; the stored language is
    // not touched either way.
    return lang::Load_Language(languageFolder(), picked, texts_);
}

}  // namespace sw::app
