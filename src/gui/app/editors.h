#pragma once
// The editors and actions reached from the main window's buttons beyond the
// forms the window builds itself (Step 3, Step 4 and the hidden buttons).

namespace sw::gui {

class TFTessaroFirmWare;

// Creates those forms once, in their fixed order, and installs what each
// button does through TFTessaroFirmWare::setButtonAction. Called once at the
// end of the main window's construction.
void installEditors(TFTessaroFirmWare& window);

}  // namespace sw::gui
