/*
 * Reads an EDS file once for the import dialog, then writes one chosen connection into the first
 * free slave row. importEdsConnection copies the path cells of the selection grid through
 * kCopiedCells, sets the electronic key, clears the data segment and target configuration, and
 * then fills the byte ranges and the poll time only where those cells are blank, gathering each
 * reason for an unfilled cell into result.note. The target configuration is decoded last, so a
 * decoding failure leaves the copied cells in place and only changes the status and message.
 * sideUse measures the other enabled rows so that a new range is placed after them.
 */
#include "core/enip/eds_import.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"
#include "core/io/file_io.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// Where the import puts the cells of the selection grid.
struct GridToRow {
    int gridColumn;
    int rowColumn;
};

// The Connection, Name and Help cells of the grid are not copied. Each pair writes its own row
// column, so the order of the pairs does not matter.
constexpr GridToRow kCopiedCells[] = {
    {conn_col::kInstanceOT, kColInstanceOT},   {conn_col::kConnPointOT, kColConnectionPointOT},
    {conn_col::kInstanceTO, kColInstanceTO},   {conn_col::kConnPointTO, kColConnectionPointTO},
    {conn_col::kDimHeaderTO, kColDimHeaderTO}, {conn_col::kDimHeaderOT, kColDimHeaderOT},
};

// A cell that holds only blanks counts as empty.
bool isBlank(std::string_view cell) { return text::trimView(cell).empty(); }

// The input or output side of the exchange memory as the other enabled rows
// use it: the sum of their sizes and the end of their highest range.
struct SideUse {
    std::int64_t total = 0;
    std::int64_t end = 0;
};

// Counts only enabled rows ("Y" in any case) other than skipRow, the row being filled. A row whose
// Num is not positive or whose Start is negative is ignored. Example: rows with Start 0, Num 10
// and Start 20, Num 4 give total 14 and end 24.
SideUse sideUse(const SlaveTable& table, int skipRow, int startColumn, int numColumn) {
    SideUse use;
    for (int row = 1; row <= kSlaveRows; ++row) {
        if (row == skipRow || text::upperAscii(table.cell(row, kColEnable)) != "Y") continue;
        // A cell that does not convert reads 0, so such a row is not counted.
        const std::int64_t num = text::toInt64Or(text::trimView(table.cell(row, numColumn)), 0);
        const std::int64_t start = text::toInt64Or(text::trimView(table.cell(row, startColumn)), 0);
        if (num <= 0 || start < 0) continue;
        use.total += num;
        use.end = std::max(use.end, start + num);
    }
    return use;
}

// Fills Start/Num Input and Output from the connection sizes; returns the
// reason when they stay empty.
std::string fillByteRanges(SlaveTable& table, int row, const TConnData& connection) {
    // One filled cell out of the four keeps all four as the user left them, and no note is given.
    for (const int column : {kColStartInput, kColNumInput, kColStartOutput, kColNumOutput}) {
        if (!isBlank(table.cell(row, column))) return {};  // the user's values stay
    }
    // Both sizes are needed. A negative size counts as absent.
    if (!connection.SizeTO || !connection.SizeOT || *connection.SizeTO < 0 ||
        *connection.SizeOT < 0) {
        return "Start/Num Input and Output left empty: the EDS file does not give both "
               "connection sizes.";
    }
    const SideUse input = sideUse(table, row, kColStartInput, kColNumInput);
    const SideUse output = sideUse(table, row, kColStartOutput, kColNumOutput);
    // Both the total and the end are checked because gaps between ranges can push the end past the
    // total. In the example above, a T>O size of 10 needs 24 + 10 = 34 to stay within
    // kMaxTotalBytes.
    if (input.total + *connection.SizeTO > kMaxTotalBytes ||
        output.total + *connection.SizeOT > kMaxTotalBytes ||
        input.end + *connection.SizeTO > kMaxTotalBytes ||
        output.end + *connection.SizeOT > kMaxTotalBytes) {
        return "Start/Num Input and Output left empty: " + std::to_string(*connection.SizeTO) +
               " input and " + std::to_string(*connection.SizeOT) +
               " output bytes do not fit beside the other rows within " +
               std::to_string(kMaxTotalBytes) + " bytes.";
    }
    // Each side starts at the end of the highest counted range, so it never overlaps a counted
    // range of the other rows.
    table.setCell(row, kColStartInput, std::to_string(input.end));
    table.setCell(row, kColNumInput, std::to_string(*connection.SizeTO));
    table.setCell(row, kColStartOutput, std::to_string(output.end));
    table.setCell(row, kColNumOutput, std::to_string(*connection.SizeOT));
    return {};
}

// Prefers the O>T RPI and falls back to T>O. Microseconds are rounded up to whole milliseconds:
// 2500 gives (2500 + 999) / 1000 = 3, and 10000 gives 10.
std::string fillPollTime(SlaveTable& table, int row, const TConnData& connection) {
    if (!isBlank(table.cell(row, kColTimePoll))) return {};
    const std::optional<std::int64_t> rpi = connection.RpiOT ? connection.RpiOT : connection.RpiTO;
    if (!rpi || *rpi <= 0) return "Time Poll left empty: the EDS file gives no RPI.";
    table.setCell(row, kColTimePoll, std::to_string((*rpi + 999) / 1000));
    return {};
}

// Joins non-empty sentences with one blank between them.
void appendSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) text += ' ';
    text += sentence;
}

}  // namespace

// An empty path, or one that does not exist, returns the file with an empty connection list rather
// than an error. ec absorbs filesystem errors, so a path whose existence cannot be checked is
// treated the same way. Only a read failure of an existing file is returned as an error.
Expected<EdsImportFile> readEdsImportFile(std::string_view pathUtf8) {
    EdsImportFile file;
    file.path = std::string(pathUtf8);
    const std::filesystem::path path = io::pathFromUtf8(pathUtf8);
    std::error_code ec;
    if (pathUtf8.empty() || !std::filesystem::exists(path, ec)) return file;
    auto text = EdsText::readFile(path);
    if (!text) return text.error();
    file.text = std::move(*text);
    file.connections = decodeEdsConnections(file.text);
    return file;
}

// A row is free when both its IP Address and Instance T > O cells are blank; any other filled
// cells do not make it taken.
int firstFreeSlaveRow(const SlaveTable& table) {
    for (int row = 1; row <= kSlaveRows; ++row) {
        if (isBlank(table.cell(row, kColIpAddress)) && isBlank(table.cell(row, kColInstanceTO))) {
            return row;
        }
    }
    return 0;
}

EdsImportResult importEdsConnection(SlaveTable& table, const EdsImportFile& file,
                                    const TConnData& connection) {
    EdsImportResult result;
    // The default status is NoFreeRow, so this early return reports that nothing was changed.
    result.row = firstFreeSlaveRow(table);
    if (result.row == 0) return result;
    const int row = result.row;

    const auto grid = connectionGridRow(connection);
    for (const GridToRow& copy : kCopiedCells) {
        table.setCell(row, copy.rowColumn, grid[static_cast<std::size_t>(copy.gridColumn)]);
    }
    if (std::string key = electronicKeyText(file.connections.identity); !key.empty()) {
        table.setCell(row, kColElectronicKey, std::move(key));
    }
    // Clearing the data segment and configuration first means an earlier configuration of this row
    // never survives the import, whatever the connection names.
    table.setCell(row, kColDataSegment, {});
    table.setTargetConfig(row, std::nullopt);
    appendSentence(result.note, fillByteRanges(table, row, connection));
    appendSentence(result.note, fillPollTime(table, row, connection));

    // Set before the configuration step, so a connection without a configuration assembly returns
    // Imported, along with any note.
    result.status = EdsImportStatus::Imported;
    if (connection.TargetConfFormat.empty()) return result;

    TTargetConfig config;
    config.FileName = file.path;
    config.Size = connection.TargetConfSize;
    config.Format = connection.TargetConfFormat;
    // Decodes from the text already read. Warnings are added to result.warnings whether or not
    // decoding succeeds. On failure the Data Segment cell and the configuration stay cleared, as
    // set above.
    if (const Status decoded = DecodeTargetConf(config, file.text, &result.warnings); !decoded) {
        result.status = EdsImportStatus::TargetConfigFailed;
        result.message = decoded.error().message + " Row " + std::to_string(row) +
                         " was filled without a data segment.";
        return result;
    }
    // The data segment text is taken from the config before the config is moved into the table.
    table.setCell(row, kColDataSegment, GetConfigStrData(config));
    table.setTargetConfig(row, std::move(config));
    return result;
}

}  // namespace sw::enip
