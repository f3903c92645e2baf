/*
 * Tests KNX address checking, where Check_KNX_Address returns 0 for a valid address and 1
 * otherwise, and Has_No_Dot.
 */
#include <gtest/gtest.h>

#include "core/text/knx_address.h"

namespace {

using sw::text::Check_KNX_Address;
using sw::text::Has_No_Dot;

// An individual address is a plain number up to 65535, or area.line.device with limits of 15, 15
// and 255. Blanks are allowed around the parts. "0.0.0" passes only when zero is allowed, and a
// plain 0 never passes.
TEST(KnxAddress, IndividualAddresses) {
    struct Case {
        const char* text;
        bool zeroAllowed;
        int result;
    } const cases[] = {
        {"1", false, 0},      {"65535", false, 0},   {"0", true, 1},
        {"65536", false, 1},  {"1.1.1", false, 0},   {" 15 . 15 . 255 ", false, 0},
        {"16.1.1", false, 1}, {"1.16.1", false, 1},  {"1.1.256", false, 1},
        {"0.0.0", false, 1},  {"0.0.0", true, 0},    {"0.0.1", false, 0},
        {"1.1", false, 1},    {"1.1.1.1", false, 1}, {"1/1/1", false, 1},
        {"1.x.1", false, 1},  {"1..1", false, 1},    {"", false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check_KNX_Address(c.text, false, c.zeroAllowed), c.result)
            << "'" << c.text << "' zero allowed " << c.zeroAllowed;
    }
}

// A group address is 1 to 65535, main/sub up to 31/2047, or main/middle/sub up to 31/7/255, and is
// never all zeros. The zero flag changes nothing here, so every case runs with both settings.
TEST(KnxAddress, GroupAddresses) {
    struct Case {
        const char* text;
        int result;
    } const cases[] = {
        {"1", 0},       {"65535", 0}, {"0", 1},           {"31/2047", 0},  {"32/0", 1},
        {"0/2048", 1},  {"0/0", 1},   {"0/1", 0},         {"31/7/255", 0}, {"1/8/1", 1},
        {"1/1/256", 1}, {"0/0/0", 1}, {" 1 / 2 / 3 ", 0}, {"1.1.1", 1},    {"1/1/1/1", 1},
        {"1//1", 1},    {"", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check_KNX_Address(c.text, true, false), c.result) << "'" << c.text << "'";
        EXPECT_EQ(Check_KNX_Address(c.text, true, true), c.result)
            << "'" << c.text << "' zero allowed";
    }
}

TEST(KnxAddress, HasNoDot) {
    EXPECT_TRUE(Has_No_Dot("1/2/3"));
    EXPECT_TRUE(Has_No_Dot(""));
    EXPECT_FALSE(Has_No_Dot("1.2"));
}

}  // namespace
