/*
 * Turns one rule page into CSV text, and reads CSV text back into the page, either starting at row
 * 1 or after the rows already stored.
 */
#include "core/rules/rule_table_csv.h"

#include "core/app/table_csv.h"

namespace sw::rules {

std::string ruleTableCsv(const RuleTables& tables, int page) {
    return app::tableToCsv(tables.page(page), tables.storedRowCount(page));
}

Expected<int> importRuleCsv(RuleTables& tables, int page, std::string_view file, bool append) {
    const app::TextTable& table = tables.page(page);
    const int first = append ? tables.storedRowCount(page) + 1 : 1;
    // The row limit is the number of rows from `first` to the end of the table. For example, with
    // 256 rows, 10 stored and `append`, first is 11 and the limit is 246.
    auto rows = app::rowsFromCsv(file, table.schema(), table.rowCount() - first + 1);
    if (!rows) return rows.error();
    // The page is reset only after parsing succeeds, so a refused file leaves it untouched.
    if (!append) tables.resetPage(page);
    app::putRows(tables.page(page), first, *rows);
    return static_cast<int>(rows->size());
}

}  // namespace sw::rules
