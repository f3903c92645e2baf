/*
 * Connects the main window's description-file buttons to the core generators. Each action builds a
 * fresh GeneratorRun from the project folder, name and texts, the prompter, the current save
 * chooser and the current local time, then hands it to the matching generator. FileDialogChooser
 * turns a SaveFileRequest into a save-mode QFileDialog, and it stays the chooser until
 * setFileChooser installs another. The PROFINET action first runs the file-name form and only
 * passes an accepted name on to Create_GSDML.
 */
#include "gui/generators/description_generators.h"

#include <QFileDialog>

#include "core/io/file_io.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_text.h"
#include "gui/generators/profinet_file_name_dialog.h"

namespace sw::gui {

namespace {

// "Description (pattern)": the dialog lists the files of the request's
// pattern, which for the GSDML is the one file name.
QString nameFilter(const generators::SaveFileRequest& request) {
    // Any pattern already written in the description, after its last " (", is cut off so that only
    // the request's own pattern is shown. For example, "GSDML (*.xml)" with pattern "x.xml"
    // becomes "GSDML (x.xml)".
    QString description = toQString(request.filterDescription);
    const qsizetype open = description.lastIndexOf(QLatin1String(" ("));
    if (open >= 0) description.truncate(open);
    return description + QStringLiteral(" (") + toQString(request.filterPattern) +
           QStringLiteral(")");
}

}  // namespace

std::optional<std::filesystem::path> FileDialogChooser::chooseSaveFile(
    const generators::SaveFileRequest& request) {
    QFileDialog dialog(parent_, QString(), toQString(io::displayPath(request.initialFolder)),
                       nameFilter(request));
    dialog.setObjectName(toQString(request.dialogName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.proposedName.empty()) dialog.selectFile(toQString(request.proposedName));
    // Cancel and an accept with no selected file both give nullopt. Otherwise only the first
    // selected file is used, converted from its UTF-8 text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return io::pathFromUtf8(dialog.selectedFiles().constFirst().toStdString());
}

DescriptionGenerators::DescriptionGenerators(TFTessaroFirmWare& window)
    : QObject(&window), context_(window.context()), fileDialogs_(&window) {
    setObjectName(QStringLiteral("DescriptionGenerators"));
    // The default chooser is the member fileDialogs_, so it lives exactly as long as this object.
    chooser_ = &fileDialogs_;
    // The date is taken here once, so every GSDML name built during this session carries that same
    // date.
    fileName_ = new TFProfinetFileName(context_, generators::currentLocalDateTime(), &window);
    window.setButtonAction(QStringLiteral("Btn_PROFINET_XML"), [this]() { PROFINET_XML(); });
    window.setButtonAction(QStringLiteral("Btn_SNMP_MIB"), [this]() { Create_MIB(); });
    window.setButtonAction(QStringLiteral("Btn_BACnet_EDE_File"), [this]() { BACnet_EDE_File(); });
    window.setButtonAction(QStringLiteral("Btn_PROFIBUS_GSD"), [this]() { Create_GSD(); });
    window.setButtonAction(QStringLiteral("Btn_CANopen_EDS"), [this]() { Build_EDS_File(); });
}

DescriptionGenerators::~DescriptionGenerators() = default;

void DescriptionGenerators::setFileChooser(generators::SaveFileChooser* chooser) {
    // A null argument falls back to the built-in file dialogs, so chooser_ is never null when
    // run() dereferences it.
    chooser_ = chooser != nullptr ? chooser : &fileDialogs_;
}

generators::GeneratorRun DescriptionGenerators::run() const {
    const app::AppState& state = context_.state;
    // A new run is built on every click, so the project state and time are read at that moment
    // rather than at construction.
    return {state.projectFolder(), state.projectName(), state.texts(),
            context_.prompter,     *chooser_,           generators::currentLocalDateTime()};
}

void DescriptionGenerators::PROFINET_XML() {
    // Nothing is generated when the name form is cancelled. On OK, the name the form built is
    // passed on as UTF-8.
    if (fileName_->exec() != QDialog::Accepted) return;
    generators::Create_GSDML(run(), fileName_->Name_File_XML().toStdString());
}

void DescriptionGenerators::Create_MIB() { generators::Create_MIB(run()); }

void DescriptionGenerators::BACnet_EDE_File() { generators::BACnet_EDE_File(run(), edeSettings_); }

void DescriptionGenerators::Create_GSD() { generators::Create_GSD(run()); }

void DescriptionGenerators::Build_EDS_File() { generators::Build_EDS_File(run()); }

}  // namespace sw::gui
