/*
 * Tests turning raw bytes into UTF-8. detectEncoding picks UTF-8 or UTF-16 from a byte-order mark
 * and falls back to Windows-1252 when there is none. decodeText converts the bytes in that
 * encoding and puts replacement characters where the input is damaged. splitLines is checked on
 * every mix of CR and LF.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/decode.h"

namespace {

using sw::text::decodeText;
using sw::text::detectEncoding;
using sw::text::SourceEncoding;
using sw::text::splitLines;

// U+FFFD in UTF-8, the text that damaged input decodes to.
const std::string kReplacement = "\xEF\xBF\xBD";

// Strings holding NUL bytes are built with an explicit length, because the char-pointer
// constructor stops at the first NUL. The UTF-16 pair D83D DE00 becomes the four-byte U+1F600. A
// lone 0xFF is only half of a UTF-16 mark, so it decodes as Windows-1252 ÿ (C3 BF).
TEST(DecodeText, ByteOrderMarksSelectTheEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        SourceEncoding encoding;
        std::string text;
    } const cases[] = {
        {"UTF-8 BOM", std::string("\xEF\xBB\xBF") + "a\xC3\xA9", SourceEncoding::Utf8, "a\xC3\xA9"},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "A\0\xE9\0",
                     6),
         SourceEncoding::Utf16LE, "A\xC3\xA9"},
        {"UTF-16 BE", std::string("\xFE\xFF\0A\0\xE9", 6), SourceEncoding::Utf16BE, "A\xC3\xA9"},
        {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
         SourceEncoding::Utf16LE, "\xF0\x9F\x98\x80"},
        {"no BOM: Windows-1252", "caf\xE9", SourceEncoding::Windows1252, "caf\xC3\xA9"},
        {"BOM only", "\xEF\xBB\xBF", SourceEncoding::Utf8, ""},
        {"empty", "", SourceEncoding::Windows1252, ""},
        {"one byte of a BOM", "\xFF", SourceEncoding::Windows1252, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectEncoding(c.bytes), c.encoding);
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
}

TEST(DecodeText, Windows1252HighControlRange) {
    // 0x80 euro, 0x8A S caron, 0x9F Y diaeresis, and the undefined 0x81,
    // 0x8D, 0x8F, 0x90, 0x9D kept as the C1 control of the same value.
    EXPECT_EQ(decodeText("\x80\x8A\x9F"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8");
    EXPECT_EQ(decodeText("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    // 0x91 to 0x94 are the curly single and double quotes, and 0x96 and 0x97 are the en and em
    // dashes.
    EXPECT_EQ(decodeText("\x91\x92\x93\x94\x96\x97"),
              "\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x80\x94");
}

// The counts show how much input each replacement covers. The overlong C0 AF gives two replacement
// characters and the encoded surrogate ED A0 80 gives three, one per byte. A truncated final C3
// gives one. In UTF-16, an odd final byte and each unpaired surrogate give one each.
TEST(DecodeText, DamagedInputBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } const cases[] = {
        {"UTF-16 odd byte count",
         std::string("\xFF\xFE"
                     "A\0B",
                     5),
         "A" + kReplacement},
        {"UTF-16 lone high surrogate",
         std::string("\xFF\xFE\x3D\xD8"
                     "A\0",
                     6),
         kReplacement + "A"},
        {"UTF-16 lone low surrogate", std::string("\xFF\xFE\x00\xDE", 4), kReplacement},
        {"UTF-8 truncated sequence",
         "\xEF\xBB\xBF"
         "a\xC3",
         "a" + kReplacement},
        {"UTF-8 overlong slash", "\xEF\xBB\xBF\xC0\xAF", kReplacement + kReplacement},
        {"UTF-8 encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80",
         kReplacement + kReplacement + kReplacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
}

TEST(DecodeText, LongAsciiRunsAroundWindows1252Bytes) {
    // Bytes above 0x7F at every offset of an eight-byte word.
    for (std::size_t at = 0; at < 17; ++at) {
        // Each expected text swaps the single 0x80 for the three-byte euro sign at the same index,
        // so no byte around it may be skipped or repeated.
        std::string bytes(20, 'x');
        bytes[at] = '\x80';
        std::string text(20, 'x');
        text.replace(at, 1, "\xE2\x82\xAC");  // the euro sign
        EXPECT_EQ(decodeText(bytes), text) << at;
    }
}

// A CRLF pair is one break, while LF followed by CR is two. A break at the very end adds no empty
// last line. So "a\r\r\nb" splits into a, an empty line, and b.
TEST(SplitLines, EveryLineBreakKind) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\r", {"a", ""}},  // LF then CR is two breaks
        {"", {}},
        {"no break", {"no break"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\rb\rc\n", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"\r\r", {"", ""}},
        {"a\r", {"a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << "'" << c.text << "'";
    }
}

}  // namespace
