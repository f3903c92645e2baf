#include "core/update/update_flow.h"

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::update {

namespace {

// The address splitter of the shared helpers: four dot-separated parts, each
// trimmed and an integer from 0 to 255; the last part takes the rest of the
// text, dots included.
bool splitAddress(std::string_view text, AddressFields& parts) {
    std::string_view rest = text::trimView(text);
    bool valid = true;
    for (std::size_t i = 0; i < 4; ++i) {
        std::string_view part = rest;
        if (i < 3) {
            const std::size_t dot = rest.find('.');
            if (dot == std::string_view::npos) return false;
            part = rest.substr(0, dot);
            rest = rest.substr(dot + 1);
        }
        parts[i] = text::trim(part);
        const int value = text::toInt32Or(parts[i], 1000);
        if (value < 0 || value > 255) valid = false;
    }
    return valid;
}

}  // namespace

std::optional<AddressFields> addressFieldsFor(std::string_view lastDeviceAddress) {
    AddressFields fields;
    if (lastDeviceAddress.empty() || !splitAddress(lastDeviceAddress, fields)) return std::nullopt;
    return fields;
}

std::string joinAddressFields(const AddressFields& fields) {
    return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

Status prepareUpdate(const UpdaterFileRequest& request, std::string& lastDeviceAddress,
                     UpdateChoices& choices) {
    lastDeviceAddress = request.deviceAddress;
    choices = {request.option, request.readBack};
    return writeUpdaterFile(request);
}

}  // namespace sw::update
