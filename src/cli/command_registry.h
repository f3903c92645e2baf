#pragma once
// Subcommands register themselves from their own source file:
//   static const bool registered = sw::cli::registerCommand(&setupMyCommand);
// The setup function adds a subcommand to the app and sets its callback.
// Callbacks report the exit status through sw::cli::exitWith().

#include <functional>

#include <CLI/CLI.hpp>

namespace sw::cli {

// Exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInvalidInput = 1;
inline constexpr int kExitUsage = 2;

using CommandSetup = void (*)(CLI::App& app);

bool registerCommand(CommandSetup setup);

// Sets the status main() returns once the command's callback has run.
void exitWith(int status);

}  // namespace sw::cli
