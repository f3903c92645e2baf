#pragma once
// Readers of the golden files under tests/data/generators and of the CR LF
// text the generators write.

#include <filesystem>
#include <string>
#include <vector>

#include "../support/test_support.h"

namespace sw::generators::testing {

// A golden file, stored with LF line ends, as the generators write it (CR LF).
inline std::string goldenCrLf(const std::string& relative) {
    const std::string text =
        sw::test::readBytes(std::filesystem::path(SW_TEST_DATA_DIR) / "generators" / relative);
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline std::filesystem::path goldenPath(const std::string& relative) {
    return std::filesystem::path(SW_TEST_DATA_DIR) / "generators" / relative;
}

// Splits text on CR LF; a final CR LF does not start an extra line.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// True when every LF of the text is preceded by CR and no CR stands alone.
inline bool onlyCrLf(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
    }
    return true;
}

}  // namespace sw::generators::testing
