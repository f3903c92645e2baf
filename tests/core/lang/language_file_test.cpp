// Reading language files: the line syntax, the text encodings, and the choice
// of the file with its English fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/lang/language_file.h"
#include "core/lang/string_table.h"

namespace sw::lang {
namespace {

namespace fs = std::filesystem;

// The pilcrow sign as its two UTF-8 bytes. Around a text in a language line it marks where the
// text starts and ends, so outer blanks survive.
constexpr std::string_view kPilcrow = "\xC2\xB6";

// An expected value of nullopt means the parser must ignore the line.
struct LineCase {
    const char* name;
    std::string line;
    std::optional<LanguageLine> expected;
};

// Wraps a text in pilcrows, e.g. " a " becomes pilcrow, " a ", pilcrow.
std::string pilcrowed(std::string_view inner) {
    return std::string(kPilcrow) + std::string(inner) + std::string(kPilcrow);
}

TEST(LanguageLine, Syntax) {
    // Accepted indexes run from 0 to 2499, and hexadecimal such as 0x0F also counts. Glued to "=",
    // the last digit is lost: "STR12=" gives 1, and "STR5=" gives nothing. A "/#/" remark is cut
    // together with the blanks before it. An empty text is ignored, yet pilcrows around nothing
    // give an empty text. A pilcrow inside the text ends it.
    const LineCase cases[] = {
        {"usual form", "STR15 = Neue Konfiguration", LanguageLine{15, "Neue Konfiguration"}},
        {"last index", "STR2499 = last", LanguageLine{2499, "last"}},
        {"first index", "STR0 = first", LanguageLine{0, "first"}},
        {"index past the table", "STR2500 = x", std::nullopt},
        {"negative index", "STR-1 = x", std::nullopt},
        {"no blank before = loses the last digit", "STR12=Twelve", LanguageLine{1, "Twelve"}},
        {"single digit glued to = leaves no index", "STR5=x", std::nullopt},
        {"no index at all", "STR=x", std::nullopt},
        {"index not a number", "STRab = x", std::nullopt},
        {"index in hexadecimal", "STR0x0F = hex", LanguageLine{15, "hex"}},
        {"blanks around the index", "STR 15  = x", LanguageLine{15, "x"}},
        {"tab as separator", "STR15\t=\tx", LanguageLine{15, "x"}},
        {"no =", "STR15 x", std::nullopt},
        {"lower-case prefix", "str15 = x", std::nullopt},
        {"heading line", "[Deutsch]", std::nullopt},
        {"blank line", "   ", std::nullopt},
        {"line indented and padded", " \t STR15 = x \t ", LanguageLine{15, "x"}},
        {"outer blanks of the text trimmed", "STR15 =    padded   ", LanguageLine{15, "padded"}},
        {"empty text", "STR15 = ", std::nullopt},
        {"= inside the text", "STR15 = a = b", LanguageLine{15, "a = b"}},
        {"remark cut with the blanks before it", "STR15 = Text   /#/ a remark",
         LanguageLine{15, "Text"}},
        {"only a remark", "STR15 = /#/ a remark", std::nullopt},
        {"pilcrows keep outer blanks", "STR15 = " + pilcrowed(" padded "),
         LanguageLine{15, " padded "}},
        {"pilcrows around nothing", "STR15 = " + pilcrowed(""), LanguageLine{15, ""}},
        {"opening pilcrow alone", "STR15 = " + std::string(kPilcrow) + " open",
         LanguageLine{15, " open"}},
        {"pilcrow inside ends the text", "STR15 = a" + std::string(kPilcrow) + "b",
         LanguageLine{15, "a"}},
        {"remark after a quoted text", "STR15 = " + pilcrowed("x ") + " /#/ r",
         LanguageLine{15, "x "}},
        {"non-ASCII text",
         "STR15 = Gr\xC3\xB6\xC3\x9F"
         "e",
         LanguageLine{15,
                      "Gr\xC3\xB6\xC3\x9F"
                      "e"}},
    };
    for (const LineCase& c : cases) EXPECT_EQ(parseLanguageLine(c.line), c.expected) << c.name;
}

TEST(LanguageText, LaterLineWinsAndOtherEntriesKeepTheirDefaults) {
    StringTable table;
    // CRLF, a lone CR and LF all end lines, so this is three lines. The later STR15 overwrites the
    // earlier one, and entry 14 keeps its default.
    applyLanguageText("STR15 = first\r\nSTR16 = other\rSTR15 = second\n", table);
    EXPECT_EQ(table.text(15), "second");
    EXPECT_EQ(table.text(16), "other");
    EXPECT_EQ(table.text(14), "Close Configurator");
}

TEST(LanguageText, IgnoredLinesDoNotStopTheRest) {
    StringTable table;
    // Out-of-range, negative and rubbish lines are skipped without stopping the rest. STR15 with
    // an empty text leaves the default rather than blanking the entry.
    applyLanguageText("STR2500 = x\nSTR-1 = y\nrubbish\nSTR15 = \nSTR16 = applied\n", table);
    EXPECT_EQ(table.text(15), "New Configuration");
    EXPECT_EQ(table.text(16), "applied");
}

// A folder in the system temporary folder, removed after the test.
class TempFolder {
public:
    TempFolder() {
        // A generator seeded once per process gives each folder a random 64-bit suffix. Removing
        // any same-named leftover first makes the folder start empty.
        static std::mt19937_64 generator{std::random_device{}()};
        path_ = fs::temp_directory_path() / ("sw_lang_test_" + std::to_string(generator()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        fs::remove_all(path_, ec);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

    fs::path write(const std::string& name, std::string_view bytes) const {
        const fs::path file = path_ / name;
        // Binary mode keeps CR, LF and NUL bytes as given. The temporary stream is flushed and
        // closed at the end of this statement, before any reader opens the file.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    fs::path path_;
};

// Builds a UTF-16 file image with a byte-order mark: FE FF for big endian, FF FE for little
// endian. Each ASCII character is then paired with a zero high byte, e.g. 'S' becomes 00 53 in big
// endian and 53 00 in little endian. Only ASCII input gives correct UTF-16.
std::string utf16(std::string_view ascii, bool bigEndian) {
    std::string out = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
    for (const char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string expected15;
};

TEST(ReadLanguageFile, Encodings) {
    // Every encoding must reach the table as UTF-8. A file without a byte-order mark is read as
    // Windows-1252, where the single byte E9 becomes C3 A9 and the byte B6 acts as a pilcrow, like
    // the UTF-8 pair.
    const EncodingCase cases[] = {
        {"UTF-16 little endian", utf16("STR15 = Neu\r\n", false), "Neu"},
        {"UTF-16 big endian", utf16("STR15 = Neu\r\n", true), "Neu"},
        {"UTF-8 with byte-order mark",
         "\xEF\xBB\xBFSTR15 = Gr\xC3\xB6\xC3\x9F"
         "e\n",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"UTF-8 byte-order mark with pilcrows", "\xEF\xBB\xBFSTR15 = " + pilcrowed(" a ") + "\n",
         " a "},
        {"Windows-1252 letters", "STR15 = Caf\xE9\n", "Caf\xC3\xA9"},
        {"Windows-1252 pilcrows", "STR15 = \xB6 a \xB6\n", " a "},
    };
    for (const EncodingCase& c : cases) {
        TempFolder folder;
        StringTable table;
        EXPECT_TRUE(Read_Language_File(folder.write("Test.lng", c.bytes), table).ok()) << c.name;
        EXPECT_EQ(table.text(15), c.expected15) << c.name;
    }
}

TEST(ReadLanguageFile, UnreadableFileLeavesTheTableAndSaysWhich) {
    TempFolder folder;
    StringTable table;
    // Entry 15 is set beforehand so the test can show that a failed read leaves the table
    // untouched.
    applyLanguageText("STR15 = kept", table);
    // A missing file and a directory must both fail, and the message must name the path's last
    // component.
    for (const fs::path& path : {folder.path() / "Missing.lng", folder.path()}) {
        const Status status = Read_Language_File(path, table);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find(path.filename().string()), std::string::npos)
            << status.error().message;
        EXPECT_EQ(table.text(15), "kept");
    }
}

TEST(LoadLanguage, ChosenLanguageIsApplied) {
    TempFolder folder;
    folder.write("Deutsch.lng", "STR15 = Neue Konfiguration\n");
    // English.lng is also present, so the test shows that the chosen language wins over the
    // fallback.
    folder.write("English.lng", "STR15 = not this one\n");
    std::string language = "Deutsch";
    StringTable table;
    EXPECT_TRUE(Load_Language(folder.path(), language, table).ok());
    EXPECT_EQ(language, "Deutsch");
    EXPECT_EQ(table.text(15), "Neue Konfiguration");
}

TEST(LoadLanguage, MissingLanguageFallsBackToEnglishFile) {
    TempFolder folder;
    folder.write("English.lng", "STR15 = New Project\n");
    std::string language = "Klingon";
    StringTable table;
    EXPECT_TRUE(Load_Language(folder.path(), language, table).ok());
    // The language argument is in and out: it is rewritten to "English" when that file is used
    // instead.
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table.text(15), "New Project");
}

TEST(LoadLanguage, NoFilesAtAllLeavesTheDefaults) {
    TempFolder folder;
    std::string language = "Klingon";
    StringTable table;
    applyLanguageText("STR15 = left over", table);
    // The folder does not exist, yet the load succeeds. The table returns entirely to the
    // defaults, including entry 15 set just before.
    EXPECT_TRUE(Load_Language(folder.path() / "absent", language, table).ok());
    EXPECT_EQ(language, "English");
    for (int i = 0; i < StringTable::kSize; ++i)
        ASSERT_EQ(table.text(i), defaultText(i)) << "index " << i;
}

TEST(LoadLanguage, SwitchingLanguageRestoresEntriesTheNewFileLacks) {
    TempFolder folder;
    folder.write("Deutsch.lng", "STR15 = Neue Konfiguration\n");
    folder.write("Francais.lng", "STR16 = Ouvrir\n");
    StringTable table;
    std::string language = "Deutsch";
    ASSERT_TRUE(Load_Language(folder.path(), language, table).ok());
    language = "Francais";
    ASSERT_TRUE(Load_Language(folder.path(), language, table).ok());
    // Each load starts from the defaults, not from the previous language. Entry 15, which only the
    // German file set, returns to "New Configuration".
    EXPECT_EQ(table.text(15), "New Configuration");
    EXPECT_EQ(table.text(16), "Ouvrir");
}

TEST(LoadLanguage, NameLeadingOutOfTheFolderCountsAsMissing) {
    TempFolder folder;
    fs::create_directories(folder.path() / "LANGUAGE");
    folder.write("Outside.lng", "STR15 = outside\n");
    // Each of these names would lead to Outside.lng one level up or to a folder. Reading
    // Outside.lng would show "outside", so the English default proves it was not read.
    for (const std::string name : {"../Outside", "..", ""}) {
        std::string language = name;
        StringTable table;
        EXPECT_TRUE(Load_Language(folder.path() / "LANGUAGE", language, table).ok());
        EXPECT_EQ(language, "English") << name;
        EXPECT_EQ(table.text(15), "New Configuration") << name;
    }
}

TEST(LoadLanguage, FolderNamedLikeALanguageFileIsNoFile) {
    TempFolder folder;
    // A directory with a language file's name is not read as a language file, and the load falls
    // back to English.
    fs::create_directories(folder.path() / "Deutsch.lng");
    std::string language = "Deutsch";
    StringTable table;
    EXPECT_TRUE(Load_Language(folder.path(), language, table).ok());
    EXPECT_EQ(language, "English");
}

TEST(LanguageFileTemplate, ReadsBackToTheSameTable) {
    StringTable table;
    // Together these cover the cases a template must preserve: outer blanks kept only by pilcrows,
    // an emptied entry, a blank text, entry 55 set where the default is blank, an "=" inside the
    // text, a leading tab, and UTF-8 letters.
    applyLanguageText("STR15 = " + pilcrowed("  outer blanks  ") +
                          "\n"  // kept only by pilcrows
                          "STR16 = " +
                          pilcrowed("") +
                          "\n"  // an emptied entry
                          "STR17 = " +
                          pilcrowed(" ") +
                          "\n"  // a text blanked out
                          "STR55 = set where the default is blank\n"
                          "STR20 = a = b\n"
                          "STR21 = " +
                          pilcrowed("\ttab") +
                          "\n"
                          "STR22 = Gr\xC3\xB6\xC3\x9F"
                          "e\n",
                      table);
    TempFolder folder;
    StringTable readBack;
    // The template is written as a file and read into a fresh table, and every entry must match
    // the source table.
    ASSERT_TRUE(
        Read_Language_File(folder.write("Template.lng", languageFileTemplate(table)), readBack)
            .ok());
    for (int i = 0; i < StringTable::kSize; ++i)
        ASSERT_EQ(readBack.text(i), table.text(i)) << "index " << i;
}

TEST(LanguageFileTemplate, DefaultTableHasOneLinePerDefinedEntry) {
    const std::string text = languageFileTemplate(StringTable{});
    int lines = 0;
    // Only entry lines that follow a newline are counted. Finding "\nSTR0 = Begin\n" shows that
    // even the first entry line follows one, so none is missed.
    for (std::size_t at = text.find("\nSTR"); at != std::string::npos;
         at = text.find("\nSTR", at + 1))
        ++lines;
    int defined = 0;
    for (int i = 0; i < StringTable::kSize; ++i) defined += defaultText(i) != " " ? 1 : 0;
    EXPECT_EQ(lines, defined);
    // Entry 9's default ends in a blank, so the template must wrap it in pilcrows. "Begin" needs
    // no pilcrows and is written plain.
    EXPECT_NE(text.find("\nSTR9 = " + pilcrowed("None Configuration Opened ") + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nSTR0 = Begin\n"), std::string::npos);
}

}  // namespace
}  // namespace sw::lang
