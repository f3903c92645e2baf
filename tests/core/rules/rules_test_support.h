#pragma once
// Shared pieces of the rule-table tests: the English texts, cell filling and
// the message a failed row check shows.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "../support/test_support.h"
#include "core/app/text_table.h"
#include "core/lang/string_table.h"
#include "core/rules/rule_table.h"

namespace sw::rules::test {

inline const lang::StringTable& english() {
    static const lang::StringTable texts;
    return texts;
}

using Cells = std::initializer_list<std::pair<int, const char*>>;

inline void setCells(app::TextTable& table, int row, Cells cells) {
    for (const auto& [column, text] : cells) table.setCell(row, column, text);
}

// "Error row " (errorRow) + row + message + suffix, as the editors show it.
inline std::string rowMessage(int errorRow, int row, int message, const std::string& suffix = {}) {
    return english().text(errorRow) + std::to_string(row) + english().text(message) + suffix;
}

// The text of the first finding, or "" when the tables pass.
inline std::string firstMessage(const RuleTables& tables) {
    const auto finding = tables.check(english());
    return finding ? finding->message : std::string();
}

// Loads the editor's tables from a document holding `xml`, written under the
// editor's file name into a fresh folder.
inline Status loadXml(RuleTables& tables, std::string_view xml) {
    sw::test::TempDir dir;
    const auto path = dir / tables.editorSpec().fileName;
    sw::test::writeBytes(path, xml);
    return tables.load(path);
}

// The first message of a fresh editor whose page holds `base`, then
// `change`, in row 1.
inline std::string messageOfRow(const std::shared_ptr<const RuleEditorSpec>& editorSpec, int page,
                                Cells base, Cells change) {
    RuleTables tables(editorSpec);
    setCells(tables.page(page), 1, base);
    setCells(tables.page(page), 1, change);
    return firstMessage(tables);
}

}  // namespace sw::rules::test
