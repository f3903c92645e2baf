/*
 * Moves table rows between a grid and the system clipboard, and checks tab-separated text pasted
 * from outside. rowsToMime writes two formats side by side: plain tab-separated text of the
 * visible columns, and an XML "Rows" document with every cell and each row's extra data.
 * rowsFromMime reads back only the XML form, and only when its layout string matches the target
 * table's columns. pasteText parses external text and writes it into a copy of the model's rows,
 * stopping at the first field a column refuses and reporting that field's line and position.
 */
#include "gui/app/row_clipboard.h"

#include <QMimeData>
#include <algorithm>
#include <sstream>

#include "core/text/csv.h"
#include "core/text/text_util.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

// Texts with the reasons of a refused paste (string-table indexes).
constexpr int kNoMoreRows = 1185;
// Reason given when a line of text has more fields than there are visible columns to the right of
// the start column.
constexpr int kNoMoreColumns = 1186;
constexpr int kNotAValue = 1187;
constexpr int kTooLong = 1188;

// The columns of a table as the own format names them.
std::string layoutOf(const app::TableSchema& schema) {
    // The column count and then each column's attribute, for example "3|a|b|c". A paste in the own
    // format is accepted only into a table whose string is identical.
    std::string layout = std::to_string(schema.columnCount());
    for (const app::ColumnSpec& column : schema.columns) layout += "|" + column.attribute;
    return layout;
}

// XML attribute of a 0-based cell index: cell 0 is "c1", cell 1 is "c2".
std::string cellAttribute(std::size_t column) { return "c" + std::to_string(column + 1); }

bool fitsColumn(const app::ColumnSpec& column, const std::string& value) {
    // A check box takes an empty value or app::kChecked or kUnchecked, compared ignoring ASCII
    // case.
    if (column.editor == app::EditorKind::CheckBox) {
        return value.empty() || text::equalsIgnoreCaseAscii(value, app::kChecked) ||
               text::equalsIgnoreCaseAscii(value, app::kUnchecked);
    }
    // A fixed list takes an empty value, or one of its items matched exactly. A fixed list without
    // items takes any value.
    if (column.editor == app::EditorKind::FixedList && column.items && !value.empty()) {
        return std::find(column.items->begin(), column.items->end(), value) != column.items->end();
    }
    return true;
}

}  // namespace

// The caller owns the returned object. Every row must have a cell for each visible column, because
// row.cells.at throws otherwise.
QMimeData* rowsToMime(const app::TableSchema& schema, const RowContents& rows,
                      const RowExtrasFormat& extras) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Rows");
    root.append_attribute("layout").set_value(layoutOf(schema).c_str());
    std::string tsv;
    const std::vector<int> visible = schema.visibleColumns();
    for (const RowContent& row : rows) {
        pugi::xml_node node = root.append_child("row");
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            node.append_attribute(cellAttribute(c).c_str()).set_value(row.cells[c].c_str());
        }
        if (extras.write && row.extra.has_value()) extras.write(row.extra, node);
        std::vector<std::string> shown;
        // Visible columns are numbered from 1 and cells from 0, hence c - 1.
        for (const int c : visible) shown.push_back(row.cells.at(static_cast<std::size_t>(c - 1)));
        // csvRecord ends each record with "\n", so the text of two rows has two lines.
        tsv += text::csvRecord(shown, '\t', "\n");
    }
    std::ostringstream xml;
    // format_raw writes the document without indentation or line breaks.
    document.save(xml, "", pugi::format_raw);
    auto* mime = new QMimeData;
    mime->setText(toQString(tsv));
    mime->setData(QString::fromLatin1(kRowsMimeType), QByteArray::fromStdString(xml.str()));
    return mime;
}

std::optional<RowContents> rowsFromMime(const QMimeData* mime, const app::TableSchema& schema,
                                        const RowExtrasFormat& extras) {
    const QString type = QString::fromLatin1(kRowsMimeType);
    // Any other clipboard content, such as text from a spreadsheet, gives nullopt; the caller then
    // takes the text route.
    if (mime == nullptr || !mime->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = mime->data(type);
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("Rows");
    // A document without a "Rows" root or a layout attribute reads as an empty layout and never
    // matches.
    if (layoutOf(schema) != root.attribute("layout").value()) return std::nullopt;
    RowContents rows;
    for (const pugi::xml_node node : root.children("row")) {
        RowContent row;
        for (std::size_t c = 0; c < schema.columns.size(); ++c) {
            // A missing cell attribute reads as an empty string, so each row gets exactly the
            // schema's column count.
            row.cells.emplace_back(node.attribute(cellAttribute(c).c_str()).value());
        }
        if (extras.read) row.extra = extras.read(node);
        rows.push_back(std::move(row));
    }
    return rows;
}

TextPaste pasteText(const TextTableModel& model, const QString& text, int startRow, int startColumn,
                    const std::vector<int>& columns, const ReasonText& reason) {
    TextPaste paste;
    std::string tsv = text.toStdString();
    // A spreadsheet ends the last line too; that is no further row.
    if (tsv.ends_with("\r\n")) {
        tsv.resize(tsv.size() - 2);
    } else if (tsv.ends_with('\n')) {
        tsv.pop_back();
    }
    // On any parse problem, only the first one is reported, and no row is returned.
    const text::CsvParse parsed = text::parseCsvDetailed(tsv, '\t', true);
    if (!parsed.problems.empty()) {
        const text::CsvProblem& p = parsed.problems.front();
        paste.problem = PasteProblem{p.line, p.column, toQString(p.reason)};
        return paste;
    }
    // If startColumn is not among the visible columns, first is the end and columnsLeft is 0, so
    // the first field is refused. Example: columns {1,2,4,5} with startColumn 4 leave columnsLeft
    // 2, so a line with three fields is refused at field 3.
    const auto first = std::find(columns.begin(), columns.end(), startColumn);
    const auto columnsLeft = static_cast<std::size_t>(columns.end() - first);
    const app::TableSchema& schema = model.table()->schema();
    const auto& records = parsed.text.records;
    // Holds the copied rows from startRow on; where the model has fewer rows than the text has
    // lines, the loop below refuses the first line without a row.
    paste.rows = model.rows(startRow, startRow + static_cast<int>(records.size()) - 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const text::CsvRecord& record = records[i];
        if (i >= paste.rows.size()) {
            paste.problem = PasteProblem{record.line, 1, reason(kNoMoreRows)};
            return paste;
        }
        for (std::size_t f = 0; f < record.fields.size(); ++f) {
            const int field = static_cast<int>(f) + 1;
            if (f >= columnsLeft) {
                paste.problem = PasteProblem{record.line, field, reason(kNoMoreColumns)};
                return paste;
            }
            const int column = *(first + static_cast<std::ptrdiff_t>(f));
            const app::ColumnSpec& spec = schema.column(column);
            const std::string& value = record.fields[f];
            if (!fitsColumn(spec, value)) {
                paste.problem =
                    PasteProblem{record.line, field, reason(kNotAValue).arg(toQString(value))};
                return paste;
            }
            // maxLength counts QString units, not UTF-8 bytes; 0 or less means no limit.
            if (spec.maxLength > 0 && toQString(value).size() > spec.maxLength) {
                paste.problem = PasteProblem{record.line, field, reason(kTooLong)};
                return paste;
            }
            // Only the pasted fields change; the row's other cells and its extra data keep their
            // values.
            paste.rows[i].cells[static_cast<std::size_t>(column - 1)] = value;
        }
    }
    return paste;
}

}  // namespace sw::gui
