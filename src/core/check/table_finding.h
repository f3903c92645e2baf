#pragma once
// Findings located at a cell of a table document.

#include <string>
#include <string_view>

#include "core/app/text_table.h"
#include "core/check/finding.h"
#include "core/lang/string_table.h"

namespace sw {

// The header text of data column `column` (from 1); empty for 0 or a column
// without header.
std::string columnHeader(const app::TableSchema& schema, int column,
                         const lang::StringTable& texts);

// A finding at row `row` (0: the whole table) and data column `column` (0:
// none) of a table document.
Finding cellFinding(Severity severity, std::string_view document, const app::TableSchema& schema,
                    const lang::StringTable& texts, int row, int column, std::string message);

}  // namespace sw
