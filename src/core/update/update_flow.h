#pragma once
// The update dialog's rules without the dialog: which address it proposes,
// what it remembers between showings, and what a confirmed update does once
// the device has answered.

#include <optional>
#include <string>
#include <string_view>

#include "core/io/result.h"
#include "core/text/ipv4.h"
#include "core/update/updater_file.h"

namespace sw::update {

// What the dialog shows again at its next opening. It changes only after a
// device check that passed and is not kept when the program ends; the last
// device address lives in the settings file instead.
struct UpdateChoices {
    UpdateOption option = UpdateOption::FirmwareAndConfiguration;
    bool readBack = true;
};

using AddressFields = text::IpParts;

// The four field texts for the stored last device address, or nullopt when
// it is empty or not an address (then the fields keep what they hold).
std::optional<AddressFields> addressFieldsFor(std::string_view lastDeviceAddress);

// The address as the updater gets it: the four texts joined with "." as
// typed, without trimming or reformatting.
std::string joinAddressFields(const AddressFields& fields);

// The update after a device check that passed, up to the start of the
// updater: remembers the address, the option and the read-back flag, then
// writes the updater file. When the file cannot be written the error says
// so, the updater must not be started, and what was remembered stays.
Status prepareUpdate(const UpdaterFileRequest& request, std::string& lastDeviceAddress,
                     UpdateChoices& choices);

}  // namespace sw::update
