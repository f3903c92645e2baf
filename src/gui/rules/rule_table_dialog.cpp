/*
 * Implements the shared rule-table form. The constructor builds one grid per page from the editor
 * spec, putting them in tabs only when there is more than one page, and moves the row buttons
 * ahead of OK and Cancel. exec rebuilds the tables when the spec for this showing is a different
 * object, opens the document and runs FormShow. FormShow reads the tables into the grids and keeps
 * the document text in shown_. OK runs Controllo_dati and then saves, while reject compares the
 * current document text with shown_ before anything is discarded.
 */
#include "gui/rules/rule_table_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/app/qt_text.h"
#include "gui/app/text_table_model.h"

namespace sw::gui {

namespace {

// Row-button captions follow OK and Cancel in an editor's block of texts;
// their hints follow the hints of OK and Cancel likewise.
constexpr int kFirstRowButton = 2;

}  // namespace

RuleTableDialog::RuleTableDialog(GuiContext& context,
                                 std::shared_ptr<const rules::RuleEditorSpec> editorSpec,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context),
      tables_(std::make_unique<rules::RuleTables>(std::move(editorSpec))) {
    const rules::RuleEditorSpec& editor = tables_->editorSpec();
    setObjectName(toQString(editor.formName));
    applyFormLook(this);
    setModal(true);
    // The editor's size is where it starts; the tables are long, so the
    // window may grow.
    resize(editor.clientWidth, editor.clientHeight);
    setMinimumSize(480, 240);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);
    // The row buttons act on whichever grid is current when they are pressed, so switching tabs
    // changes their target.
    rowButtons_ = makeRowButtons(buttons_.band, [this]() { return currentGrid(); });
    // The row buttons stand on the left, OK and Cancel on the right.
    auto* band = static_cast<QHBoxLayout*>(buttons_.band->layout());
    int position = 0;
    // Reinserting at positions 0 to 3 in this order places the four row buttons, in this order, to
    // the left of everything else in the band.
    for (QPushButton* button : {rowButtons_.deleteRow, rowButtons_.insertRow, rowButtons_.copyRow,
                                rowButtons_.pasteRow}) {
        band->removeWidget(button);
        band->insertWidget(position++, button);
    }

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(8, 0, 8, 0);
    // For a single page tabs_ stays null; currentPage, showPage and Set_Lang all test it.
    if (editor.pages.size() > 1) {
        tabs_ = new QTabWidget(body);
        tabs_->setObjectName(QStringLiteral("PC_Tables"));
        bodyLayout->addWidget(tabs_);
    }
    // The tables' page count is used here because grids_ is only being filled by this loop.
    for (int p = 0; p < tables_->pageCount(); ++p) {
        const rules::RulePage& page = tables_->pageSpec(p);
        auto* grid = new TableGrid(context_);
        grid->setObjectName(toQString(page.gridName));
        grid->setNumberHeader(page.numberHeaderIndex, page.numberWidth);
        grid->setDeleteQuestion(editor.texts.deleteQuestion);
        grid->setInsertMarks(page.enableColumn);
        grid->setTable(tables_->page(p));
        // A row copied on one page cannot be pasted on the other.
        if (!grids_.empty()) grids_.front()->shareCopyFlag(*grid);
        grids_.push_back(grid);
        if (tabs_ != nullptr) {
            auto* sheet = new QWidget;
            sheet->setObjectName(toQString("TS_" + page.container));
            auto* sheetLayout = new QVBoxLayout(sheet);
            sheetLayout->setContentsMargins(0, 0, 0, 0);
            sheetLayout->addWidget(grid);
            // Tab captions start empty and are set in Set_Lang from each page's caption index.
            tabs_->addTab(sheet, QString());
        } else {
            bodyLayout->addWidget(grid);
        }
    }
    stackBands(this, title_, body, buttons_);

    connect(buttons_.ok, &QPushButton::clicked, this, &RuleTableDialog::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    joinLanguageRegistry(context_.forms);
    // Called qualified, so the base version runs during construction even in a derived editor.
    RuleTableDialog::Set_Lang();
}

void RuleTableDialog::Set_Lang() {
    const rules::RuleFormTexts& texts = tables_->editorSpec().texts;
    // The title caption and description, then OK and Cancel with their two hints, are taken from
    // consecutive text indices.
    applyFrameTexts(this, title_, buttons_, context_,
                    {texts.caption, texts.description, texts.firstButton, texts.firstButton + 1,
                     texts.firstButtonHint, texts.firstButtonHint + 1});
    // Example: with firstButton 40 and firstButtonHint 70, OK and Cancel use 40 and 41, and the
    // four row buttons use captions 42 to 45 and hints 72 to 75.
    const int captions = texts.firstButton + kFirstRowButton;
    const int hints = texts.firstButtonHint + kFirstRowButton;
    rowButtons_.setTexts(context_, {captions, captions + 1, captions + 2, captions + 3},
                         {hints, hints + 1, hints + 2, hints + 3});
    for (int p = 0; p < pageCount(); ++p) {
        if (tabs_ != nullptr) {
            tabs_->setTabText(p, context_.text(tables_->pageSpec(p).captionIndex));
        }
        grid(p)->retranslate();
    }
}

Expected<std::shared_ptr<const rules::RuleEditorSpec>> RuleTableDialog::specForShowing() {
    return tables_->sharedSpec();
}

std::filesystem::path RuleTableDialog::documentPath() const {
    return context_.state.projectFolder() / tables_->editorSpec().fileName;
}

int RuleTableDialog::exec() {
    // A derived editor may supply a new spec here; on failure nothing is read and the dialog does
    // not open.
    auto editorSpec = specForShowing();
    if (!editorSpec) {
        context_.prompter.show(Message{MessageKind::Error, editorSpec.error().message});
        return QDialog::Rejected;
    }
    // The shared pointers are compared by identity, so only a different spec object rebuilds the
    // tables.
    if (*editorSpec != tables_->sharedSpec()) {
        // Same pages and columns, another number of rows: the grids take the
        // new tables in FormShow.
        for (TableGrid* g : grids_) g->tableModel()->setTable(nullptr);
        tables_ = std::make_unique<rules::RuleTables>(*editorSpec);
    }
    const std::filesystem::path path = documentPath();
    auto document = project::DocumentReader::open(path);
    if (!document) {
        context_.prompter.show(Message{MessageKind::Error, document.error().message});
        return QDialog::Rejected;
    }
    FormShow(*document, path);
    return QDialog::exec();
}

void RuleTableDialog::FormShow(const project::DocumentReader& document,
                               const std::filesystem::path& path) {
    // A failed read still hands the rows read so far to the grids; its error is shown only after
    // the form is fully set up.
    const Status read = tables_->read(document, path);
    for (int p = 0; p < pageCount(); ++p) {
        grid(p)->setTable(tables_->page(p));
        grid(p)->resetCopy();
    }
    showPage(0);
    afterShow();
    // Taken after afterShow, so changes a derived editor makes there do not count as edits when
    // reject compares.
    shown_ = tables_->document().toString();
    if (!read) context_.prompter.show(Message{MessageKind::Error, read.error().message});
}

int RuleTableDialog::currentPage() const { return tabs_ != nullptr ? tabs_->currentIndex() : 0; }

void RuleTableDialog::showPage(int page) {
    if (tabs_ != nullptr) tabs_->setCurrentIndex(page);
}

bool RuleTableDialog::Controllo_dati() {
    // Open cell edits are committed first so that the check sees them.
    for (TableGrid* g : grids_) g->commitEdit();
    const std::optional<rules::RuleFinding> finding = tables_->check(context_.state.texts());
    if (!finding) return true;
    // A row of 0 or less means the finding points at no cell and only the message is shown; a
    // column of 0 or less falls back to the first visible column of that page.
    if (finding->row > 0) {
        showPage(finding->page);
        TableGrid* failed = grid(finding->page);
        const int column = finding->column > 0
                               ? finding->column
                               : failed->tableModel()->table()->schema().visibleColumns().front();
        failed->focusCell(finding->row, column);
    }
    context_.prompter.show(finding->message);
    return false;
}

void RuleTableDialog::reject() {
    for (TableGrid* g : grids_) g->commitEdit();
    // mayDiscard is told whether the document text differs from shown_; a false answer keeps the
    // dialog open.
    if (!context_.mayDiscard(tables_->document().toString() != shown_)) return;
    QDialog::reject();
}

void RuleTableDialog::Btn_OKClick() {
    if (!Controllo_dati()) return;
    // Saved to the same path exec read from; after a failed write the message is shown and the
    // dialog stays open.
    const Status written = tables_->save(documentPath());
    if (!written) {
        context_.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    accept();
}

}  // namespace sw::gui
