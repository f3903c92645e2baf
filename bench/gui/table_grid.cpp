// The grid of the table editors over a 2000-row, 8-column table, offscreen:
// the time to show it (model, headers, first paint), to repaint it, to
// scroll through it page by page with a repaint after every step, and to
// paste 2000 rows of spreadsheet text and undo the paste, each with the
// repaint that follows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QUndoStack>
#include <memory>
#include <string>

#include "core/app/app_state.h"
#include "gui/app/form_registry.h"
#include "gui/app/table_grid.h"

namespace {

constexpr int kRows = 2000;

class SilentPrompter final : public sw::Prompter {
public:
    void show(const sw::Message&) override {}
    bool ask(const sw::Message&) override { return false; }
};

// A check box, five texts, a fixed list of 1438 positions and an editable
// list, as the larger rule tables have them.
std::shared_ptr<const sw::app::TableSchema> benchSchema() {
    using sw::app::EditorKind;
    auto schema = std::make_shared<sw::app::TableSchema>();
    schema->rowCount = kRows;
    std::vector<std::string> positions;
    for (int i = 0; i < 1438; ++i) positions.push_back(std::to_string(i));
    const EditorKind kinds[] = {EditorKind::CheckBox,  EditorKind::Text,        EditorKind::Text,
                                EditorKind::Text,      EditorKind::Text,        EditorKind::Text,
                                EditorKind::FixedList, EditorKind::EditableList};
    int header = 815;
    for (EditorKind kind : kinds) {
        sw::app::ColumnSpec columnSpec;
        columnSpec.editor = kind;
        columnSpec.headerIndex = header++;
        columnSpec.width = 90;
        if (kind == EditorKind::FixedList) columnSpec.items = sw::app::makeListItems(positions);
        if (kind == EditorKind::EditableList)
            columnSpec.items = sw::app::makeListItems({"Default"});
        schema->columns.push_back(columnSpec);
    }
    return schema;
}

struct Bench {
    sw::app::AppState state;
    SilentPrompter prompter;
    sw::gui::FormRegistry forms;
    sw::gui::GuiContext context{state, prompter, forms};
    sw::app::TextTable table{benchSchema()};

    Bench() {
        for (int r = 1; r <= kRows; ++r) {
            table.setCell(r, 1, r % 3 == 0 ? "N" : "Y");
            for (int c = 2; c <= 6; ++c) table.setCell(r, c, "cell " + std::to_string(r * 10 + c));
            table.setCell(r, 7, std::to_string(r % 1438));
            table.setCell(r, 8, "Default");
        }
    }

    std::unique_ptr<sw::gui::TableGrid> shownGrid() {
        auto grid = std::make_unique<sw::gui::TableGrid>(context);
        grid->setNumberHeader(814, 40);
        grid->resize(1180, 600);
        grid->setTable(table);
        grid->show();
        QCoreApplication::processEvents();
        return grid;
    }
};

// Building the grid, presenting the table and showing it up to its first
// complete paint.
void openTable(benchmark::State& s) {
    Bench bench;
    for (auto _ : s) {
        auto grid = bench.shownGrid();
        grid->viewport()->repaint();
        benchmark::DoNotOptimize(grid.get());
    }
}
BENCHMARK(openTable)->Unit(benchmark::kMillisecond);

// One page of scrolling with its repaint.
void scrollOnePage(benchmark::State& s) {
    Bench bench;
    auto grid = bench.shownGrid();
    QScrollBar* bar = grid->verticalScrollBar();
    for (auto _ : s) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        grid->viewport()->repaint();
    }
}
BENCHMARK(scrollOnePage)->Unit(benchmark::kMicrosecond);

// The whole table from the first to the last row, page by page.
void scrollTopToBottom(benchmark::State& s) {
    Bench bench;
    auto grid = bench.shownGrid();
    QScrollBar* bar = grid->verticalScrollBar();
    for (auto _ : s) {
        bar->setValue(0);
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            grid->viewport()->repaint();
        }
    }
}
BENCHMARK(scrollTopToBottom)->Unit(benchmark::kMillisecond);

// 2000 lines of tab-separated text over the visible columns.
QString spreadsheetText() {
    QString text;
    for (int r = 1; r <= kRows; ++r) {
        text += QStringLiteral("N\tp%1\tq\tr\ts\tt\t%2\t4\n").arg(r).arg(r % 1438);
    }
    return text;
}

// Ctrl+V of 2000 rows from a spreadsheet, then Ctrl+Z; the two are timed
// apart.
void pasteTwoThousandRows(benchmark::State& s) {
    Bench bench;
    auto grid = bench.shownGrid();
    QApplication::clipboard()->setText(spreadsheetText());
    for (auto _ : s) {
        grid->setCurrentCell(1, 1);
        if (!grid->pasteFromClipboard()) s.SkipWithError("paste refused");
        grid->viewport()->repaint();
        s.PauseTiming();
        grid->undoStack()->undo();
        s.ResumeTiming();
    }
}
BENCHMARK(pasteTwoThousandRows)->Unit(benchmark::kMillisecond);

void undoPasteOfTwoThousandRows(benchmark::State& s) {
    Bench bench;
    auto grid = bench.shownGrid();
    QApplication::clipboard()->setText(spreadsheetText());
    for (auto _ : s) {
        s.PauseTiming();
        grid->setCurrentCell(1, 1);
        if (!grid->pasteFromClipboard()) s.SkipWithError("paste refused");
        s.ResumeTiming();
        grid->undoStack()->undo();
        grid->viewport()->repaint();
    }
}
BENCHMARK(undoPasteOfTwoThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
