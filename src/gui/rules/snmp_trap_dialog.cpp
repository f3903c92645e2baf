#include "gui/rules/snmp_trap_dialog.h"

#include "core/rules/snmp_trap.h"
#include "gui/app/qt_text.h"
#include "gui/app/text_table_model.h"

namespace sw::gui {

TFSNMP_Trap_Access::TFSNMP_Trap_Access(GuiContext& context, QWidget* parent)
    : RuleTableDialog(context, rules::snmpTrapSpec(), parent) {
    labels_.resize(static_cast<std::size_t>(pageCount()));
    for (int p = 0; p < pageCount(); ++p) {
        TextTableModel* model = grid(p)->tableModel();
        // A click on an Enable box is a change of one cell of column 1; the
        // row buttons change whole rows and leave the numbers as they are.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, p](const QModelIndex& first, const QModelIndex& last) {
                    if (first == last && TextTableModel::columnOf(first) == 1) Index_Row_Build(p);
                });
        Index_Row_Build(p);
    }
}

void TFSNMP_Trap_Access::Index_Row_Build(int page) {
    auto& labels = labels_[static_cast<std::size_t>(page)];
    labels = rules::Index_Row_Build(tables().page(page));
    grid(page)->tableModel()->setRowLabel([&labels](int row) {
        const auto slot = static_cast<std::size_t>(row - 1);
        return slot < labels.size() ? toQString(labels[slot]) : QString();
    });
}

void TFSNMP_Trap_Access::afterShow() {
    for (int p = 0; p < pageCount(); ++p) Index_Row_Build(p);
}

}  // namespace sw::gui
