#include "gui/enip/eds_connection_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include "gui/app/qt_text.h"
#include "gui/app/table_grid.h"

namespace sw::gui {

namespace {

constexpr int kClientWidth = 1150;
constexpr int kClientHeight = 337;

}  // namespace

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFEtherNEtIP_EDS"));
    applyFormLook(this);
    setModal(true);
    resize(kClientWidth, kClientHeight);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    model_ = new QStandardItemModel(0, enip::kConnectionGridColumns, this);
    grid_ = new GridView(this);
    grid_->setObjectName(QStringLiteral("ACG"));
    grid_->setModel(model_);
    grid_->hideNumberColumn();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < enip::kConnectionGridColumns; ++c) {
        grid_->setColumnWidth(c, enip::kConnectionGridWidths[static_cast<std::size_t>(c)]);
    }

    stackBands(this, title_, grid_, buttons_);

    connect(buttons_.ok, &QPushButton::clicked, this, &QDialog::accept);
    // Enter confirms the selected connection.
    buttons_.ok->setDefault(true);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a connection chooses it, like selecting it and OK.
    connect(grid_, &QAbstractItemView::doubleClicked, this, &QDialog::accept);

    joinLanguageRegistry(context_.forms);
    Set_Lang();
}

void TFEtherNEtIP_EDS::Set_Lang() {
    applyFrameTexts(this, title_, buttons_, context_, {2300, 2301, 2302, 2303, 2304, 2305});
    const auto headers = enip::connectionGridHeaders(context_.state.texts());
    for (int c = 0; c < enip::kConnectionGridColumns; ++c) {
        model_->setHeaderData(c, Qt::Horizontal, toQString(headers[static_cast<std::size_t>(c)]));
    }
}

int TFEtherNEtIP_EDS::exec() {
    file_ = {};
    model_->removeRows(0, model_->rowCount());
    Expected<enip::EdsImportFile> read = enip::readEdsImportFile(edsFileName_.toStdString());
    if (!read) {
        context_.prompter.show(Message{MessageKind::Error, read.error().message});
        return QDialog::Rejected;
    }
    file_ = std::move(*read);
    if (file_.connections.List_Conn.empty()) {
        context_.showError(enip::kMsgNoValidConnection);
        return QDialog::Rejected;
    }
    ShowDatainGrid();
    return QDialog::exec();
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
    for (const enip::TConnData& connection : file_.connections.List_Conn) {
        QList<QStandardItem*> items;
        for (const std::string& text : enip::connectionGridRow(connection)) {
            auto* item = new QStandardItem(toQString(text));
            item->setEditable(false);
            items << item;
        }
        model_->appendRow(items);
    }
    grid_->selectRow(0);
    grid_->setCurrentIndex(model_->index(0, 0));
}

std::optional<enip::TConnData> TFEtherNEtIP_EDS::selectedConnection() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    const auto row = static_cast<std::size_t>(current.row());
    const auto& connections = file_.connections.List_Conn;
    if (row >= connections.size()) return std::nullopt;
    return connections[row];
}

}  // namespace sw::gui
