/*
 * Builds findings placed at a table cell, taking the column's caption from the schema's header
 * text index.
 */
#include "core/check/table_finding.h"

#include <utility>

namespace sw {

std::string columnHeader(const app::TableSchema& schema, int column,
                         const lang::StringTable& texts) {
    // Out-of-range columns, column 0 included, and a negative header index all give an empty
    // caption.
    if (column < 1 || column > schema.columnCount()) return {};
    const int index = schema.column(column).headerIndex;
    return index < 0 ? std::string() : texts.text(index);
}

Finding cellFinding(Severity severity, std::string_view document, const app::TableSchema& schema,
                    const lang::StringTable& texts, int row, int column, std::string message) {
    Finding finding;
    finding.severity = severity;
    finding.document = std::string(document);
    // A row of 0 or less leaves row unset, which compilerStyleLine prints as an empty field.
    if (row > 0) finding.row = row;
    finding.column = columnHeader(schema, column, texts);
    finding.columnIndex = column;
    finding.message = std::move(message);
    return finding;
}

}  // namespace sw
