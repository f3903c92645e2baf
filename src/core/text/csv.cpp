/*
 * Turns CSV text into records of fields and back again. parseCsvDetailed drops a byte-order mark,
 * picks the separator when none is given, then lets a Parser walk the text once, keeping a byte
 * position and a physical line counter. readRecord splits one record into fields and hands quoted
 * ones to readQuoted. The first problem stops the walk, and the records read before it stay in the
 * result. csvField and csvRecord write the other direction and quote a field only where it needs
 * it.
 */
#include "core/text/csv.h"

namespace sw::text {

namespace {

// Only the first record is scanned. A line break inside quotes does not end it, because quotes
// toggle the state first. The first comma outside quotes wins at once; otherwise any semicolon
// seen picks ';'. For example "a;b,c" gives ',', "a;b" gives ';', and "x" gives ','.
char detectSeparator(std::string_view text) {
    bool quoted = false;
    bool semicolon = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        if (c == ',') return ',';
        if (c == ';') semicolon = true;
    }
    return semicolon ? ';' : ',';
}

class Parser {
public:
    Parser(std::string_view text, char separator, bool blankLinesAreRecords)
        : text_(text), separator_(separator), blankLinesAreRecords_(blankLinesAreRecords) {}

    CsvParse run() {
        CsvParse result;
        result.text.separator = separator_;
        while (pos_ < text_.size()) {
            // With blankLinesAreRecords, an empty line instead reaches readRecord, which stores
            // one empty field and then consumes the line end.
            if (atLineEnd() && !blankLinesAreRecords_) {  // an empty line is no record
                skipLineEnd();
                continue;
            }
            CsvRecord record;
            record.line = line_;
            // On failure the half-read record is dropped and parsing stops, so the problem list
            // never holds more than one entry.
            if (!readRecord(record, result.problems)) return result;
            result.text.records.push_back(std::move(record));
        }
        return result;
    }

private:
    bool atLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }
    // Precondition: pos_ is inside the text at a CR or LF. CR LF is consumed as one break, so a
    // Windows line adds one to line_, not two.
    void skipLineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    bool readRecord(CsvRecord& record, std::vector<CsvProblem>& problems) {
        for (;;) {
            std::string field;
            // Column numbers count fields from 1 within the record, for the problem messages.
            const int column = static_cast<int>(record.fields.size()) + 1;
            if (pos_ < text_.size() && text_[pos_] == '"') {
                if (!readQuoted(field, column, problems)) return false;
            } else {
                // Only a quote at the very start makes a field quoted; a quote later in an
                // unquoted field is kept as a plain character.
                while (pos_ < text_.size() && text_[pos_] != separator_ && !atLineEnd()) {
                    field += text_[pos_++];
                }
            }
            record.fields.push_back(std::move(field));
            // Text that ends without a line break ends the record here, so a trailing separator
            // yields a last empty field: "a," gives {"a", ""}.
            if (pos_ >= text_.size()) return true;
            if (text_[pos_] == separator_) {
                ++pos_;
                continue;
            }
            skipLineEnd();
            return true;
        }
    }

    bool readQuoted(std::string& field, int column, std::vector<CsvProblem>& problems) {
        // The line where the quote opened is kept, so an unclosed field is reported where it
        // starts, not at the end of the text.
        const int openedOn = line_;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) {
                problems.push_back({openedOn, column, "the quotes of the field are not closed"});
                return false;
            }
            const char c = text_[pos_];
            if (c == '"') {
                // A doubled quote inside quotes stands for one quote character: "a""b" reads as
                // a"b.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    field += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            // Line breaks stay in the field as they are. LF counts a line, and CR counts one only
            // when no LF follows, so CR LF counts once at its LF.
            if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) {
                ++line_;
            }
            field += c;
            ++pos_;
        }
        // After the closing quote only a separator, a line end or the end of the text may follow;
        // "ab"c fails on the line of the c.
        if (pos_ < text_.size() && text_[pos_] != separator_ && !atLineEnd()) {
            problems.push_back({line_, column, "text follows the closing quote of the field"});
            return false;
        }
        return true;
    }

    std::string_view text_;
    char separator_;
    bool blankLinesAreRecords_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::string describe(const CsvProblem& problem) {
    return "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) +
           ": " + problem.reason;
}

CsvParse parseCsvDetailed(std::string_view text, char separator, bool blankLinesAreRecords) {
    // The mark is removed before detection, so its bytes never take part in choosing the
    // separator.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    if (separator == 0) separator = detectSeparator(text);
    return Parser(text, separator, blankLinesAreRecords).run();
}

Expected<CsvText> parseCsv(std::string_view text, char separator) {
    CsvParse parsed = parseCsvDetailed(text, separator);
    // Records parsed before the problem are discarded here; only the message of the first problem
    // is returned.
    if (!parsed.problems.empty()) return Error{describe(parsed.problems.front())};
    return std::move(parsed.text);
}

std::string csvField(std::string_view field, char separator) {
    // Blanks at either end force quotes, just as the separator, a quote, CR or LF do.
    const bool edgeBlank = !field.empty() && (field.front() == ' ' || field.back() == ' ');
    if (!edgeBlank &&
        field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        // Each quote is doubled, so a"b is written as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvRecord(const std::vector<std::string>& fields, char separator,
                      std::string_view lineEnd) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        line += csvField(fields[i], separator);
    }
    // The line end is appended even for an empty field list, which then yields just the line end.
    line += lineEnd;
    return line;
}

}  // namespace sw::text
