/*
 * Shows the I/O connections decoded from one EDS file in a read-only grid and returns the one the
 * user picks. exec reads the file named by setEdsFileName. It rejects without opening on a read
 * error, on a file that is not EtherNet/IP or on an empty connection list; otherwise
 * ShowDatainGrid fills the grid. Each grid row holds a connection's grid columns, then its detail
 * columns, in the order of file_.connections.List_Conn, so selectedConnection maps the current row
 * straight back into that list. Remarks from decoding appear under the grid only when there are
 * any.
 */
#include "gui/enip/eds_connection_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include "core/lang/text_id.h"
#include "gui/app/qt_text.h"
#include "gui/app/table_grid.h"

namespace sw::gui {

namespace {

constexpr int kClientWidth = 1150;
constexpr int kClientHeight = 337;
// The model holds the grid columns first and the detail columns after them. Set_Lang and
// ShowDatainGrid both index the columns in this order.
constexpr int kAllColumns = enip::kConnectionGridColumns + enip::kConnectionDetailColumns;
constexpr int kWarningsHeight = 70;

// One line per remark: "line N: text".
QString warningLines(const std::vector<enip::EdsWarning>& warnings) {
    QStringList lines;
    for (const enip::EdsWarning& w : warnings) {
        lines << QStringLiteral("line %1: %2").arg(w.line).arg(toQString(w.text));
    }
    return lines.join(QLatin1Char('\n'));
}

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

    // The model starts with no rows. exec clears it on every showing, and ShowDatainGrid appends
    // one row per connection.
    model_ = new QStandardItemModel(0, kAllColumns, this);
    grid_ = new GridView(this);
    grid_->setObjectName(QStringLiteral("ACG"));
    grid_->setModel(model_);
    grid_->hideNumberColumn();
    // The grid is read-only and selects whole rows, so the choice is always one connection.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);

    warningsLabel_ = new QLabel(this);
    warningsLabel_->setObjectName(QStringLiteral("L_Warnings"));
    warnings_ = new QPlainTextEdit(this);
    warnings_->setObjectName(QStringLiteral("M_Warnings"));
    warnings_->setReadOnly(true);
    warnings_->setFixedHeight(kWarningsHeight);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(grid_, 1);
    body->addWidget(warningsLabel_);
    body->addWidget(warnings_);
    stackBands(this, title_, body, buttons_);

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
    // Headers come from the current language's texts, so each language change rewrites them here.
    for (int c = 0; c < enip::kConnectionGridColumns; ++c) {
        model_->setHeaderData(c, Qt::Horizontal, toQString(headers[static_cast<std::size_t>(c)]));
    }
    const auto details = enip::connectionDetailHeaders(context_.state.texts());
    for (int c = 0; c < enip::kConnectionDetailColumns; ++c) {
        model_->setHeaderData(enip::kConnectionGridColumns + c, Qt::Horizontal,
                              toQString(details[static_cast<std::size_t>(c)]));
    }
    warningsLabel_->setText(context_.text(TextId::EdsConnectionRemarksOnTheEdsFile));
    // The designed widths, wider where a translated header needs it.
    for (int c = 0; c < enip::kConnectionGridColumns; ++c) {
        grid_->fitColumnToHeader(c, enip::kConnectionGridWidths[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < enip::kConnectionDetailColumns; ++c) {
        grid_->fitColumnToHeader(enip::kConnectionGridColumns + c,
                                 enip::kConnectionDetailWidths[static_cast<std::size_t>(c)]);
    }
}

int TFEtherNEtIP_EDS::exec() {
    // The previous showing's file and rows are dropped first. A failed read then leaves importFile
    // empty and the grid bare rather than stale.
    file_ = {};
    model_->removeRows(0, model_->rowCount());
    Expected<enip::EdsImportFile> read = enip::readEdsImportFile(edsFileName_.toStdString());
    if (!read) {
        context_.prompter.show(Message{MessageKind::Error, read.error().message});
        return QDialog::Rejected;
    }
    file_ = std::move(*read);
    const enip::EdsConnectionList& list = file_.connections;
    if (!list.notEtherNetIp.empty()) {
        // Not an EtherNet/IP EDS: saying what it is helps more than 2315.
        context_.prompter.show(Message{MessageKind::Error, list.notEtherNetIp});
        return QDialog::Rejected;
    }
    // The file is EtherNet/IP but decoded without connections. The message gets the core's reason
    // appended on a new line when the core gives one.
    if (list.List_Conn.empty()) {
        std::string text = context_.state.text(enip::kMsgNoValidConnection);
        if (const std::string reason = enip::noConnectionReason(list); !reason.empty()) {
            text += "\n" + reason;
        }
        context_.prompter.show(Message{MessageKind::Error, std::move(text)});
        return QDialog::Rejected;
    }
    ShowDatainGrid();
    // This is reached only with at least one connection, so row 0 exists for the initial
    // selection.
    return QDialog::exec();
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
    for (const enip::TConnData& connection : file_.connections.List_Conn) {
        QList<QStandardItem*> items;
        const auto add = [&items](const std::string& text) {
            auto* item = new QStandardItem(toQString(text));
            item->setEditable(false);
            items << item;
        };
        for (const std::string& text : enip::connectionGridRow(connection)) add(text);
        for (const std::string& text : enip::connectionDetailRow(connection)) add(text);
        model_->appendRow(items);
    }
    // The remarks label and box are shown only when decoding produced remarks.
    const bool remarks = !file_.connections.warnings.empty();
    warnings_->setPlainText(warningLines(file_.connections.warnings));
    warningsLabel_->setVisible(remarks);
    warnings_->setVisible(remarks);
    // Row 0 is both selected and current, so OK or Enter without a click picks the first
    // connection.
    grid_->selectRow(0);
    grid_->setCurrentIndex(model_->index(0, 0));
}

std::optional<enip::TConnData> TFEtherNEtIP_EDS::selectedConnection() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    const auto row = static_cast<std::size_t>(current.row());
    const auto& connections = file_.connections.List_Conn;
    // A current row outside List_Conn gives nullopt rather than an out-of-range read.
    if (row >= connections.size()) return std::nullopt;
    return connections[row];
}

}  // namespace sw::gui
