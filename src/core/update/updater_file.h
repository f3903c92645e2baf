#pragma once
// The parameter file the external updater reads ("Ethernet_Update.xml" in the
// application folder) and the places of the files it names. The updater takes
// no command-line arguments: this file tells it everything.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/io/result.h"

namespace sw::update {

// The update options in the order of the dialog's list.
enum class UpdateOption : int {
    FirmwareAndConfiguration = 0,
    Firmware = 1,
    Configuration = 2,
};
inline constexpr int kUpdateOptionCount = 3;

// The option at a list index; nullopt for an index outside the list.
std::optional<UpdateOption> updateOptionFromIndex(int index);

struct UpdaterFileRequest {
    // Written as typed: the device address is not normalised.
    std::string deviceAddress;
    UpdateOption option = UpdateOption::FirmwareAndConfiguration;
    bool readBack = true;
    std::filesystem::path appDir;      // holds the updater, its file and MASTER/
    std::filesystem::path projectDir;  // holds bin/bank.bin
};

std::filesystem::path updaterFilePath(const std::filesystem::path& appDir);
// "Ethernet_Update.exe" on Windows, "Ethernet_Update" elsewhere.
std::filesystem::path updaterProgramPath(const std::filesystem::path& appDir);
// The firmware supplied with the installation: MASTER/Sim93172.sim.
std::filesystem::path firmwareFilePath(const std::filesystem::path& appDir);

// The files the updater file names for `request`, in its order: the
// firmware file when the option includes the firmware, bin/bank.bin when it
// includes the configuration.
std::vector<std::filesystem::path> updaterInputFiles(const UpdaterFileRequest& request);
// Those of them that are not there as files. The updater must not be started
// while one is missing: it would fail on the device half-way.
std::vector<std::filesystem::path> missingUpdaterFiles(const UpdaterFileRequest& request);

// The document text: elements with text only, no declaration, no attributes,
// no comments. File names use the platform's native separators.
std::string updaterFileXml(const UpdaterFileRequest& request);

// Replaces the updater file in the application folder atomically; on failure
// the previous file is untouched and the message names the file and reason.
Status writeUpdaterFile(const UpdaterFileRequest& request);

}  // namespace sw::update
