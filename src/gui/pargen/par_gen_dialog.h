#pragma once
// TFParGen: Step 2, the network settings of the Modbus TCP Slave side and the
// EtherNet/IP Master side, stored in the project's ParGen.xml. The fields,
// their defaults, hints and checks come from the core's descriptor table.

#include <QDialog>
#include <array>
#include <vector>

#include "core/pargen/par_gen.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QCheckBox;
class QLineEdit;
class QGridLayout;
class QScrollArea;

namespace sw::gui {

class CollapsiblePanel;

class TFParGen : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFParGen(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;

    // Reads ParGen.xml into the fields and runs the dialog. A document that
    // is not well-formed XML is reported and the dialog does not open, so it
    // is never overwritten.
    int exec() override;

    // The settings as the fields hold them.
    pargen::ParGen values() const;
    // Validates; shows the first failure and returns false.
    bool Controllo_Dati();
    // Validates and writes ParGen.xml; closes with OK only when both succeed.
    // Settings that pass but look wrong (see pargen::parGenWarnings) are
    // listed in a question; No keeps the dialog open without writing.
    void Btn_OKClick();
    // True when there is no warning or the user saves anyway.
    bool acceptWarnings();

    // Runs the dialog with the finding's setting focused.
    void openAt(const Finding& finding);

private:
    QWidget* buildPanelBody(std::size_t firstField, bool withReadInput);
    void FormShow(const pargen::ParGen& values);

    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    QScrollArea* scroll_ = nullptr;
    CollapsiblePanel* modbusPanel_ = nullptr;
    CollapsiblePanel* etherNetIpPanel_ = nullptr;
    std::vector<QGridLayout*> panelGrids_;  // the captions in column 0 of each
    std::array<QWidget*, pargen::kFieldCount> controls_{};
};

}  // namespace sw::gui
