/*
 * Exercises the XML layer that project files go through. DocumentWriter builds a root element,
 * appends text children and serializes them with a version comment after the root. DocumentReader
 * parses bytes, or opens a file, and looks up a child's text by name. The reader cases pin the
 * lookup rules: the first duplicate wins, whitespace is kept, names are case-sensitive and mixed
 * content counts as absent. They also cover encodings and require every parse error to begin with
 * the file name. The file cases check that a missing file reads as an empty document, that a save
 * reopens with the same values, and that a failed save leaves the old file untouched.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../support/test_support.h"
#include "core/io/file_io.h"
#include "core/project/document.h"

namespace {

using sw::project::childText;
using sw::project::DocumentReader;
using sw::project::DocumentWriter;
using sw::test::readBytes;
using sw::test::TempDir;
using sw::test::writeBytes;

TEST(DocumentWriter, RootFirstThenTheVersionCommentWithoutDeclaration) {
    DocumentWriter writer("Par_Gen");
    DocumentWriter::appendElement(writer.root(), "IP", " 10.0.0.1 ");
    DocumentWriter::appendElement(writer.root(), "Empty", "");
    DocumentWriter::appendElement(writer.root(), "Check", "1");
    DocumentWriter::appendElement(writer.root(), "Escaped", "a<b&c>\"d'");
    // The expected string has no XML declaration and puts the version comment after the closing
    // root tag. An empty value becomes a self-closing tag, and blanks around a value are kept.
    // Only <, & and > are escaped in text; the quote characters stay literal.
    EXPECT_EQ(writer.toString(),
              "<Par_Gen><IP> 10.0.0.1 </IP><Empty/><Check>1</Check>"
              "<Escaped>a&lt;b&amp;c&gt;\"d'</Escaped></Par_Gen><!--SW_VERSION = 1.007-->");
    // withoutVersionComment leaves off the trailing comment, so a root with no children serializes
    // as a bare self-closing tag.
    EXPECT_EQ(DocumentWriter::withoutVersionComment("Conf_Settings").toString(),
              "<Conf_Settings/>");
}

TEST(DocumentReader, ParameterValues) {
    struct Case {
        const char* name;
        const char* xml;
        // nullopt means element() found no usable text under that name, while an empty string
        // means the element exists with no content.
        std::optional<std::string> a;
        std::optional<std::string> b;
    } const cases[] = {
        {"in order", "<R><a>1</a><b>2</b></R><!--SW_VERSION = 1.007-->", "1", "2"},
        {"other order and extra elements", "<R><x>9</x><b>2</b><y/><a>1</a></R>", "1", "2"},
        {"missing element", "<R><a>1</a></R>", "1", std::nullopt},
        {"present but empty", "<R><a></a><b/></R>", "", ""},
        {"duplicates: the first counts", "<R><a>1</a><a>3</a><b>2</b></R>", "1", "2"},
        {"whitespace kept as a value", "<R><a> </a><b> 2 \n</b></R>", " ", " 2 \n"},
        {"whitespace between elements ignored", "<R>\n  <a>1</a>\r\n\t<b>2</b>\n</R>\n", "1", "2"},
        {"no comment", "<R><a>1</a><b>2</b></R>", "1", "2"},
        {"declaration, BOM and comment before the root",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- x "
         "-->\n<R><a>1</a><b>2</b></R>\n",
         "1", "2"},
        {"root name not checked", "<Something_Else><a>1</a><b>2</b></Something_Else>", "1", "2"},
        {"names are case-sensitive", "<R><A>1</A><B>2</B></R>", std::nullopt, std::nullopt},
        {"not a single text", "<R><a>1<i/></a><b><c>2</c></b></R>", std::nullopt, std::nullopt},
        {"entities and CDATA", "<R><a>&lt;&#65;&gt;</a><b><![CDATA[<x>]]></b></R>", "<A>", "<x>"},
        {"comment inside a value", "<R><a>1<!-- c --></a><b>2</b></R>", "1", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name passed here is what error messages start with, as the malformed-document
        // test checks.
        auto doc = DocumentReader::parse(c.xml, "ParGen.xml");
        ASSERT_TRUE(doc.ok()) << doc.error().message;
        // missing() stays false for a document that was actually parsed; the file test shows it
        // true when open finds no file.
        EXPECT_FALSE(doc->missing());
        EXPECT_EQ(doc->element("a"), c.a);
        EXPECT_EQ(doc->element("b"), c.b);
    }
}

TEST(DocumentReader, UtfSixteenDocument) {
    // The bytes start with the little-endian UTF-16 byte order mark and hold two bytes per
    // character. The reader must detect this and return the value of a in UTF-8, where the one
    // non-ASCII character takes two bytes.
    static const char kBytes[] = "\xFF\xFE<\0R\0>\0<\0a\0>\0\xE9\0<\0/\0a\0>\0<\0/\0R\0>\0";
    // sizeof counts the literal's terminating zero, so one is subtracted. The length-taking
    // constructor keeps the embedded zero bytes that a plain C-string copy would stop at.
    const std::string utf16(kBytes, sizeof kBytes - 1);
    auto doc = DocumentReader::parse(utf16, "x.xml");
    ASSERT_TRUE(doc.ok()) << doc.error().message;
    EXPECT_EQ(doc->element("a"), "\xC3\xA9");
}

TEST(DocumentReader, MalformedDocumentsNameTheFile) {
    struct Case {
        const char* name;
        const char* xml;
        // This is a fragment the message must contain. An empty reason only checks the failure and
        // the file-name prefix, since find of an empty string matches at zero.
        const char* reason;
    } const cases[] = {
        {"empty file", "", "no element"},
        {"only whitespace", " \r\n", "no element"},
        {"only a comment", "<!--SW_VERSION = 1.007-->", "no element"},
        {"mismatched tags", "<R>\n<a>1</b>\n</R>", "(line 2, column"},
        {"unclosed root", "<R><a>1</a>", " at offset "},
        {"two roots", "<R/><S/>", "more than one document element"},
        {"text after the root", "<R/>junk", "text outside the document element"},
        {"text before the root", "junk<R/>", "text outside the document element"},
        {"attribute twice", "<R><row A='1' B='2' A='3'/></R>", "an attribute is given twice"},
        {"unquoted attribute", "<R><row A=1/></R>", ""},
        {"bad name", "<R><1a/></R>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = DocumentReader::parse(c.xml, "EtherNetIP_Master_Rules.xml");
        ASSERT_FALSE(doc.ok());
        const std::string& message = doc.error().message;
        // rfind starting at position 0 can only match at the start, so this checks the message
        // begins with the file name and a colon.
        EXPECT_EQ(message.rfind("EtherNetIP_Master_Rules.xml: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST(DocumentReader, ChildTextOnANullNodeIsAbsent) {
    // A default-constructed pugi::xml_node is the null node, and both helpers must give nullopt
    // for it rather than an empty string.
    EXPECT_EQ(childText(pugi::xml_node(), "a"), std::nullopt);
    EXPECT_EQ(sw::project::attributeText(pugi::xml_node(), "a"), std::nullopt);
}

TEST(DocumentFiles, MissingFileReadsAsDefaultsAndBrokenFileIsAnError) {
    const TempDir dir;
    // Opening an absent file succeeds and gives a document where every lookup is absent, so
    // callers can fall back to defaults.
    auto missing = DocumentReader::open(dir / "ParGen.xml");
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE(missing->missing());
    EXPECT_EQ(missing->element("a"), std::nullopt);

    writeBytes(dir / "ParGen.xml", "<Par_Gen><a>1</a>");
    auto broken = DocumentReader::open(dir / "ParGen.xml");
    ASSERT_FALSE(broken.ok());
    // The message must hold the path as displayPath renders it, not only the bare file name.
    EXPECT_NE(broken.error().message.find(sw::io::displayPath(dir / "ParGen.xml")),
              std::string::npos)
        << broken.error().message;

    // A directory carrying the document's name cannot be read as a file, so open must fail rather
    // than report it as missing.
    std::filesystem::create_directory(dir / "Folder.xml");
    EXPECT_FALSE(DocumentReader::open(dir / "Folder.xml").ok());
}

TEST(DocumentFiles, SaveThenOpenReadsTheSameValues) {
    const TempDir dir;
    DocumentWriter writer("Par_Gen");
    DocumentWriter::appendElement(writer.root(), "Name", " spaced ");
    DocumentWriter::appendElement(writer.root(), "Blank", " ");
    DocumentWriter::appendElement(writer.root(), "Empty", "");
    ASSERT_TRUE(writer.save(dir / "ParGen.xml").ok());
    // The saved bytes equal toString exactly, so save adds no declaration, byte order mark or
    // trailing newline.
    EXPECT_EQ(readBytes(dir / "ParGen.xml"), writer.toString());
    auto doc = DocumentReader::open(dir / "ParGen.xml");
    ASSERT_TRUE(doc.ok()) << doc.error().message;
    EXPECT_EQ(doc->root().name(), std::string("Par_Gen"));
    // Blanks written by the writer survive the round trip because the reader keeps whitespace
    // inside values.
    EXPECT_EQ(doc->element("Name"), " spaced ");
    EXPECT_EQ(doc->element("Blank"), " ");
    EXPECT_EQ(doc->element("Empty"), "");
}

TEST(DocumentFiles, FailedSaveLeavesThePreviousDocument) {
    const TempDir dir;
    DocumentWriter writer("Par_Gen");
    // The parent folder does not exist, so the file cannot be created, and the error still names
    // the file.
    const auto status = writer.save(dir / "missing" / "ParGen.xml");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("ParGen.xml"), std::string::npos);

    writeBytes(dir / "ParGen.xml", "old");
    // With only read permission the save fails, and the file still holds its old bytes afterwards,
    // so the failed save did not alter it.
    std::filesystem::permissions(dir / "ParGen.xml", std::filesystem::perms::owner_read);
    EXPECT_FALSE(writer.save(dir / "ParGen.xml").ok());
    EXPECT_EQ(readBytes(dir / "ParGen.xml"), "old");
    // Write permission is restored so the temporary directory can be removed afterwards.
    std::filesystem::permissions(dir / "ParGen.xml", std::filesystem::perms::owner_all);
}

}  // namespace
