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
#include <vector>

#include "core/enip/eds_text.h"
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
    std::string TargetConfSize;    // field 10, trimmed
    std::string TargetConfFormat;  // field 11, trimmed: an "[Assembly]" key or empty
    std::string RpiOT;             // field 2, trimmed: requested packet interval O > T in µs
    std::string RpiTO;             // field 5, trimmed: the same T > O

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
};

// Decodes identity and connections in one pass over the lines. Entries that
// cannot be decoded are left out; an empty list is the caller's "no valid
// connection" case (message 2315).
EdsConnectionList decodeEdsConnections(const EdsText& eds);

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

// The connection path: one byte per hexadecimal token 0..255, at most
// kMaxBytes of them; bytes beyond the end read as 0.
class ConnectionPath {
public:
    static constexpr std::size_t kMaxBytes = 1001;

    // Reads the path field: double quotes removed, tokens separated by blanks,
    // each read as hexadecimal; other tokens and values above 255 are skipped.
    static ConnectionPath fromText(std::string_view pathField);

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
