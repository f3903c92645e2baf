/*
 * Tests the text-to-integer conversions, which return an empty optional for any text they refuse.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/text/int_conv.h"

using sw::text::toInt32;
using sw::text::toInt64;

// Accepted forms take leading spaces or a tab (but not a newline), one optional sign, then decimal
// or hex marked by "$", "x" or "0x". Refused forms include trailing blanks, a sign after the
// prefix, and values outside int32. So 0xFFFFFFFF is refused rather than read as -1, while
// -0x80000000 gives INT32_MIN.
TEST(IntConversion, AcceptsTheStandardForms) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    } const cases[] = {
        {"0", 0},
        {"42", 42},
        {"  42", 42},
        {"-42", -42},
        {"+7", 7},
        {"$FF", 255},
        {"xff", 255},
        {"XFF", 255},
        {"0x1A", 26},
        {"0X1a", 26},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"42 ", std::nullopt},
        {"4 2", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"0xFFFFFFFF", std::nullopt},
        {"12a", std::nullopt},
        {"--1", std::nullopt},
        {"0b101", std::nullopt},
        {"\t7", 7},
        {"-0", 0},
        {"0x7FFFFFFF", INT32_MAX},
        {"-0x80000000", INT32_MIN},
        {"x", std::nullopt},
        {"$-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1e3", std::nullopt},
        {"0x80000000", std::nullopt},
        {"\n7", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toInt32(c.text), c.expected) << "text: '" << c.text << "'";
    }
}

// The same forms in 64 bits. Here 0xFFFFFFFF fits as a positive value, and an overflow of any
// length is refused.
TEST(IntConversion, SixtyFourBitRange) {
    EXPECT_EQ(toInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(toInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(toInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(toInt64("0xFFFFFFFF"), 4294967295LL);
    EXPECT_EQ(toInt64("99999999999999999999999"), std::nullopt);
}
