#pragma once
// TFOpenConf: Step 1, choosing one of the project folders under PROJECTS. The
// main window makes Name_Conf the active project when the dialog closes with
// OK.

#include <QDialog>
#include <QString>

#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QListWidget;

namespace sw::gui {

class TFOpenConf : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFOpenConf(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;
    // The selected project name; empty when the list is empty.
    const QString& Name_Conf() const { return nameConf_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    QLabel* label1_;
    QListWidget* list_;
    QString nameConf_;
};

}  // namespace sw::gui
