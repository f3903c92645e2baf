// The requests the client sends, written to a capture file and decoded by
// tshark, an independent EtherNet/IP and CIP dissector: each field must read
// back as intended and no packet may be marked malformed. Skipped when
// tshark is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/test_support.h"
#include "core/net/encapsulation.h"
#include "core/net/row_connection.h"
#include "net_test_support.h"

using namespace sw::net;

namespace {

// A classic pcap file of Ethernet frames carrying IPv4 from 127.0.0.1 to
// 127.0.0.2.
class PcapWriter {
public:
    // Writes the 24-byte classic pcap global header: the magic number, from which readers detect
    // the byte order, then version 2.4, zero zone and accuracy, and a 65535-byte snapshot length.
    // Link type 1 means every record must start with an Ethernet header.
    explicit PcapWriter(const std::filesystem::path& path) : out_(path, std::ios::binary) {
        ByteWriter h;
        h.u32(0xA1B2C3D4);
        h.u16(2);
        h.u16(4);
        h.u32(0);
        h.u32(0);
        h.u32(65535);
        h.u32(1);  // Ethernet
        write(h.bytes());
    }

    // Builds the 8-byte UDP header in network byte order with be16 rather than ByteWriter's u16.
    // The length covers header plus payload, so a 24-byte payload gives 32.
    void udp(std::uint16_t from, std::uint16_t to, const Bytes& payload) {
        ByteWriter u;
        be16(u, from);
        be16(u, to);
        be16(u, 8 + payload.size());
        be16(u, 0);  // no checksum
        u.append(payload);
        frame(17, u.bytes());
    }

    // One TCP stream from port 50000 to 44818; sequence numbers run on.
    void tcp(const Bytes& payload) {
        ByteWriter t;
        be16(t, 50000);
        be16(t, kEncapsulationPort);
        be32(t, tcpSequence_);
        be32(t, 1);
        // 0x50 sets a data offset of five 32-bit words, a 20-byte header with no options; the
        // acknowledgement number stays 1 and the checksum is left zero.
        t.u8(0x50);
        t.u8(0x18);  // PSH, ACK
        be16(t, 65535);
        be16(t, 0);
        be16(t, 0);
        t.append(payload);
        // Advancing by the payload length keeps the segments contiguous: with a 28-byte first
        // payload, the second segment starts at sequence 29.
        tcpSequence_ += static_cast<std::uint32_t>(payload.size());
        frame(6, t.bytes());
    }

private:
    // Emits the low 16 bits of v, high byte first. It takes size_t so sums like 8 + payload.size()
    // need no cast; higher bits are dropped.
    static void be16(ByteWriter& w, std::size_t v) {
        w.u8(static_cast<std::uint32_t>(v >> 8));
        w.u8(static_cast<std::uint32_t>(v));
    }
    static void be32(ByteWriter& w, std::uint32_t v) {
        be16(w, v >> 16);
        be16(w, v & 0xFFFF);
    }

    // Wraps the segment in a 20-byte IPv4 header (0x45 is version 4 with a five-word header) with
    // the don't-fragment flag and TTL 64, then in an Ethernet header and a pcap record.
    void frame(std::uint8_t protocol, const Bytes& transport) {
        ByteWriter ip;
        ip.u8(0x45);
        ip.u8(0);
        be16(ip, 20 + transport.size());
        be16(ip, ++ipId_);
        be16(ip, 0x4000);
        ip.u8(64);
        ip.u8(protocol);
        be16(ip, 0);
        ip.append(Bytes{127, 0, 0, 1, 127, 0, 0, 2});
        // The sum runs over the 20 header bytes while the checksum field still holds the zero
        // written above. Carries are then folded back into 16 bits, and the ones' complement is
        // stored big-endian at bytes 10 and 11.
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2) sum += ip.bytes()[i] << 8 | ip.bytes()[i + 1];
        while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
        ip.bytes()[10] = static_cast<std::uint8_t>(~sum >> 8);
        ip.bytes()[11] = static_cast<std::uint8_t>(~sum);
        ip.append(transport);

        ByteWriter eth;
        // Link type 1 needs a 14-byte Ethernet header, ending in EtherType 0x0800 for IPv4, in
        // front of the IP header.
        eth.append(Bytes{0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0x08, 0x00});
        eth.append(ip.bytes());
        ByteWriter rec;
        // Each record is stamped one second after the previous one, and its captured and original
        // lengths are equal, so no frame is cut short.
        rec.u32(++seconds_);
        rec.u32(0);
        rec.u32(static_cast<std::uint32_t>(eth.size()));
        rec.u32(static_cast<std::uint32_t>(eth.size()));
        rec.append(eth.bytes());
        write(rec.bytes());
    }

    void write(const Bytes& b) {
        out_.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    std::ofstream out_;
    // Shared by every tcp() call, so all segments form one stream.
    std::uint32_t tcpSequence_ = 1;
    std::uint16_t ipId_ = 0;
    std::uint32_t seconds_ = 1700000000;
};

// Returns everything the shell command writes to standard output, ignoring its exit status. A
// failed popen also yields an empty string.
std::string run(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
    return out;
}

// command -v prints a path only when tshark is found on the PATH.
bool haveTshark() { return !run("command -v tshark 2>/dev/null").empty(); }

// Field values of one frame, as tshark shows them (several values joined by ",").
std::map<std::string, std::string> fields(const std::filesystem::path& file, int frame,
                                          const std::vector<std::string>& names) {
    // The display filter keeps a single frame. -T fields prints one line with the -e columns in
    // the order given, '|' between columns and ',' between repeated occurrences, which is how
    // frame 3's O->T and T->O sizes read as "12,12".
    std::string command = "tshark -r '" + file.string() +
                          "' -Y 'frame.number == " + std::to_string(frame) +
                          "' -T fields -E separator='|' -E occurrence=a -E aggregator=,";
    for (const auto& n : names) command += " -e " + n;
    command += " 2>/dev/null";
    std::string line = run(command);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::map<std::string, std::string> values;
    std::stringstream s(line);
    std::string value;
    // Columns are taken in the order of names, and every name gets an entry, so at() in the test
    // always finds it.
    for (const auto& n : names) {
        std::getline(s, value, '|');
        values[n] = value;
    }
    return values;
}

}  // namespace

TEST(Tshark, RequestsDecodeAsIntended) {
    if (!haveTshark()) GTEST_SKIP() << "tshark is not installed";
    sw::test::TempDir dir;
    const auto file = dir.path() / "requests.pcap";

    // The row enables both an electronic key and a data segment, so the Forward Open path carries
    // both, and frame 3 checks what tshark reads from them.
    sw::enip::SlaveTable table;
    sw::test::fillConnectionRow(table, 1, "127.0.0.2");
    table.setCell(1, sw::enip::kColEnableElectronicKey, "Y");
    table.setCell(1, sw::enip::kColElectronicKey, "0x34, 0x12, 0x0C, 0x00, 0x2A, 0x00, 0x82, 0x01");
    table.setCell(1, sw::enip::kColEnableDataSegment, "Y");
    table.setCell(1, sw::enip::kColDataSegment, "1,2,3");
    const auto connection = rowConnection(table, 1);
    ASSERT_TRUE(connection.ok());
    const Bytes path = connectionPath(*connection);

    ForwardOpenRequest q;
    // Distinct values, so each one can be recognised in its decoded field.
    q.originator = {0xFFFF, 0x01020304, 0x0506};
    q.otConnectionId = 0x11111111;
    q.toConnectionId = 0x22222222;
    q.otRpiUs = connection->rpiUs();
    q.toRpiUs = connection->rpiUs();
    q.otSize = connection->otSize();
    q.toSize = connection->toSize();
    q.connectionPath = path;
    {
        PcapWriter pcap(file);
        // Frames are numbered from 1 in write order: List Identity, Register Session, Forward
        // Open, Large Forward Open, Forward Close, an I/O packet and Unregister Session, matching
        // the numbers in the expectations.
        pcap.udp(50001, kEncapsulationPort, listIdentityRequest(500));
        pcap.tcp(registerSessionRequest());
        pcap.tcp(sendRRData(0x11223344, routerRequest(kServiceForwardOpen, kConnectionManagerPath,
                                                      forwardOpenData(q))));
        // A copy of q with only the large flag and the T->O size changed, so frame 4 expects sizes
        // "12,1000".
        ForwardOpenRequest large = q;
        large.large = true;
        large.toSize = 1000;
        pcap.tcp(
            sendRRData(0x11223344, routerRequest(kServiceLargeForwardOpen, kConnectionManagerPath,
                                                 forwardOpenData(large))));
        pcap.tcp(sendRRData(0x11223344, routerRequest(kServiceForwardClose, kConnectionManagerPath,
                                                      forwardCloseData(q.originator, path))));
        pcap.udp(kIoPort, kIoPort, ioPacket(0x11111111, 7, Bytes{7, 0, 0, 0, 0, 0, 1, 2}));
        pcap.tcp(unregisterSessionRequest(0x11223344));
    }

    // No frame may carry a malformed-packet mark or a warning of the dissectors.
    const std::string problems =
        run("tshark -r '" + file.string() +
            "' -Y '_ws.malformed || _ws.expert.severity >= 0x00600000' -T fields -e frame.number "
            "-e _ws.expert.message 2>/dev/null");
    EXPECT_EQ(problems, "");

    struct Expect {
        int frame;
        std::map<std::string, std::string> values;
    };
    const Expect expected[] = {
        {1, {{"enip.command", "0x0063"}, {"enip.listid_delay", "500"}}},
        {2, {{"enip.command", "0x0065"}, {"enip.rs.version", "1"}}},
        {3,
         {{"enip.command", "0x006f"},
          {"enip.session", "0x11223344"},
          {"cip.service", "0x54"},
          {"cip.cm.ot_connid", "0x11111111"},
          {"cip.cm.to_connid", "0x22222222"},
          {"cip.cm.conn_serial_num", "0x0506"},
          {"cip.cm.vendor", "0xffff"},
          {"cip.cm.orig_serial_num", "0x01020304"},
          {"cip.cm.otrpi", "20000"},
          {"cip.cm.torpi", "20000"},
          {"cip.cm.fwo.consize", "12,12"},
          {"cip.cm.fwo.type", "2,2"},
          {"cip.cm.fwo.prio", "2,2"},
          {"cip.cm.fwo.f_v", "0,0"},
          {"cip.cm.fwo.dir", "0"},
          {"cip.cm.fwo.trigger", "0"},
          {"cip.cm.fwo.transport", "1"},
          {"cip.cm.connpath_size", "12"},
          {"cip.ekey.vendor", "0x1234"},
          {"cip.ekey.devtype", "0x000c"},
          {"cip.ekey.product_code", "0x002a"},
          {"cip.ekey.comp_bit", "0x01"},
          {"cip.ekey.major_rev", "2"},
          {"cip.ekey.minor_rev", "1"},
          {"cip.class", "0x06,0x04"},
          {"cip.connpoint", "0x96,0x64"},
          {"cip.data_segment.size", "2"}}},
        {4,
         {{"cip.service", "0x5b"}, {"cip.cm.fwo.consize", "12,1000"}, {"cip.cm.fwo.type", "2,2"}}},
        {5,
         {{"cip.service", "0x4e"},
          {"cip.cm.conn_serial_num", "0x0506"},
          {"cip.cm.orig_serial_num", "0x01020304"},
          {"cip.connpoint", "0x96,0x64"}}},
        {6, {{"enip.cpf.sai.connid", "0x11111111"}, {"enip.cpf.sai.seq", "7"}}},
        {7, {{"enip.command", "0x0066"}, {"enip.session", "0x11223344"}}},
    };
    for (const Expect& e : expected) {
        std::vector<std::string> names;
        // Names are taken in the map's sorted order, and fields() returns them keyed by name.
        for (const auto& [name, value] : e.values) names.push_back(name);
        const auto got = fields(file, e.frame, names);
        for (const auto& [name, value] : e.values) {
            EXPECT_EQ(got.at(name), value) << "frame " << e.frame << " field " << name;
        }
    }
}
