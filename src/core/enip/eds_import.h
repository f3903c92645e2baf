#pragma once
// Import EDS of the slave table as one operation: read an EDS file into the
// connection list the selection dialog offers, then fill the first free slave
// row from the chosen connection (path values, real-time header formats,
// electronic key, target configuration and its data segment).
//
// Calling sequence of the dialog: readEdsImportFile(path); an error or an
// empty connections.List_Conn is shown to the user (message 2315 for the
// empty list); the user picks one entry of List_Conn; importEdsConnection on
// the table; the result says which row was filled or why nothing or only part
// was done.

#include <string>
#include <string_view>
#include <vector>

#include "core/enip/eds_connections.h"
#include "core/enip/eds_text.h"
#include "core/enip/slave_table.h"
#include "core/io/result.h"

namespace sw::enip {

// String-table index of "Error!! No Valid Connection found".
inline constexpr int kMsgNoValidConnection = 2315;

// An EDS file as the import holds it between the selection and the copy: the
// file is read once and serves the connection list and the target
// configuration.
struct EdsImportFile {
    std::string path;  // UTF-8; becomes the FileName of a target configuration
    EdsText text;
    EdsConnectionList connections;
};

// Reads and decodes the file. A file that does not exist gives an empty
// connection list (the "no valid connection" case); a file that exists but
// cannot be read, or is too large for an EDS file, fails with a message that
// names it.
Expected<EdsImportFile> readEdsImportFile(std::string_view pathUtf8);

// The first slave row (1..10) whose IP Address and Instance T > O cells are
// both empty after trimming; 0 when every row is taken.
int firstFreeSlaveRow(const SlaveTable& table);

enum class EdsImportStatus {
    Imported,            // the row is filled completely
    NoFreeRow,           // nothing was changed
    TargetConfigFailed,  // the row holds the copied values but no configuration
};

struct EdsImportResult {
    EdsImportStatus status = EdsImportStatus::NoFreeRow;
    int row = 0;  // the row written (1..10); 0 for NoFreeRow
    // TargetConfigFailed: why, and what the import did, for an error box.
    std::string message;
    // For the status line: which cells the import left empty, and why.
    std::string note;
    // Remarks of the configuration decoding (unknown members, sizes).
    std::vector<EdsWarning> warnings;

    friend bool operator==(const EdsImportResult&, const EdsImportResult&) = default;
};

// Fills the first free row from `connection` (one entry of
// file.connections.List_Conn):
// - Instance T > O, Conn. Point T > O, Instance O > T, Conn. Point O > T and
//   both Dim Header cells get the texts the selection grid shows ("Default"
//   for the usual header formats);
// - the Electronic Key cell gets the key of the file's identity unless all
//   five identity values are 0 (then it keeps its text); its Enable cell is
//   not touched;
// - the Data Segment cell is emptied and the row's target configuration
//   dropped; when the connection names a configuration assembly, the
//   configuration is decoded from the file and becomes the row's, and the
//   Data Segment cell its data segment text. The data segment's Enable cell
//   is not touched.
// - when Start Input, Num Input, Start Output and Num Output are all empty
//   and the connection gives both sizes, Num Input gets the T>O size and Num
//   Output the O>T size, each Start the first byte after the ranges of the
//   other enabled rows (0 in an empty table), provided the totals of the
//   enabled rows and the ends of the ranges stay within kMaxTotalBytes;
//   otherwise they stay empty and `note` says why;
// - an empty Time Poll gets the RPI in whole milliseconds, rounded up.
// No other cell changes. When the configuration cannot be decoded, the row
// keeps the copied values with an empty Data Segment cell and no
// configuration, and the result carries the reason.
EdsImportResult importEdsConnection(SlaveTable& table, const EdsImportFile& file,
                                    const TConnData& connection);

}  // namespace sw::enip
