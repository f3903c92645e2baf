/*
 * Tests for the shared generator helpers: appending a file extension, parsing a local date and
 * time strictly, and picking the overwrite question for each generator kind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/generators/generator_common.h"
#include "test_support.h"

namespace sw::generators {
namespace {

// The extension is matched case-insensitively at the very end of the whole name. A directory part
// or an earlier dot does not count, so plant.csv.txt still gets .csv added.
TEST(GeneratorCommon, ExtensionIsAppendedUnlessTheNameEndsWithIt) {
    struct Case {
        const char* file;
        const char* extension;
        const char* expected;
    } const cases[] = {
        {"plant", ".csv", "plant.csv"},
        {"plant.CSV", ".csv", "plant.CSV"},
        {"plant.Csv", ".csv", "plant.Csv"},
        {"plant.csv.txt", ".csv", "plant.csv.txt.csv"},
        {"a.gsd.gsd", ".gsd", "a.gsd.gsd"},
        {"my.gsdfile.GSD", ".gsd", "my.gsdfile.GSD"},
        {"gsd", ".gsd", "gsd.gsd"},
        {"out.eds/node", ".eds", "out.eds/node.eds"},
        {"folder/gateway.MIB", ".mib", "folder/gateway.MIB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withExtension(c.file, c.extension), std::filesystem::path(c.expected)) << c.file;
    }
}

// Only a full year-month-day date with two-digit fields, a T or a space, and a full time is
// accepted. A leap day is valid in 2024 but not in 2023, hour 24 is rejected, and a trailing zone
// letter fails.
TEST(GeneratorCommon, DateTimeTextIsParsedStrictly) {
    EXPECT_EQ(parseLocalDateTime("2026-01-02T03:04:05"), (LocalDateTime{2026, 1, 2, 3, 4, 5}));
    EXPECT_EQ(parseLocalDateTime("2024-02-29 23:59:59"), (LocalDateTime{2024, 2, 29, 23, 59, 59}));
    for (const char* bad : {"2023-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-02T24:00:00",
                            "2026-01-02T03:04", "2026-1-2T03:04:05", "2026-01-02T03:04:05Z", ""}) {
        EXPECT_EQ(parseLocalDateTime(bad), std::nullopt) << bad;
    }
}

// GSDML uses message 911, MIB and GSD share 1103, EDE uses 70, and CANopen EDS has no question.
TEST(GeneratorCommon, OverwriteQuestionsComeFromTheStringTable) {
    lang::StringTable texts;
    texts.setText(911, "gsdml?");
    texts.setText(1103, "exists?");
    texts.setText(70, "ede?");
    const auto question = [&](GeneratorKind kind) { return overwriteQuestion(kind, texts); };
    EXPECT_EQ(question(GeneratorKind::Gsdml), (Message{MessageKind::Question, "gsdml?"}));
    EXPECT_EQ(question(GeneratorKind::Mib), (Message{MessageKind::Question, "exists?"}));
    EXPECT_EQ(question(GeneratorKind::Gsd), (Message{MessageKind::Question, "exists?"}));
    EXPECT_EQ(question(GeneratorKind::Ede), (Message{MessageKind::Question, "ede?"}));
    EXPECT_EQ(question(GeneratorKind::CanopenEds), std::nullopt);
}

}  // namespace
}  // namespace sw::generators
