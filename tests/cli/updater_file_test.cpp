// sw93172-cli updater-file: the same parameter file the update dialog writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_runner.h"
#include "core/io/file_io.h"
#include "core/update/updater_file.h"

namespace {

namespace fs = std::filesystem;
using sw::testing::runCli;

struct Folders {
    // root is declared first, so it is set before app and project, whose default initializers
    // build on it.
    Folders() : root(sw::testing::uniqueTempPath("sw_cli_updater_file_")) {
        fs::create_directories(app);
        fs::create_directories(project);
    }
    ~Folders() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    fs::path app = root / "app";
    // Letters from outside every ANSI code page reach the tool and the file.
    fs::path project =
        root / "PROJECTS" / sw::io::pathFromUtf8("Line 2 \xC3\x9C \xE5\xB7\xA5\xE7\xA8\x8B");
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UpdaterFileCommand, WritesTheDialogsFileForEveryOption) {
    const Folders folders;
    // Three options by two read-back values: six runs, each overwriting Ethernet_Update.xml in the
    // app folder.
    for (int option = 0; option < 3; ++option) {
        for (int readBack = 0; readBack < 2; ++readBack) {
            const auto result =
                runCli({"updater-file", sw::io::displayPath(folders.project), "--ip",
                        "192.168.2.205", "--option", std::to_string(option), "--read-back",
                        std::to_string(readBack), "--app-dir", sw::io::displayPath(folders.app)});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            // The same request passed to updaterFileXml must give exactly the bytes the command
            // wrote; option indices 0 to 2 are the ones used here.
            const sw::update::UpdaterFileRequest request{
                "192.168.2.205", *sw::update::updateOptionFromIndex(option), readBack == 1,
                folders.app, folders.project};
            EXPECT_EQ(readAll(folders.app / "Ethernet_Update.xml"),
                      sw::update::updaterFileXml(request))
                << "option " << option << ", read back " << readBack;
        }
    }
}

// A file the updater would transfer that is not there is named in a
// warning; the parameter file is written all the same.
TEST(UpdaterFileCommand, WarnsAboutFilesTheUpdaterWouldNotFind) {
    const Folders folders;
    // The firmware path comes from firmwareFilePath; the image is the project's bin/bank.bin.
    const fs::path firmware = sw::update::firmwareFilePath(folders.app);
    const fs::path image = folders.project / "bin" / "bank.bin";
    const auto run = [&folders]() {
        return runCli({"updater-file", sw::io::displayPath(folders.project), "--ip", "10.0.0.9",
                       "--option", "0", "--read-back", "1", "--app-dir",
                       sw::io::displayPath(folders.app)});
    };
    // Neither file exists yet: one warning for each, yet exit 0 and the parameter file is written.
    const auto missing = run();
    ASSERT_EQ(missing.exitCode, 0) << missing.err;
    for (const fs::path& file : {firmware, image}) {
        EXPECT_NE(
            missing.err.find("warning: the updater would not find " + sw::io::displayPath(file)),
            std::string::npos)
            << missing.err;
    }
    EXPECT_TRUE(fs::exists(folders.app / "Ethernet_Update.xml"));

    // Once both files exist, the same run prints nothing on stderr.
    fs::create_directories(firmware.parent_path());
    fs::create_directories(image.parent_path());
    std::ofstream(firmware) << "fw";
    std::ofstream(image) << "img";
    const auto present = run();
    EXPECT_EQ(present.exitCode, 0);
    EXPECT_EQ(present.err, "");
}

TEST(UpdaterFileCommand, RefusesBadInputWithoutWriting) {
    const Folders folders;
    struct Case {
        std::string ip;
        std::string option;
        std::string readBack;
        fs::path project;
        int exitCode;
    };
    // A short address, a bad octet and a missing project exit 1; option 3 and read-back 2 are
    // usage errors with exit 2.
    const Case cases[] = {
        {"192.168.2", "0", "1", folders.project, 1},
        {"192.168.2.x", "0", "1", folders.project, 1},
        {"192.168.2.5", "0", "1", folders.root / "missing", 1},
        {"192.168.2.5", "3", "1", folders.project, 2},
        {"192.168.2.5", "0", "2", folders.project, 2},
    };
    for (const Case& c : cases) {
        const auto result = runCli({"updater-file", sw::io::displayPath(c.project), "--ip", c.ip,
                                    "--option", c.option, "--read-back", c.readBack, "--app-dir",
                                    sw::io::displayPath(folders.app)});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.ip << " " << c.option << " " << c.readBack;
        EXPECT_FALSE(result.err.empty());
        // Every case must print an error and leave no parameter file, so a case that wrote one
        // would also fail each case after it.
        EXPECT_FALSE(fs::exists(folders.app / "Ethernet_Update.xml"));
    }
}

}  // namespace
