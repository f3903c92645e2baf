// sw93172-cli: the headless tool over the configurator's core.
#include <exception>
#include <iostream>
#include <vector>

#include "command_registry.h"

namespace sw::cli {

namespace {
std::vector<CommandSetup>& registry() {
    static std::vector<CommandSetup> setups;
    return setups;
}
int& exitStatus() {
    static int status = kExitOk;
    return status;
}
}  // namespace

bool registerCommand(CommandSetup setup) {
    registry().push_back(setup);
    return true;
}

void exitWith(int status) { exitStatus() = status; }

}  // namespace sw::cli

int main(int argc, char** argv) {
    try {
        CLI::App app{"SW93172 configurator, command-line tool"};
        app.require_subcommand(1);
        for (const auto setup : sw::cli::registry()) setup(app);
        try {
            app.parse(argc, argv);
        } catch (const CLI::ParseError& e) {
            const int code = app.exit(e);
            return code == 0 ? sw::cli::kExitOk : sw::cli::kExitUsage;
        }
        return sw::cli::exitStatus();
    } catch (const std::exception& e) {
        // A fault in a command must end with a message, not an abort.
        std::cerr << "sw93172-cli: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "sw93172-cli: unexpected failure\n";
    }
    return sw::cli::kExitInvalidInput;
}
