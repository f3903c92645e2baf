/*
 * Starts the program: sets up Qt, starts the application state in the chosen folder and runs the
 * main window until it closes.
 */
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

#include "core/app/app_state.h"
#include "gui/app/main_window.h"
#include "gui/app/message_box_prompter.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SW93172"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));

    // This must come after the two name settings above, because the per-user data location that Qt
    // returns is built from the organization and application names.
    const std::filesystem::path folder = sw::app::chooseApplicationFolder(
        QApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());

    sw::app::AppState state;
    state.startUp(folder);

    sw::gui::MessageBoxPrompter prompter;
    sw::gui::TFTessaroFirmWare window(state, prompter);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.png")));
    prompter.setParent(&window);
    window.show();
    return QApplication::exec();
}
