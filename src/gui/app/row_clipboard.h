#pragma once
// Rows of a table on the system clipboard: tab-separated text of the visible
// columns, which spreadsheets paste, and beside it the program's own format
// with every cell and the rows' extra data, so a paste within the program
// carries the rows whole.

#include <QString>
#include <functional>
#include <optional>
#include <pugixml.hpp>

#include "gui/app/text_table_model.h"

class QMimeData;

namespace sw::gui {

inline constexpr const char* kRowsMimeType = "application/x-sw93172-rows";

// How an editor's per-row data travels in the program's own format.
struct RowExtrasFormat {
    std::function<void(const std::any& extra, pugi::xml_node row)> write;
    std::function<std::any(pugi::xml_node row)> read;
};

// The clipboard content for `rows` of a table with `schema`.
QMimeData* rowsToMime(const app::TableSchema& schema, const RowContents& rows,
                      const RowExtrasFormat& extras);

// The rows of the program's own format when it was copied from a table of
// the same columns; nullopt otherwise.
std::optional<RowContents> rowsFromMime(const QMimeData* mime, const app::TableSchema& schema,
                                        const RowExtrasFormat& extras);

// A problem of pasted text: the line and field (from 1) and the reason.
struct PasteProblem {
    int line = 0;
    int column = 0;
    QString reason;
};

// Fills a copy of rows startRow.. of the model from tab-separated text, from
// `startColumn` (a model column, from 1) over the visible columns `columns`
// (model columns in view order). Refuses text with more lines than rows
// left or more fields than columns left, a check-box value other than Y or
// N, a value outside a fixed list and a text longer than its column takes.
struct TextPaste {
    RowContents rows;  // the changed rows from startRow on
    std::optional<PasteProblem> problem;
};
using ReasonText = std::function<QString(int index)>;
TextPaste pasteText(const TextTableModel& model, const QString& text, int startRow, int startColumn,
                    const std::vector<int>& columns, const ReasonText& reason);

}  // namespace sw::gui
