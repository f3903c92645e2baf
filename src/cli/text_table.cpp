/*
 * Formats command output as text: printTextTable measures the widest cell of each column, in UTF-8
 * characters, over all rows, then pads every cell but the last one of each row; hexBytes prints
 * bytes as blank-separated upper-case pairs.
 */
#include "text_table.h"
#include <algorithm>
#include <cstdio>

namespace sw::cli {

namespace {
// Width in characters of UTF-8 text (continuation bytes do not count).
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Only bytes of the form 10xxxxxx are continuation bytes; e.g. "é" is two bytes but counts
        // as width 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
}  // namespace

void printTextTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // Pads to the column width plus two blanks; e.g. in a column 5 wide, "ab" gets 3 + 2 =
            // 5 blanks. Rows may differ in length, and widths covers the longest row.
            if (c + 1 < row.size()) line.append(widths[c] - displayWidth(row[c]) + 2, ' ');
        }
        out << line << '\n';
    }
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (const std::uint8_t b : bytes) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        if (!out.empty()) out += ' ';
        out += buffer;
    }
    return out;
}

}  // namespace sw::cli
