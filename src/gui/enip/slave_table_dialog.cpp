/*
 * Implements the EtherNet/IP slave table dialog: a grid over enip::SlaveTable that is read from
 * and written to the project's rules file. Each grid row carries its target configuration as a
 * std::any extra, so moves, copies, undo, the XML clipboard and CSV import keep the configuration
 * with its cells. The data segment editor and EDS import change rows through changeRows as one
 * named step each, and device discovery adds a setCell for the address. Every cellsEdited signal
 * reruns the project checks and refreshes the exchange map while it is open. OK validates and
 * writes the file, while Cancel asks before dropping a table that differs from the one shown.
 */
#include "gui/enip/slave_table_dialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <set>

#include "core/io/file_io.h"

#include "core/check/project_check.h"
#include "core/enip/data_segment_editor.h"
#include "core/enip/eds_import.h"
#include "core/enip/rules_document.h"
#include "core/enip/slave_table_csv.h"
#include "core/enip/target_config_data.h"
#include "core/enip/target_config_document.h"
#include "core/image/exchange_map.h"
#include "core/lang/format.h"
#include "core/lang/text_id.h"
#include "gui/app/qt_text.h"
#include "gui/app/text_table_model.h"
#include "gui/enip/data_segment_dialog.h"
#include "gui/enip/eds_connection_dialog.h"
#include "gui/enip/network_panels.h"
#include "gui/image/exchange_map_view.h"

namespace sw::gui {

namespace {

constexpr int kClientWidth = 1180;
constexpr int kClientHeight = 337;
// "Exchange Map" and its hint.
constexpr int kMsgMapButton = 1140;

// Texts of the editing steps of this table (string-table indexes).
constexpr int kTextImportEds = 1180;
constexpr int kTextDataSegment = 1181;

using OptionalConfig = std::optional<enip::TTargetConfig>;

// An empty any reads as no configuration. A non-empty one must hold an OptionalConfig, or any_cast
// throws.
OptionalConfig configOf(const std::any& extra) {
    return extra.has_value() ? std::any_cast<OptionalConfig>(extra) : std::nullopt;
}

// Row `row` of `table` as the grid's model holds it.
RowContent slaveRow(const enip::SlaveTable& table, int row) {
    // Returns a row's cell texts together with its configuration, the shape changeRows and CSV
    // import expect.
    return {table.cells().rowTexts(row), std::any(table.targetConfig(row))};
}

QString chooseEdsFileWithDialog(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("EtherNet/IP EDS (*.eds)"));
}

}  // namespace

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context),
      chooseEdsFile_(chooseEdsFileWithDialog) {
    setObjectName(QStringLiteral("TFEtherNetIP_Master_Access"));
    applyFormLook(this);
    setModal(true);
    resize(kClientWidth, kClientHeight);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    grid_ = new TableGrid(context_, this);
    grid_->setObjectName(QStringLiteral("ACG"));
    grid_->setNumberHeader(enip::kSlaveNumberHeaderIndex, enip::kSlaveNumberColumnWidth);
    grid_->setDeleteQuestion(enip::kMsgDeleteRowQuestion);
    grid_->setInsertMarks(true);  // an inserted slave row is enabled
    // The target configurations move, are copied and are undone with their
    // rows.
    grid_->setRowExtras(
        {[this](int row) { return std::any(table_.targetConfig(row)); },
         [this](int row, const std::any& extra) { table_.setTargetConfig(row, configOf(extra)); }},
        {[](const std::any& extra, pugi::xml_node row) {
             // A row without a configuration writes no element, so reading it back gives no
             // configuration.
             if (const OptionalConfig config = configOf(extra)) appendTargetConfig(row, *config);
         },
         [](pugi::xml_node row) -> std::any {
             // A row without the target-config child reads back as an empty OptionalConfig.
             const pugi::xml_node tc =
                 row.child(std::string(enip::rules::kTargetConfigElement).c_str());
             return tc ? OptionalConfig(enip::readTargetConfig(tc)) : OptionalConfig();
         }});
    grid_->setCsvTransfer({[this] { return enip::slaveTableCsv(table_); },
                           [this](std::string_view file) -> Expected<TableGrid::CsvImport> {
                               // The CSV is imported against table_ and returns a whole imported
                               // table; an import error is passed on unchanged.
                               auto imported = enip::importSlaveCsv(table_, file, false);
                               if (!imported) return imported.error();
                               TableGrid::CsvImport rows;
                               rows.fileRows = imported->fileRows;
                               rows.notes = std::move(imported->notes);
                               // Every row from 1 to kSlaveRows is handed to the grid, not only
                               // the rows the file filled.
                               for (int r = 1; r <= enip::kSlaveRows; ++r) {
                                   rows.rows.push_back(slaveRow(imported->table, r));
                               }
                               return rows;
                           }});
    // The bool result tells the grid whether the double-click was taken.
    grid_->setCellDoubleClick([this](int row, int column) { return DblClickCell(row, column); });

    rowButtons_ = makeRowButtons(buttons_.band, [this]() { return grid_; });
    importEds_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_Import_EDS"));
    mapButton_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_Map"));
    for (QPushButton* button : {importEds_, mapButton_}) {
        sizeBandButton(button, 110);
        buttons_.band->layout()->addWidget(button);
    }
    // The import's status line sits in the free right part of the title
    // band, so that a long note neither widens the dialog nor squeezes the
    // buttons.
    importStatus_ = new QLabel(title_.band);
    importStatus_->setObjectName(QStringLiteral("L_Import_Status"));
    importStatus_->setWordWrap(true);
    importStatus_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The title band is watched so eventFilter can re-place the status label, which is positioned
    // by hand rather than by a layout.
    title_.band->installEventFilter(this);
    findDevices_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_FindDevices"));
    sizeBandButton(findDevices_, 110);
    buttons_.band->layout()->addWidget(findDevices_);
    testConnection_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_TestConnection"));
    sizeBandButton(testConnection_, 110);
    buttons_.band->layout()->addWidget(testConnection_);

    stackBands(this, title_, grid_, buttons_);
    rowButtons_.track(grid_->undoStack());

    connect(buttons_.ok, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(importEds_, &QPushButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_Import_EDSClick);
    connect(mapButton_, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::showMap);
    mapWindow_ = new ExchangeMapWindow(context_, this);
    connect(grid_->tableModel(), &TextTableModel::cellsEdited, this,
            &TFEtherNetIP_Master_Access::tableEdited);
    connect(findDevices_, &QPushButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_FindDevicesClick);
    connect(testConnection_, &QPushButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_TestConnectionClick);

    // Starts on an empty table, so the grid has content before the first exec reads the file.
    FormShow(enip::SlaveTable());
    joinLanguageRegistry(context_.forms);
    Set_Lang();
}

void TFEtherNetIP_Master_Access::Set_Lang() {
    applyFrameTexts(this, title_, buttons_, context_, {800, 801, 802, 803, 808, 809});
    rowButtons_.setTexts(context_, {804, 805, 806, 807}, {810, 811, 812, 813});
    importEds_->setText(context_.text(TextId::SlaveImportEds));
    importEds_->setToolTip(context_.text(TextId::SlaveImportASlaveEthernetIp));
    mapButton_->setText(context_.text(kMsgMapButton));
    mapButton_->setToolTip(context_.text(kMsgMapButton + 1));
    findDevices_->setText(context_.text(TextId::SlaveFindDevices));
    findDevices_->setToolTip(context_.text(TextId::SlaveFindDevicesHint));
    testConnection_->setText(context_.text(TextId::SlaveTestConnection));
    testConnection_->setToolTip(context_.text(TextId::SlaveTestConnectionHint));
    grid_->retranslate();
}

// Each showing rereads the rules file, so edits dropped by Cancel do not survive. A read error
// shows its message and rejects without showing.
int TFEtherNetIP_Master_Access::exec() {
    Expected<enip::SlaveTable> read = enip::readSlaveTable(context_.state.files().etherNetIpRules);
    if (!read) {
        context_.prompter.show(Message{MessageKind::Error, read.error().message});
        return QDialog::Rejected;
    }
    FormShow(std::move(*read));
    return QDialog::exec();
}

void TFEtherNetIP_Master_Access::FormShow(enip::SlaveTable table) {
    table_ = std::move(table);
    // shown_ keeps the table as shown; reject compares against it to decide whether to ask.
    shown_ = table_;
    grid_->setTable(table_.cells());
    grid_->resetCopy();
    // Findings are computed only while a project is active.
    if (context_.state.projectActive()) tableEdited();
}

void TFEtherNetIP_Master_Access::tableEdited() {
    // The checks get the saved parGen only when it was read and holds a value; otherwise they run
    // with null.
    const auto parGen = check::savedParGen(context_.state.files().parGen);
    FindingSink sink;
    check::slaveTableProjectFindings(table_, parGen && *parGen ? &**parGen : nullptr,
                                     context_.state.texts(), sink);
    grid_->tableModel()->setFindings(sink.findings());
    // The map is rebuilt only while its window is visible; showMap builds it fresh when opening.
    if (mapWindow_->isVisible()) mapWindow_->setMap(image::exchangeMap(table_));
}

void TFEtherNetIP_Master_Access::showMap() {
    // The open editor is committed first, so a cell being typed is included in the map.
    grid_->commitEdit();
    mapWindow_->setMap(image::exchangeMap(table_));
    mapWindow_->show();
    mapWindow_->raise();
}

void TFEtherNetIP_Master_Access::openAt(const Finding& finding) {
    // The jump is queued with a zero timer, so it runs after exec has reread the table and the
    // event loop is running. A finding without a row only opens the dialog.
    QTimer::singleShot(0, this, [this, finding]() {
        if (!finding.row) return;
        const int column = finding.columnIndex > 0 ? finding.columnIndex : enip::kColIpAddress;
        grid_->setCurrentCell(*finding.row, column);
        grid_->scrollTo(grid_->currentIndex());
    });
    exec();
}

bool TFEtherNetIP_Master_Access::Controllo_dati() {
    // The open editor is committed before the table checks run.
    grid_->commitEdit();
    const auto failure = enip::checkSlaveTable(table_, context_.state.texts());
    if (!failure) return true;
    // The failing cell is focused only when it names a row above 0; the message is shown either
    // way.
    if (failure->cell.row > 0) grid_->focusCell(failure->cell.row, failure->cell.column);
    context_.prompter.show(failure->message);
    return false;
}

void TFEtherNetIP_Master_Access::reject() {
    grid_->commitEdit();
    // mayDiscard is told whether the table differs from the one shown. A false answer keeps the
    // dialog open.
    if (!context_.mayDiscard(!(table_ == shown_))) return;
    QDialog::reject();
}

void TFEtherNetIP_Master_Access::Btn_OKClick() {
    if (!Controllo_dati()) return;
    // The file is written only after the checks pass. A write error keeps the dialog open with the
    // table as edited.
    const Status written = enip::writeSlaveTable(table_, context_.state.files().etherNetIpRules);
    if (!written) {
        context_.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    accept();
}

bool TFEtherNetIP_Master_Access::DblClickCell(int row, int column) {
    // Only the data segment column opens the editor, and only when an editor is set; false hands
    // the click back to the grid.
    if (column != enip::kColDataSegment || dataSegEditor_ == nullptr) return false;
    const std::optional<enip::TTargetConfig>& own = table_.targetConfig(row);
    // A row without a configuration has nothing to edit.
    if (!own) return false;
    grid_->commitEdit();
    // The editor gets a copy, and the row's configuration stays untouched until OK.
    dataSegEditor_->setTargetConfig(enip::CopyTargetConf(*own));
    if (dataSegEditor_->exec() == QDialog::Accepted) {
        // The edited values go back into a copy of the row's configuration. The data segment cell
        // is rebuilt from it, and the row enters through changeRows as one named step.
        enip::TTargetConfig config = *own;
        enip::copyValuesBack(dataSegEditor_->TC(), config);
        RowContent changed = slaveRow(table_, row);
        // Cells are indexed from 0 while columns count from 1, hence the -1.
        changed.cells[enip::kColDataSegment - 1] = enip::GetConfigStrData(config);
        changed.extra = std::any(OptionalConfig(std::move(config)));
        grid_->tableModel()->changeRows(row, {std::move(changed)},
                                        context_.text(kTextDataSegment).arg(row));
    }
    // The editor's copy is cleared whether the dialog was accepted or not.
    dataSegEditor_->clearTargetConfig();
    return true;
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick() {
    // Without an EDS dialog the button does nothing.
    if (edsDialog_ == nullptr) return;
    grid_->commitEdit();
    // Said before the user looks for a file, not after the choice is made.
    if (enip::firstFreeSlaveRow(table_) == 0) {
        context_.prompter.show(
            Message{MessageKind::Warning, context_.state.text(TextId::SlaveNoFreeRow)});
        return;
    }
    const QString file = chooseEdsFile_(this);
    if (file.isEmpty()) return;
    importFromEds(file);
}

int TFEtherNetIP_Master_Access::importFromEds(const QString& file) {
    if (edsDialog_ == nullptr) return 0;
    grid_->commitEdit();
    edsDialog_->setEdsFileName(file);
    // A cancel, a decode failure or a missing selection returns 0, which the device finder reads
    // as nothing filled.
    if (edsDialog_->exec() != QDialog::Accepted) return 0;
    const std::optional<enip::TConnData> connection = edsDialog_->selectedConnection();
    if (!connection) return 0;

    // The import fills a copy; the row goes into the table as one step.
    enip::SlaveTable imported = table_;
    const enip::EdsImportResult result =
        enip::importEdsConnection(imported, edsDialog_->importFile(), *connection);
    switch (result.status) {
        // No free row in the copy returns 0 and leaves the table unchanged.
        case enip::EdsImportStatus::NoFreeRow:
            context_.prompter.show(
                Message{MessageKind::Warning, context_.state.text(TextId::SlaveNoFreeRow)});
            return 0;
        // A failed target configuration is reported, but the row is still inserted with the cells
        // from the EDS.
        case enip::EdsImportStatus::TargetConfigFailed:
            context_.prompter.show(Message{MessageKind::Error, result.message});
            break;
        case enip::EdsImportStatus::Imported:
            break;
    }
    // The status line: cells left empty and remarks on the configuration.
    QStringList remarks;
    for (const enip::EdsWarning& w : result.warnings) {
        remarks << QStringLiteral("line %1: %2").arg(w.line).arg(toQString(w.text));
    }
    // The status is the import note, then the remark count text after a blank. With an empty note
    // and 3 remarks, only the count text filled with 3 is shown.
    QString status = toQString(result.note);
    if (!remarks.isEmpty()) {
        status +=
            (status.isEmpty() ? QString() : QStringLiteral(" ")) +
            toQString(lang::fillIntegers(
                context_.state.text(TextId::SlaveRemarksOnTheConfigurationD), {remarks.size()}));
    }
    importStatus_->setText(status);
    // The whole note, also where the band cuts it, and every remark.
    remarks.prepend(status);
    importStatus_->setToolTip(remarks.join(QLatin1Char('\n')));
    placeImportStatus();
    // The row enters as one step, named with its row number.
    grid_->tableModel()->changeRows(result.row, {slaveRow(imported, result.row)},
                                    context_.text(kTextImportEds).arg(result.row));
    // The IP cell becomes current, and the device finder's import then writes the address into it.
    grid_->setCurrentCell(result.row, enip::kColIpAddress);
    return result.row;
}

std::vector<int> TFEtherNetIP_Master_Access::selectedRows() const {
    // A set gives a sorted, duplicate-free list of rows within 1 to kSlaveRows.
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) {
        const int row = TextTableModel::rowOf(index);
        if (row >= 1 && row <= enip::kSlaveRows) rows.insert(row);
    }
    // With nothing selected, the current row is used when it is above 0.
    if (rows.empty() && grid_->currentRow() > 0) rows.insert(grid_->currentRow());
    return {rows.begin(), rows.end()};
}

void TFEtherNetIP_Master_Access::Btn_FindDevicesClick() {
    grid_->commitEdit();
    DeviceFinderDialog finder(
        context_, table_,
        [this](const std::filesystem::path& eds, const std::string& ip) {
            // Imports go through importFromEds, so the EDS dialog still asks which connection to
            // use. The discovered address then overwrites the IP cell of the filled row.
            const int row = importFromEds(QString::fromStdString(io::displayPath(eds)));
            if (row > 0) {
                grid_->tableModel()->setCell(row, enip::kColIpAddress, ip);
            }
            return row;
        },
        this);
    finder.exec();
}

void TFEtherNetIP_Master_Access::Btn_TestConnectionClick() {
    grid_->commitEdit();
    const std::vector<int> rows = selectedRows();
    // With no rows selected and no current row, no test runs.
    if (rows.empty()) return;
    ConnectionTestDialog tester(
        context_, table_, rows, [this](int row, int column) { grid_->setCurrentCell(row, column); },
        this);
    // Tests start before exec, so they run while the panel is modal.
    tester.startTests();
    tester.exec();
}

bool TFEtherNetIP_Master_Access::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_.band &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        placeImportStatus();
    }
    // The base result is returned, so the band still receives its events.
    return QDialog::eventFilter(watched, event);
}

void TFEtherNetIP_Master_Access::placeImportStatus() {
    constexpr int kMargin = 16;
    constexpr int kGap = 24;
    // The label starts past the wider of the code and description labels, plus a margin and a gap.
    // A 200-px label gives a left edge of 240, and a 700-px band then gives a width of 444.
    const int left =
        kMargin + kGap +
        std::max(title_.code->sizeHint().width(), title_.description->sizeHint().width());
    // The width is floored at 0 for narrow bands, and the label is inset 4 px top and bottom.
    importStatus_->setGeometry(left, 4, std::max(0, title_.band->width() - kMargin - left),
                               title_.band->height() - 8);
}

}  // namespace sw::gui
