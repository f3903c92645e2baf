#pragma once
// TFEtherNetIP_Data_Seg: the values of the configuration parameters of one
// slave row, one grid row per parameter. It edits a copy (TC) that the slave
// table hands it; only the slave table copies values back, and only after OK.

#include <QDialog>
#include <string>
#include <vector>

#include "core/enip/target_config.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

namespace sw::gui {

class GridView;
class DataSegmentModel;

class TFEtherNetIP_Data_Seg final : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFEtherNetIP_Data_Seg(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;

    // TC: the configuration edited at the next showing.
    void setTargetConfig(enip::TTargetConfig config);
    const enip::TTargetConfig& TC() const { return config_; }
    // Drops TC once the caller is done with it.
    void clearTargetConfig();

    // Rebuilds the grid from TC and runs the dialog.
    int exec() override;

    // Checks the typed values; shows message 2415 for the first bad one and
    // returns false, else stores them in TC.
    bool Check_Value();
    void Btn_OKClick();
    // Cancel, Escape and the close button: asks before changed values are
    // thrown away.
    void reject() override;

    GridView* grid() const { return grid_; }

private:
    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    GridView* grid_ = nullptr;
    DataSegmentModel* model_ = nullptr;
    enip::TTargetConfig config_;
    // TC and the Value cells as the showing began.
    enip::TTargetConfig shownConfig_;
    std::vector<std::string> shownCells_;
};

}  // namespace sw::gui
