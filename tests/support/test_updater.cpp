// Stands in for the external updater in tests. Started without arguments, it
// writes "test_updater_run.txt" beside itself (its argument count and working
// folder), copies the "Ethernet_Update.xml" it finds beside itself to
// "Ethernet_Update.seen.xml", writes the bytes of "test_updater_stdout" and
// "test_updater_stderr" beside itself (where present) to its standard output
// and error, then sleeps for the milliseconds written in a file
// "test_updater_sleep_ms" beside itself, if there is one, and exits with the
// status written in "test_updater_exit_code" beside it (0 without one).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#endif

namespace fs = std::filesystem;

// argv[0] is in the ANSI code page on Windows; the module name is not.
fs::path ownFolder([[maybe_unused]] const char* argv0) {
#ifdef _WIN32
    std::wstring name(32768, L'\0');
    name.resize(GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
    return fs::path(name).parent_path();
#else
    std::error_code ec;
    return fs::absolute(argv0, ec).parent_path();
#endif
}

int main(int argc, char** argv) {
    std::error_code ec;
    const fs::path folder = ownFolder(argv[0]);
    {
        std::ofstream record(folder / "test_updater_run.txt", std::ios::binary);
        const auto cwd = fs::current_path(ec).u8string();
        record << "arguments=" << (argc - 1) << "\n";
        record << "cwd=" << std::string(cwd.begin(), cwd.end()) << "\n";
    }
    if (fs::exists(folder / "Ethernet_Update.xml", ec)) {
        fs::copy_file(folder / "Ethernet_Update.xml", folder / "Ethernet_Update.seen.xml",
                      fs::copy_options::overwrite_existing, ec);
    }
    const auto echo = [&folder](const char* name, std::ostream& out) {
        std::ifstream text(folder / name, std::ios::binary);
        if (text) out << text.rdbuf() << std::flush;
    };
#ifdef _WIN32
    // The bytes as they stand, without line ends turned into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    echo("test_updater_stdout", std::cout);
    echo("test_updater_stderr", std::cerr);
    std::ifstream sleepFile(folder / "test_updater_sleep_ms");
    long sleepMs = 0;
    if (sleepFile >> sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    std::ifstream exitCodeFile(folder / "test_updater_exit_code");
    int exitCode = 0;
    exitCodeFile >> exitCode;
    return exitCode;
}
