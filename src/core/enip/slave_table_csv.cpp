/*
 * Writes the stored rows of a slave table as CSV and reads a CSV file back into a copy of the
 * table. importSlaveCsv parses the file against the table's schema and places its rows either from
 * row 1 or after the stored rows. When it replaces rows, it gives each old target configuration to
 * a row whose connection cells match, and adds a note for each configuration that finds no row.
 * storedSlaveRows sets both where the CSV ends and where an append starts.
 */
#include "core/enip/slave_table_csv.h"

#include <array>

#include "core/app/table_csv.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// The cells that make a configuration belong to its adapter connection.
constexpr std::array kConnectionColumns{kColIpAddress, kColInstanceTO, kColConnectionPointTO,
                                        kColInstanceOT, kColConnectionPointOT};

bool sameConnection(const SlaveTable& a, int rowA, const SlaveTable& b, int rowB) {
    for (const int c : kConnectionColumns) {
        if (text::trimView(a.cell(rowA, c)) != text::trimView(b.cell(rowB, c))) return false;
    }
    return true;
}

}  // namespace

int storedSlaveRows(const SlaveTable& table) {
    return app::rowsBeforeFirstEmpty(table.cells(), kColIpAddress);
}

std::string slaveTableCsv(const SlaveTable& table) {
    return app::tableToCsv(table.cells(), storedSlaveRows(table));
}

Expected<SlaveCsvImport> importSlaveCsv(const SlaveTable& current, std::string_view file,
                                        bool append) {
    // With append and three stored rows, first is 4 and the file may give at most 7 rows (10 - 4 +
    // 1).
    const int first = append ? storedSlaveRows(current) + 1 : 1;
    auto rows = app::rowsFromCsv(file, current.cells().schema(), kSlaveRows - first + 1);
    if (!rows) return rows.error();

    SlaveCsvImport result;
    result.fileRows = static_cast<int>(rows->size());
    // Without append, result.table stays a fresh SlaveTable, so rows after the file's rows are
    // empty and hold no configuration unless one is given below.
    if (append) result.table = current;
    app::putRows(result.table.cells(), first, *rows);
    const int last = first + static_cast<int>(rows->size()) - 1;
    // Appending copies current with its configurations, so no matching is needed.
    if (append) return result;

    // Each configuration goes to one row: its own row when that row is
    // unchanged, otherwise the first free row that shows the same connection.
    std::array<bool, kSlaveRows> taken{};
    auto give = [&](int from, int to) {
        result.table.setTargetConfig(to, current.targetConfig(from));
        taken[static_cast<std::size_t>(from - 1)] = true;
    };
    // First pass: a configuration stays on its own row when the file left that row's connection
    // cells unchanged; running it first lets a row keep its own configuration ahead of a moved
    // one.
    for (int r = first; r <= last; ++r) {
        if (current.targetConfig(r) && sameConnection(current, r, result.table, r)) give(r, r);
    }
    // Second pass: each configuration not yet taken goes to the first row of the file's range that
    // has none and shows the same connection.
    for (int from = 1; from <= kSlaveRows; ++from) {
        if (!current.targetConfig(from) || taken[static_cast<std::size_t>(from - 1)]) continue;
        for (int to = first; to <= last; ++to) {
            if (!result.table.targetConfig(to) && sameConnection(current, from, result.table, to)) {
                give(from, to);
                break;
            }
        }
        // A configuration still untaken after both passes is lost; the note names its old row and
        // address.
        if (!taken[static_cast<std::size_t>(from - 1)]) {
            result.notes.push_back("row " + std::to_string(from) +
                                   ": the target configuration was dropped, because no row of "
                                   "the file has its IP address, instances and connection "
                                   "points (" +
                                   current.cell(from, kColIpAddress) + ")");
        }
    }
    return result;
}

}  // namespace sw::enip
