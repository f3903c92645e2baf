#pragma once
// A table of texts as a CSV file: UTF-8 with a byte-order mark, comma
// separated, a header line with the columns' attribute names in the table
// document, then one record per row, every cell as its text. Columns that
// are not stored in the document are not in the file either.

#include <string>
#include <string_view>
#include <vector>

#include "core/app/text_table.h"
#include "core/io/result.h"

namespace sw::app {

// The cells of one row, data column 1 first.
using RowTexts = std::vector<std::string>;

// The attribute names of the stored columns, in column order.
std::vector<std::string> csvHeader(const TableSchema& schema);

// The file for rows 1..rows of the table.
std::string tableToCsv(const TextTable& table, int rows);

// Reads the records of a file written by tableToCsv or by a spreadsheet: a
// comma or a semicolon as the separator (whichever the header line uses),
// with or without the byte-order mark, the columns in any order. A column the
// file leaves out takes its default, as a missing attribute does on load.
// The whole file is refused, naming the line and column of the first
// problem, for unclosed quotes, an unknown or repeated header, a record with
// more or fewer fields than the header, a file without header, or more than
// `maxRows` records.
Expected<std::vector<RowTexts>> rowsFromCsv(std::string_view file, const TableSchema& schema,
                                            int maxRows);

// Rows 1 to the row before the first one whose cell in `column` is empty
// after trimming: the rows a table document stores.
int rowsBeforeFirstEmpty(const TextTable& table, int column);

// Writes `rows` into the table from row `first` on.
void putRows(TextTable& table, int first, const std::vector<RowTexts>& rows);

}  // namespace sw::app
