// sw93172-cli generate: writes a device description file (GSDML, CANopen EDS,
// MIB, GSD or BACnet EDE) from a project folder.
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// An empty now means the current local time is stamped. userPart matters only for gsdml written
// into a folder.
struct GenerateOptions {
    std::string kind;
    std::string projectDir;
    std::string output;
    std::string userPart;
    std::string now;
};

// One generator: its name on the command line, the extension appended to the
// output when missing (none for gsdml, whose output may be a folder), and the
// writer.
struct GeneratorKind {
    std::string_view name;
    std::string_view extension;
    // The writer's string result is not used by runGenerate; only success or error decides what
    // happens next.
    std::function<sw::Expected<std::string>(const fs::path& project, const fs::path& output,
                                            const gen::LocalDateTime& now)>
        write;
};

// The function-local static is built once, on the first call. Its order is the order of the names
// in the help text and in the IsMember list. Each lambda adapts one generator's own signature to
// the shared one and ignores the time where that generator takes none.
const std::vector<GeneratorKind>& generatorKinds() {
    static const std::vector<GeneratorKind> kinds{
        {"gsdml", "",
         [](const fs::path& project, const fs::path& output, const gen::LocalDateTime&) {
             return gen::Write_GSDML_File(project, output);
         }},
        {"canopen-eds", ".eds",
         [](const fs::path& project, const fs::path& output, const gen::LocalDateTime& now) {
             return gen::writeCanopenEdsFile(project, output, now);
         }},
        {"mib", ".mib",
         [](const fs::path& project, const fs::path& output, const gen::LocalDateTime&) {
             return gen::writeMibFile(project, output);
         }},
        {"gsd", ".gsd",
         [](const fs::path& project, const fs::path& output, const gen::LocalDateTime&) {
             // A default string table is built on each call for the GSD writer.
             const sw::lang::StringTable texts;
             return gen::writeGsdFile(project, output, texts);
         }},
        {"ede", ".csv",
         [](const fs::path& project, const fs::path& output, const gen::LocalDateTime& now) {
             // Default settings are used. The project name is taken from the absolute, normalised
             // path, so a relative argument is resolved against the working folder first.
             gen::BacnetEdeSettings settings;
             return gen::writeBacnetEdeFile(
                 project, sw::project::projectNameOf(fs::absolute(project).lexically_normal()),
                 output, now, settings);
         }},
    };
    return kinds;
}

// Linear search by name. The exception can only come from a name outside the table, and the kind
// option's IsMember check keeps such names off the command line.
const GeneratorKind& generatorKind(std::string_view name) {
    for (const GeneratorKind& kind : generatorKinds()) {
        if (kind.name == name) return kind;
    }
    throw std::invalid_argument("unknown generator " + std::string(name));
}

// Misused options return the usage exit code, and a failing generator returns invalid input. The
// --user-part check comes first, before any time parsing or file access.
int runGenerate(const GenerateOptions& options, bool userPartGiven) {
    if (userPartGiven && options.kind != "gsdml") {
        std::cerr << "generate: --user-part applies to gsdml only\n";
        return sw::cli::kExitUsage;
    }
    // The clock is read even when --now is given; a valid --now then overwrites it.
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
    const GeneratorKind& kind = generatorKind(options.kind);
    const fs::path project = sw::io::pathFromUtf8(options.projectDir);
    fs::path output = sw::io::pathFromUtf8(options.output);
    // For gsdml, an existing folder as output gets the generated file name, built from the user
    // part and the time, appended. Any other path is used as the file itself, and --user-part is
    // then refused. The error_code overload makes a missing or unreadable path count as not a
    // folder instead of throwing.
    if (kind.name == "gsdml") {
        std::error_code ec;
        if (fs::is_directory(output, ec)) {
            output /= sw::io::pathFromUtf8(gen::gsdmlFileName(options.userPart, now));
        } else if (userPartGiven) {
            std::cerr << "generate: --user-part needs --output to name a folder\n";
            return sw::cli::kExitUsage;
        }
    } else {
        // Per the help text, "device" with mib becomes "device.mib", while "device.mib" stays as
        // it is.
        output = gen::withExtension(output, kind.extension);
    }
    const sw::Expected<std::string> written = kind.write(project, output, now);
    if (!written) {
        std::cerr << written.error().message << '\n';
        return sw::cli::kExitInvalidInput;
    }
    // The path printed is the final one, which can differ from --output by the appended file name
    // or extension.
    std::cout << sw::io::displayPath(output) << '\n';
    return sw::cli::kExitOk;
}

void setupGenerate(CLI::App& app) {
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* cmd = app.add_subcommand(
        "generate",
        "Write a device description file from a project folder; prints the path written");
    std::vector<std::string> names;
    for (const GeneratorKind& kind : generatorKinds()) names.emplace_back(kind.name);
    std::string list;
    // With the five kinds, i = 1 to 3 add ", " and i = 4 adds " or ". This gives "gsdml,
    // canopen-eds, mib, gsd or ede".
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    cmd->add_option("kind", options->kind, list)->required()->check(CLI::IsMember(names));
    cmd->add_option("project", options->projectDir, "The project folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--output,-o", options->output,
                    "File to write. gsdml: an existing folder gets the generated file name; "
                    "canopen-eds, mib, gsd, ede: the extension .eds, .mib, .gsd, .csv is "
                    "appended when missing")
        ->required();
    // The option pointer is kept so the callback can test count(). This tells an explicit
    // --user-part "" apart from no --user-part at all.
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
