#include "gui/app/editors.h"

#include "gui/app/main_window.h"
#include "gui/generators/description_generators.h"
#include "gui/update/update_device.h"

namespace sw::gui {

void installEditors(TFTessaroFirmWare& window) {
    // One line per editor family, in the order the forms are created: the
    // slave table editor, the PROFINET file-name dialog, then the update
    // dialog and the editors of the hidden buttons.
    new DescriptionGenerators(window);  // TFProfinetFileName; owned by the window
    installUpdateDevice(window);        // TFBoot, Step 4
}

}  // namespace sw::gui
