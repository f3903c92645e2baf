/*
 * Tests the CSV reader and writer with tables of cases. parseCsvDetailed must read common
 * spreadsheet output without problems and with the expected separator. It must report the line and
 * column of the first malformed spot. It must also read back what csvRecord writes for comma,
 * semicolon and tab. Each case carries a name that is streamed into the assertion message, so a
 * failing row can be identified.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/csv.h"

using sw::text::CsvProblem;
using sw::text::parseCsvDetailed;

namespace {

using Records = std::vector<std::vector<std::string>>;

// Keeps only the fields of each record, so results compare as plain nested string vectors.
Records fieldsOf(const sw::text::CsvText& text) {
    Records records;
    for (const auto& record : text.records) records.push_back(record.fields);
    return records;
}

}  // namespace

// The separator comes from the header line. "a;b" alone picks ';', after which "1,5" stays one
// field, while a header holding both picks ','. Quotes count only at the start of a field.
TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    const struct {
        const char* name;
        std::string text;
        char separator;
        Records records;
    } cases[] = {
        {"plain", "a,b\r\n1,2\r\n", ',', {{"a", "b"}, {"1", "2"}}},
        {"no final line break", "a,b\n1,2", ',', {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a,b\n",
         ',',
         {{"a", "b"}}},
        {"semicolons from the header", "a;b\n1,5;2\n", ';', {{"a", "b"}, {"1,5", "2"}}},
        {"comma wins over a semicolon", "a;x,b\n", ',', {{"a;x", "b"}}},
        {"quoted separator and quote", "\"x,\"\"y\"\"\",z\n", ',', {{"x,\"y\"", "z"}}},
        {"line break inside quotes", "\"two\r\nlines\",b\n", ',', {{"two\r\nlines", "b"}}},
        {"empty fields count", ",,\n", ',', {{"", "", ""}}},
        {"blank lines are no records", "a\n\n\r\nb\n", ',', {{"a"}, {"b"}}},
        {"old Mac line ends", "a,b\r1,2\r", ',', {{"a", "b"}, {"1", "2"}}},
        {"quotes inside an unquoted field stay", "a\"b,c\n", ',', {{"a\"b", "c"}}},
        {"empty file", "", ',', {}},
        {"only the mark", "\xEF\xBB\xBF", ',', {}},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCsvDetailed(c.text);
        ASSERT_TRUE(parsed.problems.empty()) << c.name;
        EXPECT_EQ(parsed.text.separator, c.separator) << c.name;
        EXPECT_EQ(fieldsOf(parsed.text), c.records) << c.name;
    }
}

TEST(Csv, NamesTheLineAndFieldOfTheFirstProblem) {
    const struct {
        const char* name;
        std::string text;
        int line;
        int column;
    } cases[] = {
        {"quotes not closed", "a,b\n1,\"open\n2,3\n", 2, 2},
        {"text after the closing quote", "a,b\n\"x\"y,2\n", 2, 1},
        {"line numbers count breaks inside quotes", "\"1\n2\",b\n\"x\"y\n", 3, 1},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCsvDetailed(c.text);
        ASSERT_EQ(parsed.problems.size(), 1u) << c.name;
        EXPECT_EQ(parsed.problems[0].line, c.line) << c.name;
        EXPECT_EQ(parsed.problems[0].column, c.column) << c.name;
        // The plain parseCsv must refuse each of these texts as well.
        EXPECT_FALSE(sw::text::parseCsv(c.text).ok()) << c.name;
    }
    EXPECT_EQ(sw::text::describe(CsvProblem{4, 2, "why"}), "line 4, column 2: why");
}

TEST(Csv, WrittenFieldsReadBackUnchanged) {
    const std::vector<std::string> fields{"plain",      "",         "a,b",       "say \"hi\"",
                                          "two\nlines", " padded ", "tab\there", "ünïcode"};
    for (const char separator : {',', ';', '\t'}) {
        const std::string line = sw::text::csvRecord(fields, separator);
        // Two copies are parsed back to back with the separator given explicitly. Two records can
        // only come back if each written record ends with its own line break.
        const auto parsed = parseCsvDetailed(line + line, separator);
        ASSERT_TRUE(parsed.problems.empty());
        EXPECT_EQ(fieldsOf(parsed.text), (Records{fields, fields})) << separator;
    }
    // csvField quotes only when needed: a comma is ordinary text when the separator is a
    // semicolon.
    EXPECT_EQ(sw::text::csvField("1,5", ';'), "1,5");
    EXPECT_EQ(sw::text::csvField("1;5", ';'), "\"1;5\"");
}
