/*
 * Checks the control file the updater reads. writeUpdaterFile and updaterFileXml must give an
 * Ethernet_Update document whose elements, texts and order match fixed lists for each update
 * option and read-back setting, with no declaration, attributes or other node kinds.
 * firmwareOperation and configurationOperation build the expected Operation children. textChildren
 * turns parsed XML into the same (name, text) pairs, so each comparison is a single EXPECT_EQ.
 * Further tests cover the address kept verbatim, replacing an existing file, a failed write naming
 * the file, the option index bounds and missingUpdaterFiles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "../support/test_support.h"
#include "core/io/file_io.h"
#include "core/update/updater_file.h"

namespace fs = std::filesystem;
using sw::update::UpdateOption;
using sw::update::UpdaterFileRequest;

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

// The path is taken by value because make_preferred changes it in place. Converting it to the
// platform's own separators before displayPath makes the expected file name carry the same
// separators the written file is compared with.
std::string native(fs::path path) { return sw::io::displayPath(path.make_preferred()); }

// The elements of one operation as the updater expects them, written out in
// full so a change of any name, text or position shows.
Elements firmwareOperation(const fs::path& appDir, const char* readBack, const char* goToApp) {
    // Only readBack and goToApp vary between cases. Ope_Read_Back is "1" or "0" from the request's
    // flag. Ope_GoToApp_After is "1" when firmware is the only operation and "0" when a
    // configuration operation follows it, as the first test's cases show.
    return {
        {"Ope_Protection_Enabled", ""},
        {"Ope_GoToBoot_Before", "0"},
        {"Ope_GoToApp_Before", "0"},
        {"Ope_IP_Address", ""},
        {"Ope_Port", "2008"},
        {"Ope_Port_Sec", "2007"},
        {"Ope_Erase_Memory", "0"},
        {"Ope_FileName", native(appDir / "MASTER" / "Sim93172.sim")},
        {"Ope_Start_Address", "0x8000"},
        {"Ope_Memory_Type", "0"},
        {"Ope_Bank_Type", "1"},
        {"Ope_Read_Back", readBack},
        {"Ope_Write_CSS", "1"},
        {"Ope_Address_CSS", "0x78100"},
        {"Ope_Command_CSS", "0x0B"},
        {"Ope_GoToApp_After", goToApp},
    };
}

// Ope_GoToApp_After is fixed at "1" because this operation comes last in every case that holds it.
// Its file lies under the project folder's bin, while the firmware file lies under the application
// folder. It also carries four Ope_WID elements that the firmware operation lacks.
Elements configurationOperation(const fs::path& projectDir, const char* readBack) {
    return {
        {"Ope_Protection_Enabled", ""},
        {"Ope_GoToBoot_Before", "0"},
        {"Ope_GoToApp_Before", "0"},
        {"Ope_IP_Address", ""},
        {"Ope_Port", "2008"},
        {"Ope_Port_Sec", "2007"},
        {"Ope_Erase_Memory", "0"},
        {"Ope_FileName", native(projectDir / "bin" / "bank.bin")},
        {"Ope_Start_Address", "0x68000"},
        {"Ope_Memory_Type", "0"},
        {"Ope_Bank_Type", "2"},
        {"Ope_Read_Back", readBack},
        {"Ope_Write_CSS", "0"},
        {"Ope_Address_CSS", "0x50100"},
        {"Ope_Command_CSS", "0x0B"},
        {"Ope_Write_Internal_Data", "0"},
        {"Ope_WID_Address", "0x78200"},
        {"Ope_WID_Command", "0x0B"},
        {"Ope_WID_Data", "0x00, 0x00, 0x00, 0x01"},
        {"Ope_GoToApp_After", "1"},
    };
}

// The element children of `node` as (name, text) pairs; fails the test on
// anything but elements holding text alone.
Elements textChildren(pugi::xml_node node) {
    Elements out;
    for (pugi::xml_node child : node.children()) {
        // EXPECT rather than ASSERT, so every offending child is reported and the pairs are still
        // returned for the comparison that follows. A bare text node at this level is flagged too.
        EXPECT_EQ(child.type(), pugi::node_element) << "under " << node.name();
        EXPECT_FALSE(child.first_attribute()) << child.name() << " has attributes";
        // child_value reads the first text child, so a container with no text gives an empty
        // string, as Protections and Operations do in the top-level list.
        out.emplace_back(child.name(), child.child_value());
    }
    return out;
}

// Walks the whole tree recursively, where textChildren looks at one level only. Because the
// document is parsed with parse_full, comments, declarations, processing instructions and CDATA
// show up as nodes and fail here.
void expectOnlyElementsAndText(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        EXPECT_TRUE(child.type() == pugi::node_element || child.type() == pugi::node_pcdata)
            << "unexpected node of type " << child.type() << " under " << node.name();
        EXPECT_FALSE(child.first_attribute()) << child.name() << " has attributes";
        expectOnlyElementsAndText(child);
    }
}

}  // namespace

TEST(UpdaterFile, WritesEveryElementForEachOptionAndReadBackState) {
    const sw::test::TempDir temp;
    const fs::path appDir = temp.path() / "app";
    const fs::path projectDir = temp.path() / "PROJECTS" / "Plant 7";
    fs::create_directories(appDir);

    struct Case {
        UpdateOption option;
        bool readBack;
        std::vector<Elements> operations;
    };
    // Each option appears with both read-back values. The expected operations list also fixes
    // their order: firmware before configuration.
    const Case cases[] = {
        {UpdateOption::FirmwareAndConfiguration,
         true,
         {firmwareOperation(appDir, "1", "0"), configurationOperation(projectDir, "1")}},
        {UpdateOption::FirmwareAndConfiguration,
         false,
         {firmwareOperation(appDir, "0", "0"), configurationOperation(projectDir, "0")}},
        {UpdateOption::Firmware, true, {firmwareOperation(appDir, "1", "1")}},
        {UpdateOption::Firmware, false, {firmwareOperation(appDir, "0", "1")}},
        {UpdateOption::Configuration, true, {configurationOperation(projectDir, "1")}},
        {UpdateOption::Configuration, false, {configurationOperation(projectDir, "0")}},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the option's integer value and the read-back
        // flag, e.g. "option 0, read back 1".
        SCOPED_TRACE("option " + std::to_string(static_cast<int>(c.option)) + ", read back " +
                     std::to_string(c.readBack));
        // projectDir is never created, so the write must not need it to exist; only its path goes
        // into the file.
        const UpdaterFileRequest request{"192.168.2.205", c.option, c.readBack, appDir, projectDir};
        ASSERT_TRUE(sw::update::writeUpdaterFile(request));

        const auto text = sw::io::readFile(appDir / "Ethernet_Update.xml");
        ASSERT_TRUE(text);
        // rfind from position 0 only matches at the start, so a result of 0 means the text begins
        // with the root tag, with nothing before it: no declaration, byte order mark or
        // whitespace.
        EXPECT_EQ(text->rfind("<Ethernet_Update>", 0), 0u) << "no declaration, no comment first";
        pugi::xml_document doc;
        // parse_full keeps declarations, comments and other nodes that the default parse drops, so
        // the checks below can see them.
        ASSERT_TRUE(doc.load_string(text->c_str(), pugi::parse_full));
        expectOnlyElementsAndText(doc);
        // Exactly one top-level node. Under parse_full, a trailing comment would also count and
        // fail this.
        ASSERT_EQ(std::distance(doc.children().begin(), doc.children().end()), 1);
        const pugi::xml_node root = doc.first_child();
        EXPECT_STREQ(root.name(), "Ethernet_Update");

        const Elements top = textChildren(root);
        const Elements expectedTop = {
            {"Version", "1000"},
            {"Title", "Velmora - SW93172 Ethernet Update"},
            {"IP_Address_Dev", "192.168.2.205"},
            {"Application_Port", "10000"},
            {"Boot_Port", "2008"},
            {"Boot_Port_Sec", "2007"},
            {"Address_Protection", "0x78000"},
            {"Protections", ""},
            {"Operations", ""},
        };
        // The comparison covers names, texts and order, including the empty Protections and
        // Operations containers, whose contents are checked next.
        EXPECT_EQ(top, expectedTop);
        EXPECT_EQ(textChildren(root.child("Protections")), (Elements{{"Protection", "0x1E6"}}));

        std::vector<Elements> operations;
        for (pugi::xml_node op : root.child("Operations").children()) {
            EXPECT_STREQ(op.name(), "Operation");
            operations.push_back(textChildren(op));
        }
        // Comparing whole vectors checks both how many operations there are and their order.
        EXPECT_EQ(operations, c.operations);
    }
}

TEST(UpdaterFile, KeepsTheAddressAsTyped) {
    const sw::test::TempDir temp;
    const UpdaterFileRequest request{"010.1.02.x ", UpdateOption::Firmware, true, temp.path(),
                                     temp.path()};
    pugi::xml_document doc;
    // updaterFileXml builds the text without writing a file, so this test needs no application
    // folder.
    ASSERT_TRUE(doc.load_string(sw::update::updaterFileXml(request).c_str()));
    // An address with a leading zero, a letter and a trailing space must come through unchanged:
    // the file writer neither trims nor validates it.
    EXPECT_STREQ(doc.child("Ethernet_Update").child_value("IP_Address_Dev"), "010.1.02.x ");
}

TEST(UpdaterFile, ReplacesThePreviousFileAndNamesTheFileWhenItCannotWrite) {
    const sw::test::TempDir temp;
    const fs::path target = temp.path() / "Ethernet_Update.xml";
    sw::test::writeBytes(target, "old contents");
    UpdaterFileRequest request{"10.0.0.1", UpdateOption::Configuration, false, temp.path(),
                               temp.path()};
    ASSERT_TRUE(sw::update::writeUpdaterFile(request));
    // The file on disk must equal the in-memory XML byte for byte, with the old contents fully
    // gone rather than partly overwritten.
    EXPECT_EQ(*sw::io::readFile(target), sw::update::updaterFileXml(request));
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);

    // A folder that does not exist makes the write fail. The message must name the file so the
    // user can tell which write went wrong.
    request.appDir = temp.path() / "missing";
    const sw::Status failed = sw::update::writeUpdaterFile(request);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("Ethernet_Update.xml"), std::string::npos)
        << failed.error().message;
}

TEST(UpdaterFile, OptionIndexesOutsideTheListAreRefused) {
    // Indexes 0 and 2 are the two ends of the list of three options.
    EXPECT_EQ(sw::update::updateOptionFromIndex(0), UpdateOption::FirmwareAndConfiguration);
    EXPECT_EQ(sw::update::updateOptionFromIndex(2), UpdateOption::Configuration);
    // -1 and 3, just outside both ends, give nullopt instead of a cast value.
    EXPECT_EQ(sw::update::updateOptionFromIndex(-1), std::nullopt);
    EXPECT_EQ(sw::update::updateOptionFromIndex(3), std::nullopt);
}

// The updater must not start while a file it would transfer is missing: each
// option names exactly its own files, and a folder in a file's place counts
// as missing.
TEST(UpdaterFile, NamesTheMissingFilesOfTheChosenOption) {
    const sw::test::TempDir temp;
    const fs::path project = temp.path() / "PROJECTS" / "P1";
    // The firmware path comes from the application folder (temp) and the image path from the
    // project folder, so each check uses the same paths as missingUpdaterFiles.
    const fs::path firmware = sw::update::firmwareFilePath(temp.path());
    const fs::path image = project / "bin" / "bank.bin";
    fs::create_directories(firmware.parent_path());
    fs::create_directories(image.parent_path());
    using Files = std::vector<fs::path>;
    struct Case {
        UpdateOption option;
        bool firmwarePresent;
        bool imagePresent;
        Files missing;
    };
    // Each option requires only its own files. For example, Firmware with the image absent expects
    // nothing missing. When both files are missing, firmware is listed before the image.
    const Case cases[] = {
        {UpdateOption::FirmwareAndConfiguration, true, true, {}},
        {UpdateOption::FirmwareAndConfiguration, false, false, {firmware, image}},
        {UpdateOption::FirmwareAndConfiguration, true, false, {image}},
        {UpdateOption::Firmware, false, true, {firmware}},
        {UpdateOption::Firmware, true, false, {}},
        {UpdateOption::Configuration, false, true, {}},
        {UpdateOption::Configuration, true, false, {image}},
    };
    for (const Case& c : cases) {
        // remove_all clears whatever the previous case left, whether a file or a folder, so the
        // cases do not depend on each other.
        fs::remove_all(firmware);
        fs::remove_all(image);
        if (c.firmwarePresent) sw::test::writeBytes(firmware, "fw");
        if (c.imagePresent) sw::test::writeBytes(image, "img");
        const UpdaterFileRequest request{"10.0.0.1", c.option, true, temp.path(), project};
        EXPECT_EQ(sw::update::missingUpdaterFiles(request), c.missing)
            << static_cast<int>(c.option) << c.firmwarePresent << c.imagePresent;
    }
    fs::remove_all(image);
    // A folder at the image path must still count as missing, which an existence-only check would
    // miss.
    fs::create_directory(image);
    const UpdaterFileRequest request{"10.0.0.1", UpdateOption::Configuration, true, temp.path(),
                                     project};
    EXPECT_EQ(sw::update::missingUpdaterFiles(request), Files{image});
}
