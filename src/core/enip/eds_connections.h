#pragma once
// The connection list of an EDS file: the device identity from "[Device]" and
// every I/O connection of "[Connection Manager]" that names a usable path.
// What the connection selection dialog lists and the import copies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/enip/eds_text.h"
#include "core/enip/target_config_decode.h"
#include "core/lang/string_table.h"

namespace sw::enip {

// One decoded ConnectionN entry.
struct TConnData {
    std::int32_t ConnIndex = 0;    // ordinal in the list, from 1
    std::string ConnName;          // field 12, trimmed, quotes as written
    std::string HelpStr;           // field 13, trimmed, quotes as written
    std::uint8_t DimHeaderTO = 0;  // bits 12..14 of field 1
    std::uint8_t DimHeaderOT = 0;  // bits 8..10 of field 1
    std::uint32_t InstanceTO = 0;
    std::uint32_t ConnPointTO = 0;
    std::uint32_t InstanceOT = 0;
    std::uint32_t ConnPointOT = 0;
    // Field 10, trimmed; a parameter named there is replaced by the decimal
    // text of its default.
    std::string TargetConfSize;
    std::string TargetConfFormat;  // field 11, trimmed: an "[Assembly]" key or empty

    // Sizes in bytes (fields 3 and 6: a number, a parameter's default, or the
    // declared size of the assembly of fields 4 and 7); nullopt when the
    // file does not say.
    std::optional<std::int64_t> SizeOT;
    std::optional<std::int64_t> SizeTO;
    // Default RPIs in microseconds (fields 2 and 5); nullopt when not given.
    std::optional<std::int64_t> RpiOT;
    std::optional<std::int64_t> RpiTO;
    // Field 0 and field 1 in words (empty when the field is not a number).
    std::string AppType;    // "exclusive owner", "input only", ...
    std::string Trigger;    // "cyclic", "change of state", "application"
    std::string Transport;  // "class 1", ...
    std::string FormatOT;   // "32-bit run/idle header", "modeless", ...
    std::string FormatTO;
    int Line = 0;  // the file line of the ConnectionN key

    friend bool operator==(const TConnData&, const TConnData&) = default;
};

// Identity values of "[Device]"; 0 when absent.
struct EdsIdentity {
    std::uint16_t VendCode = 0;
    std::uint16_t ProdType = 0;
    std::uint16_t ProdCode = 0;
    std::uint8_t MajRev = 0;
    std::uint8_t MinRev = 0;

    friend bool operator==(const EdsIdentity&, const EdsIdentity&) = default;
};

struct EdsConnectionList {
    EdsIdentity identity;
    std::vector<TConnData> List_Conn;  // in file order
    // Entries left out, tokens skipped and sizes not resolved, in file order.
    std::vector<EdsWarning> warnings;
    // Entries left out because their path is a tag name.
    std::size_t tagNameConnections = 0;
    // Not empty when the file is no EtherNet/IP EDS at all: what it is.
    std::string notEtherNetIp;
};

// Decodes identity and connections. Entries that cannot be decoded are left
// out with a warning; an empty list is the caller's "no valid connection"
// case (message 2315, then noConnectionReason).
EdsConnectionList decodeEdsConnections(const EdsText& eds);

// What a file that is no EtherNet/IP EDS is (a binary file, a CANopen EDS, a
// DeviceNet EDS, a text without EDS sections); empty for an EtherNet/IP EDS.
std::string nonEtherNetIpReason(const EdsText& eds);

// Why a list offers no connection, for the line after message 2315: the
// file's kind, or that the device offers only tag-name connections; empty
// when there is nothing more to say.
std::string noConnectionReason(const EdsConnectionList& list);

// What the fields of a connection entry may refer to elsewhere in the file:
// the parameters they name and the assemblies of "[Assembly]".
struct ConnectionContext {
    std::unordered_map<std::string, ParamDefault> params;
    const AssemblyIndex* assemblies = nullptr;
};

// Words for the bits of fields 0 and 1.
std::string appTypeText(std::uint32_t triggerTransport);
std::string triggerText(std::uint32_t triggerTransport);
std::string transportText(std::uint32_t triggerTransport);
std::string realTimeFormatText(unsigned format);

// The value of the "[Device]" key `name` ("VENDCODE", "PRODTYPE", "PRODCODE",
// "MAJREV", "MINREV") in an upper-cased line: nullopt when the name followed
// by blanks and "=" does not occur; else the text after the "=" up to the
// next ";" (none: empty), trimmed and converted, 0 when it does not convert.
// Callers truncate it to the field's width. Files differ in the blanks
// around "=" ("VendCode    = 666;", "VendCode=666;"), so any run of blanks
// or tabs before it is accepted and the value starts right after it.
std::optional<std::int32_t> GetDeviceValue(std::string_view upperLine, std::string_view name);

// Decodes one entry (the text after "ConnectionN ="); nullopt when it is left
// out. ConnIndex stays 0 for the caller to set.
std::optional<TConnData> DecodeConnStr(std::string_view entry);

// The same with the parameters and assemblies the entry may name. Why an
// entry is left out, and every token or size that cannot be read, goes to
// `warnings` with `line`; `tagName` is set when the path is a tag name.
std::optional<TConnData> DecodeConnStr(std::string_view entry, const ConnectionContext& context,
                                       int line, std::vector<EdsWarning>* warnings,
                                       bool* tagName = nullptr);

// The connection path: one byte per hexadecimal token 0..255, at most
// kMaxBytes of them; bytes beyond the end read as 0.
class ConnectionPath {
public:
    static constexpr std::size_t kMaxBytes = 1001;

    // Reads the path field: double quotes removed, tokens separated by blanks,
    // each read as hexadecimal; other tokens and values above 255 are skipped.
    static ConnectionPath fromText(std::string_view pathField);

    // The same, where a token "[ParamN]" stands for the bytes of the
    // parameter's default (DataSizeByte bytes, 1 to 8, little-endian). A
    // token that cannot be read is skipped with a warning.
    static ConnectionPath fromText(std::string_view pathField, const ConnectionContext& context,
                                   int line, std::vector<EdsWarning>* warnings);

    // True when the field names a tag instead of a path: it has tokens, and
    // none of them is a byte or a parameter token ("SYMBOL_ANSI", "MyTag").
    static bool isTagName(std::string_view pathField);

    std::size_t size() const { return bytes_.size(); }
    std::uint8_t at(std::size_t index) const { return index < bytes_.size() ? bytes_[index] : 0; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A segment read from the path: its value and the position after it.
struct PathSegment {
    std::uint32_t value = 0;
    std::size_t next = 0;
};

// Reads the instance segment (0x24, 0x25, 0x26) at `position`; nullopt for
// any other code.
std::optional<PathSegment> Get_Instance(const ConnectionPath& path, std::size_t position);

// Reads the connection point segment (0x2C, 0x2D, 0x2E) at `position`;
// nullopt for any other code.
std::optional<PathSegment> Get_ConnectionPoint(const ConnectionPath& path, std::size_t position);

// The electronic key text the import writes: eight items "0x" + upper-case
// hexadecimal (at least two digits) joined by ", ": vendor code, product type
// and product code little-endian, major revision + 128, minor revision.
// Empty when all five identity values are 0.
std::string electronicKeyText(const EdsIdentity& identity);

// The selection grid: headers (texts 2306 to 2314), widths and the cell texts
// of one connection. The import copies these cell texts into the slave row.
inline constexpr int kConnectionGridColumns = 9;
inline constexpr std::array<int, kConnectionGridColumns> kConnectionGridWidths = {
    100, 200, 100, 110, 120, 110, 120, 125, 125};
std::array<std::string, kConnectionGridColumns> connectionGridHeaders(
    const lang::StringTable& texts);
std::array<std::string, kConnectionGridColumns> connectionGridRow(const TConnData& connection);

// Further columns of the selection grid, after the nine above: sizes, RPI,
// application type, trigger, transport and the real-time formats in words
// (header texts 2320 to 2327). Empty cells where the file does not say.
inline constexpr int kConnectionDetailColumns = 8;
inline constexpr std::array<int, kConnectionDetailColumns> kConnectionDetailWidths = {
    80, 80, 70, 120, 110, 70, 170, 170};
std::array<std::string, kConnectionDetailColumns> connectionDetailHeaders(
    const lang::StringTable& texts);
std::array<std::string, kConnectionDetailColumns> connectionDetailRow(const TConnData& connection);

// A time in microseconds as milliseconds ("10", "2.5").
std::string millisecondsText(std::int64_t microseconds);

// Column indexes of the selection grid.
namespace conn_col {
inline constexpr int kConnection = 0;
inline constexpr int kName = 1;
inline constexpr int kHelp = 2;
inline constexpr int kInstanceOT = 3;
inline constexpr int kConnPointOT = 4;
inline constexpr int kInstanceTO = 5;
inline constexpr int kConnPointTO = 6;
inline constexpr int kDimHeaderOT = 7;
inline constexpr int kDimHeaderTO = 8;
}  // namespace conn_col

}  // namespace sw::enip
