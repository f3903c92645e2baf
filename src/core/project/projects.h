#pragma once
// Project folders: a project is a folder under the projects folder, its name is
// the folder name. These operations hold the rules of the New and Open
// dialogs so that the GUI only presents them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"

namespace sw::project {

// File names inside a project folder.
inline constexpr std::string_view kParGenFile = "ParGen.xml";
inline constexpr std::string_view kEtherNetIpRulesFile = "EtherNetIP_Master_Rules.xml";
inline constexpr std::string_view kSnmpTrapFile = "SNMP_Trap.xml";
inline constexpr std::string_view kCanRecFramesFile = "CAN_Rec_Frames.xml";
inline constexpr std::string_view kCanSendFramesFile = "CAN_Send_Frames.xml";
inline constexpr std::string_view kBacnetSlaveSetAccessFile = "BACnet_Slave_SetAccess.xml";
inline constexpr std::string_view kKnxSetAccessFile = "KNX_SetAccess.xml";
inline constexpr std::string_view kMqttSetTopicFile = "MQTT_Set_Topic.xml";
inline constexpr std::string_view kSdoServerCanopenFile = "SDO_Server_CANopen.xml";
inline constexpr std::string_view kSdoClientCanopenFile = "SDO_Client_CANopen.xml";
inline constexpr std::string_view kPdoCanopenFile = "PDO_CANopen.xml";
inline constexpr std::string_view kBinFolder = "bin";
inline constexpr std::string_view kImageFile = "bank.bin";

// The project file paths (what the main window's Set_Files computes). Every
// path is empty when the project folder is empty, i.e. no project is active.
struct ProjectFiles {
    std::filesystem::path folder;
    std::filesystem::path parGen;
    std::filesystem::path etherNetIpRules;
    std::filesystem::path snmpTrap;
    std::filesystem::path canRecFrames;
    std::filesystem::path canSendFrames;
    std::filesystem::path bacnetSlaveSetAccess;
    std::filesystem::path knxSetAccess;
    std::filesystem::path mqttSetTopic;
    std::filesystem::path sdoServerCanopen;
    std::filesystem::path sdoClientCanopen;
    std::filesystem::path pdoCanopen;
    std::filesystem::path binFolder;
    std::filesystem::path image;  // bin/bank.bin

    friend bool operator==(const ProjectFiles&, const ProjectFiles&) = default;
};

ProjectFiles projectFiles(const std::filesystem::path& projectFolder);

// The folder of project `name` under the projects folder.
std::filesystem::path projectFolder(const std::filesystem::path& projectsFolder,
                                    std::string_view name);

// Why a New-project name is refused, or nullopt when it may be created:
// 107 for an empty name, 105 for a name that cannot be one folder directly
// under the projects folder (a separator, "." or "..", a control character, a
// drive or root), 106 when a folder of that name exists, letter case ignored.
std::optional<Message> checkNewProjectName(const std::filesystem::path& projectsFolder,
                                           std::string_view name, const lang::StringTable& texts);

// Creates the project folder (one level; the projects folder must exist) and
// its bin folder. Returns the new project folder, or the message to show
// (105, 106 or 107) with nothing created. The name is used exactly as typed.
// A failure to create bin is not reported: the image writer reports it later.
Expected<std::filesystem::path> createProject(const std::filesystem::path& projectsFolder,
                                              std::string_view name,
                                              const lang::StringTable& texts);

// The names of the project folders, in the order the file system lists them.
// Plain files and hidden folders (a leading "." elsewhere than on Windows,
// the hidden or system attribute on Windows) are left out. A missing projects
// folder gives an empty list.
std::vector<std::string> listProjects(const std::filesystem::path& projectsFolder);

// Position of the first folder name equal to `name` ignoring ASCII letter
// case, or -1.
int Search_Open_Conf(const std::vector<std::string>& folderList, std::string_view name);

// The line the Open dialog preselects: the current project when listed,
// otherwise the first line; -1 for an empty list.
int openPreselection(const std::vector<std::string>& folderList, std::string_view currentName);

// The project name of a project folder: its last component as UTF-8 text;
// empty for an empty folder.
std::string projectNameOf(const std::filesystem::path& projectFolder);

}  // namespace sw::project
