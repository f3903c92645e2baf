#pragma once
// Language files: "<language>.lng" text files whose lines "STR<index> = <text>"
// override entries of the string table. Lines in any other form are skipped,
// so a file may carry headings and remarks of its own.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/io/result.h"
#include "core/lang/string_table.h"

namespace sw::lang {

// The language whose texts are the defaults, and the fallback when the chosen
// language has no file.
inline constexpr std::string_view kEnglish = "English";

// One line that sets an entry.
struct LanguageLine {
    int index = 0;
    std::string text;

    friend bool operator==(const LanguageLine&, const LanguageLine&) = default;
};

// Reads one line (UTF-8, without its line break). Empty when the line sets
// nothing: it does not begin with "STR", has no "=", its index is not an
// integer within 0..2499, or its text is empty (also once a "/#/" remark is
// cut off). The index is the text between "STR" and the character before the
// first "=", so "STR12=x" sets entry 1. A text that begins with a pilcrow (U+00B6)
// ends before the next one, which keeps its outer blanks.
std::optional<LanguageLine> parseLanguageLine(std::string_view line);

// Applies every line of a decoded (UTF-8) text in order; a later line for the
// same index wins.
void applyLanguageText(std::string_view text, StringTable& table);

// Decodes the bytes of a language file (byte-order mark for UTF-8 or UTF-16,
// Windows-1252 without one) and applies its lines.
void applyLanguageBytes(std::string_view bytes, StringTable& table);

// Reads one language file and replaces the entries it names. When the file
// cannot be read the table is left untouched and the error names the file.
Status Read_Language_File(const std::filesystem::path& path, StringTable& table);

// Restores the English defaults, then applies "<languageDir>/<language>.lng".
// Without that file (or when the name is not a plain file name) the language
// becomes "English", changed in place so that the caller stores the new name,
// and "English.lng" is applied when present;
// otherwise the defaults stay. A missing file is not an error; a file that
// exists but cannot be read leaves the defaults and is reported.
Status Load_Language(const std::filesystem::path& languageDir, std::string& language,
                     StringTable& table);

// The line "STR<index> = <text>" (without line break) that sets the entry to
// the text; texts with blanks or other characters 0..32 at either end, and
// the empty text, stand between pilcrows.
std::string languageFileLine(int index, std::string_view text);

// A complete language file for the table: UTF-8 with a byte-order mark, one
// line per entry that is not a single blank (and per blank entry whose
// English default is not blank). Reading it back onto the defaults gives the
// same table.
std::string languageFileTemplate(const StringTable& table);

}  // namespace sw::lang
