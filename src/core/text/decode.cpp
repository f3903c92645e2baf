/*
 * Converts the bytes of text files to UTF-8 and UTF-8 back to Windows-1252. decodeText lets
 * detectEncoding choose by byte-order mark. UTF-8 is copied with invalid bytes replaced, UTF-16
 * units are combined from surrogate pairs, and anything else is mapped byte by byte through the
 * Windows-1252 table. decodeUtf8At and appendUtf8 are the shared codec that the conversions,
 * encodeWindows1252 and utf8Prefix rely on. The line splitters collect the lines that
 * forEachLineView yields.
 */
#include "core/text/decode.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace sw::text {

namespace {

// U+FFFD, the Unicode replacement character.
constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F of Windows-1252; the five undefined bytes map to the C1 control
// of the same value, as the Windows conversion does.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The end of the run of ASCII bytes that starts at `i`, read eight at a time.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t i) {
    // The mask holds the top bit of each of eight bytes, so any byte of 0x80 or above makes the
    // AND nonzero; memcpy reads the word without any alignment need.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (i + 8 <= bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & kHighBits) != 0) break;
        i += 8;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    // The eighth extra is room for bytes that grow to two or three UTF-8 bytes; a larger growth
    // simply reallocates.
    out.reserve(bytes.size() + bytes.size() / 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII, nearly all of a real file, are copied as they are.
        const std::size_t start = i;
        i = asciiRunEnd(bytes, i);
        out.append(bytes.substr(start, i - start));
        if (i == bytes.size()) break;
        const auto b = static_cast<unsigned char>(bytes[i++]);
        // Bytes 0x80 to 0x9F go through the table, and 0xA0 to 0xFF equal their code points. For
        // example 0x80 is index 0, U+20AC, three UTF-8 bytes, while 0xE9 becomes U+00E9.
        appendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

// Copies valid UTF-8 and replaces every invalid sequence with U+FFFD.
std::string sanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        // An invalid spot advances by one byte only, so each byte of a broken sequence gets its
        // own U+FFFD. E2 82 followed by 'a' gives two replacements, then 'a'.
        const std::size_t length = decodeUtf8At(bytes, i, cp);
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            appendUtf8(out, kReplacement);
            ++i;
        }
    }
    return out;
}

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t k) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[2 * k]);
        const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b)
                         : static_cast<char32_t>((b << 8) | a);
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t u = unitAt(k);
        // A high surrogate followed by a low one combines. D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = unitAt(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A surrogate left unpaired, high or low, becomes U+FFFD.
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    // An odd last byte cannot form a unit and adds one U+FFFD at the end.
    if (bytes.size() % 2 != 0) appendUtf8(out, kReplacement);
    return out;
}

}  // namespace

std::size_t decodeUtf8At(std::string_view bytes, std::size_t i, char32_t& cp) {
    // Precondition: i < bytes.size(); the lead byte is read without a check.
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    // Continuation bytes (10xxxxxx) and lead bytes F8 to FF match no pattern, leave length 0 and
    // so are invalid.
    if ((b & 0xE0) == 0xC0) {
        length = 2, cp = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, cp = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, cp = b & 0x07, minimum = 0x10000;
    }
    // A sequence cut off by the end of the text is invalid as a whole.
    if (length == 0 || i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms (C0 80 yields 0, below the minimum 0x80), values past U+10FFFF, and
    // encoded surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Expects a code point of at most U+10FFFF; every caller in this file passes only such values.
    // For example 0xE9 becomes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

SourceEncoding detectEncoding(std::string_view bytes) {
    // Bytes without a mark are Windows-1252 even when they are valid UTF-8, so each byte of a
    // multi-byte sequence then becomes its own character.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return SourceEncoding::Utf8;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return SourceEncoding::Utf16LE;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return SourceEncoding::Utf16BE;
    return SourceEncoding::Windows1252;
}

std::string decodeText(std::string_view bytes) {
    switch (detectEncoding(bytes)) {
        case SourceEncoding::Utf8:
            // The substr calls skip the mark that detection has just found.
            return sanitizeUtf8(bytes.substr(3));
        case SourceEncoding::Utf16LE:
            return fromUtf16(bytes.substr(2), false);
        case SourceEncoding::Utf16BE:
            return fromUtf16(bytes.substr(2), true);
        case SourceEncoding::Windows1252:
            break;
    }
    return fromWindows1252(bytes);
}

std::vector<std::string_view> splitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // The views point into `text`, which must outlive them.
    forEachLineView(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::vector<std::string> splitLines(std::string_view text) {
    const auto views = splitLineViews(text);
    // Each view is copied into an owned string.
    return {views.begin(), views.end()};
}

std::string encodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8At(utf8, i, cp);
        // An invalid byte advances by one and writes one '?'.
        i += length > 0 ? length : 1;
        char byte = '?';
        if (length == 0) {
            // keeps '?'
        } else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            byte = static_cast<char>(cp);
        } else {
            // A linear search of the 32 entries; U+20AC matches index 0 and gives byte 0x80.
            for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
                if (kCp1252High[k] == cp) byte = static_cast<char>(0x80 + k);
            }
        }
        out += byte;
    }
    return out;
}

std::string utf8Prefix(std::string_view utf8, std::size_t count) {
    std::size_t i = 0;
    // An invalid byte counts as one character, so the cut always falls between whole sequences or
    // single bytes.
    for (std::size_t n = 0; n < count && i < utf8.size(); ++n) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8At(utf8, i, cp);
        i += length > 0 ? length : 1;
    }
    return std::string(utf8.substr(0, i));
}

}  // namespace sw::text
