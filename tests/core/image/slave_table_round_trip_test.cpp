// The slave table editor's save, read back by the editor and by the image
// builder: both see the rows the user typed, and the builder turns each cell
// into the device's value the way the table's description says.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../support/test_support.h"
#include "core/enip/slave_table.h"
#include "core/image/image_builder.h"
#include "core/project/projects.h"

namespace sw::image {
namespace {

using Cells = std::vector<std::pair<int, std::string>>;

struct DeviceRow {
    std::array<std::uint8_t, 4> ip;
    std::uint16_t startInput, inputBytes, startOutput, outputBytes;
    std::uint32_t pollTime;
    std::uint16_t instanceTO, connectionPointTO, instanceOT, connectionPointOT;
    std::uint32_t flags;
};

struct Case {
    const char* name;
    Cells cells;
    DeviceRow expected;
};

// Slave records lie back to back from kSlaveTableOffset, each kSlaveRecordSize bytes long, so
// record i starts i record sizes past the table start. Index 0 is the table start itself, and
// index 1 begins exactly one record size later.
SlaveRecord recordOf(const ConfigurationImage& image, std::size_t index) {
    return decodeRecord(image.bytes.data() + kSlaveTableOffset + index * kSlaveRecordSize);
}

TEST(SlaveTableRoundTrip, EditorAndImageBuilderReadTheSavedRowsAlike) {
    using namespace enip;
    // These are the connection flags when neither header cell gives a usable number: the T->O
    // header size in the low bits is 0, and the O->T field above kFlagHeaderOTShift holds 4, as
    // the "default" cell in the first case shows.
    constexpr std::uint32_t kDefaultHeaders = 0u | (4u << kFlagHeaderOTShift);
    // All three cases type into row 1. Unlisted cells and unparsable texts end up with the same
    // device values, as the second and third cases show: 0 for the input and output areas, 1000
    // for the poll time, 1 and 100 for the T->O pair, 1 and 101 for the O->T pair.
    const std::vector<Case> cases = {
        {"every cell set",
         {{kColIpAddress, "192.168.1.20"},
          {kColStartInput, "10"},
          {kColNumInput, "20"},
          {kColStartOutput, "30"},
          {kColNumOutput, "40"},
          {kColTimePoll, "500"},
          {kColInstanceTO, "101"},
          {kColConnectionPointTO, "102"},
          {kColInstanceOT, "103"},
          {kColConnectionPointOT, "104"},
          {kColDimHeaderTO, "2"},
          {kColDimHeaderOT, "default"},
          {kColResetData, "Y"},
          {kColMnemonic, "a&b<c>"}},
         {{192, 168, 1, 20},
          10,
          20,
          30,
          40,
          500,
          101,
          102,
          103,
          104,
          2u | (4u << kFlagHeaderOTShift) | kFlagResetData}},
        // Saved as empty or odd texts, the numbers take the device's values.
        {"texts that are not numbers",
         {{kColIpAddress, "10.0.0.7"},
          {kColStartInput, "x"},
          {kColTimePoll, "fast"},
          {kColInstanceTO, " "},
          {kColConnectionPointOT, "1e3"},
          {kColDimHeaderTO, "wide"},
          {kColDimHeaderOT, ""}},
         {{10, 0, 0, 7}, 0, 0, 0, 0, 1000, 1, 100, 1, 101, kDefaultHeaders}},
        {"header sizes keep their low bits",
         {{kColIpAddress, "1.2.3.4"}, {kColDimHeaderTO, "9"}, {kColDimHeaderOT, "7"}},
         {{1, 2, 3, 4}, 0, 0, 0, 0, 1000, 1, 100, 1, 101, 1u | (7u << kFlagHeaderOTShift)}},
    };
    // Each case gets a fresh table and a fresh temporary project, so no case can read rows or
    // files left by another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlaveTable table;
        // Only the listed cells of row 1 are set. Every other cell of that row stays empty and
        // takes the builder's device value.
        for (const auto& [column, text] : c.cells) table.setCell(1, column, text);
        // A second, disabled row is saved and read but gives no slave.
        table.setCell(2, kColEnable, "N");
        table.setCell(2, kColIpAddress, "9.9.9.9");

        sw::test::TempDir dir;
        const auto files = project::projectFiles(dir.path());
        // The editor's read-back and the image builder both read this single saved rules file.
        ASSERT_TRUE(writeSlaveTable(table, files.etherNetIpRules).ok());

        auto reread = readSlaveTable(files.etherNetIpRules);
        ASSERT_TRUE(reread.ok()) << reread.error().message;
        // The read-back must equal the table as typed, including texts such as "a&b<c>" and "1e3".
        // The saved file therefore keeps the cell texts themselves, not numbers converted from
        // them.
        EXPECT_EQ(*reread, table);

        auto image = Build_Image(files);
        ASSERT_TRUE(image.ok()) << image.error().message;
        // A count of 1 shows that the disabled row 2 gives no slave, so record 0 can only come
        // from row 1.
        EXPECT_EQ(getU32(image->bytes.data() + block::kSlaveCountField), 1u);
        const SlaveRecord record = recordOf(*image, 0);
        const DeviceRow& e = c.expected;
        EXPECT_EQ(record.ipAddress, e.ip);
        EXPECT_EQ(record.startInput, e.startInput);
        EXPECT_EQ(record.inputBytes, e.inputBytes);
        EXPECT_EQ(record.startOutput, e.startOutput);
        EXPECT_EQ(record.outputBytes, e.outputBytes);
        EXPECT_EQ(record.pollTime, e.pollTime);
        // "1e3" in the O->T connection point gives 101, the device value, not 1000. The builder
        // takes only plain decimal digits as a number.
        EXPECT_EQ(record.instanceTO, e.instanceTO);
        EXPECT_EQ(record.connectionPointTO, e.connectionPointTO);
        EXPECT_EQ(record.instanceOT, e.instanceOT);
        EXPECT_EQ(record.connectionPointOT, e.connectionPointOT);
        // The flags hold the T->O header size in the low bits, the O->T size shifted by
        // kFlagHeaderOTShift, and kFlagResetData for a "Y" reset cell. In the third case, 9 reads
        // as 1 and 7 stays 7.
        EXPECT_EQ(record.connectionFlags, e.flags);
    }
}

// A hand-written row without attributes: the editor shows empty cells, the
// image takes the device defaults the table's description names.
TEST(SlaveTableRoundTrip, MissingAttributesTakeTheDescribedDeviceDefaults) {
    sw::test::TempDir dir;
    const auto files = project::projectFiles(dir.path());
    // Row 1 carries only its Enable attribute. Row 2 has an IP_Address attribute that is present
    // but empty.
    sw::test::writeBytes(files.etherNetIpRules,
                         "<EtherNetIP_Master_Access><row Enable=\"Y\"/>"
                         "<row Enable=\"Y\" IP_Address=\"\"/></EtherNetIP_Master_Access>");
    auto table = enip::readSlaveTable(files.etherNetIpRules);
    ASSERT_TRUE(table.ok()) << table.error().message;
    // An attribute missing from the file reads back as an empty cell in the editor.
    EXPECT_EQ(table->cell(1, enip::kColIpAddress), "");
    EXPECT_EQ(table->cell(1, enip::kColTimePoll), "");

    auto image = Build_Image(files);
    ASSERT_TRUE(image.ok()) << image.error().message;
    // The record's values are checked against the schema's deviceDefault texts, so the builder and
    // the table's description must agree. Given the first test's 1000 poll time, the poll time
    // default must read "1000".
    const auto& schema = *enip::slaveTableSchema();
    const SlaveRecord missing = recordOf(*image, 0);
    EXPECT_EQ(missing.ipAddress, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(schema.column(enip::kColIpAddress).deviceDefault, "255.255.255.255");
    EXPECT_EQ(std::to_string(missing.pollTime), schema.column(enip::kColTimePoll).deviceDefault);
    EXPECT_EQ(std::to_string(missing.connectionPointOT),
              schema.column(enip::kColConnectionPointOT).deviceDefault);
    // An address that is present but empty is 0.0.0.0.
    EXPECT_EQ(recordOf(*image, 1).ipAddress, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace sw::image
