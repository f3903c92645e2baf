#pragma once
// TFBACnet_Eng_Unit: picks a BACnet engineering unit by category. The unit is
// a number in E_Selected_EU (typed, or set from the lists with
// Btn_Select_Eng_Unit); Label5 names it.

#include <QDialog>
#include <optional>

#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sw::gui {

class TFBACnet_Eng_Unit : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;

    // Opens the picker on `unit` (a cell text); the chosen text on OK,
    // nothing on Cancel.
    std::optional<QString> selectUnit(const QString& unit);

    // Fills the unit list with the units of the chosen category.
    void CB_Select_TypeSelect();
    // Takes the chosen unit's value (0 when none is chosen).
    void Btn_Select_Eng_UnitClick();

private:
    void showName();

    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    QLabel* selectedLabel_ = nullptr;
    QLabel* newLabel_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    QLineEdit* selected_ = nullptr;
    QLabel* name_ = nullptr;
    QComboBox* types_ = nullptr;
    QComboBox* units_ = nullptr;
    QPushButton* select_ = nullptr;
};

}  // namespace sw::gui
