// dump-image FILE [--json]: shows every field of a configuration image, each
// slave record and each segment with its device address.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/image/image_decoder.h"
#include "core/io/file_io.h"
#include "text_table.h"

namespace sw::cli {

namespace {

using nlohmann::json;
using namespace sw::image;

// file is the required positional path; json switches from the text layout to JSON.
struct DumpImageOptions {
    std::string file;
    bool json = false;
};

// "%0*X" pads the hex digits with zeros to the given width, and a width of 0 means no padding. For
// example, hex(10) gives "0xA" and hex(10, 4) gives "0x000A". The buffer fits "0x", 8 digits and
// the terminator.
std::string hex(std::uint32_t value, int digits = 0) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

std::string ipText(const std::array<std::uint8_t, 4>& ip) {
    return std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." +
           std::to_string(ip[3]);
}

// Only the two known segment types are named; any other type byte is shown as "unknown".
const char* segmentKind(std::uint8_t type) {
    switch (type) {
        case kKeySegmentType:
            return "electronic key";
        case kDataSegmentType:
            return "data segment";
        default:
            return "unknown";
    }
}

// Copies the segment's fields unchanged. The data bytes are passed as they are, so their JSON form
// is whatever the json conversion of that container gives.
json segmentJson(const DecodedSegment& s) {
    return {{"address", s.address}, {"fileOffset", s.fileOffset}, {"length", s.length},
            {"type", s.type},       {"words", s.words},           {"data", s.data}};
}

// The record's numeric fields are written raw. electronicKey and dataSegment are null when the
// decoder found no segment for that record.
json recordJson(const DecodedRecord& d) {
    const SlaveRecord& r = d.record;
    json j = {{"ipAddress", ipText(r.ipAddress)},
              {"startInput", r.startInput},
              {"inputBytes", r.inputBytes},
              {"inputOffset", r.inputOffset},
              {"startOutput", r.startOutput},
              {"outputBytes", r.outputBytes},
              {"outputOffset", r.outputOffset},
              {"instanceTO", r.instanceTO},
              {"connectionPointTO", r.connectionPointTO},
              {"instanceOT", r.instanceOT},
              {"connectionPointOT", r.connectionPointOT},
              {"pollTime", r.pollTime},
              {"connectionFlags", r.connectionFlags},
              {"electronicKeyAddress", r.electronicKeyAddress},
              {"dataSegmentAddress", r.dataSegmentAddress}};
    j["electronicKey"] = d.electronicKey ? segmentJson(*d.electronicKey) : json(nullptr);
    j["dataSegment"] = d.dataSegment ? segmentJson(*d.dataSegment) : json(nullptr);
    return j;
}

// The parameters keep both the stored checksum and the computed one, so a JSON reader must compare
// them itself; the text view does that comparison. Records, segments and findings follow in
// decoder order.
json imageJson(const DecodedImage& image) {
    const DecodedParameters& p = image.parameters;
    json j;
    j["fileSize"] = image.fileSize;
    j["parameters"] = {{"reserved000", p.reserved000},
                       {"reserved00C", p.reserved00C},
                       {"reserved03C", p.reserved03C},
                       {"modbusIp", ipText(p.modbusIp)},
                       {"modbusMask", ipText(p.modbusMask)},
                       {"modbusGateway", ipText(p.modbusGateway)},
                       {"reservedPort", p.reservedPort},
                       {"modbusPort", p.modbusPort},
                       {"modbusPortCopy", p.modbusPortCopy},
                       {"modbusOptions", p.modbusOptions},
                       {"totalInputBytes", p.totalInputBytes},
                       {"totalOutputBytes", p.totalOutputBytes},
                       {"etherNetIpIp", ipText(p.etherNetIpIp)},
                       {"etherNetIpMask", ipText(p.etherNetIpMask)},
                       {"etherNetIpGateway", ipText(p.etherNetIpGateway)},
                       {"slaveCount", p.slaveCount},
                       {"slaveTableAddress", p.slaveTableAddress},
                       {"checksum", p.checksum},
                       {"computedChecksum", p.computedChecksum}};
    j["records"] = json::array();
    for (const DecodedRecord& r : image.records) j["records"].push_back(recordJson(r));
    j["segments"] = json::array();
    for (const DecodedSegment& s : image.segments) j["segments"].push_back(segmentJson(s));
    j["findings"] = image.findings;
    return j;
}

void printSegment(std::ostream& out, const DecodedSegment& s) {
    // words is printed through int so it always shows as a number.
    out << "  " << hex(s.address) << " (offset " << s.fileOffset << ") " << segmentKind(s.type)
        << ", type " << hex(s.type, 2) << ", length " << s.length << ", words "
        << static_cast<int>(s.words) << ", " << s.data.size() << " bytes: " << hexBytes(s.data)
        << "\n";
}

// The hex offsets in the parameter labels are fixed text, not values read from the image. The
// checksum line shows "(matches)" when the stored and computed sums agree, and otherwise shows the
// computed sum in 8 hex digits.
void printImage(std::ostream& out, const std::string& file, const DecodedImage& image) {
    const DecodedParameters& p = image.parameters;
    out << file << ": " << image.fileSize << " bytes\n";
    out << "Parameter block (" << hex(kDeviceBase) << ")\n"
        << "  0x000 reserved              " << p.reserved000 << "\n"
        << "  0x00C reserved              " << p.reserved00C << "\n"
        << "  0x028 Modbus TCP IP         " << ipText(p.modbusIp) << "\n"
        << "  0x02C Modbus TCP mask       " << ipText(p.modbusMask) << "\n"
        << "  0x030 Modbus TCP gateway    " << ipText(p.modbusGateway) << "\n"
        << "  0x034 reserved port         " << p.reservedPort << "\n"
        << "  0x036 Modbus TCP port       " << p.modbusPort << "\n"
        << "  0x038 Modbus TCP port copy  " << p.modbusPortCopy << "\n"
        << "  0x03A Modbus TCP options    " << hex(p.modbusOptions, 4) << "\n"
        << "  0x03C reserved              " << p.reserved03C << "\n"
        << "  0x074 total input bytes     " << p.totalInputBytes << "\n"
        << "  0x078 total output bytes    " << p.totalOutputBytes << "\n"
        << "  0x130 EtherNet/IP IP        " << ipText(p.etherNetIpIp) << "\n"
        << "  0x134 EtherNet/IP mask      " << ipText(p.etherNetIpMask) << "\n"
        << "  0x138 EtherNet/IP gateway   " << ipText(p.etherNetIpGateway) << "\n"
        << "  0x278 slave count           " << p.slaveCount << "\n"
        << "  0x27C slave table address   " << hex(p.slaveTableAddress) << "\n"
        << "  0x7FC checksum              " << hex(p.checksum, 8)
        << (p.checksum == p.computedChecksum ? " (matches)"
                                             : " (sum is " + hex(p.computedChecksum, 8) + ")")
        << "\n";
    // The slave table's address is the device base plus the table offset, printed before the
    // records.
    out << "Slave table (" << hex(kDeviceBase + kSlaveTableOffset) << ")\n";
    for (std::size_t i = 0; i < image.records.size(); ++i) {
        const SlaveRecord& r = image.records[i].record;
        // A record equal to a value-initialized SlaveRecord is reported as unused. Record numbers
        // count from 0.
        if (r == SlaveRecord{}) {
            out << "  record " << i << ": unused\n";
            continue;
        }
        // connectionFlags holds two 3-bit header fields and a reset-data bit. For flags 0x001A
        // (binary 011010), the T>O header is 26 & 7 = 2 and the O>T header is (26 >> 3) & 7 = 3.
        // Reset data tests only the kFlagResetData mask.
        out << "  record " << i << ": IP " << ipText(r.ipAddress) << ", input start "
            << r.startInput << " bytes " << r.inputBytes << " offset " << r.inputOffset
            << ", output start " << r.startOutput << " bytes " << r.outputBytes << " offset "
            << r.outputOffset << ", instance T>O " << r.instanceTO << " point T>O "
            << r.connectionPointTO << ", instance O>T " << r.instanceOT << " point O>T "
            << r.connectionPointOT << ", poll " << r.pollTime << " ms, flags "
            << hex(r.connectionFlags, 4) << " (header T>O " << (r.connectionFlags & 7) << ", O>T "
            << ((r.connectionFlags >> 3) & 7) << ", reset data "
            << ((r.connectionFlags & kFlagResetData) ? "yes" : "no") << "), key "
            << hex(r.electronicKeyAddress) << ", data " << hex(r.dataSegmentAddress) << "\n";
    }
    // The empty segment is shown only by its address; none of its bytes are printed.
    out << "Empty segment (" << hex(kDeviceBase + kEmptySegmentOffset) << ")\n";
    out << "Segments (" << image.segments.size() << ")\n";
    for (const DecodedSegment& s : image.segments) printSegment(out, s);
    for (const std::string& f : image.findings) out << "Finding: " << f << "\n";
}

// Reads the whole file and views its bytes as unsigned data for decodeImage. A decode error is
// prefixed with the file name, while a read error is printed as it is; both return
// kExitInvalidInput.
int runDumpImage(const DumpImageOptions& options) {
    const auto bytes = io::readFile(io::pathFromUtf8(options.file));
    if (!bytes) {
        std::cerr << bytes.error().message << "\n";
        return kExitInvalidInput;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const auto image = decodeImage(std::span<const std::uint8_t>(data, bytes->size()));
    if (!image) {
        std::cerr << options.file << ": " << image.error().message << "\n";
        return kExitInvalidInput;
    }
    if (options.json) {
        std::cout << imageJson(*image).dump(2) << "\n";
    } else {
        printImage(std::cout, options.file, *image);
    }
    return kExitOk;
}

// The callback runs after parsing and passes the dump's status to exitWith.
void setup(CLI::App& app) {
    auto options = std::make_shared<DumpImageOptions>();
    CLI::App* cmd = app.add_subcommand("dump-image", "Show the fields of a configuration image");
    cmd->add_option("FILE", options->file, "Image file (bank.bin)")->required();
    cmd->add_flag("--json", options->json, "JSON output");
    cmd->callback([options] { exitWith(runDumpImage(*options)); });
}

// Adds the dump-image subcommand during static initialization.
const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli
