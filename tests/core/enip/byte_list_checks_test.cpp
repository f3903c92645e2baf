#include <gtest/gtest.h>

#include <string>

#include "core/enip/byte_list_checks.h"

using namespace sw::enip;

namespace {
std::string items(int count, const std::string& item = "1") {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}
}  // namespace

TEST(ByteListChecks, ElectronicKey) {
    struct Case {
        std::string text;
        ByteListResult expected;
    } const cases[] = {
        {"1,2,3,4,5,6,7,8", kByteListValid},
        {"0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x02",
         kByteListValid},  // as EDS import writes it
        {"1 , 2,3,4,5,6,7, 255 ", kByteListValid},
        {"1,2,3,4,5,6,7,8,", kByteListValid},  // a comma at the end adds no item
        {"$FF,xFF,XFF,0XFF,0,0,0,+1", kByteListValid},
        {"1,2,3,4,5,6,7", kByteListBadCount},
        {"1,2,3,4,5,6,7,8,9", kByteListBadCount},
        {"1,2,3,256,5,6,7,8", kByteListBadByte},
        {"1,2,3,-1,5,6,7,8", kByteListBadByte},
        {"1,2,3,A,5,6,7,8", kByteListBadByte},  // hexadecimal needs a prefix
        {"1,2,,4,5,6,7,8", kByteListBadByte},   // two commas in a row
        {",1,2,3,4,5,6,7", kByteListBadByte},   // leading comma
        {"1,2,3,4,5,6,7,8 9", kByteListBadByte},
        {"1;2;3;4;5;6;7;8", kByteListBadByte},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckBytesElectronicKey(c.text), c.expected) << c.text;
}

TEST(ByteListChecks, DataSegment) {
    EXPECT_EQ(CheckBytesDataSegment("7"), kByteListValid);
    EXPECT_EQ(CheckBytesDataSegment(items(510, "0xFF")), kByteListValid);
    EXPECT_EQ(CheckBytesDataSegment(items(510) + ","), kByteListValid);
    EXPECT_EQ(CheckBytesDataSegment(items(511)), kByteListBadCount);
    // Each item is checked before the count: a bad item among 600 is a bad byte.
    EXPECT_EQ(CheckBytesDataSegment(items(599) + ",300"), kByteListBadByte);
    EXPECT_EQ(CheckBytesDataSegment("1,,2"), kByteListBadByte);
    EXPECT_EQ(CheckBytesDataSegment("0x1FF"), kByteListBadByte);
}
