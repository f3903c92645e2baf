/*
 * Tests the dotted IPv4 text helpers. Check_IP_Address judges a text and can also hand back its
 * four part strings. IP_Text_To_Bytes converts the parts to bytes and returns true when any part
 * is bad.
 */
#include <gtest/gtest.h>

#include "core/text/ipv4.h"

namespace {

using sw::text::Check_IP_Address;
using sw::text::IP_Text_To_Bytes;
using sw::text::IpBytes;
using sw::text::IpParts;

// Each part goes through the standard integer conversion after blanks are trimmed, so hex parts
// pass but signs and values over 255 do not.
TEST(CheckIpAddress, AcceptsFourPartsFrom0To255) {
    struct Case {
        const char* text;
        bool valid;
    } const cases[] = {
        {"192.168.2.205", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"  10 . 1 .\t2 . 3  ", true},  // blanks around the text and the parts
        {"0x0A.1.2.3", true},           // parts use the standard integer conversion
        {"192.168.2", false},
        {"192.168.2.256", false},
        {"256.1.1.1", false},
        {"-1.1.1.1", false},
        {"1.2.3.4.5", false},
        {"a.b.c.d", false},
        {"192.168.x.1", false},
        {"192..168.1", false},
        {"1.2.3.", false},
        {".1.2.3", false},
        {"", false},
        {"1921682205", false},
        {"1 2.3.4.5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check_IP_Address(c.text), c.valid) << "'" << c.text << "'";
}

// The first three dots split the text, the rest becomes the fourth part, and each part is trimmed
// of blanks. The cases fix what shorter texts yield.
TEST(CheckIpAddress, HandsBackThePartsWhateverTheOutcome) {
    struct Case {
        const char* text;
        IpParts parts;
    } const cases[] = {
        {" 10 . 1 . 2 . 3 ", {"10", "1", "2", "3"}},
        {"1.2.3.4.5", {"1", "2", "3", "4.5"}},
        {"1.x.300. 4", {"1", "x", "300", "4"}},
        {"1.2", {"1", "", "", ""}},
        {"nodot", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        // Every part starts as "stale", which shows that each one is overwritten even when the
        // text is refused.
        IpParts parts{"stale", "stale", "stale", "stale"};
        Check_IP_Address(c.text, parts);
        EXPECT_EQ(parts, c.parts) << "'" << c.text << "'";
    }
}

// Parts are converted without trimming. A part that fails to convert becomes 0 and flags the
// error, while the other parts still convert.
TEST(IpTextToBytes, ConvertsAndFlagsEachBadPart) {
    struct Case {
        const char* text;
        bool error;
        IpBytes bytes;
    } const cases[] = {
        {"192.168.2.205", false, {192, 168, 2, 205}},
        {"10.0.0.300", true, {10, 0, 0, 0}},
        {"300.1.2.3", true, {0, 1, 2, 3}},
        {" 10.1.2.3", false, {10, 1, 2, 3}},  // leading blanks convert
        {"10 .1.2.3", true, {0, 1, 2, 3}},    // parts are not trimmed
        {"1.2.3.4.5", true, {1, 2, 3, 0}},    // the fourth part is "4.5"
        {"1.2", true, {1, 0, 0, 2}},          // parts missing for want of a dot read as empty
        {"x.1.2.3", true, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Starting every byte at 9 shows that each byte is written, with failed parts set to 0.
        IpBytes bytes{9, 9, 9, 9};
        EXPECT_EQ(IP_Text_To_Bytes(c.text, bytes), c.error) << "'" << c.text << "'";
        EXPECT_EQ(bytes, c.bytes) << "'" << c.text << "'";
    }
}

// Empty text is reported as an error before any byte is written.
TEST(IpTextToBytes, EmptyTextIsAnErrorAndLeavesTheBytes) {
    IpBytes bytes{1, 2, 3, 4};
    EXPECT_TRUE(IP_Text_To_Bytes("", bytes));
    EXPECT_EQ(bytes, (IpBytes{1, 2, 3, 4}));
}

}  // namespace
