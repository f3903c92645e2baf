#include "core/update/update_flow.h"

#include "core/text/ipv4.h"

namespace sw::update {

std::optional<AddressFields> addressFieldsFor(std::string_view lastDeviceAddress) {
    AddressFields fields;
    if (lastDeviceAddress.empty() || !text::Check_IP_Address(lastDeviceAddress, fields)) {
        return std::nullopt;
    }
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
