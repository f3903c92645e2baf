/*
 * Compiles the ParGen settings and the slave rule rows into a configuration image: a parameter
 * block, then the fixed slave records, then the segment data they point at. Build_Image runs the
 * steps in a fixed order on one BuildState. Defaults go into the block first, then the ParGen
 * values overwrite them, then the slave table fills the records and the totals. The block is
 * checksummed and serialized only after that, because Read_Slave_Table writes the totals and the
 * slave count into the block. Segment addresses come from a running counter that follows the same
 * row order, key before data, in which Store_Slave_Table emits the bytes.
 */
#include "core/image/image_builder.h"

#include <algorithm>

#include "core/app/text_table.h"
#include "core/enip/slave_table.h"
#include "core/image/exchange_map.h"
#include "core/io/file_io.h"
#include "core/pargen/par_gen.h"
#include "core/text/int_conv.h"
#include "core/text/ipv4.h"
#include "core/text/text_util.h"

namespace sw::image {

namespace {

using pargen::Field;

// offset + 4 must lie within the block.
void putBytes(ParameterBlock& block, std::size_t offset, const std::array<std::uint8_t, 4>& bytes) {
    std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A ParGen value as an integer; a text that does not convert takes the
// setting's default, which is also its value when the element is absent.
std::int32_t parGenNumber(const pargen::ParGen& p, Field field) {
    // If the default text does not convert either, the result is 0.
    return text::toInt32(p[field]).value_or(text::toInt32Or(pargen::kFields[field].defaultText, 0));
}

// Four consecutive settings (IP1..IP4 and the like) as address bytes: the
// low 8 bits of each value.
void putAddress(ParameterBlock& block, std::size_t offset, const pargen::ParGen& p, Field first) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the low 8 bits are kept, so a value of 300 gives byte 44.
        block[offset + i] =
            static_cast<std::uint8_t>(parGenNumber(p, static_cast<Field>(first + i)));
    }
}

// No trimming happens here; each caller decides whether to trim.
bool isYes(std::string_view value) { return text::upperAscii(value) == "Y"; }

// Header format of one direction: the word "Default" (any letter case) gives
// the direction's default, otherwise the value's low three bits.
std::uint32_t headerSize(std::string_view value, std::int32_t defaultSize) {
    // An unconvertible text falls back to the default, which is then masked like any other value.
    if (text::upperAscii(value) == "DEFAULT") return static_cast<std::uint32_t>(defaultSize);
    return static_cast<std::uint32_t>(text::toInt32Or(value, defaultSize)) & kFlagHeaderTOMask;
}

// Fills one segment of an entry when its enable cell is "Y" and its text is
// not empty; otherwise the entry points at the empty segment.
void addSegment(BuildState& state, const DeviceRow& row, std::size_t rowNumberInDocument,
                int enableColumn, int textColumn, std::uint8_t type, std::span<std::uint8_t> area,
                std::uint16_t& length, std::uint32_t& address) {
    const std::string& listText = row.text(textColumn);
    // A disabled or empty segment leaves the length at the 0 set by Clear_Slave_Entries, so
    // Store_Slave_Table emits nothing for this area.
    if (!isYes(text::trimView(row.text(enableColumn))) || listText.empty()) {
        address = state.emptySegmentAddress;
        return;
    }
    // The segment is written into the entry's own area. Its address is correct because the store
    // step emits areas in the same order that addresses are handed out here.
    const SegmentResult segment = Make_Segment(listText, type, area);
    address = state.nextSegmentAddress;
    length = static_cast<std::uint16_t>(segment.length);
    // The counter advances by the full segment length, data plus head, which is exactly what
    // Store_Slave_Table emits.
    state.nextSegmentAddress += static_cast<std::uint32_t>(segment.length);
    if (segment.droppedBytes > 0) {
        state.notes.push_back("row " + std::to_string(rowNumberInDocument) + ": " +
                              enip::slaveTableSchema()->column(textColumn).attribute + " cut to " +
                              std::to_string(area.size() - kSegmentHeadSize) + " bytes (" +
                              std::to_string(segment.droppedBytes) + " more given)");
    }
}

void readSlaveRow(BuildState& state, const DeviceRow& row, std::size_t rowNumberInDocument,
                  const MappedConnection& placed) {
    // slaveCount stays below kSlaveCount because forEachConnectionRow stops passing rows once that
    // many are taken.
    SlaveEntry& entry = state.entries[state.slaveCount];
    SlaveRecord& e = entry.record;
    e.ipAddress = {};
    text::IP_Text_To_Bytes(row.text(enip::kColIpAddress), e.ipAddress);
    // The placement comes from the exchange map, so the records and the map always agree.
    e.startInput = placed.input.start;
    e.inputBytes = placed.input.bytes;
    e.inputOffset = placed.input.offset;
    e.startOutput = placed.output.start;
    e.outputBytes = placed.output.bytes;
    e.outputOffset = placed.output.offset;
    // The casts keep only the low bits of each cell's number.
    e.pollTime = static_cast<std::uint32_t>(row.number(enip::kColTimePoll));
    e.instanceTO = static_cast<std::uint16_t>(row.number(enip::kColInstanceTO));
    e.connectionPointTO = static_cast<std::uint16_t>(row.number(enip::kColConnectionPointTO));
    e.instanceOT = static_cast<std::uint16_t>(row.number(enip::kColInstanceOT));
    e.connectionPointOT = static_cast<std::uint16_t>(row.number(enip::kColConnectionPointOT));
    // The T->O header size sits in the low bits and the O->T size is shifted above it. The
    // defaults are 0 and 4 respectively.
    e.connectionFlags = headerSize(row.text(enip::kColDimHeaderTO), 0) |
                        (headerSize(row.text(enip::kColDimHeaderOT), 4) << kFlagHeaderOTShift);
    // The key segment is allocated before the data segment, and Store_Slave_Table relies on this
    // order.
    addSegment(state, row, rowNumberInDocument, enip::kColEnableElectronicKey,
               enip::kColElectronicKey, kKeySegmentType, entry.keyArea, entry.keySegmentLength,
               e.electronicKeyAddress);
    addSegment(state, row, rowNumberInDocument, enip::kColEnableDataSegment, enip::kColDataSegment,
               kDataSegmentType, entry.dataArea, entry.dataSegmentLength, e.dataSegmentAddress);
    // Not trimmed: " Y" does not set the flag.
    if (isYes(row.text(enip::kColResetData))) e.connectionFlags |= kFlagResetData;
    // The count advances only after the entry is filled, so the next row uses the next entry.
    ++state.slaveCount;
}

}  // namespace

SegmentResult Make_Segment(std::string_view listText, std::uint8_t type,
                           std::span<std::uint8_t> area) {
    // The area must be larger than kSegmentHeadSize; otherwise the capacity wraps around.
    const std::size_t capacity = area.size() - kSegmentHeadSize;
    std::size_t count = 0;
    std::size_t dropped = 0;
    std::string_view rest = listText;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = text::trimView(rest.substr(0, comma));
        // The fallback lies outside 0..255, so an item that does not convert is skipped.
        const std::int32_t value = text::toInt32Or(piece, 4000);
        // For example, "1, 300, ,7" keeps 1 and 7 and skips 300 and the empty item, giving a count
        // of 2.
        if (value >= 0 && value <= 255) {
            if (count < capacity) {
                area[kSegmentHeadSize + count++] = static_cast<std::uint8_t>(value);
            } else {
                ++dropped;
            }
        }
        // The text after the last comma is processed too, so "1," ends with an empty item that is
        // skipped.
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // The length field counts the type and word bytes plus the data. For example, 3 data bytes
    // give a length of 5, 2 words and a return value of 7.
    putU16(area.data(), static_cast<std::uint32_t>(count + 2));
    area[2] = type;
    area[3] = static_cast<std::uint8_t>((count + 1) / 2);
    return {count + kSegmentHeadSize, dropped};
}

void Set_Default_Parameters(ParameterBlock& block) {
    // The block is zeroed first, so any field not set here or later stays 0. The Modbus values are
    // overwritten whenever ParGen is present.
    block.fill(0);
    putU32(&block[block::kReserved0], 250000);
    putU32(&block[block::kReserved00C], 9600);
    putU32(&block[block::kReserved03C], 9600);
    putBytes(block, block::kModbusIp, {192, 168, 2, 205});
    putBytes(block, block::kModbusMask, {255, 255, 255, 0});
    putBytes(block, block::kModbusGateway, {255, 255, 255, 255});
    putU16(&block[block::kReservedPort], 10000);
    putU16(&block[block::kModbusPort], 10001);
    putU16(&block[block::kModbusPortCopy], 10001);
}

void Clear_Slave_Entries(BuildState& state) {
    // Resetting the entries makes every unused record encode from its defaults, with zero segment
    // lengths.
    state.entries.fill(SlaveEntry{});
    state.notes.clear();
}

void Read_Communication_Parameters(const project::DocumentReader& document, ParameterBlock& block) {
    // A missing document leaves the defaults unchanged.
    if (document.missing()) return;
    const pargen::ParGen p = pargen::parGenFromDocument(document);
    constexpr std::array<std::uint8_t, 4> kNoGateway{255, 255, 255, 255};

    putAddress(block, block::kEtherNetIpIp, p, pargen::EtherNetIP_Master_IP1);
    putAddress(block, block::kEtherNetIpMask, p, pargen::EtherNetIP_Master_SM1);
    putAddress(block, block::kEtherNetIpGateway, p, pargen::EtherNetIP_Master_GAT1);
    // When the gateway is not enabled, the address just written is replaced with all 0xFF bytes.
    if (!p.checked(pargen::EtherNetIP_Master_EN_GAT))
        putBytes(block, block::kEtherNetIpGateway, kNoGateway);

    putAddress(block, block::kModbusIp, p, pargen::Modbus_TCP_Slave_IP1);
    putAddress(block, block::kModbusMask, p, pargen::Modbus_TCP_Slave_SM1);
    putAddress(block, block::kModbusGateway, p, pargen::Modbus_TCP_Slave_GAT1);
    if (!p.checked(pargen::Modbus_TCP_Slave_EN_GAT))
        putBytes(block, block::kModbusGateway, kNoGateway);

    const auto port = static_cast<std::uint32_t>(parGenNumber(p, pargen::Modbus_TCP_Slave_Port));
    // The same port goes into both port fields.
    putU16(&block[block::kModbusPort], port);
    putU16(&block[block::kModbusPortCopy], port);
    // The bit is ORed into the options byte, which the defaults left at 0.
    if (p.checked(pargen::Modbus_TCP_Slave_READ_INPUT_REG)) block[block::kModbusOptions] |= 0x01;
}

void Read_Slave_Table(const project::DocumentReader& document, std::uint32_t base,
                      BuildState& state) {
    // The empty segment lies right after the kSlaveCount records. Its two zero bytes come before
    // the first real segment, hence the + 2.
    state.emptySegmentAddress = base + static_cast<std::uint32_t>(kSlaveCount * kSlaveRecordSize);
    state.nextSegmentAddress = state.emptySegmentAddress + 2;
    state.slaveCount = 0;
    state.totalInputBytes = 0;
    state.totalOutputBytes = 0;
    // For a missing document the result is zero slaves and zero totals.
    if (!document.missing()) {
        // The exchange memory map places the connections; the records take
        // their places from it.
        ExchangeMap map;
        // Each accepted row is placed and then recorded in one pass, so record i matches the map's
        // connection i.
        forEachConnectionRow(document.root(), state.notes, [&](int position, const DeviceRow& row) {
            const MappedConnection& placed = appendConnection(map, position, row);
            readSlaveRow(state, row, static_cast<std::size_t>(position), placed);
        });
        state.totalInputBytes = map.totalInput;
        state.totalOutputBytes = map.totalOutput;
    }
    // These fields must be written before Store_Parameter_Block computes the checksum.
    putU32(&state.block[block::kTotalInputBytes], state.totalInputBytes);
    putU32(&state.block[block::kTotalOutputBytes], state.totalOutputBytes);
    putU32(&state.block[block::kSlaveCountField], state.slaveCount);
}

void Store_Parameter_Block(BuildState& state, std::vector<std::uint8_t>& image) {
    // The checksum is the last change made to the block before it is copied out.
    putU32(&state.block[block::kChecksum], blockChecksum(state.block));
    image.insert(image.end(), state.block.begin(), state.block.end());
}

void Store_Slave_Table(const BuildState& state, std::vector<std::uint8_t>& image) {
    for (const SlaveEntry& e : state.entries) {
        const SlaveRecordBytes bytes = encodeRecord(e.record);
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    // These two bytes are the empty segment at emptySegmentAddress.
    image.push_back(0);
    image.push_back(0);
    for (const SlaveEntry& e : state.entries) {
        // Only the used bytes of each area are emitted, in the same key-then-data order in which
        // addresses were handed out.
        image.insert(image.end(), e.keyArea.begin(), e.keyArea.begin() + e.keySegmentLength);
        image.insert(image.end(), e.dataArea.begin(), e.dataArea.begin() + e.dataSegmentLength);
    }
}

ConfigurationImage Build_Image(const project::DocumentReader& parGen,
                               const project::DocumentReader& rules) {
    BuildState state;
    Set_Default_Parameters(state.block);
    Clear_Slave_Entries(state);
    Read_Communication_Parameters(parGen, state.block);
    putU32(&state.block[block::kSlaveTableAddressField], kSlaveTableAddress);
    Read_Slave_Table(rules, kSlaveTableAddress, state);

    ConfigurationImage image;
    // This is a capacity hint taken from the address just past the last segment.
    image.bytes.reserve(state.nextSegmentAddress - kDeviceBase);
    Store_Parameter_Block(state, image.bytes);
    Store_Slave_Table(state, image.bytes);
    image.notes = std::move(state.notes);
    return image;
}

Expected<ConfigurationImage> Build_Image(const project::ProjectFiles& files) {
    auto parGen = project::DocumentReader::open(files.parGen);
    // A document that fails to open stops the build before anything is computed.
    if (!parGen) return parGen.error();
    auto rules = project::DocumentReader::open(files.etherNetIpRules);
    if (!rules) return rules.error();
    return Build_Image(*parGen, *rules);
}

Status Write_Image(const ConfigurationImage& image, const std::filesystem::path& path) {
    // The bytes are written unchanged, reinterpreted as chars.
    return io::writeFileAtomic(
        path,
        std::string_view(reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size()));
}

}  // namespace sw::image
