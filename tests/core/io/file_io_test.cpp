/*
 * Exercises writeFileAtomic, keepBackup and readFile against real files in a temporary directory.
 * Each write test checks the returned status, the bytes left on disk, and the directory listing,
 * so a write must leave the target and nothing else beside it. Failing writes must keep the old
 * contents and name the file in their message. POSIX-only tests change permissions or lower the
 * process file size limit. A Windows-only test holds the file open without delete sharing.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/io/file_io.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <csignal>
#endif

namespace {

using sw::io::readFile;
using sw::io::writeFileAtomic;
using sw::test::readBytes;
using sw::test::TempDir;
using sw::test::writeBytes;

TEST(WriteFileAtomic, CreatesAndReplacesWholeFiles) {
    const TempDir dir;
    const auto file = dir / "bank.bin";
    // The explicit length 5 keeps the leading NUL. The NUL, 0xFF and CR/LF bytes must come back
    // unchanged, which rules out any text-mode translation.
    const std::string binary("\0\x01\xFF\r\n", 5);
    ASSERT_TRUE(writeFileAtomic(file, binary).ok());
    EXPECT_EQ(readBytes(file), binary);
    // Shrinking to "short" and then to "" shows the whole file is replaced, with no tail of the
    // longer earlier contents.
    ASSERT_TRUE(writeFileAtomic(file, "short").ok());
    EXPECT_EQ(readBytes(file), "short");
    ASSERT_TRUE(writeFileAtomic(file, "").ok());
    EXPECT_EQ(readBytes(file), "");
    // Only bank.bin is listed, so no other file, such as a temporary copy, stays in the directory.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bank.bin"}));
}

TEST(WriteFileAtomic, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    const TempDir dir;
    writeBytes(dir / "keep.xml", "old");
    // target.xml is made a non-empty folder, so a file can never take its place.
    std::filesystem::create_directories(dir / "target.xml" / "inside");

    struct Case {
        const char* name;
        std::filesystem::path path;
    } const cases[] = {
        {"missing folder", dir / "missing" / "keep.xml"},
        {"target is a folder", dir / "target.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto status = writeFileAtomic(c.path, "new");
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find(c.path.filename().string()), std::string::npos)
            << status.error().message;
    }
    EXPECT_EQ(readBytes(dir / "keep.xml"), "old");
    // The listing holds just the two entries made before the writes, so the failed writes created
    // neither the missing folder nor any leftover file.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"keep.xml", "target.xml"}));
}

TEST(WriteFileAtomic, ReadOnlyFileIsNotReplaced) {
    const TempDir dir;
    const auto file = dir / "ro.xml";
    writeBytes(file, "old");
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto status = writeFileAtomic(file, "new");
    // Write permission is restored before the assertions. A failing ASSERT returns at once, and
    // the file must still be writable for the directory to be cleaned up.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("read-only"), std::string::npos)
        << status.error().message;
    EXPECT_EQ(readBytes(file), "old");
}

#ifndef _WIN32
// A project file the user shared with the group, or kept private, must not
// change its permissions because the program saved it.
TEST(WriteFileAtomic, ReplacementKeepsThePermissions) {
    namespace fs = std::filesystem;
    const TempDir dir;
    // The first mode keeps the file private and the second shares it with the group. The full mode
    // is compared after the write, so any changed bit fails.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::group_write}) {
        const auto file = dir / "ParGen.xml";
        writeBytes(file, "old");
        fs::permissions(file, mode);
        ASSERT_TRUE(writeFileAtomic(file, "new").ok());
        EXPECT_EQ(readBytes(file), "new");
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
}

// A disk that fills up half-way through the write: the old file must survive.
TEST(WriteFileAtomic, ShortWriteLeavesTheOldFile) {
    const TempDir dir;
    const auto file = dir / "big.bin";
    writeBytes(file, "old");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default. Ignoring it
    // makes the oversized write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // A 1000-byte limit stops the 200000-byte write partway through.
    limited.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto status = writeFileAtomic(file, std::string(200000, 'x'));
    // The limit and the signal handler are restored before any expectation, so later tests run
    // with the usual settings even when this one fails.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"big.bin"}));
}
#endif

// Names with letters from outside every ANSI code page, in the folder and the
// file name, and a backup beside such a file.
TEST(WriteFileAtomic, NamesWithAnyLetters) {
    const TempDir dir;
    const auto folder = dir / "Projekt \xC3\x9C \xE5\xB7\xA5\xE7\xA8\x8B";
    std::filesystem::create_directory(folder);
    const auto file = folder / sw::io::pathFromUtf8(
                                   "\xC3\x9C"
                                   "bersicht \xE5\xB7\xA5.xml");
    ASSERT_TRUE(writeFileAtomic(file, "old\n").ok());
    // The backup is taken between the two writes, so the .bak file beside the target must hold the
    // first contents, "old\n".
    ASSERT_TRUE(sw::io::keepBackup(file).ok());
    ASSERT_TRUE(writeFileAtomic(file, "new\n").ok());
    EXPECT_EQ(*readFile(file), "new\n");
    std::filesystem::path backup = file;
    backup += ".bak";
    EXPECT_EQ(*readFile(backup), "old\n");
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"Projekt \xC3\x9C \xE5\xB7\xA5\xE7\xA8\x8B"}));
}

#ifdef _WIN32
// Editors and viewers hold a file open without letting others delete it; the
// replacement must then fail with a clear reason and keep the old bytes.
TEST(WriteFileAtomic, AFileOpenInAnotherProgramIsKept) {
    const TempDir dir;
    const auto file = dir / "bank.bin";
    writeBytes(file, "old");
    // With FILE_SHARE_READ only, other handles may read the file but not write, rename or delete
    // it while it is held. The handle is closed before the assertions.
    const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto status = writeFileAtomic(file, "new");
    ::CloseHandle(held);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("bank.bin: the file is open in another program"),
              std::string::npos)
        << status.error().message;
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bank.bin"}));
}
#endif

// The second argument of readFile is a size limit. Ten bytes pass with a limit of 10 and fail with
// 9, so a file exactly at the limit is accepted. A missing file and a directory both fail.
TEST(ReadFile, RefusesMissingFoldersAndOversizedFiles) {
    const TempDir dir;
    writeBytes(dir / "ten", "0123456789");
    EXPECT_EQ(*readFile(dir / "ten"), "0123456789");
    EXPECT_TRUE(readFile(dir / "ten", 10).ok());
    EXPECT_FALSE(readFile(dir / "ten", 9).ok());
    EXPECT_FALSE(readFile(dir / "none").ok());
    EXPECT_FALSE(readFile(dir.path()).ok());
}

}  // namespace
