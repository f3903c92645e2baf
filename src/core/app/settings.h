#pragma once
// The application settings file: the values that outlive a run (last project,
// last device address, language, four option flags).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/io/result.h"

namespace sw::app {

inline constexpr std::string_view kSettingsFileName = "Tessaro.xml";
inline constexpr std::string_view kDefaultIpAddress = "192.168.2.205";
inline constexpr std::string_view kDefaultLanguage = "English";

struct Settings {
    std::string projectName;  // folder name under PROJECTS; empty: no project
    std::string lastIpAddress{kDefaultIpAddress};
    std::string language{kDefaultLanguage};
    bool enableInternet = false;
    bool enableUpdate = false;
    bool enableJumpFieldTables = false;
    bool doubleClickAutoSize = false;

    friend bool operator==(const Settings&, const Settings&) = default;
};

struct SettingsRead {
    Settings settings;
    // Set when the file exists but could not be used (not well-formed XML, or
    // unreadable): the reason, naming the file. The settings are then all
    // defaults, so the program still starts; the next save keeps the broken
    // file beside the new one.
    std::optional<std::string> problem;
};

// Reads the settings file. A missing file gives the defaults silently. Each
// group (lastproj, lastipadd, lastlang, lastinternet) is read on its own, so
// a missing or malformed one takes only its own defaults; a flag is true only
// for the text "1"; an element that is present but empty gives "".
SettingsRead readSettings(const std::filesystem::path& file);

// The same rules over a document element already parsed (its name is not
// checked).
Settings settingsFromRoot(pugi::xml_node root);

// The whole file as written: Conf_Settings with lastproj, lastipadd, lastlang
// and lastinternet in this order, flags as "1"/"0", no declaration.
std::string settingsText(const Settings& settings);

// Replaces the file atomically. When the file present is not well-formed XML
// it is first kept as "<file>.bak" beside it. On failure the message names the
// file and the reason, and the previous file is untouched.
Status Save_Setting(const Settings& settings, const std::filesystem::path& file);

}  // namespace sw::app
