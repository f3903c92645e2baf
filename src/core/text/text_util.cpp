/*
 * Small byte-wise helpers for trimming, ASCII case, splitting, joining and markup escaping. Bytes
 * of 0x80 and above pass through unchanged.
 */
#include "core/text/text_util.h"

namespace sw::text {

namespace {
// Every control byte and the space (all bytes up to 32) is trimmed, not just blanks; the unsigned
// cast keeps bytes of 0x80 and above from counting.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
// Only a to z change case.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string_view trimView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    // Text made only of trimmed bytes gives an empty view.
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// Always yields at least one item: empty text gives {""}, "a,,b" gives {"a", "", "b"}, and a
// trailing separator adds a last empty item.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            items.emplace_back(text.substr(start));
            return items;
        }
        items.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

// Returns an empty view for any other character.
std::string_view markupEntity(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return {};
    }
}

}  // namespace sw::text
