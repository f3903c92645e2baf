// sw93172-cli strings: the string table, optionally with a language applied,
// as JSON or as a language-file template for translators.
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/io/file_io.h"
#include "core/lang/language_file.h"
#include "core/lang/string_table.h"

namespace {

// Exactly one of json and lng must be set. languageDir and language are given both or neither,
// which the setup enforces.
struct StringsOptions {
    bool json = false;
    bool lng = false;
    std::string languageDir;
    std::string language;
};

int runStrings(const StringsOptions& options) {
    // The flags are equal when both or neither are given, and both cases are usage errors.
    if (options.json == options.lng) {
        std::cerr << "strings: choose exactly one of --json and --lng\n";
        return sw::cli::kExitUsage;
    }
    sw::lang::StringTable table;
    if (!options.language.empty()) {
        // A copy is passed because Load_Language can replace the name with the one it actually
        // applied. The comparison below reports that fallback.
        std::string language = options.language;
        const sw::Status loaded =
            sw::lang::Load_Language(sw::io::pathFromUtf8(options.languageDir), language, table);
        if (!loaded) {
            std::cerr << loaded.error().message << '\n';
            return sw::cli::kExitInvalidInput;
        }
        if (language != options.language) {
            std::cerr << "strings: no language file for \"" << options.language << "\"; using "
                      << language << '\n';
        }
    }
    if (options.json) {
        nlohmann::json texts = nlohmann::json::array();
        // Every index from 0 to kSize - 1 is written, so the array position is the text's index.
        for (int i = 0; i < sw::lang::StringTable::kSize; ++i) texts.push_back(table.text(i));
        // Invalid UTF-8 in a loaded text is written as U+FFFD instead of making the dump throw.
        std::cout << texts.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        std::cout << sw::lang::languageFileTemplate(table);
    }
    return sw::cli::kExitOk;
}

void setupStrings(CLI::App& app) {
    auto options = std::make_shared<StringsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "strings", "Print the string table (English defaults, or a language applied)");
    auto* json =
        cmd->add_flag("--json", options->json, "Print the 2500 texts as a JSON array of strings");
    auto* lng = cmd->add_flag(
        "--lng", options->lng,
        "Print a complete language file (UTF-8 with byte-order mark) to translate from");
    json->excludes(lng);
    auto* dir = cmd->add_option("--language-dir", options->languageDir,
                                "Folder holding the <language>.lng files")
                    ->check(CLI::ExistingDirectory);
    auto* language =
        cmd->add_option("--language", options->language,
                        "Language to apply first; without its file English.lng is applied");
    // Together with the next line, the language and the folder must be given together.
    language->needs(dir);
    dir->needs(language);
    cmd->callback([options] { sw::cli::exitWith(runStrings(*options)); });
}

const bool registered = sw::cli::registerCommand(&setupStrings);

}  // namespace
