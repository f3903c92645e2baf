/*
 * Turns a hand-written golden image file into a byte vector, and finds where two byte images
 * differ. loadHexGolden needs a "size N" line before any "@offset" line. Each "@offset" line
 * writes hex bytes at consecutive positions starting from that offset. Positions that no line
 * writes stay zero.
 */
#pragma once
// Reads the hand-written golden image files of tests/data/image (format in
// that folder's README.md) into bytes.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::test {

inline std::vector<std::uint8_t> loadHexGolden(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    bool sized = false;
    std::string line;
    while (std::getline(in, line)) {
        // Everything from '#' onward is a comment. A line left blank by this fails the read below
        // and is skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "size") {
            std::size_t size = 0;
            words >> size;
            // A later size line discards every byte read so far and starts a fresh zeroed image of
            // the new length.
            bytes.assign(size, 0);
            sized = true;
            continue;
        }
        if (word.empty() || word[0] != '@' || !sized) throw std::runtime_error("bad line: " + line);
        // The offset is hex: "@1f 00 ff" writes 0x00 at 31 and 0xFF at 32. A bare "@" makes
        // std::stoul throw.
        std::size_t offset = std::stoul(word.substr(1), nullptr, 16);
        while (words >> word) {
            if (offset >= bytes.size()) throw std::runtime_error("byte beyond size: " + line);
            bytes[offset++] = static_cast<std::uint8_t>(std::stoul(word, nullptr, 16));
        }
    }
    return bytes;
}

// The first offset where two images differ, or -1 when equal.
inline long firstDifference(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return static_cast<long>(i);
    }
    // When one image is a prefix of the other, the answer is the shorter length: sizes 3 and 5
    // with equal leading bytes give 3.
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

}  // namespace sw::test
