/*
 * Filters key presses of an ordered list of line edits so that a "." typed in one moves to the
 * next, where focusAndSelect selects its text.
 */
#include "gui/app/dot_key_chain.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace sw::gui {

bool focusAndSelect(QLineEdit* field) {
    // Visibility is judged relative to the window, so a field hidden by itself or an ancestor is
    // refused even while the window is not shown.
    if (field == nullptr || !field->isEnabled() || !field->isVisibleTo(field->window())) {
        return false;
    }
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    return true;
}

DotKeyChain::DotKeyChain(std::vector<QLineEdit*> fields, QObject* parent)
    : QObject(parent), fields_(std::move(fields)) {
    for (QLineEdit* field : fields_) field->installEventFilter(this);
}

bool DotKeyChain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->text() != QLatin1String(".")) {
        return QObject::eventFilter(watched, event);
    }
    const auto it = std::find(fields_.begin(), fields_.end(), watched);
    // Events from objects outside the list pass through unchanged.
    if (it == fields_.end()) return QObject::eventFilter(watched, event);
    if (std::next(it) != fields_.end()) focusAndSelect(*std::next(it));
    return true;
}

}  // namespace sw::gui
