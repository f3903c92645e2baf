// Request bytes, reply parsing, status texts, ranges and matching of the
// EtherNet/IP client, without sockets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/cip_status.h"
#include "core/net/connection_test.h"
#include "core/net/discovery.h"
#include "core/net/encapsulation.h"
#include "core/net/row_connection.h"
#include "net_test_support.h"

using namespace sw::net;
using sw::enip::SlaveTable;

namespace {

// Each field holds a distinct value, so a swapped or shifted field fails the whole-record
// comparison. Vendor 0x1234, type 12, product 42 and revision 2.3 are also what the key cases
// compare against.
Identity sampleIdentity() {
    Identity id;
    id.vendorId = 0x1234;
    id.deviceType = 12;
    id.productCode = 42;
    id.revisionMajor = 2;
    id.revisionMinor = 3;
    id.status = 0x30;
    id.serial = 0xA1B2C3D4;
    id.productName = "Valve island";
    id.state = 3;
    return id;
}

// Built by hand around identityItem: item count 1, item type, item length, then the item, under an
// encapsulation header with session 0. The offsets in the refusal cases below count from this
// layout.
Bytes listIdentityReply(const Identity& id) {
    const Bytes item = identityItem(id, kEncapsulationPort, {192, 168, 1, 5});
    ByteWriter w;
    w.u16(1);
    w.u16(kItemIdentity);
    w.u16(static_cast<std::uint32_t>(item.size()));
    w.append(item);
    return encapsulate(kCmdListIdentity, 0, {}, w.bytes());
}

// On error the failure is recorded with its message and a default RowConnection is returned, so
// the test goes on instead of dereferencing the error.
RowConnection connectionOf(const SlaveTable& t, int row) {
    auto c = rowConnection(t, row);
    EXPECT_TRUE(c.ok()) << (c.ok() ? "" : c.error().message);
    return c.ok() ? *c : RowConnection{};
}

}  // namespace

TEST(ListIdentity, RequestStatesTheMaximumDelayInTheSenderContext) {
    const Bytes r = listIdentityRequest(500);
    // The request is a bare 24-byte header with length 0. 500 ms is 0x01F4, so sender-context
    // bytes 12 and 13 read F4 01, low byte first.
    ASSERT_EQ(r.size(), 24u);
    EXPECT_EQ(r[0], 0x63);
    EXPECT_EQ(r[2], 0);  // no data
    EXPECT_EQ(r[12], 0xF4);
    EXPECT_EQ(r[13], 0x01);
}

TEST(ListIdentity, ReplyFieldsAreRead) {
    const auto id = parseListIdentityReply(listIdentityReply(sampleIdentity()));
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, sampleIdentity());
}

// Every cut of a valid answer, and answers whose lengths lie, are refused
// rather than read past their end.
TEST(ListIdentity, TruncatedAndLyingAnswersAreRefused) {
    const Bytes good = listIdentityReply(sampleIdentity());
    for (std::size_t size = 0; size < good.size(); ++size) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(parseListIdentityReply(cut)) << size;
        // The header's length adjusted to the cut: the items must still fit.
        if (size >= 24) {
            // The length is set to what follows the 24-byte header, so only the item's own lengths
            // can show the cut.
            cut[2] = static_cast<std::uint8_t>(size - 24);
            cut[3] = 0;
            EXPECT_FALSE(parseListIdentityReply(cut)) << "adjusted " << size;
        }
    }
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Offset 24 is the item count and 28 the low byte of the item length. 24 + 6 + 2 + 16 + 14
    // skips the count, type and length, a 2-byte field, the 16-byte socket address, and vendor
    // through serial, landing on the name length.
    const Case cases[] = {
        {"item length beyond the packet", 28, 0xFF},
        {"name length beyond the item", 24 + 6 + 2 + 16 + 14, 200},
        {"wrong command", 0, 0x64},
        {"encapsulation status set", 8, 1},
        {"item count beyond the items", 24, 2},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.offset] = c.value;
        EXPECT_FALSE(parseListIdentityReply(bad)) << c.what;
    }
    // A trailing byte is refused too: the header length must cover the whole packet, not merely
    // fit inside it.
    Bytes longer = good;
    longer.push_back(0);  // the header's length no longer covers the packet
    EXPECT_FALSE(parseListIdentityReply(longer));
}

TEST(HostRange, CidrAndFirstLast) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"192.168.1.0/24", 254, "192.168.1.1", "192.168.1.254"},
        {"10.0.0.8/30", 2, "10.0.0.9", "10.0.0.10"},
        {"10.0.0.8/31", 2, "10.0.0.8", "10.0.0.9"},
        {"10.0.0.8/32", 1, "10.0.0.8", "10.0.0.8"},
        {"192.168.1.77/24", 254, "192.168.1.1", "192.168.1.254"},
        {"127.0.0.1-127.0.1.0", 256, "127.0.0.1", "127.0.1.0"},
        {" 10.1.1.1 - 10.1.1.1 ", 1, "10.1.1.1", "10.1.1.1"},
    };
    for (const Case& c : cases) {
        const auto hosts = parseHostRange(c.text);
        ASSERT_TRUE(hosts.ok()) << c.text;
        ASSERT_EQ(hosts->size(), c.count) << c.text;
        EXPECT_EQ(ipText(hosts->front()), c.first) << c.text;
        EXPECT_EQ(ipText(hosts->back()), c.last) << c.text;
    }
    // Refused: no prefix or range, a prefix over 32 or empty, a reversed range, octet 256,
    // non-numeric ends, and even a well-formed /8.
    for (const char* bad : {"10.0.0.1", "10.0.0.0/33", "10.0.0.0/", "10.0.0.5-10.0.0.1",
                            "10.0.0.256/24", "a-b", "10.0.0.0/8"}) {
        EXPECT_FALSE(parseHostRange(bad).ok()) << bad;
    }
}

TEST(ElectronicKey, ComparedAsTheAdapterChecksIt) {
    const Identity id = sampleIdentity();  // 0x1234, type 12, product 42, rev 2.3
    struct Case {
        const char* what;
        std::vector<std::uint8_t> key;
        bool matches;
    };
    // The bytes are vendor, device type and product code, two each low byte first, then major and
    // minor. A major with bit 7 set (0x82) asks for compatibility, which accepts device minor 3
    // for key minor 1 but not for 4. The plain form needs equal minors.
    const Case cases[] = {
        {"exact", {0x34, 0x12, 12, 0, 42, 0, 2, 3}, true},
        {"compatible, older minor", {0x34, 0x12, 12, 0, 42, 0, 0x82, 1}, true},
        {"compatible, newer minor", {0x34, 0x12, 12, 0, 42, 0, 0x82, 4}, false},
        {"exact minor differs", {0x34, 0x12, 12, 0, 42, 0, 2, 1}, false},
        {"zero fields match anything", {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"vendor", {0x35, 0x12, 12, 0, 42, 0, 2, 3}, false},
        {"device type", {0x34, 0x12, 13, 0, 42, 0, 2, 3}, false},
        {"product code", {0x34, 0x12, 12, 0, 43, 0, 2, 3}, false},
        {"major revision", {0x34, 0x12, 12, 0, 42, 0, 0x83, 3}, false},
    };
    for (const Case& c : cases) {
        const KeyComparison k = compareKey(c.key, id);
        ASSERT_TRUE(k.matches.has_value()) << c.what;
        EXPECT_EQ(*k.matches, c.matches) << c.what;
        // A reason is required exactly when the key fails.
        EXPECT_EQ(k.reason.empty(), c.matches) << c.what;
    }
}

TEST(RowConnection, TakesTheValuesTheImageHolds) {
    SlaveTable t;
    sw::test::fillConnectionRow(t, 1, "10.0.0.1");
    // Disabling row 1 does not stop row 2 from resolving; only a row above without an address
    // does, as the next test shows.
    t.setCell(1, sw::enip::kColEnable, "N");
    sw::test::fillConnectionRow(t, 2, "10.0.0.2");
    t.setCell(2, sw::enip::kColStartInput, "4");
    t.setCell(2, sw::enip::kColInstanceOT, "0x120");
    t.setCell(2, sw::enip::kColEnableElectronicKey, "Y");
    t.setCell(2, sw::enip::kColElectronicKey, "0x34, 0x12, 0x0C, 0x00, 0x2A, 0x00, 0x82, 0x01");
    t.setCell(2, sw::enip::kColEnableDataSegment, "Y");
    t.setCell(2, sw::enip::kColDataSegment, "1,2,3");
    const RowConnection c = connectionOf(t, 2);
    EXPECT_EQ(ipText(c.ip), "10.0.0.2");
    EXPECT_EQ(c.toSize(), 4u + 10 + 2);     // Start + Num + sequence count
    EXPECT_EQ(c.otSize(), 0u + 6 + 4 + 2);  // run/idle header by default O->T
    EXPECT_EQ(c.rpiUs(), 20000u);
    // The text 0x120 is read as hex, 288, which needs the 16-bit segment 0x25, a pad byte and 20
    // 01 low byte first. O->T instance 288 differs from T->O instance 1, so each gets a segment.
    // The data segment counts words, so three bytes become 2 words with a zero pad.
    const Bytes expected = {0x34, 0x04, 0x34, 0x12, 0x0C, 0x00, 0x2A, 0x00, 0x82, 0x01,  // key
                            0x20, 0x04,                                                  // class 4
                            0x25, 0x00, 0x20, 0x01,            // instance 288
                            0x2C, 150,                         // O->T point
                            0x24, 0x01,                        // T->O instance
                            0x2C, 100,                         // T->O point
                            0x80, 0x02, 1,    2,    3,    0};  // data, padded
    EXPECT_EQ(connectionPath(c), expected);
}

TEST(RowConnection, RowsTheGatewayWouldNotOpenAreRefused) {
    struct Case {
        const char* what;
        int row;
        int column;
        const char* value;
        const char* message;
    };
    // Each case changes one thing on two good rows, where row 2 holds an 8-byte key. A column of 0
    // means only the row differs.
    const Case cases[] = {
        {"not enabled", 2, sw::enip::kColEnable, "N", "Row 2 is not enabled"},
        {"no address", 2, sw::enip::kColIpAddress, " ", "Row 2 has no IP address"},
        {"below a gap", 3, 0, "", "Row 3 is not saved: row 2 above it has no IP address"},
        {"bad address", 2, sw::enip::kColIpAddress, "10.0.0.300",
         "Row 2: \"10.0.0.300\" is not a valid IP address"},
        {"poll time 0", 2, sw::enip::kColTimePoll, "0", "Row 2: Time Poll 0 ms cannot be sent"},
        {"short key", 2, sw::enip::kColElectronicKey, "1,2,3",
         "Row 2: the Electronic Key must hold 8 bytes"},
        {"out of range", 11, 0, "", "Row 11 does not exist"},
    };
    for (const Case& c : cases) {
        SlaveTable t;
        sw::test::fillConnectionRow(t, 1, "10.0.0.1");
        sw::test::fillConnectionRow(t, 2, "10.0.0.2");
        t.setCell(2, sw::enip::kColEnableElectronicKey, "Y");
        t.setCell(2, sw::enip::kColElectronicKey, "1,2,3,4,5,6,7,8");
        // Row 2's address is cleared after row 3 is filled, leaving a gap above row 3.
        if (c.row == 3) {
            sw::test::fillConnectionRow(t, 3, "10.0.0.3");
            t.setCell(2, sw::enip::kColIpAddress, "");
        }
        if (c.column != 0) t.setCell(2, c.column, c.value);
        const auto result = rowConnection(t, c.row);
        ASSERT_FALSE(result.ok()) << c.what;
        // rfind(message, 0) == 0 checks only that the error starts with the expected text.
        EXPECT_EQ(result.error().message.rfind(c.message, 0), 0u)
            << c.what << ": " << result.error().message;
    }
}

TEST(ForwardOpen, NormalAndLargeRequestBytes) {
    ForwardOpenRequest q;
    q.originator = {0xFFFF, 0x01020304, 0x0506};
    q.otConnectionId = 0x11111111;
    q.toConnectionId = 0x22222222;
    q.otRpiUs = 20000;
    q.toRpiUs = 20000;
    q.otSize = 12;
    q.toSize = 16;
    q.connectionPath = {0x20, 0x04, 0x24, 0x01, 0x2C, 0x96, 0x2C, 0x64};
    const Bytes normal = forwardOpenData(q);
    // Offsets 0 to 21 hold the ticks, both IDs, serial, vendor, originator serial, multiplier and
    // reserved bytes, and the O->T RPI takes 22 to 25. So the 16-bit O->T parameters 0x480C sit at
    // 26, the T->O RPI at 28 and its parameters 0x4810 at 32, followed by transport and path
    // words.
    ASSERT_EQ(normal.size(), 36u + 8);
    EXPECT_EQ(normal[26], 0x0C);  // O->T parameters: size 12
    EXPECT_EQ(normal[27], 0x48);  // point-to-point, scheduled, fixed
    EXPECT_EQ(normal[32], 0x10);
    EXPECT_EQ(normal[33], 0x48);
    EXPECT_EQ(normal[34], 0x01);  // class 1, cyclic
    EXPECT_EQ(normal[35], 4);     // path words

    // Each parameter word widens to 32 bits, giving 40 fixed bytes. 600 is 0x0258, laid out 58 02
    // 00 48 with the flags in the top byte.
    q.large = true;
    q.otSize = 600;
    const Bytes large = forwardOpenData(q);
    ASSERT_EQ(large.size(), 40u + 8);
    EXPECT_EQ(large[26], 600 & 0xFF);
    EXPECT_EQ(large[27], 600 >> 8);
    EXPECT_EQ(large[28], 0x00);
    EXPECT_EQ(large[29], 0x48);
}

TEST(CipStatus, CommissioningCodesHaveCauseRemedyAndCell) {
    for (std::uint16_t code : {0x0100, 0x0106, 0x0111, 0x0114, 0x0115, 0x0116, 0x0117, 0x0127,
                               0x0128, 0x0129, 0x0203, 0x0315}) {
        const auto s = connectionManagerStatus(code);
        ASSERT_TRUE(s) << std::hex << code;
        EXPECT_FALSE(s->cause.empty()) << std::hex << code;
        EXPECT_FALSE(s->remedy.empty()) << std::hex << code;
    }
    // Codes tied to a row setting name its column: key mismatch names the key, RPI refusal the
    // poll time, and T->O size Num Input.
    EXPECT_EQ(connectionManagerStatus(0x0114)->column, sw::enip::kColElectronicKey);
    EXPECT_EQ(connectionManagerStatus(0x0111)->column, sw::enip::kColTimePoll);
    EXPECT_EQ(connectionManagerStatus(0x0128)->column, sw::enip::kColNumInput);
    // Unknown codes keep their value, four hex digits for extended and two for general, and say
    // unknown instead of failing.
    EXPECT_EQ(extendedStatusLine(0x0106), "0x0106 Ownership conflict");
    EXPECT_EQ(extendedStatusLine(0x0999), "0x0999 unknown extended status");
    EXPECT_EQ(generalStatusLine(0x01), "0x01 Connection failure");
    EXPECT_EQ(generalStatusLine(0xEE), "0xEE unknown general status");
}

// The sizes an adapter states come back in the row's own terms.
TEST(CipStatus, StatedSizesInTheRowsTerms) {
    SlaveTable t;
    sw::test::fillConnectionRow(t, 1, "10.0.0.1");
    t.setCell(1, sw::enip::kColStartInput, "2");
    t.setCell(1, sw::enip::kColNumInput, "6");
    const RowConnection c = connectionOf(t, 1);
    struct Case {
        std::vector<std::uint16_t> extended;
        const char* cause;
        int column;
    };
    // Row 1 has Start Input 2 and Num Input 6. The stated T->O size 34 less the 2-byte sequence
    // count is 32. The O->T size 14 less the 4-byte run/idle header and the sequence count is 8. A
    // stated 1 is too small to subtract from and is quoted raw. 0x0128 with no size falls back to
    // a general sentence.
    const Case cases[] = {
        {{0x0128, 34},
         "The adapter expects 32 input bytes; Start Input + Num Input is 8.",
         sw::enip::kColNumInput},
        {{0x0127, 14},
         "The adapter expects 8 output bytes; Start Output + Num Output is 6.",
         sw::enip::kColNumOutput},
        {{0x0127, 1},
         "The adapter expects a O->T size of 1 bytes; Start Output + Num Output is 6.",
         sw::enip::kColNumOutput},
        {{0x0128},
         "The input size does not match the adapter's input assembly.",
         sw::enip::kColNumInput},
    };
    for (const Case& k : cases) {
        // Only the general and extended status are set; explainRefusal fills the cause, column and
        // remedy from them and the row.
        ConnectionTestResult r;
        r.generalStatus = 0x01;
        r.extendedStatus = k.extended;
        explainRefusal(c, r);
        EXPECT_EQ(r.cause, k.cause);
        EXPECT_EQ(r.column, k.column);
        EXPECT_FALSE(r.remedy.empty());
    }
}
