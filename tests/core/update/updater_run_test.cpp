// Starting the updater and the dialog's rules around it, with a stand-in
// updater program built by the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/test_support.h"
#include "core/image/image_decoder.h"
#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/pargen/par_gen.h"
#include "core/update/process_runner.h"
#include "core/update/update_flow.h"
#include "core/update/updater_file.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sw::update::UpdateOption;
using sw::update::UpdaterFileRequest;
using sw::update::WaitOutcome;

namespace {

// Places the stand-in updater in `folder` under the updater's own name.
fs::path installTestUpdater(const fs::path& folder) {
    // updaterProgramPath gives the name the update code starts, so the copy of SW_TEST_UPDATER is
    // run under that name.
    const fs::path program = sw::update::updaterProgramPath(folder);
    // overwrite_existing lets a test install into the same folder more than once without the copy
    // failing.
    fs::copy_file(SW_TEST_UPDATER, program, fs::copy_options::overwrite_existing);
    // Adds owner read, write and execute to whatever the copy has, so the program can be started
    // where permission bits decide that.
    fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    return program;
}

std::string runRecord(const fs::path& folder) {
    auto text = sw::io::readFile(folder / "test_updater_run.txt");
    // A missing record becomes readable text, so a failed comparison shows that the program never
    // ran instead of an empty string.
    return text ? *text : std::string("(the updater did not run)");
}

}  // namespace

TEST(ProcessRunner, StartsWithoutArgumentsInTheCurrentFolderAndWaitsForTheExit) {
    const sw::test::TempDir temp;
    const fs::path program = installTestUpdater(temp.path());
    auto running = sw::update::startProgram(program);
    ASSERT_TRUE(running) << running.error().message;
    int polls = 0;
    EXPECT_EQ(sw::update::waitForExit(*running, 60s, [&] { ++polls; }), WaitOutcome::Exited);
    EXPECT_EQ(running->exitCode(), 0);
    EXPECT_TRUE(running->finished());
    // The record must show no arguments and the test process's own current folder, so startProgram
    // passes no arguments and does not change the working folder.
    EXPECT_EQ(runRecord(temp.path()),
              "arguments=0\ncwd=" + sw::io::displayPath(fs::current_path()) + "\n");
}

TEST(ProcessRunner, ReportsTheExitCodeOfAProgramInAFolderWithAnyLetters) {
    const sw::test::TempDir temp;
    // A folder name with non-ASCII UTF-8 bytes, built through pathFromUtf8 so the path holds those
    // characters on every platform.
    const fs::path folder =
        temp.path() / sw::io::pathFromUtf8("Projekt \xC3\x9C \xE5\xB7\xA5\xE7\xA8\x8B");
    fs::create_directory(folder);
    const fs::path program = installTestUpdater(folder);
    // Zero, a small code and one above 127 must each come back unchanged through exitCode.
    for (const int code : {0, 3, 200}) {
        // Rewritten before each start, so each run gets its own code.
        sw::test::writeBytes(folder / "test_updater_exit_code", std::to_string(code));
        auto running = sw::update::startProgram(program);
        ASSERT_TRUE(running) << running.error().message;
        ASSERT_EQ(sw::update::waitForExit(*running, 60s, {}), WaitOutcome::Exited);
        EXPECT_EQ(running->exitCode(), code);
    }
}

TEST(ProcessRunner, StopsWaitingAtTheLimitAndLeavesTheProgramRunning) {
    const sw::test::TempDir temp;
    const fs::path program = installTestUpdater(temp.path());
    // The program runs 1500 ms against a 100 ms limit, so the wait must end first.
    sw::test::writeBytes(temp.path() / "test_updater_sleep_ms", "1500");
    auto running = sw::update::startProgram(program);
    ASSERT_TRUE(running) << running.error().message;
    int polls = 0;
    EXPECT_EQ(sw::update::waitForExit(*running, 100ms, [&] { ++polls; }), WaitOutcome::TimedOut);
    // The callback runs while waitForExit waits, so at least one poll must have happened before
    // the limit.
    EXPECT_GT(polls, 0) << "an event loop must get its turn while waiting";
    EXPECT_FALSE(running->finished());
    // Not ended by the timeout: it finishes on its own with its own status.
    EXPECT_TRUE(running->waitFor(60s));
    EXPECT_EQ(running->exitCode(), 0);
}

TEST(ProcessRunner, RefusesWhatCannotBeStartedNamingThePath) {
    const sw::test::TempDir temp;
    const fs::path notExecutable = temp.path() / "plain.txt";
    sw::test::writeBytes(notExecutable, "not a program");
    // replace leaves only owner read and write, removing every execute bit, so the file cannot be
    // started on POSIX systems.
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    struct Case {
        fs::path program;
        const char* reason;
    };
    // One case per refusal reason. The non-executable case is left out on Windows, where no
    // execute bit is checked.
    const Case cases[] = {
        {temp.path() / "Ethernet_Update_missing", "does not exist"},
        {temp.path(), "not a file"},
#ifndef _WIN32
        {notExecutable, "not executable"},
#endif
    };
    for (const Case& c : cases) {
        const auto running = sw::update::startProgram(c.program);
        ASSERT_FALSE(running) << c.program;
        const std::string& message = running.error().message;
        // Each message must carry both the displayed path and the reason, so the user sees what
        // was refused and why.
        EXPECT_NE(message.find(sw::io::displayPath(c.program)), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST(UpdateFlow, ProposesTheStoredAddressOnlyWhenItIsOne) {
    using Fields = sw::update::AddressFields;
    struct Case {
        const char* stored;
        std::optional<Fields> fields;
    };
    // Spaces around the fields are accepted, each field must be a number from 0 to 255, and there
    // must be exactly four non-empty fields. Anything else gives nullopt.
    const Case cases[] = {
        {"192.168.2.205", Fields{"192", "168", "2", "205"}},
        {" 10 . 0 .0. 1 ", Fields{"10", "0", "0", "1"}},
        {"0.0.0.0", Fields{"0", "0", "0", "0"}},
        {"", std::nullopt},
        {"192.168.2", std::nullopt},
        {"192.168.2.256", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"1..2.3", std::nullopt},
        {"-1.2.3.4", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sw::update::addressFieldsFor(c.stored), c.fields) << "'" << c.stored << "'";
    }
    // Joining keeps each field exactly as typed and only inserts dots: {"010", " 1", "2", "x"}
    // gives "010. 1.2.x", with no trimming or checking.
    EXPECT_EQ(sw::update::joinAddressFields({"010", " 1", "2", "x"}), "010. 1.2.x");
}

TEST(UpdateFlow, TheUpdaterFindsTheFileWrittenBesideIt) {
    const sw::test::TempDir temp;
    installTestUpdater(temp.path());
    const UpdaterFileRequest request{"127.0.0.1", UpdateOption::Configuration, false, temp.path(),
                                     temp.path() / "PROJECTS" / "P1"};
    // The file is written into the same folder the program is started from, which is where the
    // updater looks for it.
    ASSERT_TRUE(sw::update::writeUpdaterFile(request));

    auto running = sw::update::startProgram(sw::update::updaterProgramPath(temp.path()));
    ASSERT_TRUE(running) << running.error().message;
    ASSERT_EQ(sw::update::waitForExit(*running, 60s, {}), WaitOutcome::Exited);
    const auto seen = sw::io::readFile(temp.path() / "Ethernet_Update.seen.xml");
    // If the seen copy is absent, the run record is printed, showing whether the program ran at
    // all.
    ASSERT_TRUE(seen) << runRecord(temp.path());
    EXPECT_EQ(*seen, sw::update::updaterFileXml(request));
}

TEST(UpdateFlow, AnUpdaterFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    const sw::test::TempDir temp;
    const fs::path file = sw::update::updaterFilePath(temp.path());
    sw::test::writeBytes(file, "<Ethernet_Update/>");
    // A read-only existing file makes the write fail while the old contents stay on disk.
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    const UpdaterFileRequest request{"10.1.1.1", UpdateOption::Firmware, false, temp.path(),
                                     temp.path()};
    const sw::Status written = sw::update::writeUpdaterFile(request);
    // Permissions are restored before any ASSERT can return early, so the temporary folder can
    // still be removed.
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find("Ethernet_Update.xml"), std::string::npos)
        << written.error().message;
    // A failed write must leave the previous file exactly as it was.
    EXPECT_EQ(sw::io::readFile(file).value(), "<Ethernet_Update/>");
}

// Step 4 writes the image of the project as its documents stand, and
// re-creates a bin folder that has gone missing.
TEST(UpdateFlow, BuildsAndWritesTheProjectImage) {
    const sw::test::TempDir temp;
    const fs::path project = temp.path() / "P1";
    fs::create_directory(project);
    // A minimal ParGen.xml with only the Modbus slave port is enough to build an image.
    sw::test::writeBytes(project / "ParGen.xml",
                         "<Par_Gen><Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port></Par_Gen>");
    // No bin folder is created here, so the build must make it before writing the image.
    const auto files = sw::project::projectFiles(project);
    const auto built = sw::update::buildProjectImage(files);
    ASSERT_TRUE(built) << built.error().message;
    const auto written = sw::io::readFile(files.image);
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_FALSE(built->bytes.empty());
    // The bytes on disk must equal the bytes the build returned.
    EXPECT_EQ(*written, std::string(built->bytes.begin(), built->bytes.end()));
}

// A document that cannot be read stops Step 4 before anything is written, so
// the previous image is not mistaken for the current one.
TEST(UpdateFlow, AMalformedDocumentStopsTheBuildAndKeepsThePreviousImage) {
    const sw::test::TempDir temp;
    const fs::path project = temp.path() / "P1";
    fs::create_directories(project / "bin");
    sw::test::writeBytes(project / "bin" / "bank.bin", "old image");
    // An unclosed element makes this document unreadable.
    sw::test::writeBytes(project / "EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Rules><row");
    const auto files = sw::project::projectFiles(project);
    const auto built = sw::update::buildProjectImage(files);
    ASSERT_FALSE(built);
    // The message names the unreadable document, so the user knows which file to repair.
    EXPECT_NE(built.error().message.find("EtherNetIP_Master_Rules.xml"), std::string::npos)
        << built.error().message;
    // The image is not touched when the build stops.
    EXPECT_EQ(sw::io::readFile(files.image).value(), "old image");
}

TEST(UpdateFlow, AProjectFolderThatIsGoneIsReported) {
    const sw::test::TempDir temp;
    // The project folder is never created, so the image cannot be written into it.
    const auto files = sw::project::projectFiles(temp.path() / "Removed");
    const auto built = sw::update::buildProjectImage(files);
    ASSERT_FALSE(built);
    // The message names the image file that could not be written.
    EXPECT_NE(built.error().message.find("bank.bin"), std::string::npos) << built.error().message;
    // The failed build must not create the removed project folder.
    EXPECT_FALSE(fs::exists(temp.path() / "Removed"));
}

// What the updater writes to its standard output and error reaches the
// result in one stream, in order; a long output keeps its end.
TEST(ProcessRunner, CapturesTheOutputOfTheProgram) {
    const sw::test::TempDir temp;
    const fs::path program = installTestUpdater(temp.path());
    sw::test::writeBytes(temp.path() / "test_updater_stdout", "erasing\nwriting\n");
    sw::test::writeBytes(temp.path() / "test_updater_stderr", "no answer\n");
    auto running = sw::update::startProgram(program);
    ASSERT_TRUE(running) << running.error().message;
    ASSERT_EQ(sw::update::waitForExit(*running, 60s, {}), WaitOutcome::Exited);
    // The expected text has the standard error text after the standard output text, in a single
    // string.
    EXPECT_EQ(running->output(), "erasing\nwriting\nno answer\n");
    // output(10) keeps only the last 10 bytes, which here are exactly "no answer\n".
    EXPECT_EQ(running->output(10), "no answer\n");

    std::string longOutput;
    // 3000 numbered lines exceed the kept tail, and each line is distinct, so a tail taken from
    // the wrong place fails the comparison.
    for (int line = 0; line < 3000; ++line) longOutput += "line " + std::to_string(line) + "\n";
    sw::test::writeBytes(temp.path() / "test_updater_stdout", longOutput);
    // Removing the stderr file leaves only standard output, so the tail can be compared with
    // longOutput directly.
    fs::remove(temp.path() / "test_updater_stderr");
    auto second = sw::update::startProgram(program);
    ASSERT_TRUE(second) << second.error().message;
    ASSERT_EQ(sw::update::waitForExit(*second, 60s, {}), WaitOutcome::Exited);
    const std::string tail = second->output();
    EXPECT_EQ(tail.size(), sw::update::RunningProgram::kOutputTail);
    // Exactly kOutputTail bytes are kept, and they are the end of the output.
    EXPECT_EQ(tail, longOutput.substr(longOutput.size() - tail.size()));
}

TEST(UpdateFlow, ProgramOutputBecomesUtf8Text) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Trailing CR and LF are dropped and CRLF becomes LF. Valid UTF-8 is kept as is, and other
    // bytes are read as Windows-1252. Continuation bytes left at the start of a cut tail are
    // dropped, so "\x82\xAC ok" gives " ok".
    const Case cases[] = {
        {"", ""},
        {"done\r\n\r\n", "done"},
        {"erasing\r\nwriting\r\n", "erasing\nwriting"},
        {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\n", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
        // Not UTF-8: read as Windows-1252.
        {"Gr\xFC\xDF \x80", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
        // A tail cut inside a sequence.
        {"\x82\xAC ok", " ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sw::update::programOutputText(c.bytes), c.text) << c.bytes;
}

// The result of a run as the dialog shows it: done without output, failed
// with the exit code and the end of the output, or still running.
TEST(UpdateFlow, TheResultOfARunSaysHowTheUpdaterEnded) {
    const sw::lang::StringTable texts;
    using sw::MessageKind;
    using sw::update::UpdaterRun;
    std::string longOutput;
    for (int line = 1; line <= 25; ++line) longOutput += "\nline " + std::to_string(line);
    // Removing the first newline gives 25 lines joined by newlines, with none at the start or end.
    longOutput.erase(0, 1);
    std::string lastTwenty;
    for (int line = 6; line <= 25; ++line) lastTwenty += "\nline " + std::to_string(line);
    struct Case {
        UpdaterRun run;
        sw::Message message;
    };
    // Exit code 0 is success whatever the output says. A failure with empty output has no output
    // section. A timeout has no exit code and gives a warning naming 150 seconds, which the
    // message takes from kUpdaterWaitLimit.
    const Case cases[] = {
        {{WaitOutcome::Exited, 0, "sent 4096 bytes"},
         {MessageKind::Information, "The update has finished: the updater reported success."}},
        {{WaitOutcome::Exited, 2, ""},
         {MessageKind::Error, "The update failed: the updater ended with exit code 2"}},
        {{WaitOutcome::Exited, 7, "timeout on 2008"},
         {MessageKind::Error,
          "The update failed: the updater ended with exit code 7\n\nOutput of the updater:\n"
          "timeout on 2008"}},
        {{WaitOutcome::Exited, 1, longOutput},
         {MessageKind::Error,
          "The update failed: the updater ended with exit code 1\n\nOutput of the updater:\n..." +
              lastTwenty}},
        {{WaitOutcome::TimedOut, std::nullopt, ""},
         {MessageKind::Warning,
          "The updater is still running after 150 seconds. The configurator no longer waits for "
          "it: see the updater's own window for the result."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sw::update::updaterRunMessage(c.run, sw::update::kUpdaterWaitLimit, texts),
                  c.message)
            << c.message.text;
    }
}

// Without ParGen.xml the image carries the builder's defaults, and the
// question names the addresses exactly as the image holds them.
TEST(UpdateFlow, AsksAboutParametersNeverSavedNamingWhatTheImageWouldCarry) {
    const sw::test::TempDir temp;
    const fs::path project = temp.path() / "P1";
    fs::create_directory(project);
    const auto files = sw::project::projectFiles(project);
    const sw::lang::StringTable texts;
    // With no ParGen.xml in the project, a question is expected.
    const auto question = sw::update::unsavedParametersQuestion(files, texts);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->kind, sw::MessageKind::Question);

    const auto built = sw::update::buildProjectImage(files);
    ASSERT_TRUE(built) << built.error().message;
    // Decoding the built image gives the parameters it really carries, so the question text is
    // checked against them rather than against fixed values.
    const auto decoded = sw::image::decodeImage(built->bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    const auto& p = decoded->parameters;
    const std::string expected =
        "The communication parameters (Step 2) of this project were never saved. The "
        "configuration image would carry these default addresses:\n"
        "EtherNet/IP Master: IP Address " +
        sw::pargen::dottedText(p.etherNetIpIp) + ", SubNet Mask " +
        sw::pargen::dottedText(p.etherNetIpMask) + ", Gateway " +
        sw::pargen::dottedText(p.etherNetIpGateway) +
        "\nModbus TCP Slave: IP Address 192.168.2.205, SubNet Mask 255.255.255.0, Gateway "
        "255.255.255.255 (no gateway), Port 10001\n"
        "Build the image with these addresses? Choose No to set them in Step 2 first.";
    EXPECT_EQ(question->text, expected);
    // Cross-checks that the Modbus address and port written literally in the expected text are the
    // ones in the image.
    EXPECT_EQ(p.modbusIp, (sw::text::IpBytes{192, 168, 2, 205}));
    EXPECT_EQ(p.modbusPort, 10001);

    sw::test::writeBytes(files.parGen, "<Par_Gen/>");
    // Any ParGen.xml, even one with an empty root, counts as saved, and the question is no longer
    // asked.
    EXPECT_FALSE(sw::update::unsavedParametersQuestion(files, texts));
}
