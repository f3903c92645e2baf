/*
 * Tests TextTable's row operations and its XML document form. The Grid_ functions delete, insert,
 * copy and paste rows in a table of fixed size, and paste asks through the prompter before
 * overwriting text. Grid_Enter_Key_Jump and Grid_DblClick_Auto_Size decide how the cursor and
 * header react to keys and clicks. buildTableDocument writes one element per row with one
 * attribute per column, and readTableRows and loadTableDocument read it back. Read hooks can stop
 * the read or handle extra children; write hooks can skip or stop rows and append children. All
 * tests use one ten-row, four-column schema with two check-box columns and one hidden column.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/test_support.h"
#include "core/app/text_table.h"
#include "core/lang/string_table.h"

namespace {

using namespace sw::app;
namespace fs = std::filesystem;

using sw::test::ScriptedPrompter;
using sw::test::TempDir;

// Ten rows; column 1 and 3 are check boxes, column 4 is hidden.
std::shared_ptr<const TableSchema> tenRowSchema() {
    auto schema = std::make_shared<TableSchema>();
    schema->rowCount = 10;
    auto column = [](EditorKind editor, const char* attribute, const char* defaultText) {
        ColumnSpec columnSpec;
        columnSpec.editor = editor;
        columnSpec.attribute = attribute;
        columnSpec.defaultText = defaultText;
        return columnSpec;
    };
    schema->columns = {
        column(EditorKind::CheckBox, "Enable", "N"),
        column(EditorKind::Text, "Name", ""),
        column(EditorKind::CheckBox, "Flag", "N"),
        column(EditorKind::Text, "Secret", "none"),
    };
    // The hidden column is still copied, pasted and written to the document; only visibleColumns
    // leaves it out.
    schema->columns[3].hidden = true;
    return schema;
}

// Fills every row r with "r.c" in column c so moves are visible.
void fillNumbered(TextTable& table) {
    // Rows and columns are numbered from 1, so cell 3.2 is row 3, column 2.
    for (int r = 1; r <= table.rowCount(); ++r) {
        for (int c = 1; c <= table.columnCount(); ++c) {
            table.setCell(r, c, std::to_string(r) + "." + std::to_string(c));
        }
    }
}

std::vector<std::string> numberedRow(int r, int columns = 4) {
    std::vector<std::string> texts;
    for (int c = 1; c <= columns; ++c) texts.push_back(std::to_string(r) + "." + std::to_string(c));
    return texts;
}

// Cleared rows hold empty strings, not the column defaults N or none.
const std::vector<std::string> kEmptyRow(4);

TEST(TextTableRows, DeleteMovesTheRowsBelowUpAndEmptiesTheLast) {
    TextTable table(tenRowSchema());
    fillNumbered(table);
    // Deleting row 3 shifts rows 4 to 10 up by one and clears row 10.
    Grid_Delete_Row(3, table);
    EXPECT_EQ(table.rowTexts(2), numberedRow(2));
    for (int r = 3; r <= 9; ++r) EXPECT_EQ(table.rowTexts(r), numberedRow(r + 1)) << "row " << r;
    EXPECT_EQ(table.rowTexts(10), kEmptyRow);
}

TEST(TextTableRows, InsertMovesTheRowsDownAndDropsTheLast) {
    for (const bool mark : {false, true}) {
        TextTable table(tenRowSchema());
        fillNumbered(table);
        // With the mark on, the inserted row gets Y in its first column and nothing else. The old
        // row 10 drops off the end.
        Grid_Insert_Row(3, table, mark);
        EXPECT_EQ(table.rowTexts(2), numberedRow(2));
        const std::vector<std::string> inserted =
            mark ? std::vector<std::string>{"Y", "", "", ""} : kEmptyRow;
        EXPECT_EQ(table.rowTexts(3), inserted);
        for (int r = 4; r <= 10; ++r)
            EXPECT_EQ(table.rowTexts(r), numberedRow(r - 1)) << "row " << r;
    }
}

TEST(TextTableRows, DeleteOrInsertAtTheLastRowOnlyClearsIt) {
    TextTable deleted(tenRowSchema());
    fillNumbered(deleted);
    Grid_Delete_Row(10, deleted);
    EXPECT_EQ(deleted.rowTexts(9), numberedRow(9));
    EXPECT_EQ(deleted.rowTexts(10), kEmptyRow);

    TextTable inserted(tenRowSchema());
    fillNumbered(inserted);
    Grid_Insert_Row(10, inserted, true);
    EXPECT_EQ(inserted.rowTexts(9), numberedRow(9));
    EXPECT_EQ(inserted.rowTexts(10), (std::vector<std::string>{"Y", "", "", ""}));
}

TEST(TextTableRows, RowOutsideTheTableIsRejectedBeforeAnythingMoves) {
    TextTable table(tenRowSchema());
    fillNumbered(table);
    // Row 0 and row 11 fall outside rows 1 to 10. Both throw before the table changes, which the
    // loop below confirms.
    EXPECT_THROW(Grid_Delete_Row(0, table), std::out_of_range);
    EXPECT_THROW(Grid_Insert_Row(11, table, true), std::out_of_range);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(table.rowTexts(r), numberedRow(r));
}

TEST(TextTableRows, CopyTakesEveryColumnIncludingHiddenOnes) {
    TextTable table(tenRowSchema());
    fillNumbered(table);
    // The old buffer content is replaced, not appended to.
    CopyBuffer buffer{"stale"};
    Grid_Copy_Row(table, 5, buffer);
    EXPECT_EQ(buffer, numberedRow(5));
}

struct PasteCase {
    const char* name;
    std::vector<std::string> target;  // row 2 before the paste
    std::deque<bool> answers;
    bool expectQuestion;
    bool expectPasted;
};

TEST(TextTableRows, PasteAsksOnlyBeforeOverwritingText) {
    // Only text cells decide whether a row is used. Check-box columns are ignored and whitespace
    // counts as empty, but text in the hidden column still counts.
    const PasteCase cases[] = {
        {"empty row", kEmptyRow, {}, false, true},
        {"blank text counts as empty", {"", "  ", "", "\t"}, {}, false, true},
        {"only check boxes filled", {"Y", "", "N", ""}, {}, false, true},
        {"text answered Yes", {"N", "x", "", ""}, {true}, true, true},
        {"text answered No", {"N", "x", "", ""}, {false}, true, false},
        {"hidden text answered No", {"", "", "", "kept"}, {false}, true, false},
    };
    // A default StringTable supplies the built-in texts used in the expected messages.
    const sw::lang::StringTable texts;
    const CopyBuffer buffer{"Y", "copied", "Y", "hidden"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextTable table(tenRowSchema());
        for (int col = 1; col <= 4; ++col)
            table.setCell(2, col, c.target[static_cast<std::size_t>(col - 1)]);
        ScriptedPrompter prompter;
        prompter.answers = c.answers;
        // The third argument says a row was copied. The result tells whether the paste happened.
        EXPECT_EQ(Grid_Paste_Row(table, 2, true, buffer, texts, prompter), c.expectPasted);
        ASSERT_EQ(prompter.asked.size(), c.expectQuestion ? 1u : 0u);
        if (c.expectQuestion) {
            EXPECT_EQ(prompter.asked[0],
                      (sw::Message{sw::MessageKind::Question, texts.text(kMsgRowAlreadyUsed)}));
        }
        EXPECT_TRUE(prompter.shown.empty());
        // Answering No leaves the target row exactly as it was.
        EXPECT_EQ(table.rowTexts(2), c.expectPasted ? buffer : c.target);
    }
}

TEST(TextTableRows, PasteRefusesWithoutCopyOrWithAnotherLayout) {
    const sw::lang::StringTable texts;
    struct Case {
        bool copied;
        CopyBuffer buffer;
        int message;
    } const cases[] = {
        {false, {"Y", "a", "Y", "b"}, kMsgNothingCopied},
        {true, {"Y", "a", "Y"}, kMsgCopyWrongLayout},
        {true, {}, kMsgCopyWrongLayout},
    };
    for (const auto& c : cases) {
        TextTable table(tenRowSchema());
        fillNumbered(table);
        ScriptedPrompter prompter;
        EXPECT_FALSE(Grid_Paste_Row(table, 4, c.copied, c.buffer, texts, prompter));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0], (sw::Message{sw::MessageKind::Error, texts.text(c.message)}));
        EXPECT_TRUE(prompter.asked.empty());
        EXPECT_EQ(table.rowTexts(4), numberedRow(4));
    }
}

TEST(TextTableRows, PasteMessagesReadAsTheUserSeesThem) {
    const sw::lang::StringTable texts;
    EXPECT_EQ(texts.text(kMsgRowAlreadyUsed),
              "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(texts.text(kMsgCopyWrongLayout),
              "Error in the Copy values!!! Copy a valid row before Paste it");
    EXPECT_EQ(texts.text(kMsgNothingCopied), "Error!!! Copy a valid row before Paste it");
}

// Row 0 is the header and column 0 holds row numbers. Enter moves right and wraps to column 1 of
// the next row. From row 10, column 4 it goes back to 1,1. On the header or the number column it
// is consumed without moving. When the option is off, or for any other key including a line feed,
// it is not consumed.
TEST(EnterKeyJump, MovesRightThenWrapsToTheNextRowAndBackToRowOne) {
    // Grid of 11 rows (header + 10) and 5 visible columns (row numbers + 4).
    struct Case {
        GridCursor from;
        char32_t key;
        bool enabled;
        GridCursor to;
        bool consumed;
    } const cases[] = {
        {{3, 2}, U'\r', true, {3, 3}, true},
        {{3, 4}, U'\r', true, {4, 1}, true},
        {{10, 4}, U'\r', true, {1, 1}, true},
        {{0, 2}, U'\r', true, {0, 2}, true},  // header: consumed, not moved
        {{3, 0}, U'\r', true, {3, 0}, true},
        {{3, 2}, U'\r', false, {3, 2}, false},
        {{3, 2}, U'a', true, {3, 2}, false},
        {{3, 2}, U'\n', true, {3, 2}, false},
    };
    for (const auto& c : cases) {
        // The grid has 5 columns, including the row-number column, and 11 rows, including the
        // header.
        const EnterKeyJump jump = Grid_Enter_Key_Jump(c.from, 5, 11, c.key, c.enabled);
        EXPECT_EQ(jump.cursor, c.to) << c.from.row << "," << c.from.column;
        EXPECT_EQ(jump.consumed, c.consumed) << c.from.row << "," << c.from.column;
    }
}

TEST(EnterKeyJump, AutoSizeOnlyOnHeaderWithTheOptionOn) {
    // Auto-size happens only for row 0 and only when the option is on.
    EXPECT_TRUE(Grid_DblClick_Auto_Size(0, true));
    EXPECT_FALSE(Grid_DblClick_Auto_Size(0, false));
    EXPECT_FALSE(Grid_DblClick_Auto_Size(3, true));
}

TEST(TableSchemaTest, VisibleColumnsSkipHiddenOnes) {
    EXPECT_EQ(tenRowSchema()->visibleColumns(), (std::vector<int>{1, 2, 3}));
}

// ---- Documents ------------------------------------------------------------------

std::string readDocumentRows(std::string_view xml, TextTable& table,
                             const TableReadHooks& hooks = {}) {
    // The helper returns either the number of rows read or a prefixed error text, so each case
    // compares one string.
    auto doc = sw::project::DocumentReader::parse(xml, "test.xml");
    if (!doc) return "parse error: " + doc.error().message;
    auto rows = readTableRows(doc->root(), table, hooks);
    if (!rows) return "read error: " + rows.error().message;
    return std::to_string(*rows);
}

// Blank rows are left out and the rows below move up; nothing after a blank
// row is lost (writing once stopped at the first empty key cell).
TEST(TableDocument, WritesRowsInColumnOrderAndSkipsBlankRows) {
    // Every row gets Y in the first column, but rows 3, 5 and 7 to 10 are still skipped. Row 3's
    // name is only spaces and row 5's hidden cell holds just its default. Written values are not
    // trimmed and are escaped. The hidden column is written. Empty cells are written as empty
    // attributes, not as their defaults. The document ends with a comment placed after the root.
    TextTable table(tenRowSchema());
    table.fillColumn(1, "Y");
    table.setCell(1, 2, " a<b ");
    table.setCell(1, 4, "h\"1");
    table.setCell(2, 2, "b");
    table.setCell(2, 1, "N");
    table.setCell(3, 2, "  ");  // blank: empty after trimming
    table.setCell(4, 2, "kept");
    table.setCell(5, 4, "none");  // blank: the hidden column holds its default
    table.setCell(6, 2, "last");
    TableWriteHooks hooks;
    hooks.rule = skipBlankRows(2);
    const auto writer = buildTableDocument("Table", table, hooks);
    EXPECT_EQ(writer.toString(),
              "<Table>"
              "<row Enable=\"Y\" Name=\" a&lt;b \" Flag=\"\" Secret=\"h&quot;1\"/>"
              "<row Enable=\"N\" Name=\"b\" Flag=\"\" Secret=\"\"/>"
              "<row Enable=\"Y\" Name=\"kept\" Flag=\"\" Secret=\"\"/>"
              "<row Enable=\"Y\" Name=\"last\" Flag=\"\" Secret=\"\"/>"
              "</Table><!--SW_VERSION = 1.007-->");
}

// firstMissingKey returns the first row that would be saved but has an empty column 2. Check boxes
// and default texts alone do not make a row count. A hidden text such as secret does, and so does
// the extras callback reporting data for row 2.
TEST(TableDocument, FindsTheFirstSavedRowWithoutItsKey) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;  // rows 1.., cells 1..4
        bool extras;                                 // row 2 holds data of its own
        std::optional<CellPosition> missing;
    } const cases[] = {
        {"empty table", {}, false, std::nullopt},
        {"check boxes and defaults only",
         {{"Y", "", "Y", ""}, {"N", " ", "N", "none"}, {"", "x", "", ""}},
         false,
         std::nullopt},
        {"a used row without key above a keyed row",
         {{"Y", "a", "", ""}, {"Y", "", "", "secret"}, {"Y", "c", "", ""}},
         false,
         CellPosition{2, 2}},
        {"a used row without key at the end",
         {{"Y", "a", "", ""}, {"Y", "", "", ""}, {"Y", "", "", "x"}},
         false,
         CellPosition{3, 2}},
        {"a blank row with data of its own", {{"Y", "a", "", ""}}, true, CellPosition{2, 2}},
    };
    for (const Case& c : cases) {
        TextTable table(tenRowSchema());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            for (std::size_t k = 0; k < c.rows[r].size(); ++k) {
                table.setCell(static_cast<int>(r) + 1, static_cast<int>(k) + 1, c.rows[r][k]);
            }
        }
        const RowHasExtras extras = [&c](int row) { return c.extras && row == 2; };
        EXPECT_EQ(firstMissingKey(table, 2, extras), c.missing) << c.name;
    }
}

TEST(TableDocument, MissingKeyMessageNamesRowAndColumn) {
    TextTable table(tenRowSchema());
    auto schema = std::make_shared<TableSchema>(table.schema());
    // headerIndex chooses the column's header text, which the message uses to name the column
    // together with the row.
    schema->columns[1].headerIndex = 816;  // "IP Address"
    const sw::lang::StringTable texts;
    EXPECT_EQ(missingKeyMessage(texts, 831, *schema, {3, 2}).text,
              "Error row 3!! IP Address is empty, but the row holds other values: fill it in or "
              "clear the row");
}

TEST(TableDocument, ReadsWhatWasWritten) {
    TextTable table(tenRowSchema());
    fillNumbered(table);
    // The newline, tab, ampersand and quote must survive escaping in an attribute and come back
    // unchanged.
    table.setCell(7, 2, "line\nbreak\ttab & \"quote\"");
    const auto text = buildTableDocument("Table", table).toString();
    TextTable back(tenRowSchema());
    // Without hooks every row is written, so all 10 are read back.
    EXPECT_EQ(readDocumentRows(text, back), "10");
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(back.rowTexts(r), table.rowTexts(r)) << "row " << r;
}

TEST(TableDocument, ReadingRules) {
    struct Case {
        const char* name;
        const char* xml;
        const char* result;
        std::vector<std::vector<std::string>> rows;  // rows 1.. after reading
    } const cases[] = {
        {"missing attributes take the column default",
         "<T><row Name='a'/><row Enable='Y' Flag='' Secret='s'/></T>",
         "2",
         {{"N", "a", "N", "none"}, {"Y", "", "", "s"}}},
        {"element names are not checked",
         "<T><line Name='a'/><x:y Name='b'/></T>",
         "2",
         {{"N", "a", "N", "none"}, {"N", "b", "N", "none"}}},
        {"whitespace and comments between rows are ignored",
         "<T>\n  <row Name='a'/>\r\n  <!-- c -->\t<row Name='b'/>\n</T>\n<!--SW_VERSION = 1.007-->",
         "2",
         {{"N", "a", "N", "none"}, {"N", "b", "N", "none"}}},
        {"rows without an element keep their texts",
         "<T/>",
         "0",
         {{"keep", "keep", "keep", "keep"}}},
        {"attributes are taken exactly as written",
         "<T><row Name='  a &amp; b  ' Enable='y'/></T>",
         "1",
         {{"y", "  a & b  ", "N", "none"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextTable table(tenRowSchema());
        // Every cell starts as keep, so any cell the read does not touch can be spotted; row 10
        // has to stay keep in every case.
        table.fillColumn(1, "keep");
        table.fillColumn(2, "keep");
        table.fillColumn(3, "keep");
        table.fillColumn(4, "keep");
        // An attribute that is missing takes its column default, while one present but empty stays
        // empty. Any element name counts as a row. Whitespace and comments are skipped. Values
        // keep their spaces and case, and only entities are decoded.
        EXPECT_EQ(readDocumentRows(c.xml, table), c.result);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(table.rowTexts(static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
        }
        EXPECT_EQ(table.rowTexts(10), (std::vector<std::string>(4, "keep")));
    }
}

TEST(TableDocument, RowsBeyondTheTableAreIgnored) {
    std::string xml = "<T>";
    // The document holds 15 rows but the table has 10, so the read stops at 10 and row 10 gets
    // name 10.
    for (int i = 1; i <= 15; ++i) xml += "<row Name='" + std::to_string(i) + "'/>";
    xml += "</T>";
    TextTable table(tenRowSchema());
    EXPECT_EQ(readDocumentRows(xml, table), "10");
    EXPECT_EQ(table.cell(10, 2), "10");
}

TEST(TableDocument, HooksReachTheRowElements) {
    TextTable table(tenRowSchema());
    std::vector<std::string> extras;
    TableReadHooks hooks;
    // The stop row is neither stored nor counted, so 2 rows are read and row 3 stays empty.
    hooks.stop = [](pugi::xml_node node) {
        return std::string(node.attribute("Name").value()) == "stop";
    };
    // The extras hook gets each stored row's 1-based number and its element. Row 2 has no Extra
    // child, so its value is empty.
    hooks.extras = [&](int row, pugi::xml_node node) -> sw::Status {
        extras.push_back(std::to_string(row) + ":" + node.child("Extra").attribute("v").value());
        return {};
    };
    EXPECT_EQ(readDocumentRows("<T><row Name='a'><Extra v='1'/></row><row Name='b'/>"
                               "<row Name='stop'/><row Name='c'/></T>",
                               table, hooks),
              "2");
    EXPECT_EQ(extras, (std::vector<std::string>{"1:1", "2:"}));
    EXPECT_EQ(table.cell(3, 2), "");

    hooks.stop = nullptr;
    hooks.extras = [](int row, pugi::xml_node) -> sw::Status {
        // Row 2's cells are stored before its extras hook fails. The error then ends the read, so
        // row 3 is never filled.
        if (row == 2) return sw::Error{"bad extra"};
        return {};
    };
    TextTable failed(tenRowSchema());
    EXPECT_EQ(
        readDocumentRows("<T><row Name='a'/><row Name='b'/><row Name='c'/></T>", failed, hooks),
        "read error: bad extra");
    EXPECT_EQ(failed.cell(2, 2), "b");
    EXPECT_EQ(failed.cell(3, 2), "");
}

TEST(TableDocument, WriteHooksAppendChildrenAndSkipRows) {
    TextTable table(tenRowSchema());
    fillNumbered(table);
    TableWriteHooks hooks;
    // Row 2 is skipped and the Stop at row 4 ends the document, so only rows 1 and 3 are written,
    // each with an Extra child.
    hooks.rule = [](const TextTable&, int row) {
        return row == 2 ? RowWrite::Skip : row == 4 ? RowWrite::Stop : RowWrite::Write;
    };
    hooks.extras = [](int row, pugi::xml_node node) {
        node.append_child("Extra").append_attribute("row") = row;
    };
    const auto text = buildTableDocument("T", table, hooks).toString();
    EXPECT_EQ(
        text,
        "<T><row Enable=\"1.1\" Name=\"1.2\" Flag=\"1.3\" Secret=\"1.4\"><Extra row=\"1\"/></row>"
        "<row Enable=\"3.1\" Name=\"3.2\" Flag=\"3.3\" Secret=\"3.4\"><Extra row=\"3\"/></row>"
        "</T><!--SW_VERSION = 1.007-->");
}

TEST(TableDocument, RequiredAttributeEndsTheReadAtThatRow) {
    auto schema = std::make_shared<TableSchema>(*tenRowSchema());
    // Name is marked required. Row 2 lacks it, so the read ends with an error that names the row
    // and the attribute.
    schema->columns[1].required = true;
    TextTable table(schema);
    table.fillColumn(3, "untouched");
    EXPECT_EQ(
        readDocumentRows("<T><row Name='a' Flag='Y'/><row Flag='Y'/><row Name='c'/></T>", table),
        "read error: row 2: the attribute \"Name\" is missing");
    EXPECT_EQ(table.rowTexts(1), (std::vector<std::string>{"N", "a", "Y", "none"}));
    // Row 2's Flag is not applied, so the required check runs before any of that row's cells are
    // stored, while row 1 is fully filled.
    EXPECT_EQ(table.cell(2, 3), "untouched");
}

TEST(TableDocument, LoadNamesTheFileAndLeavesTheTableForAMissingFile) {
    const TempDir temp;
    const fs::path dir = temp.path();
    TextTable table(tenRowSchema());
    table.fillColumn(1, "Y");

    // A missing file reads as 0 rows and leaves the table as it was.
    auto missing = loadTableDocument(dir / "none.xml", table);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, 0);
    EXPECT_EQ(table.rowTexts(1), (std::vector<std::string>{"Y", "", "", ""}));

    const fs::path broken = dir / "broken.xml";
    sw::test::writeBytes(broken, "<T><row Name='a'></T>");
    // A file that does not parse gives an error naming the file and leaves the table unchanged.
    auto failed = loadTableDocument(broken, table);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("broken.xml"), std::string::npos)
        << failed.error().message;
    EXPECT_EQ(table.rowTexts(1), (std::vector<std::string>{"Y", "", "", ""}));

    const fs::path good = dir / "good.xml";
    ASSERT_TRUE(buildTableDocument("T", table).save(good).ok());
    TextTable back(tenRowSchema());
    auto loaded = loadTableDocument(good, back);
    ASSERT_TRUE(loaded.ok());
    // The saved document holds all 10 rows, so the load counts 10.
    EXPECT_EQ(*loaded, 10);
    EXPECT_EQ(back.rowTexts(10), (std::vector<std::string>{"Y", "", "", ""}));
}

}  // namespace
