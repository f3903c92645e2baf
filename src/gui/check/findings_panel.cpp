/*
 * Shows the result of a whole-project check in a non-modal window. On refresh, FindingsPanel calls
 * its check callback and hands the list to FindingsModel, one finding per row. Set_Lang then
 * recounts errors and warnings for the summary line. A double-click passes the row's finding to
 * the open callback. Headers, severity words and the summary all come from context texts, so a
 * language change runs Set_Lang, which also asks the model to repaint.
 */
#include "gui/check/findings_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/app/form_style.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

constexpr int kMsgTitle = 62;
constexpr int kMsgNoFindings = 63;
// The header of column c is text kFirstHeader + c, so the five columns read consecutive texts;
// kRow (2) reads 66.
constexpr int kFirstHeader = 64;  // Severity, Document, Row, Column, Message
constexpr int kMsgSummary = 78;
constexpr int kMsgError = 80;
constexpr int kMsgWarning = 81;
constexpr int kMsgCheckAgain = 83;

}  // namespace

FindingsModel::FindingsModel(const GuiContext& context, QObject* parent)
    : QAbstractTableModel(parent), context_(context) {}

void FindingsModel::setFindings(std::vector<Finding> findings) {
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    if (!(index.isValid() && checkIndex(index))) return {};
    const Finding& f = finding(index.row());
    // Only the severity cell carries an icon, chosen by the same error test as its text.
    if (role == Qt::DecorationRole && index.column() == kSeverity) {
        const QStyle* style = QApplication::style();
        return style->standardIcon(f.isError() ? QStyle::SP_MessageBoxCritical
                                               : QStyle::SP_MessageBoxWarning);
    }
    // The message also goes into the tooltip, so the full text can be read when the cell is
    // narrow.
    if (role == Qt::ToolTipRole && index.column() == kMessage) return toQString(f.message);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case kSeverity:
            return context_.text(f.isError() ? kMsgError : kMsgWarning);
        case kDocument:
            // With a page name the cell reads "document [page]"; without one, just the document.
            return f.pageName.empty() ? toQString(f.document)
                                      : QStringLiteral("%1 [%2]").arg(toQString(f.document),
                                                                      toQString(f.pageName));
        case kRow:
            // A finding without a row leaves the cell empty rather than showing a number.
            return f.row ? QVariant(*f.row) : QVariant();
        case kColumn:
            return toQString(f.column);
        case kMessage:
            return toQString(f.message);
        default:
            return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= kColumnCount) return {};
    return context_.text(kFirstHeader + section);
}

void FindingsModel::textsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    // Severity words are translated texts, so cells repaint too; an empty model has no valid range
    // to report.
    if (!findings_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

FindingsPanel::FindingsPanel(GuiContext& context, Check check, Open open, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      check_(std::move(check)),
      open_(std::move(open)) {
    setObjectName(QStringLiteral("FindingsPanel"));
    applyFormLook(this);
    resize(900, 360);
    model_ = new FindingsModel(context_, this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("LV_Findings"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setColumnWidth(FindingsModel::kSeverity, 90);
    view_->setColumnWidth(FindingsModel::kDocument, 220);
    view_->setColumnWidth(FindingsModel::kRow, 45);
    view_->setColumnWidth(FindingsModel::kColumn, 130);
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("L_FindingsSummary"));
    again_ = makeFlatButton(this, QStringLiteral("Btn_CheckAgain"));
    connect(again_, &QPushButton::clicked, this, &FindingsPanel::refresh);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(again_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(bottom);
    joinLanguageRegistry(context_.forms);
    // Runs last because it writes to the button, the summary and the model created above.
    Set_Lang();
}

void FindingsPanel::refresh() {
    // Without a check callback the panel shows an empty list.
    model_->setFindings(check_ ? check_() : std::vector<Finding>());
    // The summary counts depend on the new list, so they are rebuilt after the model is filled.
    Set_Lang();
    show();
    raise();
    activateWindow();
}

void FindingsPanel::openRow(int row) {
    // finding() uses at(), which throws outside the list, so out-of-range rows and a missing
    // callback do nothing.
    if (row < 0 || row >= model_->rowCount() || !open_) return;
    open_(model_->finding(row));
}

void FindingsPanel::Set_Lang() {
    setWindowTitle(context_.text(kMsgTitle));
    again_->setText(context_.text(kMsgCheckAgain));
    sizeBandButton(again_, 110);
    const auto& findings = model_->findings();
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const Finding& f) { return f.isError(); });
    // Every finding that is not an error counts as a warning: five findings with two errors give 2
    // and 3 for the summary's placeholders.
    const auto warnings = static_cast<std::ptrdiff_t>(findings.size()) - errors;
    summary_->setText(findings.empty() ? context_.text(kMsgNoFindings)
                                       : context_.text(kMsgSummary).arg(errors).arg(warnings));
    model_->textsChanged();
}

}  // namespace sw::gui
