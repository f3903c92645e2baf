#pragma once
// What every form of the program is built with: the application state, the
// channel for messages and questions, and the registry of translated forms.

#include <QString>

#include "core/app/app_state.h"
#include "core/lang/message.h"
#include "core/lang/text_id.h"
#include "gui/app/form_registry.h"

namespace sw::gui {

struct GuiContext {
    app::AppState& state;
    Prompter& prompter;
    FormRegistry& forms;

    // The string-table text at `index`, as the widgets take it.
    QString text(int index) const { return QString::fromStdString(state.text(index)); }
    // Shows a message composed from the string table.
    void showError(int index) const {
        prompter.show(Message{MessageKind::Error, state.text(index)});
    }
    // Before Cancel, Escape or the close button throws edits away: true when
    // nothing changed or the user agrees to discard the changes.
    bool mayDiscard(bool changed) const {
        return !changed ||
               prompter.ask(Message{MessageKind::Question, state.text(DiscardChangesQuestion)});
    }
};

}  // namespace sw::gui
