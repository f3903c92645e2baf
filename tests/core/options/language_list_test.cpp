/*
 * Tests the language-file helpers against a temporary folder. Only writable regular files ending
 * in .lng, in any case, are listed, sorted without regard to case, and English.lng is always
 * offered exactly once. Six names fit on a page, with pages and slots counted from 1. Flag
 * pictures fall back from <name>.bmp to DefaultFlag.bmp and then to an empty path.
 */
#include "core/options/language_list.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sw::options {
namespace {

namespace fs = std::filesystem;

class LanguageFolder : public ::testing::Test {
protected:
    // Each test gets its own folder, named from the run's random seed and the test name, and
    // leftovers are removed first, so one test's files never appear in another's listing.
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("sw_lang_list_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void touch(const std::string& name) { std::ofstream(dir_ / name) << "STR0 = x\n"; }
    fs::path dir_;
};

TEST_F(LanguageFolder, OffersWritableLanguageFilesInCaseInsensitiveOrder) {
    // notes.txt is excluded by its extension, Folder.lng because it is a directory, and
    // ReadOnly.lng because it has no write bit. deutsch sorts before English because case is
    // ignored, although 'E' comes before 'd' in ASCII.
    for (const char* name : {"deutsch.lng", "English.lng", "Italiano.LNG", "notes.txt", "Zulu.lng"})
        touch(name);
    fs::create_directory(dir_ / "Folder.lng");
    touch("ReadOnly.lng");
    fs::permissions(dir_ / "ReadOnly.lng",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(listLanguageFiles(dir_),
              (std::vector<std::string>{"deutsch.lng", "English.lng", "Italiano.LNG", "Zulu.lng"}));
}

TEST_F(LanguageFolder, MissingFolderOffersNothing) {
    EXPECT_TRUE(listLanguageFiles(dir_ / "absent").empty());
}

// English, the built-in texts, is offered with or without a file of its own,
// in its place in the order and never twice.
TEST_F(LanguageFolder, EnglishIsAlwaysOffered) {
    EXPECT_EQ(offeredLanguageFiles(dir_ / "absent"), std::vector<std::string>{"English.lng"});
    EXPECT_EQ(offeredLanguageFiles(dir_), std::vector<std::string>{"English.lng"});
    touch("Zulu.lng");
    touch("deutsch.lng");
    EXPECT_EQ(offeredLanguageFiles(dir_),
              (std::vector<std::string>{"deutsch.lng", "English.lng", "Zulu.lng"}));
    touch("English.lng");
    EXPECT_EQ(offeredLanguageFiles(dir_),
              (std::vector<std::string>{"deutsch.lng", "English.lng", "Zulu.lng"}));
}

TEST(LanguagePaging, SixSlotsToAPage) {
    EXPECT_EQ(languagePageCount(0), 0);
    EXPECT_EQ(languagePageCount(6), 1);
    // Seven names need two pages: six on page 1 and one on page 2, so slot 1 of page 2 is the
    // seventh file, Greek.
    EXPECT_EQ(languagePageCount(7), 2);
    EXPECT_EQ(languageSlotsOnPage(7, 1), 6);
    EXPECT_EQ(languageSlotsOnPage(7, 2), 1);
    EXPECT_EQ(languageSlotsOnPage(0, 1), 0);
    EXPECT_EQ(languageSlotsOnPage(6, 2), 0);

    const std::vector<std::string> files{"A.lng", "B.lng", "C.lng",    "D.lng",
                                         "E.lng", "F.lng", "Greek.lng"};
    EXPECT_EQ(languageNameAt(files, 1, 1), "A");
    EXPECT_EQ(languageNameAt(files, 2, 1), "Greek");
    EXPECT_EQ(languageNameAt(files, 2, 2), "");
    EXPECT_EQ(languageNameAt(files, 1, 7), "");
}

TEST_F(LanguageFolder, FlagFallsBackToTheDefaultPictureThenToNone) {
    EXPECT_EQ(flagPicturePath(dir_, "Deutsch"), fs::path());
    touch("DefaultFlag.bmp");
    EXPECT_EQ(flagPicturePath(dir_, "Deutsch"), dir_ / "DefaultFlag.bmp");
    touch("Deutsch.bmp");
    EXPECT_EQ(flagPicturePath(dir_, "Deutsch"), dir_ / "Deutsch.bmp");
}

}  // namespace
}  // namespace sw::options
