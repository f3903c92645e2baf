/*
 * Reads whole files with a size cap and replaces files atomically: writeFileAtomic writes a hidden
 * temporary file beside the target, flushes it to disk, copies the old permissions and renames it
 * over the target. keepBackup builds on readFile and writeFileAtomic to refresh a ".bak" copy.
 */
#include "core/io/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "core/io/windows_text.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sw::io {

namespace fs = std::filesystem;

// If existence cannot be determined, the error code is dropped and the call succeeds as if there
// were no file.
Status keepBackup(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    auto bytes = readFile(path);
    if (!bytes) return bytes.error();
    fs::path backup = path;
    backup += ".bak";
    return writeFileAtomic(backup, *bytes);
}

std::string displayPath(const fs::path& path) {
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path pathFromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

Expected<std::string> readFile(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return Error{"File not found: " + displayPath(path)};
    }
    if (fs::is_directory(path, ec)) {
        return Error{"Not a file: " + displayPath(path)};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{"Cannot open " + displayPath(path) + ": " + std::strerror(errno)};
    }
    std::string data;
    // One allocation for the usual case; a file that grows meanwhile still reads.
    const std::uintmax_t size = fs::file_size(path, ec);
    // The reservation is capped at maxBytes, so a large reported size cannot reserve beyond the
    // limit.
    if (!ec) data.reserve(static_cast<std::size_t>(std::min(size, maxBytes)));
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        // Checked before appending, so data never exceeds maxBytes: with a limit of 100, a
        // 150-byte file fails on the first read while a 100-byte file passes.
        if (data.size() + got > maxBytes) {
            return Error{"File too large: " + displayPath(path) + " (more than " +
                         std::to_string(maxBytes) + " bytes)"};
        }
        data.append(buffer, got);
    }
    // The final short read sets eof and fail, which ends the loop normally; only bad marks a real
    // read error.
    if (in.bad()) {
        return Error{"Cannot read " + displayPath(path)};
    }
    return data;
}

namespace {

std::string randomSuffix() {
    std::random_device rd;
    std::mt19937 gen(rd());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 8; ++i) s += kDigits[gen() % 16];
    return s;
}

// Opens with the path's native form, so names outside the ANSI code page work
// on Windows too.
std::FILE* openForWriting(const fs::path& path) {
#ifdef _WIN32
    return ::_wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

// fflush hands the stdio buffer to the system, and fsync or _commit pushes it to the device, so
// the later rename cannot expose a file whose bytes are still only in memory.
bool flushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return ::fsync(::fileno(f)) == 0;
#endif
}

#ifdef _WIN32
// True when another program holds the file open without letting others
// delete or rename it (as many editors and viewers do).
bool heldOpenElsewhere(const fs::path& file) {
    // Asks for delete access while sharing everything; a sharing violation means some other handle
    // refuses delete sharing, and any other failure counts as not held.
    const HANDLE handle =
        ::CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(handle);
    return false;
}
#endif

// Puts the finished temporary file in the target's place in one step, or
// removes it and returns the reason; the target then keeps its old bytes.
std::optional<std::string> replaceWith(const fs::path& temp, const fs::path& target) {
    std::error_code ec;
#ifdef _WIN32
    // The rename that replaces an existing file, flushed before it returns.
    if (::MoveFileExW(temp.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    // Read before fs::remove, which can reset the thread's last error.
    const DWORD error = ::GetLastError();
    fs::remove(temp, ec);
    // Access denied alone is ambiguous, so it is reported as an open file only when the probe
    // confirms it.
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        error == ERROR_USER_MAPPED_FILE ||
        (error == ERROR_ACCESS_DENIED && heldOpenElsewhere(target))) {
        return "the file is open in another program";
    }
    return systemErrorText(error);
#else
    // The temporary file sits in the target's folder, so the rename stays within one file system
    // and replaces the target in one step.
    fs::rename(temp, target, ec);
    if (!ec) return std::nullopt;
    // The message is saved first because the removal reuses ec.
    const std::string reason = ec.message();
    fs::remove(temp, ec);
    return reason;
#endif
}

}  // namespace

Status writeFileAtomic(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return Error{"Cannot write " + displayPath(path) + ": the folder does not exist"};
    }
    if (fs::is_directory(path, ec)) {
        return Error{"Cannot write " + displayPath(path) + ": a folder has that name"};
    }
    if (fs::exists(path, ec) &&
        (fs::status(path, ec).permissions() & fs::perms::owner_write) == fs::perms::none) {
        return Error{"Cannot write " + displayPath(path) + ": the file is read-only"};
    }
    // The temporary name is the target name with a leading dot and a random suffix, such as
    // ".bank.bin.tmp-" plus eight hex digits.
    fs::path tempName = ".";
    tempName += path.filename();
    tempName += ".tmp-" + randomSuffix();
    const fs::path temp = folder / tempName;
    std::FILE* f = openForWriting(temp);
    if (f == nullptr) {
        return Error{"Cannot write " + displayPath(path) + ": " + std::strerror(errno)};
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && flushToDisk(f);
    // Saved before fclose, which may change errno.
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return Error{"Cannot write " + displayPath(path) + ": " + std::strerror(savedErrno)};
    }
    // The replacement keeps the permissions the user gave the previous file.
    if (const auto previous = fs::status(path, ec); !ec && fs::exists(previous)) {
        fs::permissions(temp, previous.permissions(), ec);
    }
    if (const auto reason = replaceWith(temp, path)) {
        return Error{"Cannot replace " + displayPath(path) + ": " + *reason};
    }
    return {};
}

}  // namespace sw::io
