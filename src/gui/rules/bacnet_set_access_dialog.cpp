/*
 * Adds BACnet-specific behaviour to the generic rule table dialog. At every showing specForShowing
 * reads the long-description option from the project's ParGen file and returns a matching spec.
 * Double-clicks on Eng. Unit cells open the shared unit picker and write its choice into the cell.
 * A single-cell change in the write page's Data Type column fills in the row's Length from the
 * core's preset.
 */
#include "gui/rules/bacnet_set_access_dialog.h"

#include "core/project/projects.h"
#include "core/rules/bacnet_set_access.h"
#include "gui/app/qt_text.h"
#include "gui/app/text_table_model.h"
#include "gui/rules/eng_unit_dialog.h"

namespace sw::gui {

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(GuiContext& context, TFBACnet_Eng_Unit& picker,
                                               QWidget* parent)
    : RuleTableDialog(context, rules::bacnetSetAccessSpec(false), parent), picker_(picker) {
    for (int p = 0; p < pageCount(); ++p) {
        // Each page's handler captures its own page index.
        grid(p)->setCellDoubleClick(
            [this, p](int row, int column) { return DblClickCell(p, row, column); });
    }
    // A choice in a Data Type cell is a change of that one cell; the row
    // buttons and the reading change whole rows and preset nothing.
    connect(grid(rules::kBacnetWritePage)->tableModel(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                // Only a change of exactly one Data Type cell presets the Length, so whole-row
                // changes keep their Length values.
                if (first == last && TextTableModel::columnOf(first) == rules::kBacnetDataType) {
                    ACG_BACnet_in_WriteComboChange(TextTableModel::rowOf(first));
                }
            });
}

Expected<std::shared_ptr<const rules::RuleEditorSpec>> TFBACnetSlaveSetAccess::specForShowing() {
    auto longDescriptions =
        rules::readBacnetLongDescriptions(context().state.projectFolder() / project::kParGenFile);
    if (!longDescriptions) return longDescriptions.error();
    return rules::bacnetSetAccessSpec(*longDescriptions);
}

bool TFBACnetSlaveSetAccess::DblClickCell(int page, int row, int column) {
    // False leaves clicks on other columns to the grid's own handling.
    if (column != rules::kBacnetEngUnit) return false;
    TextTableModel* model = grid(page)->tableModel();
    const auto chosen = picker_.selectUnit(toQString(model->table()->cell(row, column)));
    // Cancelling the picker leaves the cell as it was; the click still counts as handled.
    if (chosen) model->setCell(row, column, chosen->toStdString());
    return true;
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(int row) {
    TextTableModel* model = grid(rules::kBacnetWritePage)->tableModel();
    const auto length =
        rules::bacnetWriteLengthPreset(model->table()->cell(row, rules::kBacnetDataType));
    // Data types without a preset leave the Length untouched.
    if (length) model->setCell(row, rules::kBacnetLength, *length);
}

}  // namespace sw::gui
