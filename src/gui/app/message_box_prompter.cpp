/*
 * Shows core messages and questions as modal QMessageBox dialogs. A message's kind picks the icon
 * and title; show offers only OK, and ask offers Yes and No and returns true only for Yes.
 */
#include "gui/app/message_box_prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace sw::gui {

namespace {

// How one message kind looks: its icon and its untranslated title.
struct BoxLook {
    QMessageBox::Icon icon;
    const char* title;
};

BoxLook lookOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return {QMessageBox::Critical, "Error"};
        case MessageKind::Warning:
            return {QMessageBox::Warning, "Warning"};
        case MessageKind::Information:
            return {QMessageBox::Information, "Information"};
        case MessageKind::Question:
            return {QMessageBox::Question, "Confirm"};
    }
    // Reached only for a value outside the four listed kinds; the box then has no icon and no
    // title.
    return {QMessageBox::NoIcon, ""};
}

QMessageBox::StandardButton run(QWidget* parent, const Message& message,
                                QMessageBox::StandardButtons buttons) {
    const BoxLook look = lookOf(message.kind);
    // Without a parent set, the box belongs to the active window, so it stays above the form in
    // use; with neither, it has no owner.
    QWidget* owner = parent != nullptr ? parent : QApplication::activeWindow();
    QMessageBox box(look.icon, QString::fromLatin1(look.title),
                    QString::fromStdString(message.text), buttons, owner);
    // Texts come from files, devices and the updater's output: never markup.
    box.setTextFormat(Qt::PlainText);
    // exec() returns the clicked standard button as an int.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void MessageBoxPrompter::show(const Message& message) { run(parent_, message, QMessageBox::Ok); }

bool MessageBoxPrompter::ask(const Message& question) {
    // Closing the box with Escape or the title bar returns no Yes, so it counts as No.
    return run(parent_, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace sw::gui
