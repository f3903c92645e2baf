/*
 * Locates project folders and their files, checks and creates new project folders, and lists
 * existing ones for opening. A new name must pass checkNewProjectName, which refuses an empty
 * name, a name that is not one folder name, and a name already taken regardless of ASCII case.
 * createProject repeats that check before making the folder and its bin subfolder. Refusals come
 * back as string-table texts, so callers get the message the user sees. The listing skips hidden
 * folders but the existence check counts them, so a hidden folder still blocks its name.
 */
#include "core/project/projects.h"

#include <system_error>

#include "core/io/file_io.h"
#include "core/text/text_util.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace sw::project {

namespace fs = std::filesystem;

namespace {

// String-table indices of the refusal texts; an invalid name and a failed creation share the first
// one.
constexpr int kMsgCreateFailed = 105;
constexpr int kMsgAlreadyExists = 106;
constexpr int kMsgEmptyName = 107;

Message errorText(const lang::StringTable& texts, int index) {
    return Message{MessageKind::Error, texts.text(index)};
}

// True when the name, joined to the projects folder, names exactly one new
// folder directly inside it.
bool isSingleFolderName(std::string_view name) {
    // Each of these would name the projects folder itself or its parent.
    if (name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // A separator would reach a deeper or different folder, and control characters are refused
        // as well.
        if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
    }
#ifdef _WIN32
    // Windows drops blanks and dots at the end of a folder name, so such a
    // folder would not be the one the name says.
    if (name.back() == ' ' || name.back() == '.') return false;
#endif
    // The name must parse as one plain component, meaning its filename is the whole path.
    const fs::path asPath = io::pathFromUtf8(name);
    // A drive ("C:x" on Windows) would replace the projects folder on joining.
    return !asPath.has_root_name() && !asPath.has_root_directory() && asPath.has_filename() &&
           asPath.filename() == asPath;
}

bool isHidden(const fs::directory_entry& entry) {
#ifdef _WIN32
    // The hidden or system attribute hides a folder; when the attributes cannot be read, the
    // folder counts as visible.
    const DWORD attrs = ::GetFileAttributesW(entry.path().c_str());
    return attrs != INVALID_FILE_ATTRIBUTES &&
           (attrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    // On other systems a leading dot hides the folder.
    const std::string name = io::displayPath(entry.path().filename());
    return !name.empty() && name.front() == '.';
#endif
}

// Hidden folders count too: they occupy the name although Open does not list them.
bool folderExistsIgnoringCase(const fs::path& projectsFolder, std::string_view name) {
    std::error_code ec;
    // The exact name is checked first, which also covers case-sensitive file systems.
    if (fs::is_directory(projectFolder(projectsFolder, name), ec)) return true;
    // A failed listing stops the scan, so the name counts as free unless the exact check found it;
    // entries whose type cannot be read are not counted.
    for (fs::directory_iterator it(projectsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc) &&
            text::equalsIgnoreCaseAscii(io::displayPath(it->path().filename()), name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ProjectFiles projectFiles(const fs::path& folder) {
    ProjectFiles files;
    // An empty folder gives a ProjectFiles whose paths are all empty.
    if (folder.empty()) return files;
    const auto in = [&](std::string_view name) { return folder / io::pathFromUtf8(name); };
    files.folder = folder;
    files.parGen = in(kParGenFile);
    files.etherNetIpRules = in(kEtherNetIpRulesFile);
    files.snmpTrap = in(kSnmpTrapFile);
    files.canRecFrames = in(kCanRecFramesFile);
    files.canSendFrames = in(kCanSendFramesFile);
    files.bacnetSlaveSetAccess = in(kBacnetSlaveSetAccessFile);
    files.knxSetAccess = in(kKnxSetAccessFile);
    files.mqttSetTopic = in(kMqttSetTopicFile);
    files.sdoServerCanopen = in(kSdoServerCanopenFile);
    files.sdoClientCanopen = in(kSdoClientCanopenFile);
    files.pdoCanopen = in(kPdoCanopenFile);
    files.binFolder = in(kBinFolder);
    // The image lives in the bin subfolder, not in the project folder itself.
    files.image = files.binFolder / io::pathFromUtf8(kImageFile);
    return files;
}

fs::path projectFolder(const fs::path& projectsFolder, std::string_view name) {
    return projectsFolder / io::pathFromUtf8(name);
}

std::optional<Message> checkNewProjectName(const fs::path& projectsFolder, std::string_view name,
                                           const lang::StringTable& texts) {
    // Emptiness is tested first because the name check reads the name's last character.
    if (name.empty()) return errorText(texts, kMsgEmptyName);
    if (!isSingleFolderName(name)) return errorText(texts, kMsgCreateFailed);
    if (folderExistsIgnoringCase(projectsFolder, name)) return errorText(texts, kMsgAlreadyExists);
    return std::nullopt;
}

Expected<fs::path> createProject(const fs::path& projectsFolder, std::string_view name,
                                 const lang::StringTable& texts) {
    // Runs the same checks as checkNewProjectName, and its refusal text becomes the error.
    if (auto refused = checkNewProjectName(projectsFolder, name, texts)) {
        return Error{std::move(refused->text)};
    }
    const fs::path folder = projectFolder(projectsFolder, name);
    std::error_code ec;
    // One level only: a missing projects folder is a failure, not created here.
    if (!fs::is_directory(projectsFolder, ec)) return Error{texts.text(kMsgCreateFailed)};
    // create_directory returns false without an error when the folder already exists, for example
    // one made between the check and this call.
    const bool created = fs::create_directory(folder, ec);
    if (ec) return Error{texts.text(kMsgCreateFailed)};
    if (!created) return Error{texts.text(kMsgAlreadyExists)};  // appeared meanwhile
    fs::create_directories(folder / io::pathFromUtf8(kBinFolder), ec);
    return folder;
}

std::vector<std::string> listProjects(const fs::path& projectsFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Names come in directory order, unsorted; a listing error ends the loop and keeps what was
    // collected so far.
    for (fs::directory_iterator it(projectsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_directory(typeEc) || isHidden(*it)) continue;
        names.push_back(io::displayPath(it->path().filename()));
    }
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& folderList, std::string_view name) {
    for (std::size_t i = 0; i < folderList.size(); ++i) {
        // Returns the first match, compared ignoring ASCII case.
        if (text::equalsIgnoreCaseAscii(folderList[i], name)) return static_cast<int>(i);
    }
    return -1;
}

int openPreselection(const std::vector<std::string>& folderList, std::string_view currentName) {
    const int found = Search_Open_Conf(folderList, currentName);
    if (found >= 0) return found;
    // For example, with {"Alpha", "beta"}, the current name "BETA" selects 1, "gamma" selects 0,
    // and an empty list gives -1.
    return folderList.empty() ? -1 : 0;
}

std::string projectNameOf(const fs::path& folder) {
    if (folder.empty()) return {};
    // A trailing separator leaves no filename, so "C:/p/Proj/" takes its parent's name and gives
    // "Proj".
    const fs::path name =
        folder.has_filename() ? folder.filename() : folder.parent_path().filename();
    return io::displayPath(name);
}

}  // namespace sw::project
