#pragma once
// The findings panel: the whole-project check as a list with severity icons.
// Non-modal; a double-click asks for the finding's document to be opened
// with its cell selected.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/check/finding.h"
#include "gui/app/form_registry.h"
#include "gui/app/gui_context.h"

class QLabel;
class QPushButton;
class QTableView;

namespace sw::gui {

// Severity (with its icon), document, row, column and message per finding.
class FindingsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kSeverity, kDocument, kRow, kColumn, kMessage, kColumnCount };

    explicit FindingsModel(const GuiContext& context, QObject* parent = nullptr);

    void setFindings(std::vector<Finding> findings);
    const std::vector<Finding>& findings() const { return findings_; }
    const Finding& finding(int row) const { return findings_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void textsChanged();

private:
    const GuiContext& context_;
    std::vector<Finding> findings_;
};

class FindingsPanel final : public QWidget, public LanguageForm {
    Q_OBJECT
public:
    // `check` runs the whole-project check of the active project; `open`
    // opens a finding's document.
    using Check = std::function<std::vector<Finding>()>;
    using Open = std::function<void(const Finding&)>;
    FindingsPanel(GuiContext& context, Check check, Open open, QWidget* parent = nullptr);

    // Runs the check again and shows the panel.
    void refresh();
    FindingsModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    // What a double-click on a row does.
    void openRow(int row);

    void Set_Lang() override;

private:
    GuiContext& context_;
    Check check_;
    Open open_;
    FindingsModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* again_ = nullptr;
};

}  // namespace sw::gui
