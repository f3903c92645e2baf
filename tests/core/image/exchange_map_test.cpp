// The exchange memory map against the image the builder writes: every field
// the map shows is read back from the image's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/enip/slave_table.h"
#include "core/image/exchange_map.h"
#include "core/image/image_builder.h"
#include "core/image/image_format.h"
#include "core/project/document.h"

namespace {

namespace image = sw::image;
using sw::project::DocumentReader;

// Parses text in memory as if it had been read from EtherNetIP_Master_Rules.xml, so no file is
// needed.
DocumentReader parse(const std::string& xml) {
    auto document = DocumentReader::parse(xml, "EtherNetIP_Master_Rules.xml");
    EXPECT_TRUE(document) << document.error().message;
    return *document;
}

// Every attribute is inserted as text, so a case can pass non-numeric, negative or
// wider-than-16-bit values. Mnemonic defaults to empty.
std::string row(const std::string& enable, const std::string& ip, const std::string& startIn,
                const std::string& numIn, const std::string& startOut, const std::string& numOut,
                const std::string& name = "") {
    return "<row Enable=\"" + enable + "\" IP_Address=\"" + ip + "\" Start_Input=\"" + startIn +
           "\" Num_Input=\"" + numIn + "\" Start_Output=\"" + startOut + "\" Num_Output=\"" +
           numOut + "\" Mnemonic=\"" + name + "\"/>";
}

// Formats a record's four IP bytes as dotted decimal so they compare with the map's textual IP.
std::string ipText(const std::uint8_t* bytes) {
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

// name also becomes the instance name of the parameterized test.
struct MapCase {
    const char* name;
    std::vector<std::string> rows;
};

class ExchangeMapAgainstImage : public ::testing::TestWithParam<MapCase> {};

// Builds the map and the image from the same rules, with an empty Par_Gen document. The map's
// count and totals must match the block fields, and each connection's IP, start, length and offset
// must match its slave record.
TEST_P(ExchangeMapAgainstImage, EveryConnectionLiesWhereTheImageSays) {
    std::string xml = "<EtherNetIP_Master_Access>";
    for (const std::string& r : GetParam().rows) xml += r;
    xml += "</EtherNetIP_Master_Access>";
    const DocumentReader rules = parse(xml);
    const DocumentReader noParGen = parse("<Par_Gen/>");

    const image::ExchangeMap map = image::exchangeMap(rules);
    const std::vector<std::uint8_t> bytes = image::Build_Image(noParGen, rules).bytes;
    const std::uint8_t* block = bytes.data();

    // ASSERT rather than EXPECT, because the loop below indexes records by the map's connection
    // count.
    ASSERT_EQ(map.connections.size(), image::getU32(block + image::block::kSlaveCountField));
    EXPECT_EQ(map.totalInput, image::getU32(block + image::block::kTotalInputBytes));
    EXPECT_EQ(map.totalOutput, image::getU32(block + image::block::kTotalOutputBytes));
    // Both limits are 1438 in every case, whatever the rules hold.
    EXPECT_EQ(map.inputLimit, 1438u);
    EXPECT_EQ(map.outputLimit, 1438u);
    for (std::size_t i = 0; i < map.connections.size(); ++i) {
        const image::MappedConnection& c = map.connections[i];
        // Record i starts kSlaveTableOffset + i * kSlaveRecordSize bytes into the image.
        const std::uint8_t* record = block + image::kSlaveTableOffset + i * image::kSlaveRecordSize;
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(c.ip, ipText(record + image::record::kIpAddress));
        EXPECT_EQ(c.input.start, image::getU16(record + image::record::kStartInput));
        EXPECT_EQ(c.input.bytes, image::getU16(record + image::record::kInputBytes));
        EXPECT_EQ(c.input.offset, image::getU16(record + image::record::kInputOffset));
        EXPECT_EQ(c.output.start, image::getU16(record + image::record::kStartOutput));
        EXPECT_EQ(c.output.bytes, image::getU16(record + image::record::kOutputBytes));
        EXPECT_EQ(c.output.offset, image::getU16(record + image::record::kOutputOffset));
    }
}

// Row i has input 10*i and output i. The image stores ten records, so the map must drop the
// eleventh row as well.
std::vector<std::string> elevenEnabledRows() {
    std::vector<std::string> rows;
    for (int i = 1; i <= 11; ++i) {
        rows.push_back(row("Y", "10.0.0." + std::to_string(i), "0", std::to_string(10 * i), "0",
                           std::to_string(i)));
    }
    return rows;
}

// The cases cover: no rows; a disabled row and a padded lowercase Enable between enabled rows;
// hex, empty, negative and over-16-bit texts; and more rows than the image holds. In each case the
// map must agree with whatever the builder wrote.
INSTANTIATE_TEST_SUITE_P(
    Projects, ExchangeMapAgainstImage,
    ::testing::Values(
        MapCase{"NoRows", {}},
        MapCase{"OffsetsRunAcrossEnabledRowsOnly",
                {row("Y", "10.0.0.1", "5", "10", "7", "3", "A"),
                 row("N", "10.0.0.2", "0", "99", "0", "99"),
                 row(" y ", "10.0.0.3", "0", "20", "0", "0", "C"),
                 row("Y", "10.0.0.4", "100", "5", "200", "6")}},
        // Values beyond 16 bits and texts that do not convert, as the builder takes them.
        MapCase{"FallbacksAndWideValues",
                {row("Y", "10.0.0.1", "x", "0x10", "70000", "", "hex"),
                 row("Y", "10.0.0.2", "-1", "65537", "0", "2")}},
        MapCase{"OnlyTenRecords", elevenEnabledRows()}),
    [](const ::testing::TestParamInfo<MapCase>& testCase) {
        // gtest needs instance names made of letters, digits and underscores only, which all the
        // case names are.
        return std::string(testCase.param.name);
    });

// The disabled first row is skipped, yet the connection keeps its 1-based position 2 in the
// document, and its name comes from Mnemonic.
TEST(ExchangeMap, NamesRowsByTheirPositionInTheDocument) {
    const DocumentReader rules =
        parse("<EtherNetIP_Master_Access>" + row("N", "10.0.0.1", "0", "1", "0", "1") +
              row("Y", "10.0.0.2", "0", "4", "0", "2", "Pump") + "</EtherNetIP_Master_Access>");
    const image::ExchangeMap map = image::exchangeMap(rules);
    ASSERT_EQ(map.connections.size(), 1u);
    // row counts document positions, not enabled connections.
    EXPECT_EQ(map.connections[0].row, 2);
    EXPECT_EQ(map.connections[0].name, "Pump");
}

// The live map of a table being edited shows what saving keeps: a blank row
// is dropped and the rows below it move up.
TEST(ExchangeMap, OfAnEditedTableFollowsWhatIsSaved) {
    sw::enip::SlaveTable table;
    // Only two rows are filled, with an unset row between them.
    table.setCell(1, sw::enip::kColIpAddress, "10.0.0.1");
    table.setCell(1, sw::enip::kColNumInput, "12");
    table.setCell(3, sw::enip::kColIpAddress, "10.0.0.3");
    table.setCell(3, sw::enip::kColNumInput, "30");
    // Mapping the live table drops the blank row, so the second filled row is reported as row 2.
    // Its input offset is 12, right after the first row's 12 bytes, and the total input is
    // 12+30=42.
    const image::ExchangeMap map = image::exchangeMap(table);
    ASSERT_EQ(map.connections.size(), 2u);
    EXPECT_EQ(map.connections[0].input.bytes, 12);
    EXPECT_EQ(map.connections[1].row, 2);
    EXPECT_EQ(map.connections[1].ip, "10.0.0.3");
    EXPECT_EQ(map.connections[1].input.offset, 12);
    EXPECT_EQ(map.totalInput, 42u);
}

}  // namespace
