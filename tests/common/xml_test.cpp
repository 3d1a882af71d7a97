/*
 * Tests the XML helpers built over TinyXML: looking up children by their type attribute, errors
 * that carry row and column, and the bounds applied before or during parsing. Those bounds cover
 * texts cut inside a multi-byte character, nesting deeper than 256 levels, comments that never
 * close, and texts over 33554432 bytes. TGuardedBuffer places the text right before an
 * inaccessible page, so reading past the terminator faults instead of passing unseen. TLogCapture
 * collects the log lines that explain a rejection.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tests/image/guarded_buffer.h"
#include "tests/saveload/log_capture.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace tessel;

namespace {

using testing_support::ErrorOf;

TEST(XmlHelpers, ChildLookupByType) {
    TiXmlDocument doc;
    xml::ParseString(
        doc, "<root>\n <a type=\"x\"/>\n <b type=\"y\"/>\n <c type=\"x\"/>\n <d type=\"z\"/>\n</root>");
    const TiXmlElement* root = doc.FirstChildElement();
    // Lookup compares values case-sensitively, so 'Y' finds nothing.
    EXPECT_STREQ(xml::FindChildByType(root, "y")->Value(), "b");
    EXPECT_EQ(xml::FindChildByType(root, "Y"), nullptr);
    // A value held by two children is an error, though the first would match.
    EXPECT_EQ(ErrorOf([&] { xml::FindChildByType(root, "x"); }),
              "duplicating 'type' attribute value 'x' in 'root' element");
    // RequireChildByType turns a missing child into an error where FindChildByType returns null.
    EXPECT_EQ(ErrorOf([&] { xml::RequireChildByType(root, "w"); }),
              "can't find element with 'type' attribute with value='w' in 'root' element");

    TiXmlDocument untyped;
    xml::ParseString(untyped, "<root>\n  <a type=\"x\"/>\n  <b/>\n</root>");
    // Every child must carry the attribute, so an untyped sibling is an error reported with its
    // line and column.
    EXPECT_EQ(ErrorOf([&] { xml::FindChildByType(untyped.FirstChildElement(), "x"); }),
              "can't find attribute 'type' in element 'b' at line 3 col 3");
}

TEST(XmlHelpers, LoadAndParseErrorsCarryRowAndColumn) {
    testing_support::TTestRoots roots;
    roots.Dir().Write("game/data/bad.xml", "<a>\n  <b>\n</a>");
    TiXmlDocument doc;
    const std::string err = ErrorOf([&] { xml::LoadFile("data/bad.xml", RD_GAME_ROOT, doc); });
    // TinyXML's error text and id 8 pass through, with the row and column where parsing stopped.
    EXPECT_EQ(err, "can't load file 'data/bad.xml': Error reading end tag.(8), row=3, col=1");
    EXPECT_EQ(ErrorOf([&] { xml::ParseString(doc, "<a"); }).rfind("can't parse xml: ", 0), 0u);
    roots.Dir().Write("game/data/good.xml", "<a v=\"1\"/>");
    xml::LoadFile("data/good.xml", RD_GAME_ROOT, doc);
    EXPECT_STREQ(xml::RequireAttribute(doc.FirstChildElement(), "v"), "1");
}

// A text cut inside a multi-byte UTF-8 character, terminated right before an inaccessible page: the
// parser must stop at the terminator instead of stepping over it by the character's announced length.
TEST(XmlHelpers, TextCutInsideAUtf8CharacterIsAnErrorNotAReadPastTheEnd) {
    // Each text ends partway into a multi-byte sequence, with or without the three-byte mark
    // first, inside text, an attribute, a tag name, a comment or a closing tag.
    const std::string cases[] = {
        "\xEF\xBB\xBF<a>\xEB",     "<a>\xF0",    "\xEF\xBB\xBF<a b=\"\xE2", "\xEF\xBB\xBF<\xF4",
        "\xEF\xBB\xBF<a><!--\xEB", "<a>x</\xC3", "\xEF\xBB\xBF\xE0",
    };
    testing_support::TTestRoots roots;
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        // size() + 1 copies the terminator too, so the guarded page sits right after it.
        const testing_support::TGuardedBuffer buffer(reinterpret_cast<const uint8_t*>(text.c_str()),
                                                     text.size() + 1);
        TiXmlDocument doc;
        EXPECT_EQ(ErrorOf([&] {
                      xml::ParseString(doc, reinterpret_cast<const char*>(buffer.Data()));
                  }).rfind("can't parse xml: ", 0),
                  0u);
        // The same text loaded from a file must fail as well.
        roots.Dir().Write("game/data/cut.xml", text);
        EXPECT_EQ(
            ErrorOf([&] { xml::LoadFile("data/cut.xml", RD_GAME_ROOT, doc); }).rfind("can't load file", 0),
            0u);
    }
}

// Each level opens on its own line, so the element at depth d opens on row d; the quoted '>' must
// not end the tag.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e n=\"a>b\">\n";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// The parser recurses once per level: deeper texts are cut where they pass the bound, before parsing,
// and the parser reports the elements left open; the log says why.
TEST(XmlHelpers, NestingIsBoundedBeforeTheParserSeesIt) {
    testing_support::TTestRoots roots;
    testing_support::TLogCapture log(roots);
    TiXmlDocument doc;
    // Comments, declarations, empty elements, closing tags and quoted '>' do not count as levels.
    const std::string deepest =
        "<?xml version=\"1.0\"?><!-- <a><b> --><r>" + Nested(255) + "<x/><![CDATA[<c><d>]]></r>";
    xml::ParseString(doc, deepest.c_str());
    EXPECT_FALSE(log.Has("nested deeper"));
    for (const int depth : {257, 50000}) {
        const std::string error = ErrorOf([&] { xml::ParseString(doc, Nested(depth).c_str()); });
        // At 257 and at 50000 levels the text is cut at row 257, the first line past the bound, so
        // the parser reports an unclosed tag there.
        EXPECT_EQ(error.rfind("can't parse xml: Error reading end tag.(8), row=257, col=1", 0), 0u) << depth;
        EXPECT_TRUE(log.Has("xml: elements nested deeper than 256 levels at line 257")) << depth;
    }
    // LoadFile applies the same bound and error to file contents.
    roots.Dir().Write("game/data/deep.xml", Nested(50000));
    EXPECT_EQ(ErrorOf([&] {
                  xml::LoadFile("data/deep.xml", RD_GAME_ROOT, doc);
              }).rfind("can't load file 'data/deep.xml': Error reading end tag.(8), row=257, col=1", 0),
              0u);
}

// The parser takes a comment that never ends for one that runs to the end of the text.
TEST(XmlHelpers, ACommentThatNeverEndsIsAParseError) {
    TiXmlDocument doc;
    for (const char* text :
         {"<!-- cut", "<?xml version=\"1.0\"?>\n<!-- the splash", "<!-->", "<!---->x<!--"}) {
        // ParseText takes an explicit length and reports through doc.Error instead of throwing.
        xml::ParseText(doc, text, std::strlen(text));
        EXPECT_TRUE(doc.Error()) << text;
        EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_COMMENT) << text;
    }
    for (const char* text : {"<!-- whole --><a/>", "<!---->", "<a/><!-- end -->"}) {
        xml::ParseText(doc, text, std::strlen(text));
        EXPECT_FALSE(doc.Error()) << text;
    }
}

TEST(XmlHelpers, TextsBeyondTheSizeBoundAreNotParsed) {
    testing_support::TTestRoots roots;
    // 32 << 20 is 33554432 bytes, and 7 covers '<a>' plus '</a>', so the text is exactly at the
    // bound.
    std::string big = "<a>" + std::string((32u << 20) - 7, ' ') + "</a>";
    TiXmlDocument doc;
    xml::ParseText(doc, big.data(), big.size());
    EXPECT_FALSE(doc.Error()); // at the bound
    big += ' ';
    xml::ParseText(doc, big.data(), big.size());
    // One byte over the bound is an error.
    EXPECT_TRUE(doc.Error());
    roots.Dir().Write("game/data/big.xml", big);
    // LoadFile reports both the file's size and the bound.
    EXPECT_EQ(ErrorOf([&] { xml::LoadFile("data/big.xml", RD_GAME_ROOT, doc); }),
              "can't load file 'data/big.xml': 33554433 bytes, more than the 33554432 of any XML file");
}

} // namespace
