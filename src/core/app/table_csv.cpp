/*
 * Converts a text table to and from CSV text, matching columns by attribute name. tableToCsv
 * writes the stored columns under the header from csvHeader. rowsFromCsv maps each header field
 * back to its schema column and returns full-width rows that start from the column defaults, so
 * putRows can write them straight into the table. rowsBeforeFirstEmpty counts the leading rows
 * whose given column is filled.
 */
#include "core/app/table_csv.h"

#include <algorithm>
#include <optional>

#include "core/text/csv.h"
#include "core/text/text_util.h"

namespace sw::app {

namespace {

// Builds the error for one position in the file, line and column counted from 1.
Error problemAt(int line, int column, std::string reason) {
    return Error{text::describe({line, column, std::move(reason)})};
}

}  // namespace

std::vector<std::string> csvHeader(const TableSchema& schema) {
    std::vector<std::string> header;
    for (const ColumnSpec& column : schema.columns) {
        // Columns without an attribute are skipped; tableToCsv applies the same test to each cell,
        // so every record has as many fields as this header.
        if (!column.attribute.empty()) header.push_back(column.attribute);
    }
    return header;
}

std::string tableToCsv(const TextTable& table, int rows) {
    constexpr char kComma = ',';
    std::string file(text::kUtf8Bom);
    file += text::csvRecord(csvHeader(table.schema()), kComma);
    RowTexts record;
    // The count is capped at the table's size: asking for 50 rows of a 20-row table writes 20
    // records, and zero or a negative count writes the header alone.
    for (int r = 1; r <= std::min(rows, table.rowCount()); ++r) {
        record.clear();
        for (int c = 1; c <= table.columnCount(); ++c) {
            if (!table.schema().column(c).attribute.empty()) record.push_back(table.cell(r, c));
        }
        file += text::csvRecord(record, kComma);
    }
    return file;
}

Expected<std::vector<RowTexts>> rowsFromCsv(std::string_view file, const TableSchema& schema,
                                            int maxRows) {
    auto parsed = text::parseCsvDetailed(file);
    // Only the first parse problem is reported, and the file is refused before any header check.
    if (!parsed.problems.empty()) return Error{text::describe(parsed.problems.front())};
    const std::vector<text::CsvRecord>& records = parsed.text.records;
    if (records.empty()) return problemAt(1, 1, "the file is empty: the header line is missing");

    // Data column (from 1) of each field of the header line.
    const text::CsvRecord& header = records.front();
    std::vector<int> columnOfField;
    for (std::size_t f = 0; f < header.fields.size(); ++f) {
        const int field = static_cast<int>(f) + 1;
        std::optional<int> found;
        // Every schema column with an attribute is compared; should two columns share an
        // attribute, the last one wins.
        for (int c = 1; c <= schema.columnCount(); ++c) {
            const std::string& attribute = schema.column(c).attribute;
            if (!attribute.empty() && attribute == header.fields[f]) found = c;
        }
        if (!found) {
            return problemAt(header.line, field,
                             "unknown column \"" + header.fields[f] + "\"; the columns are " +
                                 text::join(csvHeader(schema), ", "));
        }
        // A field naming a column already mapped is refused, so each data column is filled by at
        // most one field.
        if (std::find(columnOfField.begin(), columnOfField.end(), *found) != columnOfField.end()) {
            return problemAt(header.line, field,
                             "the column \"" + header.fields[f] + "\" appears twice");
        }
        columnOfField.push_back(*found);
    }

    // The defaults span every schema column, stored or not, so each row has columnCount texts and
    // a column the file leaves out keeps its default.
    RowTexts defaults;
    for (const ColumnSpec& column : schema.columns) defaults.push_back(column.defaultText);

    std::vector<RowTexts> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const text::CsvRecord& record = records[i];
        // Checked before the record is stored, so exactly maxRows records are accepted and the
        // error names the line of the first extra one.
        if (static_cast<int>(rows.size()) == maxRows) {
            return problemAt(record.line, 1,
                             "the table has room for " + std::to_string(maxRows) + " rows only");
        }
        if (record.fields.size() != columnOfField.size()) {
            const bool tooMany = record.fields.size() > columnOfField.size();
            // The column reported is one past the shorter count: with a 3-field header, a 2-field
            // record is reported at column 3 and a 5-field record at column 4.
            const int column =
                static_cast<int>(std::min(record.fields.size(), columnOfField.size())) + 1;
            return problemAt(record.line, column,
                             std::string(tooMany ? "too many" : "too few") +
                                 " fields: " + std::to_string(record.fields.size()) +
                                 " where the header has " + std::to_string(columnOfField.size()));
        }
        RowTexts row = defaults;
        for (std::size_t f = 0; f < record.fields.size(); ++f) {
            // Field f goes to the data column its header field named; columnOfField holds columns
            // counted from 1.
            row[static_cast<std::size_t>(columnOfField[f] - 1)] = record.fields[f];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int rowsBeforeFirstEmpty(const TextTable& table, int column) {
    int rows = 0;
    // Counting stops at the first empty cell even when filled rows follow: cells "a", "b", " ",
    // "c" give 2.
    while (rows < table.rowCount() && !text::trimView(table.cell(rows + 1, column)).empty()) {
        ++rows;
    }
    return rows;
}

void putRows(TextTable& table, int first, const std::vector<RowTexts>& rows) {
    int r = first;
    for (const RowTexts& row : rows) {
        for (int c = 1; c <= table.columnCount(); ++c) {
            // at() throws std::out_of_range for a row with fewer texts than the table has columns,
            // and setCell throws once r passes the last row; rows written before the throw stay
            // written.
            table.setCell(r, c, row.at(static_cast<std::size_t>(c - 1)));
        }
        ++r;
    }
}

}  // namespace sw::app
