#pragma once
// Start_Program: runs the external updater and waits for it. While it runs a
// modal busy indicator says what is happening, keeps repainting and takes
// every input, so nothing else of the configurator can be used until the
// updater has exited or the wait limit has passed. An updater still running
// then goes on by itself.

#include <QDialog>
#include <chrono>
#include <filesystem>

#include "core/io/result.h"
#include "core/update/update_flow.h"
#include "gui/app/gui_context.h"

namespace sw::gui {

// The modal indicator shown while the updater runs. It has no button and
// cannot be closed by the user; the wait closes it.
class BusyIndicator : public QDialog {
    Q_OBJECT
public:
    BusyIndicator(const QString& caption, const QString& text, QWidget* parent);

    // Closes the indicator once the wait is over.
    void finish();
    // Escape does not end the wait.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool finishing_ = false;
};

// Starts `program` without arguments in the current working folder (shown
// normally, or hidden when `hidden`) and waits until it exits or `limit` has
// passed, while the indicator says `activity` in words. Returns how the run
// ended, or, when the program cannot be started, the reason (naming its
// path); showing either is the caller's part. The indicator's caption is the
// update dialog's caption.
Expected<update::UpdaterRun> Start_Program(
    GuiContext& context, QWidget* owner, const std::filesystem::path& program,
    const QString& activity, bool hidden = false,
    std::chrono::milliseconds limit = update::kUpdaterWaitLimit);

}  // namespace sw::gui
