#include "gui/app/editors.h"

#include "gui/app/main_window.h"

namespace sw::gui {

void installEditors(TFTessaroFirmWare& window) {
    // One line per editor family, in the order the forms are created.
    (void)window;
}

}  // namespace sw::gui
