// sw93172-cli generate: writes a device description file (GSDML, CANopen EDS,
// MIB, GSD or BACnet EDE) from a project folder.
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "command_registry.h"
#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/generator_common.h"
#include "core/generators/profibus_gsd.h"
#include "core/generators/profinet_gsdml.h"
#include "core/generators/snmp_mib.h"
#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/project/projects.h"

namespace {

namespace fs = std::filesystem;
namespace gen = sw::generators;

struct GenerateOptions {
    std::string kind;
    std::string projectDir;
    std::string output;
    std::string userPart;
    std::string now;
};

int runGenerate(const GenerateOptions& options, bool userPartGiven) {
    if (userPartGiven && options.kind != "gsdml") {
        std::cerr << "generate: --user-part applies to gsdml only\n";
        return sw::cli::kExitUsage;
    }
    gen::LocalDateTime now = gen::currentLocalDateTime();
    if (!options.now.empty()) {
        const auto parsed = gen::parseLocalDateTime(options.now);
        if (!parsed) {
            std::cerr << "generate: --now expects YYYY-MM-DDTHH:MM:SS, not \"" << options.now
                      << "\"\n";
            return sw::cli::kExitUsage;
        }
        now = *parsed;
    }
    const fs::path project = sw::io::pathFromUtf8(options.projectDir);
    fs::path output = sw::io::pathFromUtf8(options.output);
    const sw::lang::StringTable texts;
    sw::Expected<std::string> written = sw::Error{};
    if (options.kind == "gsdml") {
        std::error_code ec;
        if (fs::is_directory(output, ec)) {
            output /= sw::io::pathFromUtf8(gen::gsdmlFileName(options.userPart, now));
        } else if (userPartGiven) {
            std::cerr << "generate: --user-part needs --output to name a folder\n";
            return sw::cli::kExitUsage;
        }
        written = gen::Write_GSDML_File(project, output);
    } else if (options.kind == "canopen-eds") {
        output = gen::withExtension(output, ".eds");
        written = gen::writeCanopenEdsFile(project, output, now);
    } else if (options.kind == "mib") {
        output = gen::withExtension(output, ".mib");
        written = gen::writeMibFile(project, output);
    } else if (options.kind == "gsd") {
        output = gen::withExtension(output, ".gsd");
        written = gen::writeGsdFile(project, output, texts);
    } else {
        output = gen::withExtension(output, ".csv");
        gen::BacnetEdeSettings settings;
        written = gen::writeBacnetEdeFile(
            project, sw::project::projectNameOf(fs::absolute(project).lexically_normal()), output,
            now, settings);
    }
    if (!written) {
        std::cerr << written.error().message << '\n';
        return sw::cli::kExitInvalidInput;
    }
    std::cout << sw::io::displayPath(output) << '\n';
    return sw::cli::kExitOk;
}

void setupGenerate(CLI::App& app) {
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* cmd = app.add_subcommand(
        "generate",
        "Write a device description file from a project folder; prints the path written");
    cmd->add_option("kind", options->kind, "gsdml, canopen-eds, mib, gsd or ede")
        ->required()
        ->check(CLI::IsMember({"gsdml", "canopen-eds", "mib", "gsd", "ede"}));
    cmd->add_option("project", options->projectDir, "The project folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--output,-o", options->output,
                    "File to write. gsdml: an existing folder gets the generated file name; "
                    "canopen-eds, mib, gsd, ede: the extension .eds, .mib, .gsd, .csv is "
                    "appended when missing")
        ->required();
    auto* userPart =
        cmd->add_option("--user-part", options->userPart,
                        "gsdml into a folder: the user part of the generated file name");
    cmd->add_option("--now", options->now,
                    "Date and time to stamp, YYYY-MM-DDTHH:MM:SS (default: the local time now)");
    cmd->callback(
        [options, userPart] { sw::cli::exitWith(runGenerate(*options, userPart->count() > 0)); });
}

const bool registered = sw::cli::registerCommand(&setupGenerate);

}  // namespace
