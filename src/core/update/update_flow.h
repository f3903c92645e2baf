#pragma once
// The update dialog's rules without the dialog: the image it sends, which
// address it proposes, and how the address reaches the updater.

#include <optional>
#include <string>
#include <string_view>

#include "core/image/image_builder.h"
#include "core/io/result.h"
#include "core/project/projects.h"
#include "core/text/ipv4.h"

namespace sw::update {

using AddressFields = text::IpParts;

// The first half of Step 4: builds the configuration image of the project and
// writes it to bin/bank.bin, creating the bin folder when it has gone missing
// (the project folder itself must exist). Fails with the builder's or the
// writer's message; the update must then stop, because the device would
// otherwise receive an older image than the project describes.
Expected<image::ConfigurationImage> buildProjectImage(const project::ProjectFiles& files);

// The four field texts for the stored last device address, or nullopt when
// it is empty or not an address (then the fields keep what they hold).
std::optional<AddressFields> addressFieldsFor(std::string_view lastDeviceAddress);

// The address as the updater gets it: the four texts joined with "." as
// typed, without trimming or reformatting.
std::string joinAddressFields(const AddressFields& fields);

}  // namespace sw::update
