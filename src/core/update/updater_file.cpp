/*
 * Writes the external updater's parameter file: a fixed header with the device address, then one
 * Operation element per transfer. The firmware transfer comes first and the configuration image
 * second, chosen from the UpdateOption. buildDocument is the only place the document is made;
 * updaterFileXml returns it as text, and writeUpdaterFile saves it to the application folder.
 * updaterInputFiles and missingUpdaterFiles name the files through the same path helpers, so the
 * check made before starting covers what the document references.
 */
#include "core/update/updater_file.h"

#include "core/io/file_io.h"
#include "core/project/document.h"
#include "core/project/projects.h"

namespace sw::update {

namespace fs = std::filesystem;
using project::DocumentWriter;

namespace {

// One transfer the updater carries out. Text values are the updater's own
// and are written exactly as they stand here.
struct Operation {
    // Written with native separators through nativeText.
    fs::path fileName;
    const char* startAddress;
    const char* bankType;
    const char* writeCss;
    const char* addressCss;
    bool writeInternalData;
    bool goToAppAfter;
};

// Each single option excludes only the other part: Firmware gives firmware only, Configuration
// gives the image only, and FirmwareAndConfiguration passes both tests.
bool includesFirmware(UpdateOption option) { return option != UpdateOption::Configuration; }
bool includesConfiguration(UpdateOption option) { return option != UpdateOption::Firmware; }

// Takes the path by value, so make_preferred changes a copy.
std::string nativeText(fs::path path) { return io::displayPath(path.make_preferred()); }

// Every element is written on each call, even the empty ones, in this fixed order; readBack
// affects only Ope_Read_Back. The Ope_WID elements appear only when writeInternalData is set,
// which buildDocument does for the configuration operation alone.
void appendOperation(pugi::xml_node operations, const Operation& op, bool readBack) {
    // The Operation element is appended once, when the lambda is made, and every add call writes a
    // child into that same node.
    const auto add = [node = operations.append_child("Operation")](const char* name,
                                                                   std::string_view text) {
        DocumentWriter::appendElement(node, name, text);
    };
    add("Ope_Protection_Enabled", "");
    add("Ope_GoToBoot_Before", "0");
    add("Ope_GoToApp_Before", "0");
    add("Ope_IP_Address", "");
    add("Ope_Port", "2008");
    add("Ope_Port_Sec", "2007");
    add("Ope_Erase_Memory", "0");
    add("Ope_FileName", nativeText(op.fileName));
    add("Ope_Start_Address", op.startAddress);
    add("Ope_Memory_Type", "0");
    add("Ope_Bank_Type", op.bankType);
    add("Ope_Read_Back", readBack ? "1" : "0");
    add("Ope_Write_CSS", op.writeCss);
    add("Ope_Address_CSS", op.addressCss);
    add("Ope_Command_CSS", "0x0B");
    if (op.writeInternalData) {
        add("Ope_Write_Internal_Data", "0");
        add("Ope_WID_Address", "0x78200");
        add("Ope_WID_Command", "0x0B");
        add("Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    }
    add("Ope_GoToApp_After", op.goToAppAfter ? "1" : "0");
}

fs::path configurationImagePath(const UpdaterFileRequest& request) {
    // The same image member of ProjectFiles that buildProjectImage writes to.
    return project::projectFiles(request.projectDir).image;
}

DocumentWriter buildDocument(const UpdaterFileRequest& request) {
    DocumentWriter doc = DocumentWriter::withoutVersionComment("Ethernet_Update");
    pugi::xml_node root = doc.root();
    DocumentWriter::appendElement(root, "Version", "1000");
    DocumentWriter::appendElement(root, "Title", "Velmora - SW93172 Ethernet Update");
    DocumentWriter::appendElement(root, "IP_Address_Dev", request.deviceAddress);
    DocumentWriter::appendElement(root, "Application_Port", "10000");
    DocumentWriter::appendElement(root, "Boot_Port", "2008");
    DocumentWriter::appendElement(root, "Boot_Port_Sec", "2007");
    DocumentWriter::appendElement(root, "Address_Protection", "0x78000");
    DocumentWriter::appendElement(root.append_child("Protections"), "Protection", "0x1E6");

    const bool firmware = includesFirmware(request.option);
    const bool configuration = includesConfiguration(request.option);
    pugi::xml_node operations = root.append_child("Operations");
    // The device starts its application after the last operation of the run
    // only, so the firmware operation leaves that to a following one.
    if (firmware) {
        // With FirmwareAndConfiguration the firmware operation gets goToAppAfter false and the
        // configuration operation true; with Firmware alone, !configuration makes it true.
        appendOperation(operations,
                        {firmwareFilePath(request.appDir), "0x8000", "1", "1", "0x78100", false,
                         !configuration},
                        request.readBack);
    }
    if (configuration) {
        appendOperation(
            operations,
            {configurationImagePath(request), "0x68000", "2", "0", "0x50100", true, true},
            request.readBack);
    }
    return doc;
}

}  // namespace

std::optional<UpdateOption> updateOptionFromIndex(int index) {
    // The cast relies on the enum values matching list positions 0 to 2; -1 or 3 give nullopt.
    if (index < 0 || index >= kUpdateOptionCount) return std::nullopt;
    return static_cast<UpdateOption>(index);
}

fs::path updaterFilePath(const fs::path& appDir) { return appDir / "Ethernet_Update.xml"; }

fs::path updaterProgramPath(const fs::path& appDir) {
#ifdef _WIN32
    return appDir / "Ethernet_Update.exe";
#else
    return appDir / "Ethernet_Update";
#endif
}

fs::path firmwareFilePath(const fs::path& appDir) { return appDir / "MASTER" / "Sim93172.sim"; }

std::vector<fs::path> updaterInputFiles(const UpdaterFileRequest& request) {
    std::vector<fs::path> files;
    // The order matches the document's operations: firmware before the image.
    if (includesFirmware(request.option)) files.push_back(firmwareFilePath(request.appDir));
    if (includesConfiguration(request.option)) files.push_back(configurationImagePath(request));
    return files;
}

std::vector<fs::path> missingUpdaterFiles(const UpdaterFileRequest& request) {
    std::vector<fs::path> missing;
    for (fs::path& file : updaterInputFiles(request)) {
        std::error_code ec;
        // A path that is a directory, or whose check fails with an error, counts as missing too.
        if (!fs::is_regular_file(file, ec)) missing.push_back(std::move(file));
    }
    return missing;
}

std::string updaterFileXml(const UpdaterFileRequest& request) {
    // The text and the saved file come from the same builder, so for one request they hold the
    // same document.
    return buildDocument(request).toString();
}

Status writeUpdaterFile(const UpdaterFileRequest& request) {
    return buildDocument(request).save(updaterFilePath(request.appDir));
}

}  // namespace sw::update
