/*
 * Translates CIP status codes into text for a connection test. Two constant tables map each listed
 * general status (one byte) and each listed connection-manager extended status (two bytes) to a
 * StatusText holding the meaning, cause, remedy and the slave-table column to change.
 * generalStatus and connectionManagerStatus search these tables with one shared linear lookup and
 * return nullopt for a code that is not listed. The two ...Line functions put the code in
 * fixed-width hex before the meaning and fall back to an "unknown" phrase, so they yield a line
 * even for unlisted codes.
 */
#include "core/net/cip_status.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/enip/slave_table.h"

namespace sw::net {

namespace {

using namespace enip;

// Row of the general-status table; code is compared with the one-byte general status of a reply.
// The table has no entries for 0x23 and 0x24, so those come back as unknown.
struct GeneralEntry {
    std::uint8_t code;
    StatusText status;
};

// Row of the extended-status table; the two-byte code is compared with the extended status word a
// caller passes in, usually the first word of a connection manager reply.
struct ExtendedEntry {
    std::uint16_t code;
    StatusText status;
};

// Remedy shared by several entries in both tables whose fault lies in values the row takes from
// the device description. It is defined once so the wording is the same everywhere.
constexpr std::string_view kCheckEds =
    "Compare the row with the adapter's EDS file or import the connection again.";

// clang-format off
constexpr std::array kGeneral = {
    GeneralEntry{0x00, {"Success", "", "", 0}},
    GeneralEntry{0x01, {"Connection failure", "The connection manager refused the connection; the extended status says why.", "", 0}},
    GeneralEntry{0x02, {"Resource unavailable", "The adapter has no free resources for another connection.", "Close other connections to the adapter (another scanner, a PLC) and try again.", 0}},
    GeneralEntry{0x03, {"Invalid parameter value", "A value of the request is out of the adapter's range.", std::string_view(kCheckEds), 0}},
    GeneralEntry{0x04, {"Path segment error", "The adapter could not read the connection path.", "Check the instances and connection points of the row.", kColInstanceOT}},
    GeneralEntry{0x05, {"Path destination unknown", "The path names an object or instance the adapter does not have.", "Check the instances and connection points of the row.", kColInstanceOT}},
    GeneralEntry{0x06, {"Partial transfer", "Only part of the expected data was transferred.", "", 0}},
    GeneralEntry{0x07, {"Connection lost", "The messaging connection was lost.", "", 0}},
    GeneralEntry{0x08, {"Service not supported", "The adapter does not offer this service (it may not support I/O connections).", "Check that the device is an EtherNet/IP adapter with class 1 I/O.", 0}},
    GeneralEntry{0x09, {"Invalid attribute value", "An attribute value in the request is invalid.", std::string_view(kCheckEds), 0}},
    GeneralEntry{0x0A, {"Attribute list error", "", "", 0}},
    GeneralEntry{0x0B, {"Already in requested mode/state", "", "", 0}},
    GeneralEntry{0x0C, {"Object state conflict", "The adapter is in a state that does not allow the connection (for example not configured or faulted).", "Check the adapter's state and its LEDs; reset it if needed.", 0}},
    GeneralEntry{0x0D, {"Object already exists", "", "", 0}},
    GeneralEntry{0x0E, {"Attribute not settable", "", "", 0}},
    GeneralEntry{0x0F, {"Privilege violation", "", "", 0}},
    GeneralEntry{0x10, {"Device state conflict", "The device's current mode forbids the connection.", "Check the adapter's mode (for example a local configuration mode).", 0}},
    GeneralEntry{0x11, {"Reply data too large", "", "", 0}},
    GeneralEntry{0x12, {"Fragmentation of a primitive value", "", "", 0}},
    GeneralEntry{0x13, {"Not enough data", "The request was shorter than the adapter expects.", "", 0}},
    GeneralEntry{0x14, {"Attribute not supported", "", "", 0}},
    GeneralEntry{0x15, {"Too much data", "The request carried more data than the adapter expects.", "Check the Data Segment of the row.", kColDataSegment}},
    GeneralEntry{0x16, {"Object does not exist", "The path names an object the adapter does not have.", "Check the instances and connection points of the row.", kColInstanceOT}},
    GeneralEntry{0x17, {"Service fragmentation sequence not in progress", "", "", 0}},
    GeneralEntry{0x18, {"No stored attribute data", "", "", 0}},
    GeneralEntry{0x19, {"Store operation failure", "", "", 0}},
    GeneralEntry{0x1A, {"Routing failure, request packet too large", "", "", 0}},
    GeneralEntry{0x1B, {"Routing failure, response packet too large", "", "", 0}},
    GeneralEntry{0x1C, {"Missing attribute list entry data", "", "", 0}},
    GeneralEntry{0x1D, {"Invalid attribute value list", "", "", 0}},
    GeneralEntry{0x1E, {"Embedded service error", "", "", 0}},
    GeneralEntry{0x1F, {"Vendor specific error", "The adapter refused the request for a reason of its own; the extended status is the vendor's code.", "Look the extended status up in the adapter's manual.", 0}},
    GeneralEntry{0x20, {"Invalid parameter", "A parameter of the request is invalid.", std::string_view(kCheckEds), 0}},
    GeneralEntry{0x21, {"Write-once value or medium already written", "", "", 0}},
    GeneralEntry{0x22, {"Invalid reply received", "", "", 0}},
    GeneralEntry{0x25, {"Key failure in path", "The electronic key of the path does not match the device.", "Correct the Electronic Key of the row or disable it.", kColElectronicKey}},
    GeneralEntry{0x26, {"Path size invalid", "The connection path is too long or too short for the adapter.", "Check the Data Segment and the path values of the row.", kColDataSegment}},
    GeneralEntry{0x27, {"Unexpected attribute in list", "", "", 0}},
    GeneralEntry{0x28, {"Invalid member ID", "", "", 0}},
    GeneralEntry{0x29, {"Member not settable", "", "", 0}},
    GeneralEntry{0x2A, {"Group 2 only server general failure", "", "", 0}},
    GeneralEntry{0x2B, {"Unknown Modbus error", "", "", 0}},
    GeneralEntry{0x2C, {"Attribute not gettable", "", "", 0}},
};

// Extended statuses, grouped by the high byte of the code. An empty cause or remedy is allowed:
// explainRefusal shows the meaning in place of an empty cause, an empty remedy means no cell of
// the row helps, and column 0 names no cell. lookUp scans linearly, so the order of entries only
// matters if a code appeared twice, in which case the first entry wins.
constexpr std::array kExtended = {
    ExtendedEntry{0x0100, {"Connection in use or duplicate Forward Open", "The adapter already has this connection open, often from the gateway itself or another scanner using the same connection points.", "Stop the other owner (switch the gateway off or disconnect it) or wait until its connection times out, then test again.", 0}},
    ExtendedEntry{0x0103, {"Transport class and trigger combination not supported", "The adapter does not accept cyclic class 1 connections at these points.", "Choose another connection of the EDS file.", kColConnectionPointOT}},
    ExtendedEntry{0x0106, {"Ownership conflict", "Another scanner already owns the adapter's outputs (exclusive owner connection).", "Remove the other owner or use an input-only or listen-only connection point.", kColConnectionPointOT}},
    ExtendedEntry{0x0107, {"Target connection not found", "The adapter knows no connection for this triad (Forward Close of a connection that is gone).", "", 0}},
    ExtendedEntry{0x0108, {"Invalid network connection parameter", "The connection type, priority or size form is not accepted.", std::string_view(kCheckEds), 0}},
    ExtendedEntry{0x0109, {"Invalid connection size", "A data size does not match the assembly of the adapter.", "Set Start and Num of Input and Output to the assembly sizes of the EDS file.", kColNumInput}},
    ExtendedEntry{0x0110, {"Target for connection not configured", "The adapter has not been configured for this connection.", "Enable the Data Segment with the configuration data, or configure the adapter first.", kColDataSegment}},
    ExtendedEntry{0x0111, {"RPI not supported", "The adapter does not support the requested packet interval.", "Change Time Poll to an RPI the adapter supports (see the EDS file).", kColTimePoll}},
    ExtendedEntry{0x0112, {"RPI value not acceptable", "The requested packet interval is outside the adapter's range.", "Change Time Poll to an RPI the adapter supports (see the EDS file).", kColTimePoll}},
    ExtendedEntry{0x0113, {"Out of connections", "The adapter has no connection left.", "Close other connections to the adapter and try again.", 0}},
    ExtendedEntry{0x0114, {"Vendor ID or product code mismatch", "The electronic key names another vendor or product than the device.", "Correct the Electronic Key (import the device's EDS file) or disable it.", kColElectronicKey}},
    ExtendedEntry{0x0115, {"Device type mismatch", "The electronic key names another device type than the device.", "Correct the Electronic Key (import the device's EDS file) or disable it.", kColElectronicKey}},
    ExtendedEntry{0x0116, {"Revision mismatch", "The electronic key names a revision the device does not have or is not compatible with.", "Correct the revision bytes of the Electronic Key or use the EDS file of the device's revision.", kColElectronicKey}},
    ExtendedEntry{0x0117, {"Invalid produced or consumed application path", "A connection point of the row does not exist in the adapter.", "Correct Conn. Point O > T and Conn. Point T > O (import the connection from the EDS file).", kColConnectionPointOT}},
    ExtendedEntry{0x0118, {"Invalid or inconsistent configuration application path", "The configuration instance of the row is not valid for the adapter.", "Correct Instance O > T (the configuration instance of the EDS path).", kColInstanceOT}},
    ExtendedEntry{0x0119, {"Non-listen only connection not opened", "A listen-only connection needs an owner connection that is not open.", "Use an exclusive owner or input-only connection point.", kColConnectionPointOT}},
    ExtendedEntry{0x011A, {"Target object out of connections", "The assembly has no connection left.", "Close other connections to the adapter and try again.", 0}},
    ExtendedEntry{0x011B, {"RPI is smaller than the production inhibit time", "Time Poll is shorter than the adapter can produce.", "Increase Time Poll.", kColTimePoll}},
    ExtendedEntry{0x011C, {"Transport class not supported", "", "", 0}},
    ExtendedEntry{0x011D, {"Production trigger not supported", "", "", 0}},
    ExtendedEntry{0x011E, {"Direction not supported", "", "", 0}},
    ExtendedEntry{0x011F, {"Invalid O->T fixed/variable", "", "", 0}},
    ExtendedEntry{0x0120, {"Invalid T->O fixed/variable", "", "", 0}},
    ExtendedEntry{0x0121, {"Invalid O->T priority", "", "", 0}},
    ExtendedEntry{0x0122, {"Invalid T->O priority", "", "", 0}},
    ExtendedEntry{0x0123, {"Invalid O->T connection type", "", "", 0}},
    ExtendedEntry{0x0124, {"Invalid T->O connection type", "", "", 0}},
    ExtendedEntry{0x0125, {"Invalid O->T redundant owner", "", "", 0}},
    ExtendedEntry{0x0126, {"Invalid configuration size", "The data segment does not have the size the adapter's configuration assembly needs.", "Correct the Data Segment (edit it from the EDS configuration).", kColDataSegment}},
    ExtendedEntry{0x0127, {"Invalid O->T size", "The output size does not match the adapter's output assembly.", "Set Start Output + Num Output to the adapter's output size.", kColNumOutput}},
    ExtendedEntry{0x0128, {"Invalid T->O size", "The input size does not match the adapter's input assembly.", "Set Start Input + Num Input to the adapter's input size.", kColNumInput}},
    ExtendedEntry{0x0129, {"Invalid configuration application path", "The configuration instance or its data is not accepted.", "Correct Instance O > T or the Data Segment of the row.", kColDataSegment}},
    ExtendedEntry{0x012A, {"Invalid consuming application path", "Conn. Point O > T is not an output point of the adapter.", "Correct Conn. Point O > T.", kColConnectionPointOT}},
    ExtendedEntry{0x012B, {"Invalid producing application path", "Conn. Point T > O is not an input point of the adapter.", "Correct Conn. Point T > O.", kColConnectionPointTO}},
    ExtendedEntry{0x012C, {"Configuration symbol does not exist", "", "", 0}},
    ExtendedEntry{0x012D, {"Consuming symbol does not exist", "", "", 0}},
    ExtendedEntry{0x012E, {"Producing symbol does not exist", "", "", 0}},
    ExtendedEntry{0x012F, {"Inconsistent application path combination", "The combination of instances and connection points is not one the adapter offers.", "Import the connection from the EDS file.", kColConnectionPointOT}},
    ExtendedEntry{0x0130, {"Inconsistent consume data format", "", "", 0}},
    ExtendedEntry{0x0131, {"Inconsistent produce data format", "", "", 0}},
    ExtendedEntry{0x0132, {"Null Forward Open function not supported", "", "", 0}},
    ExtendedEntry{0x0133, {"Connection timeout multiplier not acceptable", "", "", 0}},
    ExtendedEntry{0x0203, {"Connection timed out", "The adapter stopped receiving or sending packets on the connection.", "Check the network between the PC and the adapter and the Time Poll.", kColTimePoll}},
    ExtendedEntry{0x0204, {"Unconnected request timed out", "The request did not reach the target in time.", "Check the network and the IP Address.", kColIpAddress}},
    ExtendedEntry{0x0205, {"Parameter error in unconnected request", "", "", 0}},
    ExtendedEntry{0x0206, {"Message too large for unconnected send", "", "", 0}},
    ExtendedEntry{0x0207, {"Unconnected acknowledge without reply", "", "", 0}},
    ExtendedEntry{0x0301, {"No buffer memory available", "The adapter is short of memory for the connection.", "Reduce the sizes or close other connections.", 0}},
    ExtendedEntry{0x0302, {"Network bandwidth not available for data", "", "", 0}},
    ExtendedEntry{0x0303, {"No consumed connection ID filter available", "", "", 0}},
    ExtendedEntry{0x0304, {"Not configured to send scheduled priority data", "", "", 0}},
    ExtendedEntry{0x0305, {"Schedule signature mismatch", "", "", 0}},
    ExtendedEntry{0x0306, {"Schedule signature validation not possible", "", "", 0}},
    ExtendedEntry{0x0311, {"Port not available", "", "", 0}},
    ExtendedEntry{0x0312, {"Link address not valid", "", "", 0}},
    ExtendedEntry{0x0315, {"Invalid segment in connection path", "The adapter cannot read a segment of the path: a key, instance, connection point or data segment it does not accept.", "Check the Electronic Key and Data Segment bytes and the instances of the row.", kColElectronicKey}},
    ExtendedEntry{0x0316, {"Error in Forward Close service connection path", "", "", 0}},
    ExtendedEntry{0x0317, {"Scheduling not specified", "", "", 0}},
    ExtendedEntry{0x0318, {"Link address to self invalid", "", "", 0}},
    ExtendedEntry{0x0319, {"Secondary resources unavailable", "", "", 0}},
    ExtendedEntry{0x031A, {"Rack connection already established", "", "", 0}},
    ExtendedEntry{0x031B, {"Module connection already established", "", "", 0}},
    ExtendedEntry{0x031C, {"Miscellaneous", "", "", 0}},
    ExtendedEntry{0x031D, {"Redundant connection mismatch", "", "", 0}},
    ExtendedEntry{0x031E, {"No more user configurable link consumer resources", "", "", 0}},
    ExtendedEntry{0x031F, {"No user configurable link consumer resources configured", "", "", 0}},
    ExtendedEntry{0x0800, {"Network link offline", "", "", 0}},
    ExtendedEntry{0x0810, {"No target application data available", "", "", 0}},
    ExtendedEntry{0x0811, {"No originator application data available", "", "", 0}},
    ExtendedEntry{0x0812, {"Node address has changed since the network was scheduled", "", "", 0}},
    ExtendedEntry{0x0813, {"Not configured for off-subnet multicast", "", "", 0}},
    ExtendedEntry{0x0814, {"Invalid produce/consume data format", "", "", 0}},
};
// clang-format on

template <class Table, class Code>
std::optional<StatusText> lookUp(const Table& table, Code code) {
    // Linear scan over the constexpr array that returns the first entry whose code equals the
    // requested one. Table and Code are deduced, so the same template serves the one-byte general
    // table and the two-byte extended table.
    const auto it =
        std::find_if(table.begin(), table.end(), [code](const auto& e) { return e.code == code; });
    // A code that is not in the table, such as general 0x23, yields nullopt so that callers can
    // choose their own fallback text.
    if (it == table.end()) return std::nullopt;
    // Returns the StatusText by value. Its string_views point into string literals with static
    // storage, so they stay valid after the call.
    return it->status;
}

// Formats value as upper-case hex with a 0x prefix, zero-padded to digits characters: hex(0x1F, 2)
// gives "0x1F" and hex(0x109, 4) gives "0x0109". A value wider than digits is printed in full, not
// cut.
std::string hex(unsigned value, int digits) {
    // 16 bytes hold the prefix, up to eight hex digits of a 32-bit unsigned and the terminator.
    // snprintf truncates rather than writing past the buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    // The char array converts to std::string on return, copied up to the terminating zero.
    return buffer;
}

}  // namespace

// Public entry for the one-byte general status of any CIP reply.
std::optional<StatusText> generalStatus(std::uint8_t code) { return lookUp(kGeneral, code); }

// Looks up an extended status word. The caller decides which word to pass; explainRefusal passes
// the first one when the general status is 0x01.
std::optional<StatusText> connectionManagerStatus(std::uint16_t code) {
    return lookUp(kExtended, code);
}

// Builds a summary line such as "0x01 Connection failure", or "0x23 unknown general status" for an
// unlisted code. Only the meaning is used, not the cause or remedy.
std::string generalStatusLine(std::uint8_t code) {
    const auto s = generalStatus(code);
    // The ternary yields a string_view in both branches, and std::string(...) turns it into a
    // string that can be joined to the hex prefix.
    return hex(code, 2) + " " + std::string(s ? s->text : "unknown general status");
}

// Same form with four hex digits, for example "0x0109 Invalid connection size", or the unknown
// phrase for an unlisted code.
std::string extendedStatusLine(std::uint16_t code) {
    const auto s = connectionManagerStatus(code);
    return hex(code, 4) + " " + std::string(s ? s->text : "unknown extended status");
}

}  // namespace sw::net
