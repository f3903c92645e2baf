/*
 * Tests the configuration image that Build_Image makes from the communication document
 * (ParGen.xml) and the rules document. The image is a parameter block with a checksum at 0x7FC,
 * followed by a slave record table, with key and data segments appended after byte 2450.
 * decodeImage reads an image back and records findings for damaged parts. Make_Segment packs a
 * comma-separated byte list behind a head, and Write_Image writes the bytes to a file. Golden hex
 * files pin the exact output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../support/hex_golden.h"
#include "../support/test_support.h"
#include "core/image/image_builder.h"
#include "core/image/image_decoder.h"

namespace fs = std::filesystem;
using namespace sw::image;
using sw::project::DocumentReader;

namespace {

// Golden hex files and the example project folder sit here; the trailing slash lets file names be
// appended directly.
const std::string kImageData = std::string(SW_TEST_DATA_DIR) + "/image/";

// nullopt opens a path that does not exist, and open still succeeds, so the reader behaves as it
// would for a missing project file.
DocumentReader doc(const std::optional<std::string>& xml) {
    if (!xml) return DocumentReader::open("/nonexistent/sw93172/none.xml").value();
    auto reader = DocumentReader::parse(*xml, "test.xml");
    EXPECT_TRUE(reader.ok()) << reader.error().message;
    return *reader;
}

// This overload takes two readers and returns the image itself, with no error result to check.
ConfigurationImage build(const std::optional<std::string>& parGen,
                         const std::optional<std::string>& rules) {
    return Build_Image(doc(parGen), doc(rules));
}

std::string rulesXml(const std::string& rows) {
    return "<EtherNetIP_Master_Access>" + rows + "</EtherNetIP_Master_Access>";
}

// A complete enabled row; `extra` overrides or adds attributes placed first.
std::string row(const std::string& attributes) { return "<row " + attributes + "/>"; }

// Record index i lies kSlaveTableOffset + i * kSlaveRecordSize bytes into the image.
SlaveRecord recordOf(const ConfigurationImage& image, std::size_t index) {
    return decodeRecord(image.bytes.data() + kSlaveTableOffset + index * kSlaveRecordSize);
}

// Reads the 32-bit field at the given byte offset of the image.
std::uint32_t u32At(const ConfigurationImage& image, std::size_t offset) {
    return getU32(image.bytes.data() + offset);
}

// The caller must keep offset + n within the image; no bounds are checked here.
std::vector<std::uint8_t> bytesAt(const ConfigurationImage& image, std::size_t offset,
                                  std::size_t n) {
    return {image.bytes.begin() + static_cast<long>(offset),
            image.bytes.begin() + static_cast<long>(offset + n)};
}

}  // namespace

// With no documents at all, the image is the bare 2450 bytes with nothing appended.
// firstDifference returns -1 when the two byte sequences are equal.
TEST(ImageGolden, ProjectWithoutDocuments) {
    const auto expected = sw::test::loadHexGolden(kImageData + "empty.hex");
    const auto image = Build_Image(sw::project::projectFiles(fs::path("/nonexistent/sw93172")));
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image->bytes.size(), 2450u);
    EXPECT_EQ(sw::test::firstDifference(image->bytes, expected), -1);
}

// The one slave adds 19 bytes: a 12-byte key segment (4 head bytes + 4 words) and a 7-byte data
// segment (4 head bytes + 3 data bytes). Empty notes mean nothing was cut.
TEST(ImageGolden, OneSlaveWithKeyAndDataSegment) {
    const auto expected = sw::test::loadHexGolden(kImageData + "example.hex");
    const auto image = Build_Image(sw::project::projectFiles(kImageData + "example"));
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image->bytes.size(), 2469u);
    EXPECT_EQ(sw::test::firstDifference(image->bytes, expected), -1);
    EXPECT_TRUE(image->notes.empty());
}

// The stored checksum equals the recomputed one, so no findings arise. The data segment starts 12
// bytes after the key, right where the key segment ends.
TEST(ImageDecoder, ReadsTheHandWrittenExample) {
    const auto bytes = sw::test::loadHexGolden(kImageData + "example.hex");
    const auto decoded = decodeImage(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_TRUE(decoded->findings.empty());
    EXPECT_EQ(decoded->parameters.slaveCount, 1u);
    EXPECT_EQ(decoded->parameters.modbusPort, 502);
    EXPECT_EQ(decoded->parameters.checksum, decoded->parameters.computedChecksum);
    const DecodedRecord& r = decoded->records[0];
    EXPECT_EQ(r.record.pollTime, 100u);
    EXPECT_EQ(r.record.connectionFlags, 0x120u);
    ASSERT_TRUE(r.electronicKey && r.dataSegment);
    EXPECT_EQ(r.electronicKey->address, 0x68992u);
    EXPECT_EQ(r.electronicKey->type, 0x34);
    EXPECT_EQ(r.electronicKey->words, 4);
    EXPECT_EQ(r.dataSegment->address, 0x6899Eu);
    EXPECT_EQ(r.dataSegment->data, (std::vector<std::uint8_t>{1, 2, 3}));
    // The segment list holds the key first and the data segment second, the same order in which
    // record 0 points to them.
    ASSERT_EQ(decoded->segments.size(), 2u);
    EXPECT_EQ(decoded->segments[0], *r.electronicKey);
    EXPECT_EQ(decoded->segments[1], *r.dataSegment);
    EXPECT_FALSE(decoded->records[1].electronicKey);
}

// An image one byte shorter than 2450 is refused outright rather than decoded with findings.
TEST(ImageDecoder, SurvivesDamagedImages) {
    // The four damages below each add one finding, and record 0 loses both segment links.
    EXPECT_FALSE(decodeImage(std::vector<std::uint8_t>(2449)).ok());

    auto bytes = sw::test::loadHexGolden(kImageData + "example.hex");
    bytes[0x10] = 1;                 // checksum no longer matches
    putU32(&bytes[0x820], 0x70000);  // key address past the end
    putU32(&bytes[0x824], 0x68100);  // data address inside the block
    putU16(&bytes[0x99E], 0xFFFF);   // data segment length past the end
    const auto decoded = decodeImage(bytes);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->findings.size(), 4u);
    EXPECT_FALSE(decoded->records[0].electronicKey);
    EXPECT_FALSE(decoded->records[0].dataSegment);
    EXPECT_EQ(decoded->segments.size(), 1u);
}

// The head is a 2-byte little-endian length of the bytes that follow it, then the type, then the
// data size in 16-bit words rounded up: 8 bytes give 4 words, 3 bytes give 2 and 1 byte gives 1.
// Items are trimmed, and empty items are skipped. Decimal, 0x, 0X and $ hex are accepted. Items
// outside 0..255, non-numbers and items with inner spaces are dropped without counting as
// droppedBytes.
TEST(MakeSegment, BuildsHeadAndKeepsOnlyBytes) {
    struct Case {
        const char* text;
        std::uint8_t type;
        std::vector<std::uint8_t> expected;
    } const cases[] = {
        {"0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x02",
         0x34,
         {0x0A, 0x00, 0x34, 0x04, 0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x02}},
        {"1, 2, 300, x, 3", 0x80, {0x05, 0x00, 0x80, 0x02, 1, 2, 3}},
        {"7", 0x80, {0x03, 0x00, 0x80, 0x01, 7}},
        {"", 0x80, {0x02, 0x00, 0x80, 0x00}},
        {"  ", 0x34, {0x02, 0x00, 0x34, 0x00}},
        {",,5,, 6 ,", 0x80, {0x04, 0x00, 0x80, 0x01, 5, 6}},
        {"-1,256,$FF,  0X10 ,1 2", 0x80, {0x04, 0x00, 0x80, 0x01, 0xFF, 0x10}},
    };
    // The area is zeroed first, and only the first result.length bytes are compared.
    for (const auto& c : cases) {
        std::array<std::uint8_t, kSegmentHeadSize + kMaxKeyBytes> area{};
        const SegmentResult result = Make_Segment(c.text, c.type, area);
        EXPECT_EQ(result.length, c.expected.size()) << c.text;
        EXPECT_EQ(result.droppedBytes, 0u);
        EXPECT_EQ(std::vector<std::uint8_t>(area.begin(),
                                            area.begin() + static_cast<long>(result.length)),
                  c.expected)
            << c.text;
    }
}

// The 120 values 0..119 are packed into an area of head plus kMaxKeyBytes. Only 97 data bytes fit
// (length 101), so 120-97=23 are dropped. The length field is 97+2=99, the word count is
// ceil(97/2)=49, and the last byte, area[100], is value 96.
TEST(MakeSegment, CutsAtTheAreaCapacity) {
    std::string list;
    for (int i = 0; i < 120; ++i) list += std::to_string(i) + ",";
    std::array<std::uint8_t, kSegmentHeadSize + kMaxKeyBytes> area{};
    const SegmentResult result = Make_Segment(list, kKeySegmentType, area);
    EXPECT_EQ(result.length, 101u);
    EXPECT_EQ(result.droppedBytes, 23u);
    EXPECT_EQ(getU16(area.data()), 99);
    EXPECT_EQ(area[3], 49);
    EXPECT_EQ(area[100], 96);
}

TEST(ImageParameters, FallbacksOfTheCommunicationDocument) {
    // A document with none of the elements: the dialog defaults, gateways off.
    const auto image = build("<Par_Gen/>", std::nullopt);
    EXPECT_EQ(bytesAt(image, 0x028, 12),
              (std::vector<std::uint8_t>{192, 168, 0, 6, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(bytesAt(image, 0x130, 12),
              (std::vector<std::uint8_t>{192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(bytesAt(image, 0x034, 8),
              (std::vector<std::uint8_t>{0x10, 0x27, 0xF6, 1, 0xF6, 1, 0, 0}));

    // Each odd value falls back on its own. Port "abc" gives 502 in both port fields. A disabled
    // slave gateway stays all 255 despite GAT1, while the enabled master gateway takes 10 in its
    // first byte and keeps the defaults in the others.
    const auto odd = build(
        "<Par_Gen><Modbus_TCP_Slave_Port>abc</Modbus_TCP_Slave_Port>"
        "<Modbus_TCP_Slave_GAT1>10</Modbus_TCP_Slave_GAT1><Modbus_TCP_Slave_EN_GAT>0</"
        "Modbus_TCP_Slave_EN_GAT>"
        "<EtherNetIP_Master_GAT1>10</EtherNetIP_Master_GAT1><EtherNetIP_Master_EN_GAT>1</"
        "EtherNetIP_Master_EN_GAT>"
        "<EtherNetIP_Master_IP1>0x1FF</EtherNetIP_Master_IP1><EtherNetIP_Master_IP2>x</"
        "EtherNetIP_Master_IP2>"
        "<Modbus_TCP_Slave_READ_INPUT_REG>yes</Modbus_TCP_Slave_READ_INPUT_REG></Par_Gen>",
        std::nullopt);
    EXPECT_EQ(bytesAt(odd, 0x036, 6), (std::vector<std::uint8_t>{0xF6, 1, 0xF6, 1, 0, 0}));
    EXPECT_EQ(bytesAt(odd, 0x030, 4), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(bytesAt(odd, 0x138, 4), (std::vector<std::uint8_t>{10, 168, 0, 1}));
    // Low 8 bits of 0x1FF; "x" falls back to 168.
    EXPECT_EQ(bytesAt(odd, 0x130, 2), (std::vector<std::uint8_t>{0xFF, 168}));

    // Port 0x12345 keeps its low 16 bits, 0x2345, stored little-endian in both port fields.
    const auto port = build(
        "<Par_Gen><Modbus_TCP_Slave_Port>0x12345</Modbus_TCP_Slave_Port></Par_Gen>", std::nullopt);
    EXPECT_EQ(bytesAt(port, 0x036, 4), (std::vector<std::uint8_t>{0x45, 0x23, 0x45, 0x23}));
}

// Raising the byte at 0x02B from 6 to 16 raises the checksum by exactly 10.
TEST(ImageParameters, ChecksumCoversTheBlockOnly) {
    const auto base = build("<Par_Gen/>", std::nullopt);
    const auto changed =
        build("<Par_Gen><Modbus_TCP_Slave_IP4>16</Modbus_TCP_Slave_IP4></Par_Gen>", std::nullopt);
    EXPECT_EQ(u32At(changed, 0x7FC), u32At(base, 0x7FC) + 10);  // byte 0x02B went from 6 to 16
    // Slave records and segments are outside the sum; the block's totals and
    // slave count are inside it.
    const auto withSlave = build("<Par_Gen/>", rulesXml(row(R"(Enable="Y" IP_Address="1.2.3.4")")));
    // One slave with no byte counts raises the checksum by 1, the slave count going from 0 to 1;
    // its record lies outside the summed block.
    EXPECT_EQ(u32At(withSlave, 0x7FC), u32At(base, 0x7FC) + 1);
    ParameterBlock block{};
    // Recomputing over a copy of the first 2048 bytes must give the stored value, including the
    // checksum field's own position.
    std::copy(withSlave.bytes.begin(), withSlave.bytes.begin() + 2048, block.begin());
    EXPECT_EQ(blockChecksum(block), u32At(withSlave, 0x7FC));
}

// Enable values of "Y", "y " and " Y" count, while "N" and a missing Enable do not.
TEST(ImageSlaves, EnabledRowsOnlyWithRunningOffsets) {
    const auto image =
        build(std::nullopt,
              rulesXml(row(R"(Enable="Y" IP_Address="10.0.0.1" Num_Input="10" Num_Output="1")") +
                       row(R"(Enable="N" IP_Address="10.0.0.2" Num_Input="99" Num_Output="99")") +
                       row(R"(Enable="y " IP_Address="10.0.0.3" Num_Input="20" Num_Output="2")") +
                       row(R"(IP_Address="10.0.0.4" Num_Input="99")") +
                       row(R"(Enable=" Y" IP_Address="10.0.0.5" Num_Input="5" Num_Output="4")")));
    // The slave count is 3, total input is 10+20+5=35 and total output is 1+2+4=7. The offsets are
    // running sums over the enabled rows only: inputs 0, 10, 30 and outputs 0, 1, 3.
    EXPECT_EQ(u32At(image, 0x278), 3u);
    EXPECT_EQ(u32At(image, 0x074), 35u);
    EXPECT_EQ(u32At(image, 0x078), 7u);
    const std::uint8_t ips[] = {1, 3, 5};
    const std::uint16_t offsets[] = {0, 10, 30};
    const std::uint16_t outOffsets[] = {0, 1, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        const SlaveRecord r = recordOf(image, i);
        EXPECT_EQ(r.ipAddress[3], ips[i]);
        EXPECT_EQ(r.inputOffset, offsets[i]);
        EXPECT_EQ(r.outputOffset, outOffsets[i]);
    }
    // The unused fourth record stays all zero.
    EXPECT_EQ(recordOf(image, 3), SlaveRecord{});
}

TEST(ImageSlaves, FallbacksOfARow) {
    const auto image = build(
        std::nullopt,
        rulesXml(
            row(R"(Enable="Y")") +
            row(R"(Enable="Y" IP_Address="" Start_Input="-1" Time_Poll="0x10" Instance_T_O="abc" Num_Input="1e3")")));
    const SlaveRecord absent = recordOf(image, 0);
    EXPECT_EQ(absent.ipAddress, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(absent.pollTime, 1000u);
    EXPECT_EQ(absent.instanceTO, 1);
    EXPECT_EQ(absent.connectionPointTO, 100);
    EXPECT_EQ(absent.instanceOT, 1);
    EXPECT_EQ(absent.connectionPointOT, 101);
    EXPECT_EQ(absent.connectionFlags, 0x20u);
    EXPECT_EQ(absent.electronicKeyAddress, 0x68990u);
    EXPECT_EQ(absent.dataSegmentAddress, 0x68990u);
    const SlaveRecord odd = recordOf(image, 1);
    EXPECT_EQ(odd.ipAddress, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(odd.startInput, 0xFFFF);  // low 16 bits of -1
    EXPECT_EQ(odd.pollTime, 16u);
    EXPECT_EQ(odd.instanceTO, 1);
    EXPECT_EQ(odd.inputBytes, 0);
}

// The T_O size lands in bits 0 to 2 and the O_T size in bits 3 to 5, each keeping its low 3 bits.
// A "default" text, in any case and trimmed, gives 0 for T_O and 4 for O_T (0x20). Non-numbers
// take those same values, so "9" becomes 1 and 7 plus 7 gives 0x3F. ResetData "y" adds 0x100, but
// " Y" with a leading space does not.
TEST(ImageSlaves, HeaderSizesAndResetFlag) {
    struct Case {
        const char* attributes;
        std::uint32_t flags;
    } const cases[] = {
        {R"(Dim_Header_T_O="default" Dim_Header_O_T="Default")", 0x20},
        {R"(Dim_Header_T_O="3" Dim_Header_O_T="DEFAULT")", 0x23},
        {R"(Dim_Header_T_O="9" Dim_Header_O_T="abc")", 0x21},
        {R"(Dim_Header_T_O="abc" Dim_Header_O_T="0")", 0x00},
        {R"(Dim_Header_T_O=" Default " Dim_Header_O_T=" Default ")", 0x20},
        {R"(Dim_Header_T_O="7" Dim_Header_O_T="7")", 0x3F},
        {R"(ResetData="y")", 0x120},
        {R"(ResetData=" Y")", 0x20},
        {R"(ResetData="N")", 0x20},
    };
    for (const auto& c : cases) {
        const auto image =
            build(std::nullopt,
                  rulesXml(row(std::string(R"(Enable="Y" IP_Address="1.1.1.1" )") + c.attributes)));
        EXPECT_EQ(recordOf(image, 0).connectionFlags, c.flags) << c.attributes;
    }
}

// Segments are appended from byte 2450 in record order, and each record's address points to where
// its segment begins. A key that is enabled but empty adds no bytes and shares the 0x68990 address
// of a disabled segment. r0's data segment takes 5 bytes (0x68992), r1's key 12 bytes (0x68997)
// and r2's data 6 bytes (0x689A3).
TEST(ImageSlaves, SegmentsFollowEachOtherInRecordOrder) {
    const auto image = build(
        std::nullopt,
        rulesXml(
            row(R"(Enable="Y" EnableElectronicKey="Y" ElectronicKey="" EnableDataSegment="y" DataSegment="9")") +
            row(R"(Enable="Y" EnableElectronicKey=" y " ElectronicKey="1,2,3,4,5,6,7,8" EnableDataSegment="N" DataSegment="1")") +
            row(R"(Enable="Y" EnableElectronicKey="N" ElectronicKey="1" EnableDataSegment="Y" DataSegment="1,2")")));
    const SlaveRecord r0 = recordOf(image, 0), r1 = recordOf(image, 1), r2 = recordOf(image, 2);
    EXPECT_EQ(r0.electronicKeyAddress, 0x68990u);  // enabled but empty: the empty segment
    EXPECT_EQ(r0.dataSegmentAddress, 0x68992u);    // 5 bytes
    EXPECT_EQ(r1.electronicKeyAddress, 0x68997u);  // 12 bytes
    EXPECT_EQ(r1.dataSegmentAddress, 0x68990u);
    EXPECT_EQ(r2.electronicKeyAddress, 0x68990u);
    EXPECT_EQ(r2.dataSegmentAddress, 0x689A3u);  // 6 bytes
    // The appended bytes total 5+12+6=23, and each segment's length field counts its remaining
    // head bytes plus its data.
    EXPECT_EQ(image.bytes.size(), 2450u + 5 + 12 + 6);
    EXPECT_EQ(bytesAt(image, 2450, 5), (std::vector<std::uint8_t>{3, 0, 0x80, 1, 9}));
    EXPECT_EQ(bytesAt(image, 2467, 6), (std::vector<std::uint8_t>{4, 0, 0x80, 1, 1, 2}));
}

// Twelve rows each carry 1200-value lists for both segments, far beyond what either segment can
// hold.
TEST(ImageSlaves, NothingIsWrittenBeyondTenEntries) {
    std::string rows;
    std::string longList;
    for (int i = 0; i < 1200; ++i) longList += std::to_string(i % 256) + ",";
    for (int i = 1; i <= 12; ++i) {
        rows += row("Enable=\"Y\" IP_Address=\"10.0.0." + std::to_string(i) +
                    "\" Num_Input=\"1\" EnableElectronicKey=\"Y\" ElectronicKey=\"" + longList +
                    "\" EnableDataSegment=\"Y\" DataSegment=\"" + longList + "\"");
    }
    const auto image = build(std::nullopt, rulesXml(rows));
    EXPECT_EQ(u32At(image, 0x278), 10u);
    EXPECT_EQ(u32At(image, 0x074), 10u);
    // Only ten records are written. Each key is cut to 97 bytes (101 with the head) and each data
    // segment to 997 bytes (1001 with the head), so every record adds 1102 bytes.
    EXPECT_EQ(image.bytes.size(), 2450u + 10 * (101 + 1001));
    EXPECT_EQ(recordOf(image, 9).ipAddress[3], 10);
    // Record 9's data segment follows nine full key and data pairs plus its own 101-byte key.
    EXPECT_EQ(recordOf(image, 9).dataSegmentAddress, 0x68992u + 9 * 1102 + 101);
    // 20 cut lists and 2 ignored rows, each named.
    ASSERT_EQ(image.notes.size(), 22u);
    // Notes come in row order: two cuts for each written row, then one note for each ignored row.
    // The surplus is 1200-97=1103 for the key and 1200-997=203 for the data segment.
    EXPECT_EQ(image.notes[0], "row 1: ElectronicKey cut to 97 bytes (1103 more given)");
    EXPECT_EQ(image.notes[1], "row 1: DataSegment cut to 997 bytes (203 more given)");
    EXPECT_EQ(image.notes[20], "row 11 ignored: the image holds ten slaves");

    const auto decoded = decodeImage(image.bytes);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->segments.size(), 20u);
    // Every cut segment is exactly full, and the decoder reports each one as a finding.
    EXPECT_EQ(decoded->findings.size(), 20u);  // every segment is full
}

// A malformed ParGen.xml stops the build with a message naming that file.
TEST(ImageFiles, MalformedDocumentStopsTheBuild) {
    sw::test::TempDir dir;
    sw::test::writeBytes(dir / "ParGen.xml", "<Par_Gen><x></Par_Gen>");
    const auto files = sw::project::projectFiles(dir.path());
    const auto image = Build_Image(files);
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().message.find("ParGen.xml"), std::string::npos);

    // The same files value is reused, so each build reads the folder afresh: with ParGen.xml gone,
    // the malformed rules file now fails instead.
    fs::remove(dir / "ParGen.xml");
    sw::test::writeBytes(dir / "EtherNetIP_Master_Rules.xml", "<a><row");
    EXPECT_FALSE(Build_Image(files).ok());
}

// Write_Image does not create a missing folder, and its error names the target file.
TEST(ImageFiles, WriteReportsAMissingFolder) {
    sw::test::TempDir dir;
    const ConfigurationImage image = build(std::nullopt, std::nullopt);
    // The bin folder is missing.
    const auto missing = Write_Image(image, dir / "bin" / "bank.bin");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("bank.bin"), std::string::npos);

    // Once the folder exists, the bare 2450-byte image is written unchanged.
    fs::create_directory(dir / "bin");
    ASSERT_TRUE(Write_Image(image, dir / "bin" / "bank.bin").ok());
    EXPECT_EQ(fs::file_size(dir / "bin" / "bank.bin"), 2450u);
}
