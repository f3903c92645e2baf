#pragma once
// Comma-separated values as spreadsheets read and write them: fields in
// double quotes may hold the separator, line breaks and doubled quotes; a
// record ends at CR LF, LF or CR outside quotes. The same rules, with a tab
// as the separator, serve the clipboard's tab-separated text.

#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"

namespace sw::text {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct CsvRecord {
    int line = 0;  // physical line (from 1) on which the record starts
    std::vector<std::string> fields;
};

struct CsvText {
    char separator = ',';
    std::vector<CsvRecord> records;
};

// A problem in the text: the physical line and the field (both from 1).
struct CsvProblem {
    int line = 0;
    int column = 0;
    std::string reason;
};

// The message the user reads: "line 3, column 2: <reason>".
std::string describe(const CsvProblem& problem);

// Parses the whole text; a leading UTF-8 byte-order mark is skipped. With
// separator 0 the separator is taken from the first line: a semicolon when it
// holds one outside quotes and no comma, otherwise a comma. Lines that are
// entirely empty are no records. Fails with the first problem: a quoted
// field whose quotes are not closed, or text between a closing quote and the
// next separator.
Expected<CsvText> parseCsv(std::string_view text, char separator = 0);
// The same, the failure kept with its position.
struct CsvParse {
    CsvText text;
    std::vector<CsvProblem> problems;  // empty, or the first problem
};
// With `blankLinesAreRecords` an empty line is a record of one empty field
// (a pasted column with empty cells keeps its rows in place).
CsvParse parseCsvDetailed(std::string_view text, char separator = 0,
                          bool blankLinesAreRecords = false);

// One field, quoted when it holds the separator, a quote, a line break, or
// blanks at either end.
std::string csvField(std::string_view field, char separator);
// The fields joined by the separator, ended by `lineEnd`.
std::string csvRecord(const std::vector<std::string>& fields, char separator,
                      std::string_view lineEnd = "\r\n");

}  // namespace sw::text
