#include "gui/app/editors.h"

#include "gui/app/main_window.h"
#include "gui/generators/description_generators.h"

namespace sw::gui {

void installEditors(TFTessaroFirmWare& window) {
    // One line per editor family, in the order the forms are created.
    new DescriptionGenerators(window);  // TFProfinetFileName; owned by the window
}

}  // namespace sw::gui
