#include "core/lang/language_file.h"

#include <system_error>

#include "core/io/file_io.h"
#include "core/text/decode.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::lang {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLinePrefix = "STR";
constexpr std::string_view kRemark = "/#/";
constexpr std::string_view kPilcrow = "\xC2\xB6";  // U+00B6 in UTF-8
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Keeps what stands before the first `marker`; the whole text without one.
std::string_view before(std::string_view text, std::string_view marker) {
    const auto at = text.find(marker);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Only a plain file name selects a file of the language folder; a name that
// would lead elsewhere counts as a language without a file.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

// A text the reader would alter unless it stands between pilcrows.
bool needsPilcrows(std::string_view text) { return text.empty() || text != text::trimView(text); }

}  // namespace

std::optional<LanguageLine> parseLanguageLine(std::string_view line) {
    line = text::trimView(line);
    if (!line.starts_with(kLinePrefix)) return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;

    // The character just before "=" is taken as the separator and is never
    // part of the index, even when it is a digit.
    const std::size_t indexBegin = kLinePrefix.size();
    const std::size_t indexEnd = equals >= indexBegin + 1 ? equals - 1 : indexBegin;
    const auto index =
        text::toInt32(text::trimView(line.substr(indexBegin, indexEnd - indexBegin)));
    if (!index || *index < 0 || *index >= StringTable::kSize) return std::nullopt;

    std::string_view value = text::trimView(line.substr(equals + 1));
    if (value.empty()) return std::nullopt;
    if (value.find(kRemark) != std::string_view::npos) {
        value = text::trimView(before(value, kRemark));
        // A line that is only a remark leaves the entry as it is.
        if (value.empty()) return std::nullopt;
    }
    if (value.starts_with(kPilcrow)) value.remove_prefix(kPilcrow.size());
    value = before(value, kPilcrow);
    return LanguageLine{*index, std::string(value)};
}

void applyLanguageText(std::string_view text, StringTable& table) {
    for (const std::string& line : text::splitLines(text)) {
        if (auto parsed = parseLanguageLine(line))
            table.setText(parsed->index, std::move(parsed->text));
    }
}

void applyLanguageBytes(std::string_view bytes, StringTable& table) {
    applyLanguageText(text::decodeText(bytes), table);
}

Status Read_Language_File(const fs::path& path, StringTable& table) {
    const auto bytes = io::readFile(path);
    if (!bytes) return Error{"Cannot read the language file: " + bytes.error().message};
    applyLanguageBytes(*bytes, table);
    return {};
}

Status Load_Language(const fs::path& languageDir, std::string& language, StringTable& table) {
    table.loadDefaultTexts();
    if (isPlainName(language)) {
        const fs::path chosen = languageDir / io::pathFromUtf8(language + ".lng");
        if (isRegularFile(chosen)) return Read_Language_File(chosen, table);
    }

    language = kEnglish;
    const fs::path english = languageDir / io::pathFromUtf8(std::string(kEnglish) + ".lng");
    if (isRegularFile(english)) return Read_Language_File(english, table);
    return {};
}

std::string languageFileLine(int index, std::string_view text) {
    std::string line(kLinePrefix);
    line += std::to_string(index);
    line += " = ";
    if (needsPilcrows(text)) {
        line += kPilcrow;
        line += text;
        line += kPilcrow;
    } else {
        line += text;
    }
    return line;
}

std::string languageFileTemplate(const StringTable& table) {
    std::string out(kUtf8Bom);
    out += "Language file of the SW93172 configurator: one line STR<index> = <text> per entry.\n";
    out += "Texts between pilcrows keep their leading and trailing blanks; /#/ starts a remark.\n";
    for (int i = 0; i < StringTable::kSize; ++i) {
        const std::string& text = table.text(i);
        if (text == " " && defaultText(i) == " ") continue;
        out += languageFileLine(i, text);
        out += '\n';
    }
    return out;
}

}  // namespace sw::lang
