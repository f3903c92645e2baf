// The runs behind the hidden generator buttons: save dialog, final file name,
// overwrite question, writer, and what is shown when something fails.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/generators/generation_flow.h"
#include "test_support.h"

namespace sw::generators {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::ScriptedPrompter;
using test::TempDir;

const LocalDateTime kNow{2026, 5, 4, 13, 2, 1};

// Answers each save dialog with the next scripted file, nullopt for Cancel.
class ScriptedChooser final : public SaveFileChooser {
public:
    // Answers handed out front first; an empty optional stands for Cancel.
    std::deque<std::optional<fs::path>> files;
    // Every request seen, kept so tests can check the dialog name, filter, folder and proposed
    // name.
    std::vector<SaveFileRequest> requests;

    std::optional<fs::path> chooseSaveFile(const SaveFileRequest& request) override {
        requests.push_back(request);
        // A dialog nobody scripted fails the test but still cancels, so the run ends cleanly.
        if (files.empty()) {
            ADD_FAILURE() << "unexpected dialog " << request.dialogName;
            return std::nullopt;
        }
        auto file = files.front();
        files.pop_front();
        return file;
    }
};

// A fresh project and output folder per test. The prompter records questions and shown messages,
// and the chooser records dialogs.
struct Flow {
    TempDir project;
    TempDir output{"output"};
    lang::StringTable texts;
    ScriptedPrompter prompter;
    ScriptedChooser chooser;
    BacnetEdeSettings edeSettings;

    // ParGen.xml is always written, because the GSD run stops with message 1104 when the
    // parameters are missing.
    Flow() {
        test::writeBytes(project / "ParGen.xml",
                         "<Par_Gen><PROFINET_NB_OUT>10</PROFINET_NB_OUT></Par_Gen>");
    }
    // Each call builds a new GeneratorRun over the same project, texts, prompter, chooser and
    // clock.
    GeneratorRun run() { return {project.path(), "Plant", texts, prompter, chooser, kNow}; }
};

using Action = std::function<std::optional<fs::path>(Flow&)>;

// One generator as the flow sees it: the dialog it opens, its filter, and the name typed versus
// the name that ends up on disk.
struct Kind {
    const char* name;
    Action action;
    const char* dialog;
    const char* description;
    const char* pattern;
    const char* typed;    // the name typed in the save dialog
    const char* written;  // the name of the file written
    // Message number of the overwrite question, or 0 when the file is replaced without asking.
    int question;         // the overwrite question, 0 for none
};

const std::string kGsdmlName = "GSDML-V2.31-Brevix-HD47618_L1-20260504.xml";

// GSDML writes under its given name whatever is typed. MIB and GSD add their extension. EDE keeps
// objects.CSV because the extension check ignores case. CANopen EDS replaces a file without
// asking.
const Kind kKinds[] = {
    {"GSDML", [](Flow& f) { return Create_GSDML(f.run(), kGsdmlName); }, "SaveGSDML",
     "PROFINET XML (*.xml)", kGsdmlName.c_str(), "other.xml", kGsdmlName.c_str(), 911},
    {"MIB", [](Flow& f) { return Create_MIB(f.run()); }, "SaveMIB",
     "Management Information Base (*.mib)", "*.mib", "gateway", "gateway.mib", 1103},
    {"EDE", [](Flow& f) { return BACnet_EDE_File(f.run(), f.edeSettings); }, "SD1",
     "CSV (MS-DOS) (*.csv)", "*.csv", "objects.CSV", "objects.CSV", 1103},
    {"GSD", [](Flow& f) { return Create_GSD(f.run()); }, "SaveGSD",
     "Generic Station Description (*.gsd)", "*.gsd", "slave", "slave.gsd", 1103},
    {"CANopen EDS", [](Flow& f) { return Build_EDS_File(f.run()); }, "SaveEDS",
     "Electronic Data Sheet (*.eds)", "*.eds", "node", "node.eds", 0},
};

// Each kind writes exactly one file, under its final name, after one dialog opened in the project
// folder, and it neither asks nor shows anything.
TEST(GenerationFlow, ChosenFileIsWrittenUnderItsFinalName) {
    for (const Kind& k : kKinds) {
        Flow f;
        f.chooser.files.emplace_back(f.output / k.typed);
        const auto written = k.action(f);
        const fs::path expected = f.output / k.written;
        ASSERT_EQ(written, std::optional<fs::path>(expected)) << k.name;
        EXPECT_FALSE(readBytes(expected).empty()) << k.name;
        EXPECT_EQ(f.output.entries(), std::vector<std::string>{k.written}) << k.name;
        ASSERT_EQ(f.chooser.requests.size(), 1u) << k.name;
        const SaveFileRequest& request = f.chooser.requests.front();
        EXPECT_EQ(request.dialogName, k.dialog) << k.name;
        EXPECT_EQ(request.filterDescription, k.description) << k.name;
        EXPECT_EQ(request.filterPattern, k.pattern) << k.name;
        EXPECT_EQ(request.initialFolder, f.project.path()) << k.name;
        // Only the GSDML dialog proposes a name: the one it will write.
        EXPECT_EQ(request.proposedName, k.question == 911 ? kGsdmlName : "") << k.name;
        EXPECT_TRUE(f.prompter.asked.empty() && f.prompter.shown.empty()) << k.name;
    }
}

// Cancel returns nullopt before any writing or messages.
TEST(GenerationFlow, CancelledDialogWritesNothing) {
    for (const Kind& k : kKinds) {
        Flow f;
        f.chooser.files.emplace_back(std::nullopt);
        EXPECT_EQ(k.action(f), std::nullopt) << k.name;
        EXPECT_TRUE(f.output.entries().empty()) << k.name;
        EXPECT_TRUE(f.prompter.asked.empty() && f.prompter.shown.empty()) << k.name;
    }
}

// A placeholder sits at the final name. Each kind that asks must ask once with its own message
// text. It replaces the file and returns the path only on Yes, and returns nullopt on No.
TEST(GenerationFlow, ExistingFileIsReplacedOnlyAfterYes) {
    for (const bool yes : {false, true}) {
        for (const Kind& k : kKinds) {
            Flow f;
            const fs::path target = f.output / k.written;
            test::writeBytes(target, "previous");
            f.chooser.files.emplace_back(f.output / k.typed);
            f.prompter.answers.push_back(yes);
            const auto written = k.action(f);
            if (k.question == 0) {
                // Replaced without a question.
                EXPECT_TRUE(f.prompter.asked.empty()) << k.name;
                EXPECT_EQ(written, std::optional<fs::path>(target)) << k.name;
                EXPECT_NE(readBytes(target), "previous") << k.name;
                continue;
            }
            ASSERT_EQ(f.prompter.asked.size(), 1u) << k.name;
            EXPECT_EQ(f.prompter.asked.front(),
                      (Message{MessageKind::Question, f.texts.text(k.question)}))
                << k.name;
            EXPECT_EQ(written.has_value(), yes) << k.name;
            EXPECT_EQ(readBytes(target) == "previous", !yes) << k.name;
        }
    }
}

// Once message 70 has words, the EDE run uses them for its overwrite question. On No nothing is
// written and nullopt comes back.
TEST(GenerationFlow, EdeAsksMessage70OnceALanguageGivesItWords) {
    Flow f;
    f.texts.setText(70, "Replace the EDE file?");
    test::writeBytes(f.output / "a.csv", "previous");
    f.chooser.files.emplace_back(f.output / "a.csv");
    f.prompter.answers.push_back(false);
    EXPECT_EQ(BACnet_EDE_File(f.run(), f.edeSettings), std::nullopt);
    EXPECT_EQ(f.prompter.asked,
              std::vector<Message>{(Message{MessageKind::Question, "Replace the EDE file?"})});
}

// Without ParGen.xml the GSD run shows error 1104 and stops before opening a dialog.
TEST(GenerationFlow, GsdWithoutParametersShows1104BeforeAnyDialog) {
    Flow f;
    fs::remove(f.project / "ParGen.xml");
    EXPECT_EQ(Create_GSD(f.run()), std::nullopt);
    EXPECT_TRUE(f.chooser.requests.empty());
    EXPECT_EQ(f.prompter.shown,
              std::vector<Message>{(Message{MessageKind::Error, f.texts.text(1104)})});
}

// Each case breaks a document its writer reads. The run must show one error naming that document
// and leave the output folder empty, so no partial file stays under the chosen name.
TEST(GenerationFlow, WriterErrorsAreShownAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* document;
        Action action;
    } const cases[] = {
        {"GSDML", "EtherNetIP_Master_Rules.xml",
         [](Flow& f) { return Create_GSDML(f.run(), "a.xml"); }},
        {"MIB", "SNMP_Trap.xml", [](Flow& f) { return Create_MIB(f.run()); }},
        {"EDE", "BACnet_Slave_SetAccess.xml",
         [](Flow& f) { return BACnet_EDE_File(f.run(), f.edeSettings); }},
        {"GSD", "ParGen.xml", [](Flow& f) { return Create_GSD(f.run()); }},
        {"CANopen EDS", "PDO_CANopen.xml", [](Flow& f) { return Build_EDS_File(f.run()); }},
    };
    for (const Case& c : cases) {
        Flow f;
        // An unclosed element makes the document malformed.
        test::writeBytes(f.project / c.document, "<unclosed>");
        // The typed name has no extension, so a writer would add its own; the empty-folder check
        // covers every resulting name.
        f.chooser.files.emplace_back(f.output / "out");
        EXPECT_EQ(c.action(f), std::nullopt) << c.name;
        ASSERT_EQ(f.prompter.shown.size(), 1u) << c.name;
        EXPECT_EQ(f.prompter.shown.front().kind, MessageKind::Error) << c.name;
        EXPECT_NE(f.prompter.shown.front().text.find(c.document), std::string::npos)
            << c.name << ": " << f.prompter.shown.front().text;
        EXPECT_TRUE(f.output.entries().empty()) << c.name;
    }
}

}  // namespace
}  // namespace sw::generators
