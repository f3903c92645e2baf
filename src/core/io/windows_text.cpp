/*
 * Converts between UTF-8 and UTF-16 through the Windows API and turns error codes into UTF-8 text.
 */
#include "core/io/windows_text.h"

#ifdef _WIN32

#include <windows.h>

namespace sw::io {

// The first call with no buffer returns the needed length and the second fills a string of that
// size; lengths are explicit, so no terminator is involved, and empty input returns early.
std::wstring wideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

// FormatMessageW allocates the buffer, which is freed with LocalFree; trailing line breaks, blanks
// and periods are cut so "Access is denied." with its line break becomes "Access is denied", and
// an unknown code gives "system error <code>".
std::string systemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD size = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string text =
        size != 0 && buffer != nullptr ? utf8FromWide({buffer, size}) : std::string();
    if (buffer != nullptr) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    if (text.empty()) text = "system error " + std::to_string(code);
    return text;
}

}  // namespace sw::io

#endif  // _WIN32
