#pragma once
// TFSNMP_Trap_Access: the SNMP rule editor. Its row-number column counts the
// enabled rows only, renumbered when the dialog is shown and when an Enable
// box is clicked (not by the row buttons).

#include <string>
#include <vector>

#include "gui/rules/rule_table_dialog.h"

namespace sw::gui {

class TFSNMP_Trap_Access : public RuleTableDialog {
    Q_OBJECT
public:
    explicit TFSNMP_Trap_Access(GuiContext& context, QWidget* parent = nullptr);

    // Renumbers the row-number column of the page's grid.
    void Index_Row_Build(int page);

protected:
    void afterShow() override;

private:
    std::vector<std::vector<std::string>> labels_;
};

}  // namespace sw::gui
