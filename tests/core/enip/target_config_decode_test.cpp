/*
 * Tests for DecodeTargetConf, which fills a TTargetConfig from the assembly named in its Format by
 * reading the [Assembly] and [Params] sections of EDS text. Each case builds EDS text inline, from
 * paramEntry or from the EDS generator, and decodes it through the decode helper. That helper also
 * runs the rescanning reference decoder and requires agreement when every member is a parameter.
 * Tests then check the parameter list, the remarks and the byte string from GetConfigStrData.
 * Together they pin down how key lines match, where entries and sections end, how nested
 * assemblies, constants, reserved bits and strings are laid out, and which inputs fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/eds_generator.h"
#include "../support/eds_rescan_reference.h"
#include "../support/test_support.h"
#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"

using namespace sw::enip;

namespace {

// Result of one decode: whether it succeeded, the error message if not, the filled configuration
// and the remarks collected on the way.
struct Decoded {
    bool ok = false;
    std::string error;
    TTargetConfig config;
    std::vector<EdsWarning> warnings;
};

// Decodes `format` from the EDS text, and checks on the way that the plain
// rescanning decoder agrees where all members name parameters.
Decoded decode(const std::string& eds, const std::string& format, const std::string& size = "") {
    Decoded d;
    // Size and Format are the decoder's only inputs here; the reference gets the same two, so both
    // configurations start equal before comparison.
    d.config.Size = size;
    d.config.Format = format;
    const sw::Status status = DecodeTargetConf(d.config, EdsText::fromBytes(eds), &d.warnings);
    d.ok = status.ok();
    if (!d.ok) d.error = status.error().message;

    TTargetConfig reference;
    reference.Size = size;
    reference.Format = format;
    const bool referenceOk =
        sw::test::rescan::decodeTargetConf(reference, sw::test::rescan::preparedLines(eds));
    // Agreement is required only when every member is a parameter; the configurations are compared
    // only when both decoders succeed, since a failed decode leaves nothing to compare.
    if (sw::test::rescan::onlyParameterMembers(reference)) {
        EXPECT_EQ(d.ok, referenceOk) << d.error;
        if (d.ok && referenceOk) {
            EXPECT_EQ(d.config, reference);
        }
    }
    return d;
}

// Builds a single-line parameter entry with empty help fields, where limits is the
// "min,max,default" tail; for example paramEntry("Param1","One",1,0xC6,"0,9,1") gives Param1 =
// 0,,,0x0000,198,1,"One","","",0,9,1; with the type written in decimal.
std::string paramEntry(const std::string& key, const std::string& name, int size, int type,
                       const std::string& limits) {
    return key + " = 0,,,0x0000," + std::to_string(type) + "," + std::to_string(size) + ",\"" +
           name + "\",\"\",\"\"," + limits + ";\n";
}

// Collects each parameter's display Name in list order, so a test can check the whole member
// sequence in one expectation.
std::vector<std::string> paramNames(const TTargetConfig& c) {
    std::vector<std::string> names;
    for (const auto& p : c.ListParamObject) names.push_back(p.Name);
    return names;
}

}  // namespace

// Param1 spans several lines with $ remarks and a quoted help text holding a comma; Param2 shows
// how blanks, empty fields and non-numeric fields decode.
TEST(TargetConfigDecode, ParameterFieldsAndEnumerations) {
    const auto d = decode(
        "[Params]\n"
        "Param1 =\n"
        "  0,                    $ reserved\n"
        "  ,,0x0000,\n"
        "  0xC7,2,              $ type, size\n"
        "  \"Speed\",\"rpm\",\"help, with comma\",\n"
        "  -100,0x7FFF,-5,      $ min, max, default\n"
        "  ,,,,,,,,\n"
        "  ;\n"
        "Param2 = 0,,,0, 0xC6 , 1 , \"Mode\" ,\"\",\"\", ,abc,;\n"
        "Enum2 = 0,\"Off\", 1 , \"On\" ,x,\"Bad value\",2;\n"
        "[Assembly]\n"
        "Assem5 = \"Config\",\"20 04 24 05\",24,0x0000,,,16,Param1,8, Param2 ,8;\n",
        "Assem5");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.config.AO_Name, "Config");
    EXPECT_EQ(d.config.AO_SizeBit, "24");
    ASSERT_EQ(d.config.ListParamObject.size(), 2u);  // the odd trailing field is ignored

    const TTC_ParamObj& speed = d.config.ListParamObject[0];
    EXPECT_EQ(speed.BitSize, "16");
    EXPECT_EQ(speed.ParamName, "Param1");
    EXPECT_EQ(speed.Name, "Speed");
    EXPECT_EQ(speed.DataSizeByte, 2);
    EXPECT_EQ(speed.DataType, 199);
    EXPECT_EQ(speed.Min, -100);
    EXPECT_EQ(speed.Max, 0x7FFF);
    EXPECT_EQ(speed.Default, -5);
    // Value starts out as the decoded Default, -5.
    EXPECT_EQ(speed.Value, -5);
    EXPECT_FALSE(speed.Enum);

    const TTC_ParamObj& mode = d.config.ListParamObject[1];
    EXPECT_EQ(mode.ParamName, "Param2");  // trimmed
    // A name after a blank is not a quoted field: it keeps the blank and the quotes.
    EXPECT_EQ(mode.Name, " \"Mode\" ");
    EXPECT_EQ(mode.DataSizeByte, 1);
    EXPECT_EQ(mode.DataType, 0xC6);
    EXPECT_EQ(mode.Min, 0);  // empty
    EXPECT_EQ(mode.Max, 0);  // not a number
    EXPECT_EQ(mode.Default, 0);
    EXPECT_TRUE(mode.Enum);
    // The entry 1 , "On" keeps its quotes because a blank precedes them, and the non-numeric value
    // x decodes as 0.
    EXPECT_EQ(mode.ListEnum,
              (std::vector<TTC_EnumObj>{{0, "Off"}, {1, "\"On\""}, {0, "Bad value"}}));
    EXPECT_EQ(mode.EnumString, (std::vector<std::string>{"Off", "\"On\"", "Bad value"}));
}

// Param10 and Param12 begin with "Param1" followed by a digit, so neither is taken as Param1, even
// though Param12's name later holds "Param1 ="; likewise Enum10 is not Enum1, while "Enum1=" with
// no blank still counts.
TEST(TargetConfigDecode, KeyLinesNeedABlankOrEqualsSignAfterTheFirstOccurrence) {
    const auto d = decode(
        "[Params]\n"
        "Param10 = 0,,,0,0xC6,1,\"Ten\",\"\",\"\",0,9,1;\n"
        "Enum10 = 1,\"Ten one\";\n"
        "Param12 = 0,,,0,0xC6,1,\"Mentions Param1 = here\",\"\",\"\",0,9,1;\n"
        "Enum1= 5,\"One five\";\n"
        "Param1=0,,,0,0xC6,1,\"One\",\"\",\"\",0,9,5;\n"
        "[Assembly]\n"
        "Assem1 = \"C\",,8,0,,,8,Param1;\n",
        "Assem1");
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.config.ListParamObject.size(), 1u);
    EXPECT_EQ(d.config.ListParamObject[0].Name, "One");
    EXPECT_EQ(d.config.ListParamObject[0].ListEnum, (std::vector<TTC_EnumObj>{{5, "One five"}}));
}

TEST(TargetConfigDecode, EntriesEndAsTheirKindSays) {
    const auto d = decode(
        "[Params]\n"
        // A single-line parameter entry is complete; the next line is not part of it.
        "Param1 = 0,,,0,0xC6,1,\"A\",\"\",\"\",0,9,1;\n"
        "9,9,9,9,9,9;\n"
        // A parameter entry runs on while its line's first \";\" is not its last character.
        "Param2 = 0,,,0,0xC6,1,\n"
        "\"B;c\",\"\",\"\",\n"
        "0,9,2;\n"
        // An enumeration ends at the first line whose contribution holds \";\".
        "Enum2 = 1,\"x;y\",\n"
        "2,\"z\";\n"
        "[Assembly]\n"
        "Assem1 = \"C\",,16,0,,,8,Param1,8,Param2;\n",
        "Assem1");
    ASSERT_TRUE(d.ok) << d.error;
    // Param1 stops at its own line, so the stray 9,9,... line adds nothing; Param2's name keeps
    // its ";" and its default 2 comes from the third line.
    EXPECT_EQ(paramNames(d.config), (std::vector<std::string>{"A", "B;c"}));
    EXPECT_EQ(d.config.ListParamObject[1].Default, 2);
    // The enumeration ends on its first line because "x;y" holds a ";", so the 2,"z" pair is
    // dropped.
    EXPECT_EQ(d.config.ListParamObject[1].ListEnum, (std::vector<TTC_EnumObj>{{1, "x;y"}}));
}

TEST(TargetConfigDecode, KeyLineFoundAgainCollectsIntoTheSameText) {
    // The second key line adds its fields after the complete first entry; the
    // joined text still decodes its first twelve fields.
    const auto d = decode(
        "[Params]\n"
        "Enum1 = 0,\"Zero\";\n"
        "Param1 = 0,,,0,0xC6,1,\"First\",\"\",\"\",0,9,1;\n"
        "Enum1 = 1,\"One\";\n"
        "[Assembly]\n"
        "Assem1 = \"C\",,8,0,,,8,Param1;\n",
        "Assem1");
    ASSERT_TRUE(d.ok) << d.error;
    // "0,\"Zero\";1,\"One\"" splits into 0 | Zero | ;1 | One after the last ";" is cut.
    EXPECT_EQ(d.config.ListParamObject[0].ListEnum,
              (std::vector<TTC_EnumObj>{{0, "Zero"}, {0, "One"}}));
}

TEST(TargetConfigDecode, AssemblyKeyIsFoundAsASubstring) {
    const std::string params = paramEntry("Param1", "One", 1, 0xC6, "0,9,1") +
                               paramEntry("Param2", "Two", 1, 0xC6, "0,9,2");
    const std::string eds = "[Params]\n" + params +
                            "[Assembly]\n"
                            "Assem10 = \"Ten\",,8,0,,,8,Param2;\n"
                            "Assem1 = \"One\",,8,0,,,8,Param1;\n";
    // Searching for "Assem1" first meets the Assem10 line, which holds it as a substring, so both
    // formats decode the "Ten" assembly.
    EXPECT_EQ(decode(eds, "Assem1").config.AO_Name, "Ten");
    EXPECT_EQ(decode(eds, "Assem10").config.AO_Name, "Ten");
    // A multi-line assembly entry ends at the first line holding ";".
    const auto multi = decode("[Params]\n" + params +
                                  "[Assembly]\n"
                                  "Assem7 =\n"
                                  "  \"Seven\",\"\",16,0x0000,,,\n"
                                  "  8,Param1,\n"
                                  "  8,Param2;\n"
                                  "  8,Param1;\n",
                              "Assem7");
    // The last 8,Param1 line follows the terminating ";" and adds no third member.
    EXPECT_EQ(paramNames(multi.config), (std::vector<std::string>{"One", "Two"}));
}

TEST(TargetConfigDecode, SectionsEndOnlyAtALineThatBeginsWithABracket) {
    const auto d = decode(
        "[Params]\n"
        "Param1 = 0,,,0,0xC6,1,\"Cycle [ms]\",\"[ms]\",\"\",0,9,1;\n"
        "Param2 = 0,,,0,0xC6,1,\"Mod[0]\",\"\",\"\",0,9,2;\n"
        "[Assembly]\n"
        "Assem1 = \"C\",,16,0,,,8,Param1,8,Param2;\n"
        "[Params]\n"
        "Param3 = 0,,,0,0xC6,1,\"Later\",\"\",\"\",0,9,3;\n"
        "[Assembly]\n"
        "Assem2 = \"D\",,8,0,,,8,Param1;\n",
        "Assem1");
    ASSERT_TRUE(d.ok) << d.error;
    // Brackets inside names and units do not close the [Params] section.
    EXPECT_EQ(paramNames(d.config), (std::vector<std::string>{"Cycle [ms]", "Mod[0]"}));
    // Only the first section of a name is searched.
    EXPECT_TRUE(decode("[Params]\n[Assembly]\nAssem1 = \"C\",,8,0,,,8,Param3;\n[Params]\n" +
                           paramEntry("Param3", "P", 1, 0xC6, "0,9,1"),
                       "Assem1")
                    .error.find("Param3") != std::string::npos);
    // Assem2 sits in a second [Assembly] section, which is never searched, so nothing is decoded
    // and the name stays empty.
    EXPECT_TRUE(
        decode("[Params]\n[Assembly]\nAssem1 = \"C\",,8,0,,,8,Param1;\n[Assembly]\nAssem2 = "
               "\"D\",,8,0,,,8,Param1;\n",
               "Assem2")
            .config.AO_Name.empty());
}

TEST(TargetConfigDecode, RepeatedMembersCopyTheFirstDecoding) {
    // 0x0102 fills the 16-bit member as 0x02,0x01; the 7-bit member takes 0x0102 & 0x7F = 0x02 as
    // a third byte; Size "5" then pads with two zero bytes.
    const auto d = decode("[Params]\n" + paramEntry("Param1", "One", 2, 0xC7, "0,9,0x0102") +
                              "Enum1 = 0x0102,\"Both\";\n"
                              "[Assembly]\n"
                              "Assem1 = \"C\",,40,0,,,16,Param1,7,Param1;\n",
                          "Assem1", "5");
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.config.ListParamObject.size(), 2u);
    // The second use repeats the first decoding, enumeration included, so only its BitSize
    // differs.
    TTC_ParamObj second = d.config.ListParamObject[1];
    EXPECT_EQ(second.BitSize, "7");
    second.BitSize = "16";
    EXPECT_EQ(second, d.config.ListParamObject[0]);
    // 16 bits, then the low 7 bits of the same value, then zeros up to 5 bytes.
    EXPECT_EQ(GetConfigStrData(d.config), "0x02,0x01,0x02,0x00,0x00");
}

TEST(TargetConfigDecode, AssemblyWithoutMembersGivesNoParameters) {
    const std::string params = "[Params]\n" + paramEntry("Param1", "One", 1, 0xC6, "0,9,1");
    struct Case {
        const char* assembly;
        const char* format;
    } const cases[] = {
        {"Assem1 = \"C\",,8,0,,,8;", "Assem1"},  // 7 fields, no member pair
        {"Assem1 = \"C\",,8,0,,;", "Assem1"},    // 6 fields
        {"Assem1 = \"C\",,8,0,,,8,Param1;", "Assem9"},
        {"Assem1 = \"C\",,8,0,,,8,Param1;", ""},
    };
    // Each case has no member pair, or names a format that is absent or empty; all succeed with an
    // empty list, and Size "2" still yields two zero bytes.
    for (const auto& c : cases) {
        const auto d = decode(params + "[Assembly]\n" + c.assembly + "\n", c.format, "2");
        EXPECT_TRUE(d.ok) << c.assembly;
        EXPECT_TRUE(d.config.ListParamObject.empty()) << c.assembly;
        EXPECT_EQ(GetConfigStrData(d.config), "0x00,0x00") << c.assembly;
    }
    // With more than six fields the name is taken even without a member pair.
    EXPECT_EQ(decode(params + "[Assembly]\nAssem1 = \"C\",,8,0,,,8;\n", "Assem1").config.AO_Name,
              "C");
    // Six fields are too few for the name to be taken, so AO_Name stays empty.
    EXPECT_EQ(decode(params + "[Assembly]\nAssem1 = \"C\",,8,0,,;\n", "Assem1").config.AO_Name, "");
}

TEST(TargetConfigDecode, MemberThatCannotBeDecodedFailsTheWholeConfiguration) {
    struct Case {
        std::string params;
        std::string assembly;
        std::string named;
    } const cases[] = {
        {"Param1 = 0,,,0,0xC6,1,\"Short\",\"\",\"\",0,9;", "8,Param1", "Param1"},
        {"", "8,Param4", "Param4"},
        {"Param1 = 0,,,0,0xC6,1,\"A\",\"\",\"\",0,9,1;", "8,Param1,8,Assem3", "Assem3"},
    };
    // The cases are a parameter entry one field short of its default, a member naming no entry,
    // and an assembly listing itself; each error names both the decoded assembly and the failing
    // member.
    for (const auto& c : cases) {
        const auto d = decode(
            "[Params]\n" + c.params + "\n[Assembly]\nAssem3 = \"C\",,8,0,,," + c.assembly + ";\n",
            "Assem3");
        EXPECT_FALSE(d.ok) << c.assembly;
        EXPECT_NE(d.error.find("Assem3"), std::string::npos) << d.error;
        EXPECT_NE(d.error.find(c.named), std::string::npos) << d.error;
    }
}

TEST(TargetConfigDecode, FileIsReadFromFileNameAndAMissingFileGivesNoParameters) {
    sw::test::TempDir dir;
    const auto path = dir / "device.eds";
    // The file uses CRLF line endings, and its single member still decodes with its default 7.
    sw::test::writeBytes(path, "[Params]\r\n" + paramEntry("Param1", "One", 1, 0xC6, "0,9,7") +
                                   "[Assembly]\r\nAssem1 = \"C\",,8,0,,,8,Param1;\r\n");
    TTargetConfig config;
    config.FileName = path.string();
    config.Format = "Assem1";
    // A stale AO_Name is preset to show that decoding replaces earlier results.
    config.AO_Name = "stale";
    ASSERT_TRUE(DecodeTargetConf(config));
    EXPECT_EQ(GetConfigStrData(config), "0x07");

    // A missing file is not an error: the call succeeds and clears the list and the name left by
    // the previous decode.
    config.FileName = (dir / "gone.eds").string();
    ASSERT_TRUE(DecodeTargetConf(config));
    EXPECT_TRUE(config.ListParamObject.empty());
    EXPECT_EQ(config.AO_Name, "");
}

TEST(TargetConfigDecode, GeneratedDeviceFileDecodesLikeTheRescanningDecoder) {
    const auto eds = sw::test::generateEds(256 * 1024, 60);
    const auto d = decode(eds.text, eds.configFormat, eds.configSize);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.config.ListParamObject.size(), 60u);
    // The data string holds 2*60+4 bytes, each written as the five characters "0xNN," except the
    // last, which has no comma.
    EXPECT_EQ(GetConfigStrData(d.config).size(), (2u * 60 + 4) * 5 - 1);
}

// Members of every kind, each in a small assembly: what the list holds, the
// data segment and the remarks.
TEST(TargetConfigDecode, MemberKinds) {
    // Param4 and Param5 have empty limits and quoted text defaults, used by the strings case.
    const std::string params = "[Params]\n" + paramEntry("Param1", "One", 1, 0xC6, "0,255,0x11") +
                               paramEntry("Param2", "Two", 2, 0xC7, "0,65535,0x2233") +
                               paramEntry("Param3", "Bit", 1, 0xC1, "0,1,1") +
                               "Param4 = 0,,,0,0xDA,8,\"Tag\",\"\",\"\",,,\"ab\";\n"
                               "Param5 = 0,,,0,0xD0,10,\"Label\",\"\",\"\",,,\"xyz\";\n";
    // Each case decodes Assem1 and gives the expected data string, parameter names and number of
    // remarks.
    struct Case {
        const char* name;
        const char* assemblies;  // Assem1 is decoded
        const char* size;
        const char* data;
        std::vector<std::string> names;
        std::size_t warnings;
    } const cases[] = {
        {"nested assemblies take their members' place",
         "Assem1 = \"C\",,3,0,,,8,Param1,16,Assem2;\nAssem2 = \"N\",,2,0,,,16,Param2;",
         "",
         "0x11,0x33,0x22",
         {"One", "Two"},
         0},
        {"two levels deep",
         "Assem1 = \"C\",,3,0,,,24,Assem2;\nAssem2 = \"N\",,3,0,,,8,Param1,16,Assem3;\n"
         "Assem3 = \"M\",,2,0,,,16,Param2;",
         "",
         "0x11,0x33,0x22",
         {"One", "Two"},
         0},
        {"a nested assembly narrower than its member is filled with zero bits",
         "Assem1 = \"C\",,3,0,,,24,Assem2;\nAssem2 = \"N\",,1,0,,,8,Param1;",
         "",
         "0x11,0x00,0x00",
         {"One", "Reserved"},
         1},
        {"constants",
         "Assem1 = \"C\",,3,0,,,16,4840,8,Param1;",
         "",
         "0xE8,0x12,0x11",
         {"Constant", "One"},
         0},
        {"reserved bits",
         "Assem1 = \"C\",,3,0,,,8,,8,Param1,8,;",
         "",
         "0x00,0x11,0x00",
         {"Reserved", "One", "Reserved"},
         0},
        {"only \"0,\": no bytes of its own", "Assem1 = \"C\",,,0x0001,,,0,;", "", "", {}, 0},
        {"no member, padded to the size", "Assem1 = \"C\",,,0x0000,,;", "2", "0x00,0x00", {}, 0},
        {"strings",
         "Assem1 = \"C\",,14,0,,,32,Param4,80,Param5;",
         "",
         "0x02,0x61,0x62,0x00,0x03,0x00,0x78,0x79,0x7A,0x00,0x00,0x00,0x00,0x00",
         {"Tag", "Label"},
         0},
        {"1-bit members over a byte boundary",
         "Assem1 = \"C\",,2,0,,,1,Param3,1,Param3,1,Param3,1,Param3,1,Param3,1,Param3,1,"
         "Param3,1,Param3,1,Param3;",
         "", "0xFF,0x01", std::vector<std::string>(9, "Bit"), 0},
        {"a member wider than its parameter",
         "Assem1 = \"C\",,2,0,,,16,Param1;",
         "",
         "0x11,0x00",
         {"One"},
         0},
        {"a declared size that differs is a remark",
         "Assem1 = \"C\",,10,0,,,8,Param1;",
         "",
         "0x11",
         {"One"},
         1},
        {"a parameter key stays a parameter beside an assembly entry of that name",
         "Assem1 = \"C\",,1,0,,,8,Param1;\nParam1 = \"N\",,1,0,,,8,Param3;",
         "",
         "0x11",
         {"One"},
         0},
        {"an unknown member is zero bits with a remark",
         "Assem1 = \"C\",,2,0,,,8,Param1,8,Foo;",
         "",
         "0x11,0x00",
         {"One", "Foo"},
         1},
    };
    // Worked layouts: the constant 4840 is 0x12E8, written low byte first as 0xE8,0x12, and
    // Param2's 0x2233 gives 0x33,0x22. A one-byte Assem2 under a 24-bit member leaves 16 zero bits
    // named Reserved, with a remark. Tag writes a length byte 0x02 before "ab" and pads to 32
    // bits; Label writes a two-byte length 0x03,0x00 before "xyz" and pads to 80 bits. Nine 1-bit
    // members give 0xFF then 0x01.
    for (const auto& c : cases) {
        const auto d = decode(params + "[Assembly]\n" + c.assemblies + "\n", "Assem1", c.size);
        ASSERT_TRUE(d.ok) << c.name << ": " << d.error;
        EXPECT_EQ(GetConfigStrData(d.config), c.data) << c.name;
        EXPECT_EQ(paramNames(d.config), c.names) << c.name;
        EXPECT_EQ(d.warnings.size(), c.warnings) << c.name;
        // Every remark carries a positive line number in the EDS text.
        for (const EdsWarning& w : d.warnings) EXPECT_GT(w.line, 0) << c.name << ": " << w.text;
    }
}

TEST(TargetConfigDecode, CyclesAndDeepNestingFailNamingTheAssembly) {
    const std::string params = "[Params]\n" + paramEntry("Param1", "One", 1, 0xC6, "0,9,1");
    const auto cycle = decode(params +
                                  "[Assembly]\nAssem1 = \"C\",,2,0,,,8,Param1,8,Assem2;\n"
                                  "Assem2 = \"N\",,1,0,,,8,Assem1;\n",
                              "Assem1");
    // Assem1 nests Assem2, which nests Assem1 again, so the error names Assem1 and a cycle.
    EXPECT_FALSE(cycle.ok);
    EXPECT_NE(cycle.error.find("Assem1"), std::string::npos) << cycle.error;
    EXPECT_NE(cycle.error.find("cycle"), std::string::npos) << cycle.error;

    // A chain of assemblies: 16 levels below the top pass, 17 do not.
    const auto chain = [&params](int depth) {
        // Assem1 through Assem depth each nest the next, and the last one, Assem depth+1, holds
        // Param1.
        std::string text = params + "[Assembly]\n";
        for (int a = 1; a <= depth; ++a) {
            text += "Assem" + std::to_string(a) + " = \"A\",,1,0,,,8,Assem" +
                    std::to_string(a + 1) + ";\n";
        }
        text += "Assem" + std::to_string(depth + 1) + " = \"L\",,1,0,,,8,Param1;\n";
        return decode(text, "Assem1");
    };
    // chain(16) ends in Assem17 holding Param1 with default 1, so the data is 0x01.
    const auto deep = chain(16);
    EXPECT_TRUE(deep.ok) << deep.error;
    EXPECT_EQ(GetConfigStrData(deep.config), "0x01");
    const auto tooDeep = chain(17);
    // With 17 levels the leaf is Assem18, and the error names that assembly.
    EXPECT_FALSE(tooDeep.ok);
    EXPECT_NE(tooDeep.error.find("Assem18"), std::string::npos) << tooDeep.error;
}

TEST(TargetConfigDecode, EmptyLimitsMeanTheWholeRangeOfTheType) {
    const auto d = decode(
        "[Params]\n"
        "Param1 = 0,,,0,0xC3,2,\"Int\",\"\",\"\",,,0;\n"
        "Param2 = 0,,,0,0xC8,4,\"Udint\",\"\",\"\",5,,0;\n"
        "Param3 = 0,,,0,0xC1,1,\"Bool\",\"\",\"\",,,0;\n"
        "Param4 = 0,,,0,0xC5,8,\"Lint\",\"\",\"\",,,0;\n"
        "[Assembly]\nAssem1 = \"C\",,15,0,,,16,Param1,32,Param2,8,Param3,64,Param4;\n",
        "Assem1");
    ASSERT_TRUE(d.ok) << d.error;
    const auto& p = d.config.ListParamObject;
    // With empty limits, the 2-byte parameter gets the signed 16-bit range and the 4-byte one
    // keeps its given minimum 5 with the unsigned 32-bit maximum. The 1-byte one gets 0 to 1, and
    // the 8-byte one the whole int64 range.
    EXPECT_EQ(std::make_pair(p[0].Min, p[0].Max),
              std::make_pair(std::int64_t{-32768}, std::int64_t{32767}));
    EXPECT_EQ(std::make_pair(p[1].Min, p[1].Max),
              std::make_pair(std::int64_t{5}, std::int64_t{4294967295}));
    EXPECT_EQ(std::make_pair(p[2].Min, p[2].Max), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    EXPECT_EQ(p[3].Min, INT64_MIN);
    EXPECT_EQ(p[3].Max, INT64_MAX);
}
