/*
 * Reads and writes the settings document. settingsFromRoot takes each group from a parsed root,
 * each with its own fallback. readSettings opens a file and falls back to defaults plus a problem
 * text when it cannot. settingsText builds the Conf_Settings document, which Save_Setting writes
 * atomically. Reading and writing both walk the same kFlags table, so the four flag names and
 * their written order live in one place.
 */
#include "core/app/settings.h"

#include <system_error>

#include "core/io/file_io.h"
#include "core/project/document.h"

namespace sw::app {

namespace {

using project::childText;

// The four flags of lastinternet, in the order they are written.
struct FlagElement {
    const char* name;
    bool Settings::*flag;
};
// The read loop and the write loop both go through this table by pointer to member, so a flag
// added here is both loaded and saved, and its position sets its place inside lastinternet.
constexpr FlagElement kFlags[] = {
    {"enable_internet", &Settings::enableInternet},
    {"enable_update", &Settings::enableUpdate},
    {"enable_jump_field_tables", &Settings::enableJumpFieldTables},
    {"Double_Click_Auto_Size", &Settings::doubleClickAutoSize},
};

// Text of group/name under the root, or the fallback when either element is
// missing or the value is not a single text.
std::string groupText(pugi::xml_node root, const char* group, const char* name,
                      std::string_view fallback) {
    return childText(root.child(group), name).value_or(std::string(fallback));
}

// Each group is a new child of the root holding one element, so the order in which these calls are
// made is the element order of the file.
void appendGroup(pugi::xml_node root, const char* group, const char* name, std::string_view text) {
    pugi::xml_node node = root.append_child(group);
    project::DocumentWriter::appendElement(node, name, text);
}

}  // namespace

Settings settingsFromRoot(pugi::xml_node root) {
    Settings settings;
    settings.projectName = groupText(root, "lastproj", "projectname", "");
    settings.lastIpAddress = groupText(root, "lastipadd", "ipaddress", kDefaultIpAddress);
    settings.language = groupText(root, "lastlang", "language", kDefaultLanguage);
    const pugi::xml_node internet = root.child("lastinternet");
    // childText gives an optional text; comparing it with "1" is false for no value, "0", "true"
    // or " 1", so every flag other than exactly "1" reads as false.
    for (const auto& f : kFlags) settings.*f.flag = childText(internet, f.name) == "1";
    return settings;
}

SettingsRead readSettings(const std::filesystem::path& file) {
    auto document = project::DocumentReader::open(file);
    // The error's message becomes the problem and the settings stay default-constructed: no
    // project, the default address and language, and every flag off.
    if (!document) return {Settings{}, document.error().message};
    return {settingsFromRoot(document->root()), std::nullopt};
}

std::string settingsText(const Settings& settings) {
    auto writer = project::DocumentWriter::withoutVersionComment("Conf_Settings");
    pugi::xml_node root = writer.root();
    appendGroup(root, "lastproj", "projectname", settings.projectName);
    appendGroup(root, "lastipadd", "ipaddress", settings.lastIpAddress);
    appendGroup(root, "lastlang", "language", settings.language);
    pugi::xml_node internet = root.append_child("lastinternet");
    for (const auto& f : kFlags) {
        project::DocumentWriter::appendElement(internet, f.name, settings.*f.flag ? "1" : "0");
    }
    return writer.toString();
}

Status Save_Setting(const Settings& settings, const std::filesystem::path& file) {
    std::error_code ec;
    // exists is asked with an error code so that a failing check counts as no file instead of
    // throwing; the file is then opened again only to learn whether it parses.
    if (std::filesystem::exists(file, ec) && !project::DocumentReader::open(file)) {
        // The present file is broken: keep what the user had before replacing it.
        if (Status kept = io::keepBackup(file); !kept) return kept;
    }
    // Reached only when the file is absent, parses, or its backup was kept, so a broken file is
    // never replaced without a copy; the whole text is built before the write starts.
    return io::writeFileAtomic(file, settingsText(settings));
}

}  // namespace sw::app
