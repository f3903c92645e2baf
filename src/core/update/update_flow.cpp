/*
 * Turns the update dialog's steps into plain results: the question about never-saved parameters,
 * the missing-files error, the busy text, and the message after a run. The never-saved question is
 * built from an image the builder makes without documents. For a program started by startProgram,
 * finishUpdaterRun waits through waitForExit, takes the exit code and passes the captured output
 * through programOutputText; updaterRunMessage then picks the message kind from the outcome and
 * the exit code. All texts are looked up in the StringTable by the fixed ids below.
 * buildProjectImage must write bin/bank.bin before the updater is started on it.
 */
#include "core/update/update_flow.h"

#include <system_error>

#include "core/image/image_decoder.h"
#include "core/io/file_io.h"
#include "core/pargen/par_gen.h"
#include "core/text/decode.h"

namespace sw::update {

namespace fs = std::filesystem;

namespace {

// Ids into the StringTable; each message text is looked up by these numbers, so they must match
// the table's entries.
constexpr int kTextFileMissing = 1040;
constexpr int kTextParametersNeverSaved = 1041;
constexpr int kTextBuildWithDefaults = 1042;
constexpr int kTextNoGateway = 1043;
constexpr int kTextUpdatingDevice = 1044;
constexpr int kTextPleaseWait = 1045;
constexpr int kTextUpdateDone = 1046;
constexpr int kTextUpdateFailed = 1047;
constexpr int kTextUpdaterOutput = 1048;
constexpr int kTextStillRunningBefore = 1049;
constexpr int kTextStillRunningAfter = 1050;
constexpr int kTextCannotStart = 1051;
// The option texts of the update dialog's list, in its order.
constexpr int kTextFirstOption = 1015;
// Labels of the communication parameters dialog.
constexpr int kTextEtherNetIpMaster = 406;
constexpr int kTextModbusTcpSlave = 555;
constexpr int kTextIpAddress = 407;
constexpr int kTextSubnetMask = 412;
constexpr int kTextGateway = 417;
constexpr int kTextPort = 572;

// "EtherNet/IP Master: IP Address a.b.c.d, SubNet Mask ..., Gateway ..."
std::string sideAddresses(const lang::StringTable& texts, int side, const text::IpBytes& ip,
                          const text::IpBytes& mask, const text::IpBytes& gateway) {
    constexpr text::IpBytes kNoGateway{255, 255, 255, 255};
    std::string line = texts[side] + ": " + texts[kTextIpAddress] + " " + pargen::dottedText(ip) +
                       ", " + texts[kTextSubnetMask] + " " + pargen::dottedText(mask) + ", " +
                       texts[kTextGateway] + " " + pargen::dottedText(gateway);
    if (gateway == kNoGateway) line += texts[kTextNoGateway];
    return line;
}

// Decodes sequence by sequence from the start; a length of zero from decodeUtf8At makes the whole
// check fail and also stops the loop from standing still. An empty view counts as UTF-8.
bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t length = text::decodeUtf8At(bytes, i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The end of a long output, which a message box can still show: the last
// lines, after "..." when some were left out.
std::string lastLines(const std::string& output) {
    constexpr int kShownLines = 20;
    std::size_t start = output.size();
    for (int lines = 0; start > 0; --start) {
        if (output[start - 1] == '\n' && ++lines == kShownLines) break;
    }
    return start == 0 ? output : "...\n" + output.substr(start);
}

}  // namespace

std::optional<Message> unsavedParametersQuestion(const project::ProjectFiles& files,
                                                 const lang::StringTable& texts) {
    std::error_code ec;
    // A ParGen.xml that cannot be looked at is left to the build to report.
    if (fs::exists(files.parGen, ec) || ec) return std::nullopt;
    // Built from no documents at all: the parameter block holds exactly what
    // the builder writes without ParGen.xml.
    const image::ConfigurationImage defaults =
        image::Build_Image(project::DocumentReader{}, project::DocumentReader{});
    // The addresses are read back from the built bytes, so the question shows what the image would
    // hold; when decoding fails, no question is asked.
    const auto decoded = image::decodeImage(defaults.bytes);
    if (!decoded) return std::nullopt;
    const image::DecodedParameters& p = decoded->parameters;
    std::string text = texts[kTextParametersNeverSaved] + "\n";
    text += sideAddresses(texts, kTextEtherNetIpMaster, p.etherNetIpIp, p.etherNetIpMask,
                          p.etherNetIpGateway) +
            "\n";
    // Only the Modbus TCP line carries the port, after its gateway text; the EtherNet/IP line has
    // none.
    text += sideAddresses(texts, kTextModbusTcpSlave, p.modbusIp, p.modbusMask, p.modbusGateway) +
            ", " + texts[kTextPort] + " " + std::to_string(p.modbusPort) + "\n";
    text += texts[kTextBuildWithDefaults];
    return Message{MessageKind::Question, text};
}

std::optional<Message> missingFilesMessage(const std::vector<fs::path>& missing,
                                           const lang::StringTable& texts) {
    if (missing.empty()) return std::nullopt;
    std::string text = texts[kTextFileMissing];
    for (const fs::path& file : missing)
        text += "\n" + io::displayPath(fs::path(file).make_preferred());
    return Message{MessageKind::Error, text};
}

// The option's text id is kTextFirstOption plus the enum value, so the three option texts must sit
// consecutively in UpdateOption order; Configuration (2) reads id 1017. The device address follows
// kTextUpdatingDevice with no separator added.
std::string updaterActivityText(const UpdaterFileRequest& request, const lang::StringTable& texts) {
    return texts[kTextUpdatingDevice] + request.deviceAddress + " (" +
           texts[kTextFirstOption + static_cast<int>(request.option)] + ")\n" +
           texts[kTextPleaseWait];
}

UpdaterRun finishUpdaterRun(RunningProgram& program, std::chrono::milliseconds limit) {
    UpdaterRun run;
    // An empty poll means nothing runs between checks while this waits. exitCode() is taken either
    // way; per its declaration it holds a value only once the program has finished.
    run.outcome = waitForExit(program, limit, {});
    run.exitCode = program.exitCode();
    run.output = programOutputText(program.output());
    return run;
}

std::string programOutputText(std::string_view bytes) {
    // The captured tail may begin inside a multi-byte sequence.
    std::size_t cut = 0;
    // Skips at most three leading continuation bytes (10xxxxxx), the most a cut sequence of up to
    // four bytes can leave. A tail starting 0xA9 0x41 drops one byte.
    while (cut < 3 && cut < bytes.size() &&
           (static_cast<unsigned char>(bytes[cut]) & 0xC0U) == 0x80U) {
        ++cut;
    }
    const std::string_view utf8 = bytes.substr(cut);
    // When the trimmed bytes are not UTF-8, the whole untrimmed input goes to decodeText, so the
    // skipped bytes are decoded too.
    const std::string decoded = isUtf8(utf8) ? std::string(utf8) : text::decodeText(bytes);
    std::string text;
    text.reserve(decoded.size());
    // A CR is dropped only when an LF follows it; a lone CR stays, and a final CR is removed by
    // the trailing strip below.
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] != '\r' || i + 1 >= decoded.size() || decoded[i + 1] != '\n')
            text += decoded[i];
    }
    // Only the end is stripped; leading whitespace stays. Output made only of whitespace becomes
    // empty, and updaterRunMessage then adds no output section.
    while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
        text.pop_back();
    return text;
}

Message updaterRunMessage(const UpdaterRun& run, std::chrono::milliseconds limit,
                          const lang::StringTable& texts) {
    Message message;
    // A timeout wins over any exit code. The seconds are truncated: the 150000 ms updater limit
    // shows as 150.
    if (run.outcome == WaitOutcome::TimedOut) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
        message = {MessageKind::Warning, texts[kTextStillRunningBefore] + std::to_string(seconds) +
                                             texts[kTextStillRunningAfter]};
    } else if (run.exitCode == 0) {
        message = {MessageKind::Information, texts[kTextUpdateDone]};
    } else {
        // Any nonzero code is a failure, and so is a missing code, which is shown as -1.
        message = {MessageKind::Error,
                   texts[kTextUpdateFailed] + std::to_string(run.exitCode.value_or(-1))};
    }
    // Output is attached to warnings and errors only, never to the success message, and is cut to
    // its last lines.
    if (message.kind != MessageKind::Information && !run.output.empty())
        message.text += "\n\n" + texts[kTextUpdaterOutput] + "\n" + lastLines(run.output);
    return message;
}

Message cannotStartMessage(const std::string& reason, const lang::StringTable& texts) {
    return {MessageKind::Error, texts[kTextCannotStart] + "\n" + reason};
}

Expected<image::ConfigurationImage> buildProjectImage(const project::ProjectFiles& files) {
    auto built = image::Build_Image(files);
    // A build error returns before any folder is touched.
    if (!built) return built.error();
    std::error_code ec;
    // bin is created only when the project folder is a directory and bin is not already one;
    // create_directory makes no missing parents.
    if (fs::is_directory(files.folder, ec) && !fs::is_directory(files.binFolder, ec)) {
        // One level only; a failure shows up as the writer's message below.
        fs::create_directory(files.binFolder, ec);
    }
    if (const Status written = image::Write_Image(*built, files.image); !written) {
        return written.error();
    }
    // The image is returned only after it was written, so a caller never holds an image that
    // failed to reach the disk.
    return built;
}

std::optional<AddressFields> addressFieldsFor(std::string_view lastDeviceAddress) {
    AddressFields fields;
    // Empty text returns nullopt without calling the parser; a false result from Check_IP_Address
    // discards whatever it put into fields.
    if (lastDeviceAddress.empty() || !text::Check_IP_Address(lastDeviceAddress, fields)) {
        return std::nullopt;
    }
    return fields;
}

std::string joinAddressFields(const AddressFields& fields) {
    // No validation or trimming: the fields "192", "168", " 0", "10" give "192.168. 0.10".
    return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

}  // namespace sw::update
