#pragma once
// Conversions at the edge of the Windows API: the program's texts are UTF-8,
// the system's wide (UTF-16). Nothing here passes through the ANSI code page.
#ifdef _WIN32

#include <string>
#include <string_view>

namespace sw::io {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// The system's text for a Windows error code (GetLastError()), as UTF-8.
std::string systemErrorText(unsigned long code);

}  // namespace sw::io

#endif  // _WIN32
