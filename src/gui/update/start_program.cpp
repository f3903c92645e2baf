/*
 * Implements the busy indicator and Start_Program, which starts the program, shows the indicator,
 * waits on a worker thread through runKeepingResponsive and then closes the indicator with finish.
 * The flag finishing_ is the only state the indicator's methods share: reject and closeEvent
 * refuse every close until finish has set it, so the user cannot dismiss the indicator while the
 * wait runs.
 */
#include "gui/update/start_program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "gui/app/form_style.h"
#include "gui/update/keep_responsive.h"

namespace sw::gui {

namespace {
// Number of the text that context.text turns into the indicator's caption, the same caption the
// update dialog uses.
constexpr int kUpdateDialogCaption = 1002;
}  // namespace

BusyIndicator::BusyIndicator(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("BusyIndicator"));
    applyFormLook(this);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setCursor(Qt::BusyCursor);

    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("L_Busy"));
    label->setWordWrap(true);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("PB_Busy"));
    bar->setRange(0, 0);  // no known end: the bar keeps moving
    bar->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(label);
    layout->addWidget(bar);
    setFixedWidth(360);
}

void BusyIndicator::finish() {
    // The flag is set before close, so the closeEvent that close triggers lets the window go.
    finishing_ = true;
    close();
}

void BusyIndicator::reject() {
    // Escape does not end the wait; only the wait closes the indicator.
    if (finishing_) QDialog::reject();
}

void BusyIndicator::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        QDialog::closeEvent(event);
    } else {
        // Ignoring the event keeps the indicator open against the close icon or any other close
        // attempted before finish.
        event->ignore();
    }
}

Expected<update::UpdaterRun> Start_Program(GuiContext& context, QWidget* owner,
                                           const std::filesystem::path& program,
                                           const QString& activity, bool hidden,
                                           std::chrono::milliseconds limit) {
    auto running = update::startProgram(program, hidden);
    // A program that cannot be started returns its reason before any indicator is shown.
    if (!running) return running.error();
    BusyIndicator busy(context.text(kUpdateDialogCaption), activity, owner);
    // show and not exec: the event loop inside runKeepingResponsive handles the modal window's
    // repaints while the worker waits.
    busy.show();
    // The worker uses running by reference; running outlives it because runKeepingResponsive does
    // not return until the worker has finished.
    update::UpdaterRun run = runKeepingResponsive(
        [&running, limit]() { return update::finishUpdaterRun(*running, limit); });
    // The indicator is closed before returning, so the caller can show the outcome without it in
    // front.
    busy.finish();
    return run;
}

}  // namespace sw::gui
