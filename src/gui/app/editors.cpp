#include "gui/app/editors.h"

#include "gui/app/main_window.h"
#include "gui/rules/rule_editors.h"

namespace sw::gui {

void installEditors(TFTessaroFirmWare& window) {
    // One line per editor family, in the order the forms are created.
    installRuleEditors(window);
}

}  // namespace sw::gui
