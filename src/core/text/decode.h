#pragma once
// Decoding of text files that Windows tools write: a byte-order mark selects
// UTF-8 or UTF-16 (little or big endian); without one the bytes are
// Windows-1252. The result is always UTF-8. Invalid sequences become U+FFFD.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sw::text {

enum class SourceEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

SourceEncoding detectEncoding(std::string_view bytes);

std::string decodeText(std::string_view bytes);

// Splits into lines on CR LF, LF or CR. A final line break does not start an
// extra empty line.
std::vector<std::string> splitLines(std::string_view text);

// The same lines as views into `text`, for readers that keep the text alive.
std::vector<std::string_view> splitLineViews(std::string_view text);

// Calls line(view) for each of those lines in order, without collecting them:
// for readers of large texts that keep only some lines.
template <class Line>
void forEachLineView(std::string_view text, Line&& line) {
    const auto nextLf = [&text](std::size_t from) {
        return std::min(text.find('\n', from), text.size());
    };
    std::size_t start = 0;
    std::size_t lf = nextLf(0);
    while (start < text.size()) {
        // The next LF is searched only once passed, so CR-only texts stay linear.
        if (lf < start) lf = nextLf(start);
        const std::size_t cr = text.substr(0, lf).find('\r', start);
        if (cr == std::string_view::npos) {
            line(text.substr(start, lf - start));
            start = lf + 1;
        } else {
            line(text.substr(start, cr - start));
            start = cr + 1 == lf ? lf + 1 : cr + 1;
        }
    }
}

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes the UTF-8 sequence at byte `i` into `cp`; returns its length in
// bytes, or 0 when the bytes there are not a valid sequence (`cp` is then
// unspecified).
std::size_t decodeUtf8At(std::string_view bytes, std::size_t i, char32_t& cp);

// The UTF-8 text in Windows-1252, the code page of files written "in the
// ANSI code page". A character the code page lacks becomes "?", as the
// Windows conversion writes it; invalid UTF-8 bytes become "?" as well.
std::string encodeWindows1252(std::string_view utf8);

// The first `count` characters (code points) of a UTF-8 text; the whole text
// when it is shorter. Never splits a multi-byte sequence.
std::string utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace sw::text
