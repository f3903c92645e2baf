/*
 * Tests the CSV export and import of a table. tableToCsv writes a given number of rows under a
 * header of the stored columns' attribute names. The output starts with three fixed bytes, uses
 * CRLF line ends and quotes fields where needed. rowsFromCsv maps fields to columns by header name
 * and gives left-out columns their defaults. On the first problem it rejects the whole file with a
 * message that begins with the line and column.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/table_csv.h"

namespace sw::app {
namespace {

// Enable (check box, default "N"), Name, Value (default "7") and a column
// that is not stored; four rows.
std::shared_ptr<const TableSchema> schema() {
    // The fourth column has an empty attribute, so it is never written to or read from CSV.
    auto s = std::make_shared<TableSchema>();
    s->rowCount = 4;
    s->columns = {makeColumn({}, EditorKind::CheckBox, "Enable", 40, "N"),
                  makeColumn({}, EditorKind::Text, "Name", 40),
                  makeColumn({}, EditorKind::Text, "Value", 40, "7"),
                  makeColumn({}, EditorKind::Text, "", 40, "shown only")};
    return s;
}

TEST(TableCsv, WritesTheStoredColumnsUnderTheirAttributeNames) {
    TextTable table(schema());
    // Rows 1 and 2 are filled. A field with a comma is quoted, inner quotes are doubled, an empty
    // value stays empty and the unstored fourth cell is dropped.
    putRows(table, 1, {{"Y", "a,b", "1", "x"}, {"N", "say \"hi\"", "", "x"}});
    EXPECT_EQ(tableToCsv(table, 2),
              "\xEF\xBB\xBF"
              "Enable,Name,Value\r\nY,\"a,b\",1\r\nN,\"say \"\"hi\"\"\",\r\n");
    // A row count of 0 gives the header alone.
    EXPECT_EQ(tableToCsv(table, 0),
              "\xEF\xBB\xBF"
              "Enable,Name,Value\r\n");
}

TEST(TableCsv, ReadsColumnsByHeaderInAnyOrder) {
    const struct {
        const char* name;
        std::string file;
        std::vector<RowTexts> rows;
    } cases[] = {
        {"as written",
         "\xEF\xBB\xBF"
         "Enable,Name,Value\r\nY,a,1\r\n",
         {{"Y", "a", "1", "shown only"}}},
        {"other order, semicolons", "Value;Enable;Name\n2;N;b\n", {{"N", "b", "2", "shown only"}}},
        {"a left-out column takes its default", "Name\nc\n", {{"N", "c", "7", "shown only"}}},
        {"header only", "Name,Value\n", {}},
    };
    for (const auto& c : cases) {
        // Each case reads with room for 4 rows. The unstored fourth column always gets its default
        // text.
        auto rows = rowsFromCsv(c.file, *schema(), 4);
        ASSERT_TRUE(rows.ok()) << c.name << ": " << rows.error().message;
        EXPECT_EQ(*rows, c.rows) << c.name;
    }
}

TEST(TableCsv, RefusesTheWholeFileNamingLineAndColumn) {
    const struct {
        const char* name;
        std::string file;
        int maxRows;
        std::string message;
    } cases[] = {
        {"empty file", "", 4, "line 1, column 1: the file is empty"},
        {"unknown header", "Name,Colour\n", 4, "line 1, column 2: unknown column \"Colour\""},
        {"repeated header", "Name,Name\n", 4, "line 1, column 2: the column \"Name\" appears"},
        {"a header not stored", "Name,\n", 4, "line 1, column 2: unknown column \"\""},
        {"too many fields", "Name,Value\na,1\nb,2,3\n", 4, "line 3, column 3: too many fields"},
        {"too few fields", "Name,Value\na\n", 4, "line 2, column 2: too few fields"},
        {"quotes not closed", "Name\n\"a\n", 4, "line 2, column 1: the quotes"},
        {"row limit", "Name\na\nb\nc\n", 2, "line 4, column 1: the table has room for 2 rows"},
    };
    for (const auto& c : cases) {
        auto rows = rowsFromCsv(c.file, *schema(), c.maxRows);
        ASSERT_FALSE(rows.ok()) << c.name;
        // rfind from position 0 checks that the message starts with the expected text.
        EXPECT_EQ(rows.error().message.rfind(c.message, 0), 0u)
            << c.name << ": " << rows.error().message;
    }
}

TEST(TableCsv, TwoThousandRowsRoundTrip) {
    // The schema is copied so that only this test's copy grows to 2000 rows.
    auto big = std::make_shared<TableSchema>(*schema());
    big->rowCount = 2000;
    TextTable table(big);
    for (int r = 1; r <= 2000; ++r) {
        putRows(table, r,
                {{r % 2 ? "Y" : "N", "n" + std::to_string(r), "v,\n" + std::to_string(r), ""}});
    }
    const std::string file = tableToCsv(table, 2000);
    auto rows = rowsFromCsv(file, *big, 2000);
    ASSERT_TRUE(rows.ok()) << rows.error().message;
    ASSERT_EQ(rows->size(), 2000u);
    TextTable back(big);
    putRows(back, 1, *rows);
    for (int r = 1; r <= 2000; ++r) {
        // Only columns 1 to 3 are compared, because the fourth column is not stored in CSV.
        for (int c = 1; c <= 3; ++c) ASSERT_EQ(back.cell(r, c), table.cell(r, c)) << r << "," << c;
    }
    // One more row than the 2000 allowed makes the whole file fail.
    EXPECT_FALSE(rowsFromCsv(file + "Y,x,1\r\n", *big, 2000).ok());
}

}  // namespace
}  // namespace sw::app
