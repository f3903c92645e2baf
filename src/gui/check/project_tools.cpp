/*
 * Wires the main window's check, map and report buttons to their actions. The object is a child of
 * the window, and it creates the panel and map window as the window's children. All three
 * therefore live as long as the window. A double-click in the panel goes back to the window's
 * openFinding.
 */
#include "gui/check/project_tools.h"

#include <QFileDialog>

#include "core/check/project_check.h"
#include "core/image/exchange_map.h"
#include "core/io/file_io.h"
#include "gui/app/main_window.h"
#include "gui/check/findings_panel.h"
#include "gui/image/exchange_map_view.h"
#include "gui/report/report_export.h"

namespace sw::gui {

namespace {

constexpr int kMsgReportWritten = 79;

}  // namespace

ProjectTools::ProjectTools(TFTessaroFirmWare& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("ProjectTools"));
    GuiContext& context = window.context();
    panel_ = new FindingsPanel(
        context,
        [&context]() {
            return check::checkProject(context.state.projectFolder(), context.state.texts());
        },
        [this](const Finding& finding) { window_.openFinding(finding); }, &window);
    map_ = new ExchangeMapWindow(context, &window);
    chooseReportFile_ = [&window]() {
        // The default name is <project name>_report.html in the project folder.
        const QString proposed = QString::fromStdString(
            io::displayPath(window.context().state.projectFolder() /
                            (window.context().state.projectName() + "_report.html")));
        return QFileDialog::getSaveFileName(&window, QString(), proposed,
                                            QStringLiteral("HTML (*.html);;PDF (*.pdf)"));
    };
    window.setButtonAction(QStringLiteral("Btn_CheckProject"), [this]() { checkProject(); });
    window.setButtonAction(QStringLiteral("Btn_Map"), [this]() { showMap(); });
    window.setButtonAction(QStringLiteral("Btn_Report"), [this]() { exportReport(); });
}

void ProjectTools::checkProject() { panel_->refresh(); }

void ProjectTools::showMap() {
    GuiContext& context = window_.context();
    const auto rules = project::DocumentReader::open(context.state.files().etherNetIpRules);
    // A rules document that cannot be read is reported and leaves the map window as it was.
    if (!rules) {
        context.prompter.show(Message{MessageKind::Error, rules.error().message});
        return;
    }
    map_->setMap(image::exchangeMap(*rules));
    map_->show();
    map_->raise();
}

void ProjectTools::exportReport() {
    GuiContext& context = window_.context();
    const QString file = chooseReportFile_ ? chooseReportFile_() : QString();
    // An empty name means the chooser was cancelled or is unset; nothing is written.
    if (file.isEmpty()) return;
    // Converted through UTF-8 so the path keeps non-ASCII characters.
    const std::filesystem::path target = io::pathFromUtf8(file.toStdString());
    const Status written = gui::exportReport(context, context.state.projectFolder(), target);
    if (!written) {
        context.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    // On success the message text is followed by the written path.
    context.prompter.show(Message{MessageKind::Information,
                                  context.state.text(kMsgReportWritten) + io::displayPath(target)});
}

}  // namespace sw::gui
