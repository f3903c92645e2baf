#include <gtest/gtest.h>

#include "core/text/ipv4.h"

using sw::text::Check_IP_Address;
using sw::text::IP_Text_To_Bytes;

TEST(CheckIpAddress, AcceptsFourBytePartsOnly) {
    struct Case {
        const char* text;
        bool valid;
    } const cases[] = {
        {"192.168.2.205", true},  {" 192 . 168 . 2 . 205 ", true}, {"0.0.0.0", true},
        {"0x0A.0.0.$FF", true},   {"192.168.2", false},            {"192.168.2.256", false},
        {"1.2.3.4.5", false},     {"a.b.c.d", false},              {"192..2.1", false},
        {"", false},              {"192", false},                  {"-1.0.0.0", false},
        {"1.2.3.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Check_IP_Address(c.text), c.valid) << c.text;
}

TEST(CheckIpAddress, HandsBackThePartTexts) {
    std::array<std::string, 4> parts;
    EXPECT_FALSE(Check_IP_Address(" 10 . 1.2.3.4", &parts));
    EXPECT_EQ(parts, (std::array<std::string, 4>{"10", "1", "2", "3.4"}));
    EXPECT_FALSE(Check_IP_Address("7.8", &parts));
    EXPECT_EQ(parts, (std::array<std::string, 4>{"7", "", "", ""}));
}

TEST(IpTextToBytes, ConvertsAndReportsBadParts) {
    std::array<std::uint8_t, 4> bytes{9, 9, 9, 9};
    EXPECT_TRUE(IP_Text_To_Bytes("", bytes));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));  // unchanged

    EXPECT_FALSE(IP_Text_To_Bytes("192.168.0.6", bytes));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{192, 168, 0, 6}));

    EXPECT_TRUE(IP_Text_To_Bytes("10.0.0.300", bytes));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{10, 0, 0, 0}));

    // Parts are not trimmed: a blank after a number spoils it.
    EXPECT_TRUE(IP_Text_To_Bytes("10 .1.2.3", bytes));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0, 1, 2, 3}));

    // Without further dots the remaining text is used again.
    EXPECT_FALSE(IP_Text_To_Bytes("10.7", bytes));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{10, 7, 7, 7}));
}
