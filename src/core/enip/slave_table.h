#pragma once
// The table of EtherNet/IP adapter connections (ten rows) with the target
// configuration that belongs to each row, its document
// EtherNetIP_Master_Rules.xml and its validation. The editor dialog presents
// this model; every rule lives here.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/app/text_table.h"
#include "core/enip/target_config.h"
#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"
#include "core/project/document.h"

namespace sw::enip {

inline constexpr int kSlaveRows = 10;
// Limit of the summed Num Input and of the summed Num Output of the enabled
// rows.
inline constexpr int kMaxTotalBytes = 1438;

// Data columns of the table (real indexes, 1 to 19).
enum SlaveColumn : int {
    kColEnable = 1,
    kColIpAddress,
    kColStartInput,
    kColNumInput,
    kColStartOutput,
    kColNumOutput,
    kColTimePoll,
    kColInstanceTO,
    kColConnectionPointTO,
    kColInstanceOT,
    kColConnectionPointOT,
    kColDimHeaderTO,
    kColDimHeaderOT,
    kColEnableElectronicKey,
    kColElectronicKey,
    kColEnableDataSegment,
    kColDataSegment,
    kColResetData,
    kColMnemonic,
};

// String-table indexes of the dialog's own texts the GUI needs besides the
// column schema.
inline constexpr int kSlaveNumberHeaderIndex = 814;  // header of the row-number column
inline constexpr int kSlaveNumberColumnWidth = 40;
inline constexpr int kMsgDeleteRowQuestion = 840;

// The 19 data columns: headers, editors, attributes with their defaults on
// load, hints and widths; ten rows.
std::shared_ptr<const app::TableSchema> slaveTableSchema();

class SlaveTable {
public:
    // A fresh table: ten enabled, empty rows without target configuration.
    SlaveTable();

    app::TextTable& cells() { return cells_; }
    const app::TextTable& cells() const { return cells_; }
    const std::string& cell(int row, int column) const { return cells_.cell(row, column); }
    void setCell(int row, int column, std::string text) {
        cells_.setCell(row, column, std::move(text));
    }

    // The target configuration of row 1..10 (ArrTargetConf[row - 1]).
    const std::optional<TTargetConfig>& targetConfig(int row) const;
    void setTargetConfig(int row, std::optional<TTargetConfig> config);
    const std::array<std::optional<TTargetConfig>, kSlaveRows>& ArrTargetConf() const {
        return targets_;
    }

    // Row operations; the target configurations follow their rows.
    // Deletes the row: the rows below move up, the last row becomes empty.
    void deleteRow(int row);
    // Inserts an enabled empty row: the rows from `row` move down and the
    // last row, with its configuration, falls off the table.
    void insertRow(int row);
    void copyRow(int row, app::CopyBuffer& buffer) const;
    // Pastes the copied cells; the row keeps its own target configuration.
    bool pasteRow(int row, bool copied, const app::CopyBuffer& buffer,
                  const lang::StringTable& texts, Prompter& prompter);

    friend bool operator==(const SlaveTable& a, const SlaveTable& b);

private:
    app::TextTable cells_;
    std::array<std::optional<TTargetConfig>, kSlaveRows> targets_;
};

// Asks 840 "Are you sure to delete the Row number " + row and deletes the row
// on Yes. Returns true when the row was deleted.
bool confirmDeleteRow(SlaveTable& table, int row, const lang::StringTable& texts,
                      Prompter& prompter);

// The table held by a loaded document: rows 1..n from the first n children of
// the document element (at most ten; further children are ignored), each
// missing attribute taking its column default, each TargetCong child becoming
// the row's configuration. Rows without an element stay fresh.
Expected<SlaveTable> slaveTableFromDocument(const project::DocumentReader& document);

// Reads the document; a missing file gives a fresh table. Fails for a file
// that cannot be read or is not well-formed XML.
Expected<SlaveTable> readSlaveTable(const std::filesystem::path& path);

// The document as saved: the rows that are not blank (a row with a target
// configuration never is) and have an IP address, in order; each row's
// attributes in column order, then its TargetCong.
project::DocumentWriter slaveTableDocument(const SlaveTable& table);

// Replaces the document atomically.
Status writeSlaveTable(const SlaveTable& table, const std::filesystem::path& path);

// The row's target configuration counts as content when blank rows are told.
app::RowHasExtras slaveRowExtras(const SlaveTable& table);

// A failure of the table and the cell it is about ({0, 0} for the totals).
struct SlaveFinding {
    Message message;
    app::CellPosition cell;
};

// The first failure of the table, or nullopt when the table may be saved: a
// saved row without IP address, then the checks of each enabled saved row,
// then the totals.
std::optional<SlaveFinding> checkSlaveTable(const SlaveTable& table,
                                            const lang::StringTable& texts);

// The first failure of the table, with the text the user sees, or nullopt
// when the table may be saved.
std::optional<Message> Controllo_dati(const SlaveTable& table, const lang::StringTable& texts);

}  // namespace sw::enip
