/*
 * Builds the PROFIBUS GSD text of the converter from two byte counts, input and output, read from
 * the project's parameter document. The lines are assembled in order: a boxed comment header,
 * fixed sections each opened by a blank line and a banner, then the module list with one module
 * per block of up to kGsdModuleBytes bytes, inputs first, and one slot per module. Write_GSD_File
 * checks the module count before anything is written and passes the lines to the shared ANSI
 * writer; writeGsdFile reads the lengths first and turns a missing document into an error.
 */
#include "core/generators/profibus_gsd.h"

#include "core/generators/generator_common.h"
#include "core/lang/text_id.h"
#include "core/project/document.h"
#include "core/project/projects.h"
#include "core/text/int_conv.h"

namespace sw::generators {

namespace {

namespace fs = std::filesystem;

// Width of banner lines and boxed header lines, counting the leading ";".
constexpr std::size_t kBannerWidth = 78;
constexpr std::string_view kFunction = "EtherNet/IP Master / PROFIBUS Slave - Converter";
constexpr std::string_view kModel = "HD53871";

// ";=== Title ===...": the line that opens a section.
std::string banner(std::string_view title) {
    // Titles are never cut: a title too long for the width leaves the line longer than 78
    // characters, with no trailing "=".
    std::string line = ";========== " + std::string(title) + " ";
    if (line.size() < kBannerWidth) line.append(kBannerWidth - line.size(), '=');
    return line;
}

// A line of the comment header, padded and closed by "*".
std::string boxed(const std::string& text) {
    std::string line = ";* " + text;
    // Pads to 77 characters so the closing "*" lands at column 78, in line with the rows of stars;
    // a longer text pushes the "*" further right.
    if (line.size() < kBannerWidth - 1) line.append(kBannerWidth - 1 - line.size(), ' ');
    return line + "*";
}

void append(std::vector<std::string>& lines, std::string_view title,
            std::initializer_list<std::string> body) {
    // Each section starts with an empty line and its banner, followed by the body lines in the
    // order given.
    lines.emplace_back();
    lines.push_back(banner(title));
    lines.insert(lines.end(), body.begin(), body.end());
}

// Slot f, named "Slot f", with module f as its default and only module.
std::string slotLine(int f) {
    const std::string n = std::to_string(f);
    // slotLine(3) gives: Slot(3) = "Slot 3" 3 3.
    return "Slot(" + n + ") = \"Slot " + n + "\" " + n + " " + n;
}

// m is passed by reference and shared by both calls, so output modules continue the numbering
// after the last input module; it ends one past the last module written.
void addModules(std::vector<std::string>& lines, int& m, int count, int length,
                std::string_view kind, std::string_view identifier) {
    for (int i = 1; i <= count; ++i, ++m) {
        // Every module but the last carries kGsdModuleBytes bytes and the last one the remainder:
        // with length = 2 x kGsdModuleBytes + 1, count is 3 and the last module has 1 byte.
        const int bytes = i < count ? kGsdModuleBytes : length - kGsdModuleBytes * (count - 1);
        // The length field holds the byte count minus one, written as two hex digits, so only its
        // low 8 bits appear.
        const auto lengthByte = static_cast<std::uint32_t>(bytes - 1);
        lines.push_back("Module=\"" + std::string(kind) + "  (PORT" + std::to_string(m) +
                        ")    \" " + std::string(identifier) + ",0x" + hexDigits(lengthByte, 2) +
                        ",0x00,0x" + hexDigits(static_cast<std::uint32_t>(m), 2));
        lines.push_back(std::to_string(m));
        lines.emplace_back("EndModule");
    }
}

}  // namespace

Expected<std::optional<GsdLengths>> readGsdLengths(const fs::path& projectDir) {
    auto document = project::DocumentReader::open(projectDir / project::kParGenFile);
    if (!document) return document.error();
    // A missing document is not an error: it gives an empty optional, which Create_GSD and
    // writeGsdFile turn into the missing-parameters message.
    if (document->missing()) return std::optional<GsdLengths>{};
    const auto number = [&](std::string_view element) {
        // An absent element or a text that is not a number becomes a length of 0.
        return text::toInt32Or(document->element(element).value_or(""), 0);
    };
    // Lengths of 0 are not rejected here: gsdLines then lists no modules and writes Max_Module=0.
    return std::optional<GsdLengths>{
        GsdLengths{number("PROFINET_NB_OUT"), number("PROFINET_NB_IN")}};
}

Message gsdMissingParametersMessage(const lang::StringTable& texts) {
    return {MessageKind::Error, texts.text(TextId::ProfibusGsdErrorPleaseSetTheSet)};
}

// Rounds up: any length from 1 to kGsdModuleBytes needs one module, one byte more needs two; zero
// or negative lengths need none.
int gsdModuleCount(int length) { return length <= 0 ? 0 : (length - 1) / kGsdModuleBytes + 1; }

Expected<std::vector<std::string>> gsdLines(const GsdLengths& lengths) {
    const int inputModules = gsdModuleCount(lengths.in);
    const int outputModules = gsdModuleCount(lengths.out);
    // Written as a subtraction so the sum of the two counts is never formed before the check;
    // exceeding kMaxGsdModules fails before any line is built.
    if (inputModules > kMaxGsdModules - outputModules) {
        return Error{"Input " + std::to_string(lengths.in) + " and output " +
                     std::to_string(lengths.out) + " bytes need more than " +
                     std::to_string(kMaxGsdModules) + " modules of " +
                     std::to_string(kGsdModuleBytes) + " bytes"};
    }
    // Bounded by kMaxGsdModules after the check; it sets Max_Module and the number of slot lines.
    const int maxModule = inputModules + outputModules;
    const std::string maker(kMakerName);
    const std::string model(kModel);
    const std::string stars = ";" + std::string(kBannerWidth - 1, '*');
    const std::string see = "see " + std::string(kMakerSite);
    std::vector<std::string> lines{
        stars,
        boxed(""),
        boxed(maker + " protocol converters - PROFIBUS DP slave description"),
        boxed(""),
        stars,
        boxed(maker),
        boxed("Postal address: " + see),
        boxed("Telephone:      " + see),
        boxed("Fax:            " + see),
        boxed("E-mail:         " + std::string(kMakerEmail)),
        stars,
        boxed("Function:       " + std::string(kFunction)),
        ";* Order Number : " + model,
        stars,
    };
    append(lines, "Profibus DP", {"#Profibus_DP"});
    append(lines, "Prm-Text-Def-List",
           {"PrmText=1", "Text(0)=\"disable\"", "Text(1)=\"enable\"", "EndPrmText", "",
            "PrmText  = 2", "Text(0)=\"clock up\"", "Text(1)=\"clock down\"", "EndPrmText", "",
            "PrmText  = 3", "Text(1)=\"10\"", "Text(2)=\"20\"", "Text(3)=\"30\"", "Text(4)=\"40\"",
            "Text(5)=\"50\"", "EndPrmText"});
    append(lines, "Ext-User-Prm-Data-Def-List",
           {"ExtUserPrmData=1 \"[SlotNumber]\"",
            "Unsigned8 0 0-32",
            "EndExtUserPrmData",
            "",
            "ExtUserPrmData=2 \"Diagnostic Alarm\"",
            "Bit(0) 0 0-1",
            "Prm_Text_Ref=1",
            "EndExtUserPrmData",
            "",
            "ExtUserPrmData=3 \"Process Alarm\"",
            "Bit(1) 0 0-1",
            "Prm_Text_Ref=1",
            "EndExtUserPrmData",
            "",
            "ExtUserPrmData=4 \"Counter mode\"",
            "Unsigned8 0 0-1",
            "Prm_Text_Ref=2",
            "EndExtUserPrmData",
            "",
            "ExtUserPrmData=5 \"Counter timebase (ms)\"",
            "Unsigned8 1 1-5",
            "Prm_Text_Ref=3",
            "EndExtUserPrmData",
            "",
            "ExtUserPrmData=6 \"Counter high-limit\"",
            "Unsigned16 65535 0-65535",
            "EndExtUserPrmData",
            "",
            "ExtUserPrmData=7 \"Counter low-limit\"",
            "Unsigned16 0 0-65535",
            "EndExtUserPrmData"});
    append(
        lines, "General DP Keywords",
        {"GSD_Revision = 5", "Vendor_Name = \"" + maker + "\"", "Model_Name = \"" + model + "\"",
         "Revision = \"1.00\"", "Ident_Number = 0xB3E7", "Protocol_Ident = 0", "Station_Type = 0",
         "FMS_supp = 0", "Hardware_Release = \"V1.00\"", "Software_Release = \"V1.00\"",
         "Redundancy = 0", "Repeater_Ctrl_Sig = 2", "24V_Pins = 0"});
    append(lines, "Supported baudrates",
           {"9.6_supp = 1",     "19.2_supp = 1",    "45.45_supp = 1",   "93.75_supp = 1",
            "187.5_supp = 1",   "500_supp = 1",     "1.5M_supp = 1",    "3M_supp = 1",
            "6M_supp = 1",      "12M_supp = 1",     "MaxTsdr_9.6=15",   "MaxTsdr_19.2=15",
            "MaxTsdr_45.45=15", "MaxTsdr_93.75=15", "MaxTsdr_187.5=15", "MaxTsdr_500=15",
            "MaxTsdr_1.5M=20",  "MaxTsdr_3M=35",    "MaxTsdr_6M=50",    "MaxTsdr_12M=95"});
    // Max_Data_Len sums the lengths as long long, so two large int lengths cannot overflow.
    append(lines, "Slave specific values",
           {"OrderNumber=\"" + model + "\"",
            "Slave_Family = 9@" + maker + "@" + model,
            "Implementation_Type = \"VPC3+\"",
            "Info_Text = \"" + maker + ": " + std::string(kFunction) + "\"",
            "Bitmap_Device = \"DPV0_1N\"",
            "Bitmap_SF = \"DPV0_1S\"",
            "Freeze_Mode_supp=1",
            "Sync_Mode_supp=1",
            "Fail_Safe=1",
            "Auto_Baud_supp=1",
            "Set_Slave_Add_supp=0",
            "Min_Slave_Intervall=6",
            "Modular_Station=1",
            "Max_Module=" + std::to_string(maxModule),
            "Modul_Offset=1",
            "Max_Input_Len=" + std::to_string(lengths.in),
            "Max_Output_Len=" + std::to_string(lengths.out),
            "Max_Data_Len=" + std::to_string(static_cast<long long>(lengths.in) + lengths.out),
            "Max_Diag_Data_Len=15",
            "WD_Base_1ms_supp = 1",
            "Publisher_supp = 1"});
    append(lines, "User-Prm-Data",
           {"Max_User_Prm_Data_Len = 12", "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00"});
    append(lines, "Modulstatus",
           {"Unit_Diag_Area = 24 - 25", "Value(1) = \"Slot 1: Module error\"",
            "Value(2) = \"Slot 1: Wrong module\"", "Value(3) = \"Slot 1: No module\"",
            "Unit_Diag_Area_End", "Unit_Diag_Area = 26 - 27", "Value(1) = \"Slot 2: Module error\"",
            "Value(2) = \"Slot 2: Wrong module\"", "Value(3) = \"Slot 2: No module\"",
            "Unit_Diag_Area_End"});
    append(lines, "Module-Definition-List", {});
    // Module numbers start at 1, matching Modul_Offset=1 and the slot numbers.
    int m = 1;
    // Input modules come first, so with 2 input and 1 output module the output module is number 3.
    addModules(lines, m, inputModules, lengths.in, "DI", "0x42");
    addModules(lines, m, outputModules, lengths.out, "DO", "0x82");
    append(lines, "Slot definition", {"SlotDefinition"});
    // One slot per module, slot f defaulting to module f, so slot numbers line up with the module
    // numbers from addModules.
    for (int f = 1; f <= maxModule; ++f) lines.push_back(slotLine(f));
    lines.emplace_back("EndSlotDefinition");
    // Two empty lines, so the file ends with two bare CR LF after EndSlotDefinition.
    lines.emplace_back();
    lines.emplace_back();
    return lines;
}

Expected<std::string> Write_GSD_File(const fs::path& output, const GsdLengths& lengths) {
    auto lines = gsdLines(lengths);
    // A module-count error returns before writeAnsiLines, so an existing file stays untouched.
    if (!lines) return lines.error();
    return writeAnsiLines(output, *lines);
}

Expected<std::string> writeGsdFile(const fs::path& projectDir, const fs::path& output,
                                   const lang::StringTable& texts) {
    auto lengths = readGsdLengths(projectDir);
    if (!lengths) return lengths.error();
    // Create_GSD shows the missing-parameters message; here its text is returned as an Error
    // instead.
    if (!*lengths) return Error{gsdMissingParametersMessage(texts).text};
    return Write_GSD_File(output, **lengths);
}

}  // namespace sw::generators
