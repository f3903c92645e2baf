#include "gui/enip/slave_table_dialog.h"

#include <QFileDialog>
#include <QLayout>
#include <QPushButton>
#include <set>

#include "core/io/file_io.h"

#include "core/enip/data_segment_editor.h"
#include "core/enip/eds_import.h"
#include "core/enip/target_config_data.h"
#include "core/lang/text_id.h"
#include "gui/app/qt_text.h"
#include "gui/app/text_table_model.h"
#include "gui/enip/data_segment_dialog.h"
#include "gui/enip/eds_connection_dialog.h"
#include "gui/enip/network_panels.h"

namespace sw::gui {

namespace {

constexpr int kClientWidth = 1180;
constexpr int kClientHeight = 337;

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
    // The target configurations move with their rows.
    grid_->setRowOperations(
        {[this](int row) { table_.deleteRow(row); }, [this](int row) { table_.insertRow(row); }});
    grid_->setCellDoubleClick([this](int row, int column) { return DblClickCell(row, column); });

    rowButtons_ = makeRowButtons(buttons_.band, [this]() { return grid_; });
    importEds_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_Import_EDS"));
    importEds_->setFixedSize(110, 28);
    buttons_.band->layout()->addWidget(importEds_);
    findDevices_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_FindDevices"));
    findDevices_->setFixedSize(110, 28);
    buttons_.band->layout()->addWidget(findDevices_);
    testConnection_ = makeFlatButton(buttons_.band, QStringLiteral("Btn_TestConnection"));
    testConnection_->setFixedSize(110, 28);
    buttons_.band->layout()->addWidget(testConnection_);

    stackBands(this, title_, grid_, buttons_);

    connect(buttons_.ok, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(importEds_, &QPushButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_Import_EDSClick);
    connect(findDevices_, &QPushButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_FindDevicesClick);
    connect(testConnection_, &QPushButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_TestConnectionClick);

    FormShow(enip::SlaveTable());
    joinLanguageRegistry(context_.forms);
    Set_Lang();
}

void TFEtherNetIP_Master_Access::Set_Lang() {
    applyFrameTexts(this, title_, buttons_, context_, {800, 801, 802, 803, 808, 809});
    rowButtons_.setTexts(context_, {804, 805, 806, 807}, {810, 811, 812, 813});
    importEds_->setText(context_.text(TextId::SlaveImportEds));
    importEds_->setToolTip(context_.text(TextId::SlaveImportASlaveEthernetIp));
    findDevices_->setText(context_.text(TextId::SlaveFindDevices));
    findDevices_->setToolTip(context_.text(TextId::SlaveFindDevicesHint));
    testConnection_->setText(context_.text(TextId::SlaveTestConnection));
    testConnection_->setToolTip(context_.text(TextId::SlaveTestConnectionHint));
    grid_->retranslate();
}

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
    shown_ = table_;
    grid_->setTable(table_.cells());
    grid_->resetCopy();
}

bool TFEtherNetIP_Master_Access::Controllo_dati() {
    grid_->commitEdit();
    const auto failure = enip::checkSlaveTable(table_, context_.state.texts());
    if (!failure) return true;
    if (failure->cell.row > 0) grid_->focusCell(failure->cell.row, failure->cell.column);
    context_.prompter.show(failure->message);
    return false;
}

void TFEtherNetIP_Master_Access::reject() {
    grid_->commitEdit();
    if (!context_.mayDiscard(!(table_ == shown_))) return;
    QDialog::reject();
}

void TFEtherNetIP_Master_Access::Btn_OKClick() {
    if (!Controllo_dati()) return;
    const Status written = enip::writeSlaveTable(table_, context_.state.files().etherNetIpRules);
    if (!written) {
        context_.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    accept();
}

bool TFEtherNetIP_Master_Access::DblClickCell(int row, int column) {
    if (column != enip::kColDataSegment || dataSegEditor_ == nullptr) return false;
    const std::optional<enip::TTargetConfig>& own = table_.targetConfig(row);
    if (!own) return false;
    grid_->commitEdit();
    dataSegEditor_->setTargetConfig(enip::CopyTargetConf(*own));
    if (dataSegEditor_->exec() == QDialog::Accepted) {
        enip::TTargetConfig config = *own;
        enip::copyValuesBack(dataSegEditor_->TC(), config);
        grid_->tableModel()->setCell(row, enip::kColDataSegment, enip::GetConfigStrData(config));
        table_.setTargetConfig(row, std::move(config));
    }
    dataSegEditor_->clearTargetConfig();
    return true;
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick() {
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
    if (edsDialog_->exec() != QDialog::Accepted) return 0;
    const std::optional<enip::TConnData> connection = edsDialog_->selectedConnection();
    if (!connection) return 0;

    const enip::EdsImportResult result =
        enip::importEdsConnection(table_, edsDialog_->importFile(), *connection);
    switch (result.status) {
        case enip::EdsImportStatus::NoFreeRow:
            context_.prompter.show(
                Message{MessageKind::Warning, context_.state.text(TextId::SlaveNoFreeRow)});
            return 0;
        case enip::EdsImportStatus::TargetConfigFailed:
            context_.prompter.show(Message{MessageKind::Error, result.message});
            break;
        case enip::EdsImportStatus::Imported:
            break;
    }
    grid_->tableModel()->rowsChanged(result.row, result.row);
    grid_->setCurrentCell(result.row, enip::kColIpAddress);
    return result.row;
}

std::vector<int> TFEtherNetIP_Master_Access::selectedRows() const {
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) {
        const int row = TextTableModel::rowOf(index);
        if (row >= 1 && row <= enip::kSlaveRows) rows.insert(row);
    }
    if (rows.empty() && grid_->currentRow() > 0) rows.insert(grid_->currentRow());
    return {rows.begin(), rows.end()};
}

void TFEtherNetIP_Master_Access::Btn_FindDevicesClick() {
    grid_->commitEdit();
    DeviceFinderDialog finder(
        context_, table_,
        [this](const std::filesystem::path& eds, const std::string& ip) {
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
    if (rows.empty()) return;
    ConnectionTestDialog tester(
        context_, table_, rows, [this](int row, int column) { grid_->setCurrentCell(row, column); },
        this);
    tester.startTests();
    tester.exec();
}

}  // namespace sw::gui
