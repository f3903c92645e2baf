#pragma once
// The main window's hidden buttons that write device description files:
// Btn_PROFINET_XML (file-name dialog, then the GSDML), Btn_SNMP_MIB,
// Btn_BACnet_EDE_File, Btn_PROFIBUS_GSD and Btn_CANopen_EDS. The save
// dialogs, the questions and the writers run in the core's generation flow;
// this object supplies the project, the dialogs and the prompter.

#include <QObject>
#include <QPointer>
#include <memory>

#include "core/generators/generation_flow.h"

class QWidget;

namespace sw::gui {

class TFTessaroFirmWare;
class TFProfinetFileName;
struct GuiContext;

// Save dialogs as QFileDialog boxes named after the request. They ask no
// overwrite question: the generation flow asks its own.
class FileDialogChooser final : public generators::SaveFileChooser {
public:
    explicit FileDialogChooser(QWidget* parent) : parent_(parent) {}
    std::optional<std::filesystem::path> chooseSaveFile(
        const generators::SaveFileRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

class DescriptionGenerators : public QObject {
    Q_OBJECT
public:
    // Creates TFProfinetFileName, dated today, and installs the actions of the
    // five buttons in `window`.
    explicit DescriptionGenerators(TFTessaroFirmWare& window);
    ~DescriptionGenerators() override;

    // Where the save dialogs come from; nullptr restores the file dialogs.
    // The chooser must outlive its use here.
    void setFileChooser(generators::SaveFileChooser* chooser);

    TFProfinetFileName* profinetFileNameForm() const { return fileName_; }

    // The actions, each for the active project.
    void PROFINET_XML();
    void Create_MIB();
    void BACnet_EDE_File();
    void Create_GSD();
    void Build_EDS_File();

private:
    generators::GeneratorRun run() const;

    GuiContext& context_;
    TFProfinetFileName* fileName_ = nullptr;
    FileDialogChooser fileDialogs_;
    generators::SaveFileChooser* chooser_ = nullptr;
    // The device instance and long-name option of the EDE live as long as the
    // program.
    generators::BacnetEdeSettings edeSettings_;
};

}  // namespace sw::gui
