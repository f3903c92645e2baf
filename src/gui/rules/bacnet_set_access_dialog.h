#pragma once
// TFBACnetSlaveSetAccess: the BACnet object editor. Its row count follows the
// long-description option of the project's communication parameters at every
// showing; a double-click on an Eng. Unit cell opens the unit picker; choosing
// a data type in the write table presets the Length.

#include "gui/rules/rule_table_dialog.h"

namespace sw::gui {

class TFBACnet_Eng_Unit;

class TFBACnetSlaveSetAccess : public RuleTableDialog {
    Q_OBJECT
public:
    // `picker` is the unit picker the Eng. Unit cells open; it outlives the
    // editor.
    TFBACnetSlaveSetAccess(GuiContext& context, TFBACnet_Eng_Unit& picker,
                           QWidget* parent = nullptr);

    // The double-click on a cell of the page: the Eng. Unit column opens the
    // picker and takes its choice. True when the click was handled.
    bool DblClickCell(int page, int row, int column);
    // A data type chosen in the write table presets the row's Length.
    void ACG_BACnet_in_WriteComboChange(int row);

protected:
    Expected<std::shared_ptr<const rules::RuleEditorSpec>> specForShowing() override;

private:
    TFBACnet_Eng_Unit& picker_;
};

}  // namespace sw::gui
