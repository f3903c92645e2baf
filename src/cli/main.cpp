// sw93172-cli: the headless tool over the configurator's core.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include "core/io/windows_text.h"
#endif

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
#ifdef _WIN32
// The arguments as UTF-8, the form every command works with. argv is in the
// ANSI code page and loses the letters outside it; the wide command line
// keeps them all.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv) : count_(argc), values_(argv) {
        int count = 0;
        wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
        if (wide == nullptr) return;
        for (int i = 0; i < count; ++i) texts_.push_back(io::utf8FromWide(wide[i]));
        ::LocalFree(wide);
        for (std::string& text : texts_) pointers_.push_back(text.data());
        count_ = count;
        values_ = pointers_.data();
    }
    int count() const { return count_; }
    char** values() const { return values_; }

private:
    int count_;
    char** values_;
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};
#endif

// What the tool prints is UTF-8 with LF line ends on every platform: the
// Windows console shows it as UTF-8, and nothing turns LF into CR LF.
void prepareOutput() {
#ifdef _WIN32
    ::SetConsoleOutputCP(CP_UTF8);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace

bool registerCommand(CommandSetup setup) {
    registry().push_back(setup);
    return true;
}

void exitWith(int status) { exitStatus() = status; }

}  // namespace sw::cli

int main(int argc, char** argv) {
    sw::cli::prepareOutput();
    try {
        CLI::App app{"SW93172 configurator, command-line tool"};
        app.require_subcommand(1);
        // Options are "--name" everywhere. CLI11 would take "/name" as an option on
        // Windows, and a root-relative path such as "/data/x.eds" would be lost.
        // Set before the subcommands are added: they copy it.
        app.allow_windows_style_options(false);
        for (const auto setup : sw::cli::registry()) setup(app);
        try {
#ifdef _WIN32
            const sw::cli::Utf8Arguments arguments(argc, argv);
            app.parse(arguments.count(), arguments.values());
#else
            app.parse(argc, argv);
#endif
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
