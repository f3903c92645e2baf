// Every page of every further protocol editor goes to CSV and back into a
// fresh editor: the document written from it is the same.

#include <gtest/gtest.h>

#include <string>

#include "core/rules/rule_editors.h"
#include "core/rules/rule_table_csv.h"
#include "rules_test_support.h"

namespace sw::rules {
namespace {

// Cells that need quoting, in the first `rows` rows of the page.
void fill(RuleTables& tables, int page, int rows) {
    app::TextTable& table = tables.page(page);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= table.columnCount(); ++c) {
            const bool check = table.schema().column(c).editor == app::EditorKind::CheckBox;
            table.setCell(r, c,
                          check ? (r % 2 ? "Y" : "N")
                                : "r" + std::to_string(r) + ", \"c" + std::to_string(c) + "\"");
        }
    }
}

TEST(RuleTableCsv, EveryPageOfEveryEditorRoundTrips) {
    for (const RuleEditorName& entry : ruleEditorNames()) {
        RuleTables source(ruleEditorSpec(entry.editor));
        for (int p = 0; p < source.pageCount(); ++p) fill(source, p, 3);
        RuleTables copy(ruleEditorSpec(entry.editor));
        for (int p = 0; p < source.pageCount(); ++p) {
            ASSERT_TRUE(importRuleCsv(copy, p, ruleTableCsv(source, p), false).ok()) << entry.name;
        }
        EXPECT_EQ(copy.document().toString(), source.document().toString()) << entry.name;
    }
}

TEST(RuleTableCsv, AppendFollowsTheStoredRowsAndRefusalsChangeNothing) {
    RuleTables tables(ruleEditorSpec(RuleEditor::Knx));
    fill(tables, 0, 2);
    const std::string two = ruleTableCsv(tables, 0);
    ASSERT_TRUE(importRuleCsv(tables, 0, two, true).ok());
    EXPECT_EQ(tables.storedRowCount(0), 4);
    EXPECT_EQ(tables.page(0).rowTexts(3), tables.page(0).rowTexts(1));

    // Replacing leaves fresh rows after the file's rows.
    ASSERT_TRUE(importRuleCsv(tables, 0, two, false).ok());
    EXPECT_EQ(tables.storedRowCount(0), 2);

    const std::string before = tables.document().toString();
    EXPECT_FALSE(
        importRuleCsv(tables, 0, two + "1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n", false).ok());
    EXPECT_EQ(tables.document().toString(), before);
}

}  // namespace
}  // namespace sw::rules
