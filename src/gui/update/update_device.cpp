/*
 * Binds Step 4's button to Update_Device. When the parameters were never saved, Update_Device asks
 * first; it then builds the project image, shows any build notes as one warning, and only then
 * opens the update dialog modally.
 */
#include "gui/update/update_device.h"

#include "core/update/update_flow.h"
#include "gui/app/main_window.h"
#include "gui/update/boot_dialog.h"

namespace sw::gui {

void Update_Device(GuiContext& context, TFBoot& boot) {
    if (auto question =
            update::unsavedParametersQuestion(context.state.files(), context.state.texts());
        question && !context.prompter.ask(*question)) {
        // A No answer (ask returning false) ends Step 4 before anything is built.
        return;
    }
    const auto built = update::buildProjectImage(context.state.files());
    if (!built) {
        context.prompter.show(Message{MessageKind::Error, built.error().message});
        return;
    }
    if (!built->notes.empty()) {
        std::string text;
        // Notes are joined with a line break only between them, so notes a and b become a, a
        // break, then b, with no trailing break.
        for (const std::string& note : built->notes) text += (text.empty() ? "" : "\n") + note;
        context.prompter.show(Message{MessageKind::Warning, text});
    }
    boot.Form_Type = TFBoot::kEthernetMode;
    boot.exec();
}

void installUpdateDevice(TFTessaroFirmWare& window) {
    GuiContext& context = window.context();
    // The window owns the dialog as its parent; the button's lambda keeps the raw pointer, so each
    // press reuses the same dialog.
    auto* boot = new TFBoot(context, &window);
    window.setButtonAction(QStringLiteral("Btn_CreateBin"),
                           [&context, boot]() { Update_Device(context, *boot); });
}

}  // namespace sw::gui
