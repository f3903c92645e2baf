#pragma once
// TFProfinetFileName: the name of the GSDML file, a fixed first part, a part
// the engineer types and a second fixed part carrying the date the program
// started.

#include <QDialog>

#include "core/generators/generator_common.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QLineEdit;

namespace sw::gui {

class TFProfinetFileName : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    // `date` dates the second fixed part for the life of the form.
    TFProfinetFileName(GuiContext& context, const generators::LocalDateTime& date,
                       QWidget* parent = nullptr);

    void Set_Lang() override;
    // Builds Name_File_XML from the typed part and closes with OK.
    void Btn_OKClick();

    // The file name of the last OK.
    const QString& Name_File_XML() const { return nameFileXml_; }

private:
    GuiContext& context_;
    generators::LocalDateTime date_;
    TitleBand title_;
    ButtonBand buttons_;
    QLabel* selectLabel_ = nullptr;
    QLabel* fixed1Label_ = nullptr;
    QLabel* userLabel_ = nullptr;
    QLabel* fixed2Label_ = nullptr;
    QLineEdit* user_ = nullptr;
    QString nameFileXml_;
};

}  // namespace sw::gui
