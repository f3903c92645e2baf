// sw93172-cli strings: the table as JSON, with and without a language applied,
// and the language-file template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using sw::testing::runCli;

TEST(StringsCommand, JsonHoldsTheWholeTable) {
    // The table has 2500 entries, and entry n is the one a language file names STRn.
    const auto result = runCli({"strings", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto texts = nlohmann::json::parse(result.out);
    ASSERT_TRUE(texts.is_array());
    ASSERT_EQ(texts.size(), 2500u);
    EXPECT_EQ(texts[9], "None Configuration Opened ");
    EXPECT_EQ(texts[2499], " ");
}

TEST(StringsCommand, LanguageIsAppliedAndAMissingOneFallsBackToEnglish) {
    const fs::path folder = sw::testing::uniqueTempPath("sw_cli_strings_lang_");
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Deutsch.lng overrides only STR15 and English.lng only STR16, so the fallback can be told
    // apart from the built-in text.
    std::ofstream(folder / "Deutsch.lng", std::ios::binary) << "STR15 = Neue Konfiguration\r\n";
    std::ofstream(folder / "English.lng", std::ios::binary) << "STR16 = Open Project\r\n";

    const auto german =
        runCli({"strings", "--json", "--language-dir", folder.string(), "--language", "Deutsch"});
    ASSERT_EQ(german.exitCode, 0) << german.err;
    EXPECT_EQ(nlohmann::json::parse(german.out)[15], "Neue Konfiguration");

    // An absent language falls back to English: entry 15 keeps the built-in text, entry 16 comes
    // from English.lng, and stderr names English.
    const auto missing =
        runCli({"strings", "--json", "--language-dir", folder.string(), "--language", "Klingon"});
    ASSERT_EQ(missing.exitCode, 0) << missing.err;
    const auto texts = nlohmann::json::parse(missing.out);
    EXPECT_EQ(texts[15], "New Configuration");
    EXPECT_EQ(texts[16], "Open Project");
    EXPECT_NE(missing.err.find("English"), std::string::npos);
    fs::remove_all(folder);
}

TEST(StringsCommand, TemplateStartsWithByteOrderMarkAndListsEntries) {
    // The template starts with the UTF-8 byte order mark and lists each entry as an STRn = text
    // line, format specifiers kept as they are.
    const auto result = runCli({"strings", "--lng"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(
        result.out.find("\nSTR11 = \xC2\xB6Opened Configuration of the Converter : \xC2\xB6\n"),
        std::string::npos);
    EXPECT_NE(result.out.find("\nSTR2415 = Param Number %d. The Value must be between %d and %d\n"),
              std::string::npos);
}

TEST(StringsCommand, UsageErrors) {
    // No output form, both forms at once, or --language without --language-dir are usage errors
    // with exit 2.
    EXPECT_EQ(runCli({"strings"}).exitCode, 2);
    EXPECT_EQ(runCli({"strings", "--json", "--lng"}).exitCode, 2);
    EXPECT_EQ(runCli({"strings", "--json", "--language", "Deutsch"}).exitCode, 2);
}

}  // namespace
