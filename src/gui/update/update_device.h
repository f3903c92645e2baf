#pragma once
// Step 4: build the configuration image, then the update dialog.

namespace sw::gui {

struct GuiContext;
class TFBoot;
class TFTessaroFirmWare;

// Builds the image of the active project and writes bin/bank.bin, then shows
// `boot` in the Ethernet mode. When the project's communication parameters
// were never saved it first asks whether the image may carry the default
// addresses, which it names; No ends Step 4 with nothing written. When the image cannot be built or
// written the reason is shown and the dialog does not open: the device must never be updated with
// an image older than the project. What the build had to leave out is shown as a warning before the
// dialog opens.
void Update_Device(GuiContext& context, TFBoot& boot);

// Creates the update dialog (owned by `window`) and makes Step 4's button run
// Update_Device.
void installUpdateDevice(TFTessaroFirmWare& window);

}  // namespace sw::gui
