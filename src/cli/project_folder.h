#pragma once
// The PROJECT_DIR argument of the commands that read a project.

#include <filesystem>
#include <optional>
#include <string>

namespace sw::cli {

// The folder, or nullopt after printing "Not a project folder: ..." on stderr.
std::optional<std::filesystem::path> projectFolderArgument(const std::string& projectDir);

}  // namespace sw::cli
