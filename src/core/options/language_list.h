#pragma once
// The languages the options dialog offers: the language files of the language
// folder, shown six to a page, each with an optional flag picture.

#include <filesystem>
#include <string>
#include <vector>

namespace sw::options {

inline constexpr int kLanguageSlotsPerPage = 6;

// File names, extension included, of the "*.lng" files in `folder`, ordered
// without regard to letter case. Only plain files that may be written are
// offered: folders, links and read-only files are left out. A missing or
// unreadable folder gives an empty list.
std::vector<std::string> listLanguageFiles(const std::filesystem::path& folder);

// What the options dialog offers: the language files of `folder` and always
// English, the built-in texts, as "English.lng" in its place in the order
// when the folder has no such file. So there is always a way back to
// English, also when the folder is empty or missing.
std::vector<std::string> offeredLanguageFiles(const std::filesystem::path& folder);

// The number of pages for `files` language files (0 when there are none).
int languagePageCount(std::size_t files);

// How many slots page `page` (from 1) shows, 0 to 6.
int languageSlotsOnPage(std::size_t files, int page);

// The language name of slot `slot` (from 1) on page `page`: the file name
// without its last four characters; empty when that slot holds no file.
std::string languageNameAt(const std::vector<std::string>& files, int page, int slot);

// The flag picture of a language: "<name>.bmp", else "DefaultFlag.bmp", else
// an empty path.
std::filesystem::path flagPicturePath(const std::filesystem::path& folder, const std::string& name);

}  // namespace sw::options
