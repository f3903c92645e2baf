#pragma once
// TFNew_Project: Step 1, creating a new project folder under PROJECTS. On OK
// the new project is the active one.

#include <QDialog>

#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QLineEdit;

namespace sw::gui {

class TFNew_Project : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFNew_Project(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;
    // Validates the name and creates the project; closes with OK only on
    // success, otherwise shows the reason and stays open.
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    QLabel* label1_;
    QLineEdit* name_;
};

}  // namespace sw::gui
