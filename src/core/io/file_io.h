#pragma once
// Whole-file reading and atomic replacement of files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/io/result.h"

namespace sw::io {

// Files larger than this are refused by readFile unless the caller asks for more.
inline constexpr std::uintmax_t kDefaultReadLimit = std::uintmax_t{64} * 1024 * 1024;

// Reads the whole file as bytes. Fails with a message naming the file and the
// reason (missing, unreadable, larger than maxBytes).
Expected<std::string> readFile(const std::filesystem::path& path,
                               std::uintmax_t maxBytes = kDefaultReadLimit);

// Writes the bytes to a temporary file in the target's folder, flushes it and
// renames it over the target. On failure the previous file is untouched and
// the temporary file is removed; the message names the file and the reason.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Copies the present file to the same name with ".bak" appended, replacing
// an older copy atomically. Nothing to keep (no file) is not an error.
Status keepBackup(const std::filesystem::path& path);

// The path as UTF-8 text, for messages.
std::string displayPath(const std::filesystem::path& path);

// A path from UTF-8 text (names typed by the user or stored in documents), so
// that non-ASCII names mean the same file on every platform.
std::filesystem::path pathFromUtf8(std::string_view text);

}  // namespace sw::io
