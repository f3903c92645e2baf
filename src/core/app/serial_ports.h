#pragma once
// The serial ports present on this computer, for the serial mode of the
// update dialog.

#include <filesystem>
#include <string>
#include <vector>

namespace sw::app {

// On Windows the numbers of the ports COM1 to COM256 that exist (also those
// another program holds), as decimal texts in ascending order. Elsewhere the
// paths of the serial devices present (/dev/ttyS*, /dev/ttyUSB*,
// /dev/ttyACM*), in the order of listSerialDevices.
std::vector<std::string> List_COM_Ports();

// The serial device files in `folder`, ordered by kind and then by number
// (ttyACM1 before ttyACM10). Paths, not names.
std::vector<std::string> listSerialDevices(const std::filesystem::path& folder);

}  // namespace sw::app
