/*
 * Edits the data segment parameters of a target configuration in a modal grid. The dialog keeps
 * its own copy in config_, and DataSegmentModel turns it into rows. Only the Value cell of
 * value-editable rows can change. A list choice is applied to the configuration at once, while
 * typed values stay in the rows. exec rebuilds the rows and records what is shown, reject compares
 * against that record before asking to discard, and OK runs Check_Value over the Value cells and
 * accepts only when it finds nothing.
 */
#include "gui/enip/data_segment_dialog.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "core/enip/data_segment_editor.h"
#include "gui/app/grid_delegate.h"
#include "gui/app/qt_text.h"
#include "gui/app/table_grid.h"

namespace sw::gui {

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 337;
// The one editable column stands out in this colour.
const QColor kValueCellColour(224, 250, 254);

namespace col = enip::data_seg_col;

}  // namespace

// The parameter rows of TC. Grid column 0 (the parameter number) is the
// vertical header; model column j is grid column j + 1.
class DataSegmentModel final : public QAbstractTableModel {
public:
    DataSegmentModel(const lang::StringTable& texts, QObject* parent)
        : QAbstractTableModel(parent), texts_(texts) {}

    // Rows and list items are rebuilt together, so lists_[i] always belongs to rows_[i]; rows that
    // are not enumerated get a null entry.
    void setConfig(enip::TTargetConfig* config) {
        beginResetModel();
        config_ = config;
        rows_ = config_ != nullptr ? enip::dataSegmentRows(*config_)
                                   : std::vector<enip::DataSegmentRow>{};
        lists_.clear();
        for (const enip::DataSegmentRow& row : rows_) {
            lists_.push_back(row.enumerated ? app::makeListItems(row.choices) : nullptr);
        }
        endResetModel();
    }

    // The Value cells in parameter order.
    std::vector<std::string> valueCells() const {
        std::vector<std::string> cells;
        for (const enip::DataSegmentRow& row : rows_) cells.push_back(row.cells[col::kValue]);
        return cells;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // Data column 0, the parameter number, is the vertical header, so the model shows one
        // column fewer.
        return parent.isValid() ? 0 : enip::kDataSegColumns - 1;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!(index.isValid() && checkIndex(index))) return {};
        const enip::DataSegmentRow& row = rowAt(index);
        // Cells are indexed by data column, so model column j reads cells[j + 1].
        const int column = index.column() + 1;
        const bool value = column == col::kValue && row.valueEditable;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return toQString(row.cells[static_cast<std::size_t>(column)]);
            case Qt::BackgroundRole:
                return value ? QVariant(QBrush(kValueCellColour)) : QVariant();
            case Qt::ToolTipRole:
                // Long parameter names are read whole here.
                return column == col::kName ? toQString(row.cells[col::kName]) : QVariant();
            case EditorKindRole:
                return QVariant::fromValue(value && row.enumerated ? app::EditorKind::FixedList
                                                                   : app::EditorKind::Text);
            case ListItemsRole:
                // Only an editable Value cell of an enumerated row offers its list.
                if (!value || !lists_[static_cast<std::size_t>(index.row())]) return {};
                return QVariant::fromValue(lists_[static_cast<std::size_t>(index.row())]);
            default:
                return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Only editable cells are accepted, which limits writes to the Value column of
        // value-editable rows.
        if (!(index.isValid() && checkIndex(index)) || role != Qt::EditRole ||
            !(flags(index) & Qt::ItemIsEditable)) {
            return false;
        }
        const auto r = static_cast<std::size_t>(index.row());
        enip::DataSegmentRow& row = rows_[r];
        row.cells[col::kValue] = value.toString().toStdString();
        QModelIndex last = index;
        if (row.enumerated) {
            // A choice is the parameter's value at once; "Value (int)" shows it.
            row.cells[col::kValueInt] = enip::applyEnumChoice(*config_, r, row.cells[col::kValue]);
            // The changed range reaches the Value (int) cell so views repaint the recomputed
            // number.
            last = this->index(index.row(), col::kValueInt - 1);
        }
        emit dataChanged(index, last);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!(index.isValid() && checkIndex(index))) return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() + 1 == col::kValue && rowAt(index).valueEditable) {
            flags |= Qt::ItemIsEditable;
        }
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Vertical) {
            if (section < 0 || section >= rowCount()) return {};
            return toQString(rows_[static_cast<std::size_t>(section)].cells[col::kParam]);
        }
        if (section < 0 || section >= columnCount()) return {};
        // Section s shows header s + 1; header 0 belongs to the number column, set in Set_Lang.
        return toQString(enip::dataSegmentHeaders(texts_)[static_cast<std::size_t>(section) + 1]);
    }

    void textsChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

private:
    const enip::DataSegmentRow& rowAt(const QModelIndex& index) const {
        return rows_[static_cast<std::size_t>(index.row())];
    }

    const lang::StringTable& texts_;
    enip::TTargetConfig* config_ = nullptr;
    std::vector<enip::DataSegmentRow> rows_;
    std::vector<app::ListItems> lists_;
};

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFEtherNetIP_Data_Seg"));
    applyFormLook(this);
    setModal(true);
    resize(kClientWidth, kClientHeight);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    grid_ = new GridView(this);
    grid_->setObjectName(QStringLiteral("ASG_DataSeg"));
    // The model is a child of the grid and is deleted with it.
    model_ = new DataSegmentModel(context_.state.texts(), grid_);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);

    stackBands(this, title_, grid_, buttons_);

    connect(buttons_.ok, &QPushButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A default-constructed configuration is shown until a caller sets one.
    model_->setConfig(&config_);
    joinLanguageRegistry(context_.forms);
    Set_Lang();
}

void TFEtherNetIP_Data_Seg::Set_Lang() {
    applyFrameTexts(this, title_, buttons_, context_, {2400, 2401, 2402, 2403, 2404, 2405});
    const auto headers = enip::dataSegmentHeaders(context_.state.texts());
    grid_->setNumberColumn(toQString(headers[0]), enip::kDataSegWidths[0]);
    model_->textsChanged();
}

void TFEtherNetIP_Data_Seg::setTargetConfig(enip::TTargetConfig config) {
    config_ = std::move(config);
    model_->setConfig(&config_);
}

// Resets to a default-constructed configuration and rebuilds the rows.
void TFEtherNetIP_Data_Seg::clearTargetConfig() { setTargetConfig({}); }

int TFEtherNetIP_Data_Seg::exec() {
    // Rebuilding from config_ drops typed values left in the rows by an earlier showing, so each
    // exec starts from the configuration.
    model_->setConfig(&config_);
    // A column is never narrower than its header text, so "Num Bytes" and
    // "Value (int)" stay readable in any language.
    for (int c = 1; c < enip::kDataSegColumns; ++c) {
        // Model column c - 1 is data column c; a preset width of 60 under a header hinting 85
        // gives 85.
        grid_->setColumnWidth(c - 1, std::max(enip::kDataSegWidths[static_cast<std::size_t>(c)],
                                              grid_->horizontalHeader()->sectionSizeHint(c - 1)));
    }
    // The cursor starts on the first row's Value cell.
    grid_->setCurrentIndex(model_->index(0, col::kValue - 1));
    // The snapshot of what the user sees, compared in reject.
    shownConfig_ = config_;
    shownCells_ = model_->valueCells();
    return QDialog::exec();
}

void TFEtherNetIP_Data_Seg::reject() {
    // An open editor is committed first so its text counts in the comparison.
    grid_->commitEdit();
    // A choice from a list is in TC at once; a typed value only in its cell.
    const bool changed = !(config_ == shownConfig_) || model_->valueCells() != shownCells_;
    // When the user keeps the changes, the dialog stays open.
    if (!context_.mayDiscard(changed)) return;
    QDialog::reject();
}

bool TFEtherNetIP_Data_Seg::Check_Value() {
    // Commits an open editor so the value being typed is checked too.
    grid_->commitEdit();
    const std::optional<enip::ValueCheckFailure> failure =
        enip::Check_Value(config_, model_->valueCells(), context_.state.texts());
    if (!failure) return true;
    // The refused value is where the user corrects it.
    grid_->focusIndex(model_->index(failure->row.value_or(1) - 1, col::kValue - 1));
    context_.prompter.show(failure->toMessage());
    return false;
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
    if (Check_Value()) accept();
}

}  // namespace sw::gui
