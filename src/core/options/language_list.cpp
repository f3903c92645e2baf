/*
 * Lists the language files of a folder for the options dialog and splits them into pages of
 * kLanguageSlotsPerPage slots. offeredLanguageFiles builds on listLanguageFiles. The page, slot
 * and name functions count positions in the list it returns, so they must all be given the same
 * sorted vector.
 */
#include "core/options/language_list.h"

#include <algorithm>
#include <system_error>

#include "core/io/file_io.h"
#include "core/lang/language_file.h"
#include "core/text/text_util.h"

namespace sw::options {

namespace fs = std::filesystem;

namespace {

bool hasLanguageExtension(const std::string& name) {
    // The name must be longer than four characters, so a file named just ".lng" is skipped. The
    // extension is compared without regard to case.
    return name.size() > 4 && text::equalsIgnoreCaseAscii(name.substr(name.size() - 4), ".lng");
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return text::upperAscii(a) < text::upperAscii(b);
}

bool isOffered(const fs::directory_entry& entry) {
    std::error_code ec;
    // symlink_status describes the link itself, so a link, even to a language file, is not a
    // regular file and is left out.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec || status.type() != fs::file_type::regular) return false;
    return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

std::vector<std::string> listLanguageFiles(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A missing or unreadable folder ends the listing here with an empty list instead of an error.
    if (ec) return files;
    for (const fs::directory_entry& entry : it) {
        const std::string name = io::displayPath(entry.path().filename());
        if (hasLanguageExtension(name) && isOffered(entry)) files.push_back(name);
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    return files;
}

std::vector<std::string> offeredLanguageFiles(const fs::path& folder) {
    std::vector<std::string> files = listLanguageFiles(folder);
    const std::string english = std::string(lang::kEnglish) + ".lng";
    // Compared as the file system names it: "english.lng" is another file
    // than "English.lng" where letter case counts.
    if (std::find(files.begin(), files.end(), english) == files.end()) {
        // upper_bound with the same case-blind comparator as the sort puts English in place, so
        // the list stays ordered.
        files.insert(std::upper_bound(files.begin(), files.end(), english, lessIgnoringCase),
                     english);
    }
    return files;
}

int languagePageCount(std::size_t files) {
    // The count rounds up, so 13 files give 3 pages and 0 files give 0.
    return static_cast<int>((files + kLanguageSlotsPerPage - 1) / kLanguageSlotsPerPage);
}

int languageSlotsOnPage(std::size_t files, int page) {
    // Subtracts the files on earlier pages and clamps the result to 0..6. With 13 files, page 3
    // shows 1 slot and page 4 shows 0.
    const long long left =
        static_cast<long long>(files) - static_cast<long long>(page - 1) * kLanguageSlotsPerPage;
    return static_cast<int>(std::clamp<long long>(left, 0, kLanguageSlotsPerPage));
}

std::string languageNameAt(const std::vector<std::string>& files, int page, int slot) {
    if (page < 1 || slot < 1 || slot > kLanguageSlotsPerPage) return {};
    // Page 2, slot 3 is position 6 + 2 = 8.
    const std::size_t position = static_cast<std::size_t>(page - 1) * kLanguageSlotsPerPage +
                                 static_cast<std::size_t>(slot - 1);
    if (position >= files.size()) return {};
    const std::string& file = files[position];
    // The last four characters are dropped as the extension. A name shorter than four gives an
    // empty string.
    return file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string();
}

fs::path flagPicturePath(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::path own = folder / io::pathFromUtf8(name + ".bmp");
    if (fs::is_regular_file(own, ec)) return own;
    fs::path fallback = folder / "DefaultFlag.bmp";
    if (fs::is_regular_file(fallback, ec)) return fallback;
    return {};
}

}  // namespace sw::options
