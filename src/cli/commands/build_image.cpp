// build-image PROJECT_DIR [--output FILE]: compiles a project's documents into
// the configuration image and writes it (to PROJECT_DIR/bin/bank.bin unless
// --output names another file).
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "command_registry.h"
#include "core/image/image_builder.h"
#include "core/io/file_io.h"
#include "core/project/projects.h"

namespace sw::cli {

namespace {

// Both fields are filled by CLI11 when the arguments are parsed. An empty output string stands for
// the project's default image path.
struct BuildImageOptions {
    std::string projectDir;
    std::string output;
};

// Each failure returns kExitInvalidInput after one message on stderr: a missing folder, a build
// error or a write error. Build notes are only printed as warnings and never stop the image from
// being written.
int runBuildImage(const BuildImageOptions& options) {
    const std::filesystem::path folder = io::pathFromUtf8(options.projectDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "Not a project folder: " << options.projectDir << "\n";
        return kExitInvalidInput;
    }
    const project::ProjectFiles files = project::projectFiles(folder);
    const auto image = image::Build_Image(files);
    if (!image) {
        std::cerr << image.error().message << "\n";
        return kExitInvalidInput;
    }
    for (const std::string& note : image->notes) std::cerr << "warning: " << note << "\n";
    // files.image is the default target; --output replaces it only when it is not empty.
    const std::filesystem::path target =
        options.output.empty() ? files.image : io::pathFromUtf8(options.output);
    const Status written = image::Write_Image(*image, target);
    if (!written) {
        std::cerr << written.error().message << "\n";
        return kExitInvalidInput;
    }
    std::cout << "Wrote " << image->bytes.size() << " bytes to " << io::displayPath(target) << "\n";
    return kExitOk;
}

// The options live in a shared_ptr that the callback captures, so they outlive setup(). The
// callback reads them only after CLI11 has parsed the command line.
void setup(CLI::App& app) {
    auto options = std::make_shared<BuildImageOptions>();
    CLI::App* cmd = app.add_subcommand("build-image", "Build the configuration image of a project");
    cmd->add_option("PROJECT_DIR", options->projectDir, "Project folder")->required();
    cmd->add_option("--output,-o", options->output,
                    "Image file (default PROJECT_DIR/bin/bank.bin)");
    cmd->callback([options] { exitWith(runBuildImage(*options)); });
}

// The initializer calls registerCommand when this file's statics are initialized; the stored value
// itself is never read.
const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli
