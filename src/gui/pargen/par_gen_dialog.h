#pragma once
// TFParGen: Step 2, the network settings of the Modbus TCP Slave side and the
// EtherNet/IP Master side, stored in the project's ParGen.xml. The fields,
// their defaults, hints and checks come from the core's descriptor table.

#include <QDialog>
#include <array>

#include "core/pargen/par_gen.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QCheckBox;
class QLineEdit;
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
    void Btn_OKClick();

private:
    QWidget* buildPanelBody(std::size_t firstField, bool withReadInput);
    void FormShow(const pargen::ParGen& values);

    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    QScrollArea* scroll_ = nullptr;
    CollapsiblePanel* modbusPanel_ = nullptr;
    CollapsiblePanel* etherNetIpPanel_ = nullptr;
    std::array<QWidget*, pargen::kFieldCount> controls_{};
};

}  // namespace sw::gui
