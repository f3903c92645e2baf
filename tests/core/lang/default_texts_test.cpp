// The English defaults: at least one row of every 100-block (the 600 block
// holds no text, so its row is a blank), the texts whose quotes or outer
// blanks are easy to lose, and the number of defined entries so that a dropped
// line is noticed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "core/lang/string_table.h"

namespace sw::lang {
namespace {

struct Sample {
    int index;
    std::string_view text;
};

constexpr Sample kSamples[] = {
    {0, "Begin"},
    {9, "None Configuration Opened "},
    {18, "Error! Project not Valid"},
    {54, "Create the CANopen EDS for Actual Configuration"},
    {106, "Error! Name project is not valid because directory already exists"},
    {202, "List of Avaliable Configurations"},
    {306, " / "},
    {317, " to "},
    {411, "Insert Fourth byte of IP Address"},
    {453, "Error EtherNet/IP Master!! IP Address 4 must be between 0 and 255"},
    {555, "Modbus TCP Slave"},
    {586, "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
    {707, "Enable/disable the Possibility to read the Input Data only with Input Registers"},
    {831, "Error row "},
    {838, "Error!! The Total Number of Input Bytes must be between 0 and "},
    {911, "File already exists! Do you want to overwrite the file?"},
    {1015, "Firmware + Configuration"},
    {1037, "Error!!! Check the Ip Address"},
    {1104, "Error! Please set the Set Communication Parameter before to create the GSD file"},
    {1230, "N"},
    {1276,
     "!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", "
     "\"A\"..\"Z\" and "
     "\"0\"..\"9\")"},
    {1279,
     "!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", "
     "\"A\"..\"Z\" and "
     "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
    {1304, "Delete Row"},
    {1353, " or None"},
    {1442, "Insert the position of array where put the byte 8 of CAN frame"},
    {1457, "!! Byte8 must be between 0 and "},
    {1541, "!! [BACnet in Read] Length with variable \"Life Safety Point\" must be 1 or 2"},
    {1608, "Select Engineering Unit"},
    {1757, "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    {1861, "!! [MQTT Subscribe] Position must be beetween 0 and 1439"},
    {1919, "Modbus TCP Values of Registers/Status"},
    {2015, "Transmit PDO"},
    {2064, "Insert the position of array where place in byte 8 of CANopen PDO frame"},
    {2137, "Add Byte4"},
    {2240, "Insert the position of array where read the byte 4 of CANopen SDO Request"},
    {2315, "Error!! No Valid Connection found"},
    {2415, "Param Number %d. The Value must be between %d and %d"},
};

// Indexes that no text is quoted for, some of them inside lists of quoted
// ones (1201 and 1301 are descriptions named without a text, 1561 a message
// index of the BACnet block that nothing shows, 2009 a button hint of which only 2008 is quoted).
constexpr int kBlankIndexes[] = {55, 70, 99, 111, 322, 650, 1201, 1301, 1433, 1561, 2009, 2499};

TEST(DefaultTexts, SamplesMatchTheQuotedTexts) {
    const StringTable table;
    for (const Sample& s : kSamples) EXPECT_EQ(table.text(s.index), s.text) << "index " << s.index;
}

TEST(DefaultTexts, IndexesWithoutTextHoldOneBlank) {
    const StringTable table;
    for (int index : kBlankIndexes) EXPECT_EQ(table.text(index), " ") << "index " << index;
}

// Keeps the samples honest: a block left out of both lists fails here.
TEST(DefaultTexts, EveryBlockOfAHundredIsSampled) {
    std::set<int> blocks;
    for (const Sample& s : kSamples) blocks.insert(s.index / 100);
    for (int index : kBlankIndexes) blocks.insert(index / 100);
    EXPECT_EQ(blocks.size(), static_cast<std::size_t>(StringTable::kSize / 100));
}

TEST(DefaultTexts, NumberOfDefinedEntries) {
    int defined = 0;
    for (int i = 0; i < StringTable::kSize; ++i)
        if (defaultText(i) != " ") ++defined;
    EXPECT_EQ(defined, 1018);
}

}  // namespace
}  // namespace sw::lang
