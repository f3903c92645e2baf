/*
 * Tests ParGen, a set of string values and tick flags indexed by field constants, through its
 * defaults, XML document, file, validation and field descriptors. Values are written and read back
 * verbatim, except that the EtherNet/IP port is neither stored nor read, and absent or unreadable
 * elements take their defaults. Controllo_Dati checks the EtherNet/IP fields before the Modbus
 * ones, checks gateway bytes only when their tick is set, and returns the first failure as an
 * error text from the string table given, or nothing when all pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/lang/string_table.h"
#include "core/pargen/par_gen.h"

using namespace sw::pargen;

namespace {

// Parses the text as if it were read from ParGen.xml and converts it; a parse failure is recorded
// as a test failure.
ParGen fromXml(const std::string& xml) {
    auto doc = sw::project::DocumentReader::parse(xml, "ParGen.xml");
    EXPECT_TRUE(doc.ok());
    return parGenFromDocument(*doc);
}

// One default text table serves every call. An empty result means the data passed, and any message
// must be an error, so a warning would also fail the test.
std::string validate(const ParGen& p) {
    static const sw::lang::StringTable texts;
    const auto message = Controllo_Dati(p, texts);
    if (!message) return "";
    EXPECT_EQ(message->kind, sw::MessageKind::Error);
    return message->text;
}

}  // namespace

TEST(ParGenDefaults, MatchANewProject) {
    const ParGen p;
    EXPECT_EQ(p[EtherNetIP_Master_IP1] + "." + p[EtherNetIP_Master_IP2] + "." +
                  p[EtherNetIP_Master_IP3] + "." + p[EtherNetIP_Master_IP4],
              "192.168.0.5");
    EXPECT_EQ(p[Modbus_TCP_Slave_IP4], "6");
    EXPECT_EQ(p[Modbus_TCP_Slave_SM1] + p[Modbus_TCP_Slave_SM4], "2550");
    EXPECT_EQ(p[Modbus_TCP_Slave_GAT4], "1");
    EXPECT_EQ(p[Modbus_TCP_Slave_Port], "502");
    EXPECT_EQ(p[EtherNetIP_Master_Port], "44818");
    EXPECT_FALSE(p.checked(EtherNetIP_Master_EN_GAT));
    EXPECT_FALSE(p.checked(Modbus_TCP_Slave_EN_GAT));
    EXPECT_FALSE(p.checked(Modbus_TCP_Slave_READ_INPUT_REG));
    EXPECT_EQ(validate(p), "");
    EXPECT_EQ(fromXml("<Par_Gen/>"), p);
}

TEST(ParGenDocument, IsWrittenInTheFixedOrderWithoutDeclaration) {
    ParGen p;
    p[EtherNetIP_Master_IP1] = " 7";
    p[Modbus_TCP_Slave_Port] = "0x10";
    p[EtherNetIP_Master_Port] = "1234";  // never stored: the port is fixed
    p.setChecked(Modbus_TCP_Slave_EN_GAT, true);
    // The expected text fixes the element order and has no XML declaration. It keeps " 7" and
    // "0x10" as typed, writes ticks as 0 or 1, writes 44818 despite the edit, and ends with a
    // version comment after the root.
    const std::string expected =
        "<Par_Gen>"
        "<EtherNetIP_Master_IP1> "
        "7</EtherNetIP_Master_IP1><EtherNetIP_Master_IP2>168</EtherNetIP_Master_IP2>"
        "<EtherNetIP_Master_IP3>0</EtherNetIP_Master_IP3><EtherNetIP_Master_IP4>5</"
        "EtherNetIP_Master_IP4>"
        "<EtherNetIP_Master_SM1>255</EtherNetIP_Master_SM1><EtherNetIP_Master_SM2>255</"
        "EtherNetIP_Master_SM2>"
        "<EtherNetIP_Master_SM3>255</EtherNetIP_Master_SM3><EtherNetIP_Master_SM4>0</"
        "EtherNetIP_Master_SM4>"
        "<EtherNetIP_Master_GAT1>192</EtherNetIP_Master_GAT1><EtherNetIP_Master_GAT2>168</"
        "EtherNetIP_Master_GAT2>"
        "<EtherNetIP_Master_GAT3>0</EtherNetIP_Master_GAT3><EtherNetIP_Master_GAT4>1</"
        "EtherNetIP_Master_GAT4>"
        "<EtherNetIP_Master_EN_GAT>0</EtherNetIP_Master_EN_GAT>"
        "<EtherNetIP_Master_Port>44818</EtherNetIP_Master_Port>"
        "<Modbus_TCP_Slave_IP1>192</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_IP2>168</"
        "Modbus_TCP_Slave_IP2>"
        "<Modbus_TCP_Slave_IP3>0</Modbus_TCP_Slave_IP3><Modbus_TCP_Slave_IP4>6</"
        "Modbus_TCP_Slave_IP4>"
        "<Modbus_TCP_Slave_SM1>255</Modbus_TCP_Slave_SM1><Modbus_TCP_Slave_SM2>255</"
        "Modbus_TCP_Slave_SM2>"
        "<Modbus_TCP_Slave_SM3>255</Modbus_TCP_Slave_SM3><Modbus_TCP_Slave_SM4>0</"
        "Modbus_TCP_Slave_SM4>"
        "<Modbus_TCP_Slave_GAT1>192</Modbus_TCP_Slave_GAT1><Modbus_TCP_Slave_GAT2>168</"
        "Modbus_TCP_Slave_GAT2>"
        "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3><Modbus_TCP_Slave_GAT4>1</"
        "Modbus_TCP_Slave_GAT4>"
        "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>"
        "<Modbus_TCP_Slave_Port>0x10</Modbus_TCP_Slave_Port>"
        "<Modbus_TCP_Slave_READ_INPUT_REG>0</Modbus_TCP_Slave_READ_INPUT_REG>"
        "</Par_Gen><!--SW_VERSION = 1.007-->";
    EXPECT_EQ(parGenDocument(p).toString(), expected);
}

TEST(ParGenDocument, RoundTripsThroughTheFile) {
    // Covers an out-of-range byte, an empty value, markup characters that must come back
    // unchanged, and both ticks.
    ParGen p;
    p[EtherNetIP_Master_GAT1] = "300";
    p[Modbus_TCP_Slave_IP1] = "";
    p[Modbus_TCP_Slave_SM2] = "a<b&c";
    p.setChecked(EtherNetIP_Master_EN_GAT, true);
    p.setChecked(Modbus_TCP_Slave_READ_INPUT_REG, true);
    sw::test::TempDir dir;
    ASSERT_TRUE(writeParGen(p, dir / "ParGen.xml").ok());
    const auto back = readParGen(dir / "ParGen.xml");
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, p);
}

TEST(ParGenDocument, ReadsEachElementOnItsOwn) {
    // Other order, foreign elements, a missing element, an empty one, a
    // duplicate (the first counts), a non-text element and a comment.
    const ParGen p = fromXml(
        "<Anything>\n  <Modbus_TCP_Slave_Port>9999</Modbus_TCP_Slave_Port>\n"
        "<Extra>1</Extra><EtherNetIP_Master_IP4></EtherNetIP_Master_IP4>"
        "<EtherNetIP_Master_IP1>10</EtherNetIP_Master_IP1><EtherNetIP_Master_IP1>11</"
        "EtherNetIP_Master_IP1>"
        "<Modbus_TCP_Slave_IP1><b>1</b></Modbus_TCP_Slave_IP1>"
        "<EtherNetIP_Master_Port>1234</EtherNetIP_Master_Port>"
        "<Modbus_TCP_Slave_EN_GAT>true</Modbus_TCP_Slave_EN_GAT>"
        "<EtherNetIP_Master_EN_GAT>1</EtherNetIP_Master_EN_GAT>"
        "</Anything>");
    // The root may have any name. "true" does not set a tick, while "1" does.
    EXPECT_EQ(p[Modbus_TCP_Slave_Port], "9999");
    EXPECT_EQ(p[EtherNetIP_Master_IP4], "");     // present but empty: not the default
    EXPECT_EQ(p[EtherNetIP_Master_IP1], "10");   // the first of two
    EXPECT_EQ(p[Modbus_TCP_Slave_IP1], "192");   // unreadable: the default
    EXPECT_EQ(p[EtherNetIP_Master_IP2], "168");  // absent: the default
    EXPECT_EQ(p[EtherNetIP_Master_Port], "44818");
    EXPECT_FALSE(p.checked(Modbus_TCP_Slave_EN_GAT));
    EXPECT_TRUE(p.checked(EtherNetIP_Master_EN_GAT));
}

TEST(ParGenDocument, MissingFileGivesDefaultsAndMalformedFileFails) {
    sw::test::TempDir dir;
    // A missing file is not an error and gives the defaults; an unclosed element is an error, and
    // its message names the file.
    const auto missing = readParGen(dir / "ParGen.xml");
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, ParGen{});

    sw::test::writeBytes(dir / "ParGen.xml", "<Par_Gen><EtherNetIP_Master_IP1>1</Par_Gen>");
    const auto bad = readParGen(dir / "ParGen.xml");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("ParGen.xml"), std::string::npos);
}

TEST(ParGenValidation, ChecksInOrderAndStopsAtTheFirstFailure) {
    // Each case edits a fresh default ParGen, so only the edited fields can fail.
    struct Case {
        const char* what;
        void (*edit)(ParGen&);
        const char* message;  // "" when all pass
    } const cases[] = {
        {"empty IP byte", [](ParGen& p) { p[EtherNetIP_Master_IP3] = ""; },
         "Error EtherNet/IP Master!! IP Address 3 must be between 0 and 255"},
        {"IP byte 256", [](ParGen& p) { p[EtherNetIP_Master_IP1] = "256"; },
         "Error EtherNet/IP Master!! IP Address 1 must be between 0 and 255"},
        {"hex and blanks pass",
         [](ParGen& p) {
             // A leading blank and hex written with 0x or $ are accepted: 0xFF is 255 and $10 is
             // 16, both in range. The next case shows that a trailing blank is not accepted.
             p[EtherNetIP_Master_IP1] = " 0xFF";
             p[EtherNetIP_Master_IP2] = "$10";
         },
         ""},
        {"trailing blank fails", [](ParGen& p) { p[EtherNetIP_Master_SM4] = "0 "; },
         "Error EtherNet/IP Master!! SUBNET Mask 4 must be between 0 and 255"},
        {"gateway unticked not checked", [](ParGen& p) { p[EtherNetIP_Master_GAT1] = "300"; }, ""},
        {"gateway ticked checked",
         [](ParGen& p) {
             // Gateway bytes are checked only when the tick is set: 300 passes in the previous
             // case and fails here.
             p[EtherNetIP_Master_GAT2] = "300";
             p.setChecked(EtherNetIP_Master_EN_GAT, true);
         },
         "Error EtherNet/IP Master!! GATEWAY IP 2 must be between 0 and 255"},
        {"EtherNet/IP port not checked", [](ParGen& p) { p[EtherNetIP_Master_Port] = "x"; }, ""},
        {"modbus IP", [](ParGen& p) { p[Modbus_TCP_Slave_IP4] = "-1"; },
         "Error Modbus TCP Slave!! IP Address 4 must be between 0 and 255"},
        {"modbus mask", [](ParGen& p) { p[Modbus_TCP_Slave_SM2] = "abc"; },
         "Error Modbus TCP Slave!! SubNet Mask 2 must be between 0 and 255"},
        {"modbus gateway ticked",
         [](ParGen& p) {
             // The Modbus port may be 0 to 65535 with only 10000 excluded, as the cases for 9999,
             // 10001, 0 and 65535 show.
             p[Modbus_TCP_Slave_GAT4] = "256";
             p.setChecked(Modbus_TCP_Slave_EN_GAT, true);
         },
         "Error Modbus TCP Slave!! Gateway IP 4 must be between 0 and 255"},
        {"modbus gateway unticked", [](ParGen& p) { p[Modbus_TCP_Slave_GAT4] = "256"; }, ""},
        {"port 10000", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "10000"; },
         "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
        {"port 65536", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "65536"; },
         "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
        {"port -1", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "-1"; },
         "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
        {"port 9999", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "9999"; }, ""},
        {"port 10001", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "10001"; }, ""},
        {"port 0", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "0"; }, ""},
        {"port 65535", [](ParGen& p) { p[Modbus_TCP_Slave_Port] = "65535"; }, ""},
        {"first failure wins",
         [](ParGen& p) {
             // Both edits fail, yet the EtherNet/IP byte is reported, because that side is checked
             // before the Modbus port.
             p[Modbus_TCP_Slave_Port] = "10000";
             p[EtherNetIP_Master_IP1] = "";
         },
         "Error EtherNet/IP Master!! IP Address 1 must be between 0 and 255"},
        {"EtherNet/IP side before Modbus",
         [](ParGen& p) {
             p[Modbus_TCP_Slave_IP1] = "x";
             p[EtherNetIP_Master_SM1] = "x";
         },
         "Error EtherNet/IP Master!! SUBNET Mask 1 must be between 0 and 255"},
    };
    for (const auto& c : cases) {
        ParGen p;
        c.edit(p);
        EXPECT_EQ(validate(p), c.message) << c.what;
    }
}

TEST(ParGenValidation, UsesTheTextsOfTheTableGiven) {
    sw::lang::StringTable texts;
    // Replacing text 586 changes the port failure's message, so the message comes from the table
    // passed in, by that number.
    texts.setText(586, "Porta sbagliata");
    ParGen p;
    p[Modbus_TCP_Slave_Port] = "10000";
    const auto message = Controllo_Dati(p, texts);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Porta sbagliata");
}

TEST(ParGenDescriptors, NameEveryDialogControl) {
    // kFields is indexed by the same field constants as ParGen and gives each field its XML
    // element name and dialog control name; every entry needs both.
    EXPECT_EQ(kFields[EtherNetIP_Master_EN_GAT].objectName, "CB_EtherNetIP_Master_GAT");
    EXPECT_EQ(kFields[Modbus_TCP_Slave_EN_GAT].objectName, "CB_ModbusTCPSlave_En_GAT");
    EXPECT_EQ(kFields[Modbus_TCP_Slave_READ_INPUT_REG].objectName, "CB_ModbusTCPSlave_ReadInput");
    EXPECT_EQ(kFields[Modbus_TCP_Slave_GAT3].objectName, "E_ModbusTCPSlave_GAT3");
    for (const auto& d : kFields) {
        EXPECT_FALSE(d.element.empty());
        EXPECT_FALSE(d.objectName.empty());
    }
}
