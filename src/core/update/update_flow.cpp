#include "core/update/update_flow.h"

#include <system_error>

#include "core/io/file_io.h"

namespace sw::update {

namespace fs = std::filesystem;

Expected<image::ConfigurationImage> buildProjectImage(const project::ProjectFiles& files) {
    auto built = image::Build_Image(files);
    if (!built) return built.error();
    std::error_code ec;
    if (fs::is_directory(files.folder, ec) && !fs::is_directory(files.binFolder, ec)) {
        // One level only; a failure shows up as the writer's message below.
        fs::create_directory(files.binFolder, ec);
    }
    if (const Status written = image::Write_Image(*built, files.image); !written) {
        return written.error();
    }
    return built;
}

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

}  // namespace sw::update
