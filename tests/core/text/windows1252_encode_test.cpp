/*
 * Tests encodeWindows1252, which maps UTF-8 back to the code page and writes '?' for each
 * character it cannot hold or cannot decode. Also tests utf8Prefix, which cuts text after a count
 * of characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/decode.h"

using sw::text::decodeText;
using sw::text::encodeWindows1252;
using sw::text::utf8Prefix;

TEST(Windows1252Encoding, MapsEveryCharacterTheCodePageHas) {
    struct Case {
        std::string utf8;
        std::string expected;
    } const cases[] = {
        {"plain ASCII;", "plain ASCII;"},
        {"\xC2\xB0"
         "C \xC3\xA4\xC3\xBF",
         "\xB0"
         "C \xE4\xFF"},
        {"\xE2\x82\xAC \xE2\x80\x9C\xC5\xB8", "\x80 \x93\x9F"},
        {"\xE4\xB8\xAD", "?"},      // not in the code page
        {"\xF0\x9F\x98\x80", "?"},  // outside the basic plane
        {"a\xFF"
         "b\xC3",
         "a?b?"},  // invalid UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(encodeWindows1252(c.utf8), c.expected) << c.utf8;
}

TEST(Windows1252Encoding, RoundTripsEveryByteThroughTheDecoder) {
    std::string all;
    // The bytes start at 1, leaving out NUL. All 255 bytes must come back unchanged, including the
    // undefined ones that decode to C1 controls.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(encodeWindows1252(decodeText(all)), all);
}

TEST(Utf8Prefix, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8Prefix("abcdef", 3), "abc");
    EXPECT_EQ(utf8Prefix("ab", 5), "ab");
    // Two characters here take five bytes: the two-byte ä and the three-byte euro sign.
    EXPECT_EQ(utf8Prefix("\xC3\xA4\xE2\x82\xAC"
                         "x",
                         2),
              "\xC3\xA4\xE2\x82\xAC");
    EXPECT_EQ(utf8Prefix("", 4), "");
}
