#pragma once
// Text of a Windows system error code, for messages that name the system's
// reason.
#ifdef _WIN32

#include <windows.h>

#include <string>

namespace sw::update {

inline std::string systemErrorText(DWORD code) {
    char* buffer = nullptr;
    const DWORD size = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    std::string text = size != 0 && buffer != nullptr ? std::string(buffer, size) : std::string();
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty()) text = "system error " + std::to_string(code);
    return text;
}

}  // namespace sw::update

#endif  // _WIN32
