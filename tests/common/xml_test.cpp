#include <gtest/gtest.h>
#include <tinyxml.h>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tests/image/guarded_buffer.h"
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
    EXPECT_STREQ(xml::FindChildByType(root, "y")->Value(), "b");
    EXPECT_EQ(xml::FindChildByType(root, "Y"), nullptr);
    EXPECT_EQ(ErrorOf([&] { xml::FindChildByType(root, "x"); }),
              "duplicating 'type' attribute value 'x' in 'root' element");
    EXPECT_EQ(ErrorOf([&] { xml::RequireChildByType(root, "w"); }),
              "can't find element with 'type' attribute with value='w' in 'root' element");

    TiXmlDocument untyped;
    xml::ParseString(untyped, "<root>\n  <a type=\"x\"/>\n  <b/>\n</root>");
    EXPECT_EQ(ErrorOf([&] { xml::FindChildByType(untyped.FirstChildElement(), "x"); }),
              "can't find attribute 'type' in element 'b' at line 3 col 3");
}

TEST(XmlHelpers, LoadAndParseErrorsCarryRowAndColumn) {
    testing_support::TTestRoots roots;
    roots.Dir().Write("game/data/bad.xml", "<a>\n  <b>\n</a>");
    TiXmlDocument doc;
    const std::string err = ErrorOf([&] { xml::LoadFile("data/bad.xml", RD_GAME_ROOT, doc); });
    EXPECT_EQ(err, "can't load file 'data/bad.xml': Error reading end tag.(8), row=3, col=1");
    EXPECT_EQ(ErrorOf([&] { xml::ParseString(doc, "<a"); }).rfind("can't parse xml: ", 0), 0u);
    roots.Dir().Write("game/data/good.xml", "<a v=\"1\"/>");
    xml::LoadFile("data/good.xml", RD_GAME_ROOT, doc);
    EXPECT_STREQ(xml::RequireAttribute(doc.FirstChildElement(), "v"), "1");
}

// A text cut inside a multi-byte UTF-8 character, terminated right before an inaccessible page: the
// parser must stop at the terminator instead of stepping over it by the character's announced length.
TEST(XmlHelpers, TextCutInsideAUtf8CharacterIsAnErrorNotAReadPastTheEnd) {
    const std::string cases[] = {
        "\xEF\xBB\xBF<a>\xEB",     "<a>\xF0",    "\xEF\xBB\xBF<a b=\"\xE2", "\xEF\xBB\xBF<\xF4",
        "\xEF\xBB\xBF<a><!--\xEB", "<a>x</\xC3", "\xEF\xBB\xBF\xE0",
    };
    testing_support::TTestRoots roots;
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        const testing_support::TGuardedBuffer buffer(reinterpret_cast<const uint8_t*>(text.c_str()),
                                                     text.size() + 1);
        TiXmlDocument doc;
        EXPECT_EQ(ErrorOf([&] {
                      xml::ParseString(doc, reinterpret_cast<const char*>(buffer.Data()));
                  }).rfind("can't parse xml: ", 0),
                  0u);
        roots.Dir().Write("game/data/cut.xml", text);
        EXPECT_EQ(
            ErrorOf([&] { xml::LoadFile("data/cut.xml", RD_GAME_ROOT, doc); }).rfind("can't load file", 0),
            0u);
    }
}

} // namespace
