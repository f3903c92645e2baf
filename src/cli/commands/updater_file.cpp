// updater-file: writes the updater's parameter file the update dialog writes,
// for a device address and options given on the command line.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "command_registry.h"
#include "core/io/file_io.h"
#include "core/update/echo_client.h"
#include "core/update/updater_file.h"

namespace {

namespace fs = std::filesystem;

// option must lie in 0..kUpdateOptionCount-1 and readBack in 0..1; the Range checks in setup
// enforce both.
struct Options {
    std::string projectDir;
    std::string address;
    int option = 0;
    int readBack = 1;
    std::string appDir;
};

// The folder of the running tool, the default application folder.
fs::path executableFolder() {
    std::error_code ec;
#ifdef _WIN32
    // 32768 wide characters covers the longest extended-length Windows path.
    std::wstring buffer(32768, L'\0');
    const DWORD size =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A result equal to the buffer size means the path was cut off, so that case falls through to
    // the current folder.
    if (size > 0 && size < buffer.size()) return fs::path(buffer.substr(0, size)).parent_path();
#else
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#endif
    // If the current folder cannot be read either, the error goes to ec and the returned path is
    // empty.
    return fs::current_path(ec);
}

int run(const Options& options) {
    // The four bytes only serve to check the address; the request carries the text form.
    std::uint8_t bytes[4];
    if (!sw::update::parseEchoAddress(options.address, bytes)) {
        std::cerr << "Not an IPv4 address: " << options.address << "\n";
        return sw::cli::kExitInvalidInput;
    }
    std::error_code ec;
    const fs::path projectDir = sw::io::pathFromUtf8(options.projectDir);
    if (!fs::is_directory(projectDir, ec)) {
        std::cerr << "Not a project folder: " << options.projectDir << "\n";
        return sw::cli::kExitInvalidInput;
    }
    sw::update::UpdaterFileRequest request;
    request.deviceAddress = options.address;
    // The index has already passed the Range check in setup, so the optional is dereferenced
    // directly.
    request.option = *sw::update::updateOptionFromIndex(options.option);
    request.readBack = options.readBack != 0;
    // Relative folders are resolved against the current directory before being written into the
    // file.
    request.projectDir = fs::absolute(projectDir, ec);
    request.appDir = options.appDir.empty()
                         ? executableFolder()
                         : fs::absolute(sw::io::pathFromUtf8(options.appDir), ec);
    if (const sw::Status written = sw::update::writeUpdaterFile(request); !written) {
        std::cerr << written.error().message << "\n";
        return sw::cli::kExitInvalidInput;
    }
    // The file is written all the same (the files may be put in place later),
    // but the updater would fail on a missing one.
    for (const fs::path& missing : sw::update::missingUpdaterFiles(request)) {
        std::cerr << "warning: the updater would not find " << sw::io::displayPath(missing) << "\n";
    }
    // On success stdout carries only the path of the written file.
    std::cout << sw::io::displayPath(sw::update::updaterFilePath(request.appDir)) << "\n";
    return sw::cli::kExitOk;
}

void setup(CLI::App& app) {
    auto options = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "updater-file", "Write Ethernet_Update.xml, the updater's parameter file, for a project");
    cmd->add_option("PROJECT_DIR", options->projectDir, "Project folder (holds bin/bank.bin)")
        ->required();
    cmd->add_option("--ip", options->address, "Device address A.B.C.D")->required();
    cmd->add_option("--option", options->option,
                    "0 firmware + configuration, 1 firmware, 2 configuration")
        ->required()
        ->check(CLI::Range(0, sw::update::kUpdateOptionCount - 1));
    cmd->add_option("--read-back", options->readBack, "1 to read back after writing, 0 not")
        ->required()
        ->check(CLI::Range(0, 1));
    cmd->add_option("--app-dir", options->appDir,
                    "Application folder (holds MASTER/ and receives the file); "
                    "default: the folder of this program");
    // run's return value becomes the exit status that main returns.
    cmd->callback([options] { sw::cli::exitWith(run(*options)); });
}

const bool registered = sw::cli::registerCommand(&setup);

}  // namespace
