/*
 * Turns the PROJECT_DIR argument into a path, accepting it only when it names an existing folder;
 * otherwise prints the error and returns nullopt.
 */
#include "project_folder.h"

#include <iostream>
#include <system_error>

#include "core/io/file_io.h"

namespace sw::cli {

std::optional<std::filesystem::path> projectFolderArgument(const std::string& projectDir) {
    std::filesystem::path folder = io::pathFromUtf8(projectDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "Not a project folder: " << projectDir << "\n";
        return std::nullopt;
    }
    return folder;
}

}  // namespace sw::cli
