#pragma once
// Runs the built sw93172-cli (SW_CLI_PATH) through the shell and collects its
// exit status, standard output and standard error. Arguments are UTF-8; on
// Windows they reach the tool as wide characters.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>

#ifdef _WIN32
#include "core/io/file_io.h"
#include "core/io/windows_text.h"
#else
#include <sys/wait.h>
#endif

namespace sw::testing {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Quotes one argument for the shell.
inline std::string shellQuote(const std::string& arg) {
#ifdef _WIN32
    return "\"" + arg + "\"";
#else
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

// A path in the temporary folder that no other test process uses.
inline std::filesystem::path uniqueTempPath(const std::string& prefix) {
    static std::mt19937_64 generator{std::random_device{}()};
    return std::filesystem::temp_directory_path() / (prefix + std::to_string(generator()));
}

// Copies the example project of the image tests (ParGen.xml and the slave
// table) into `folder`, replacing what is there.
inline void copyExampleProject(const std::filesystem::path& folder) {
    const std::filesystem::path example =
        std::filesystem::path(SW_TEST_DATA_DIR) / "image" / "example";
    for (const char* name : {"ParGen.xml", "EtherNetIP_Master_Rules.xml"}) {
        std::filesystem::copy_file(example / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

inline CliResult runCli(std::initializer_list<std::string> args) {
    const auto errFile = uniqueTempPath("sw_cli_stderr_");
#ifdef _WIN32
    // cmd.exe drops the first and the last quote of the whole line.
    const std::string program =
        sw::io::displayPath(std::filesystem::absolute(SW_CLI_PATH).make_preferred());
    std::string command = "\"" + shellQuote(program);
    for (const std::string& arg : args) command += " " + shellQuote(arg);
    command += " 2>" + shellQuote(sw::io::displayPath(errFile)) + "\"";
#else
    std::string command = shellQuote(SW_CLI_PATH);
    for (const std::string& arg : args) command += " " + shellQuote(arg);
    command += " 2>" + shellQuote(errFile.string());
#endif

    CliResult result;
#ifdef _WIN32
    std::FILE* pipe = _wpopen(sw::io::wideFromUtf8(command).c_str(), L"rb");
#else
    std::FILE* pipe = popen(command.c_str(), "r");
#endif
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
#ifdef _WIN32
    result.exitCode = _pclose(pipe);
#else
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    std::ifstream err(errFile, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    err.close();
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return result;
}

}  // namespace sw::testing
