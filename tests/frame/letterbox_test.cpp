/*
 * Checks ApplyLetterbox and ReadLetterboxSetting. ApplyLetterbox decides whether a wanted 1024x768
 * mode is shown centred in a fullscreen mode the size of the desktop. ReadLetterboxSetting reads
 * the letterbox_videomode attribute from the user configuration.
 */
#include <gtest/gtest.h>

#include "tessel/common/xml_config.h"
#include "tessel/d3d/letterbox.h"
#include "tests/saveload/log_capture.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using namespace tessel::d3d;

TEST(Letterbox, TableOfDesktops) {
    struct Case {
        TLetterboxSetting setting;
        int desktopW, desktopH;
        bool fullscreen;
        bool applies;
        int x, y; // viewport when it applies
    };
    // The offset centres the picture: 1280x800 gives (1280-1024)/2 = 128 and (800-768)/2 = 16, and
    // 1366x768 gives 342/2 = 171 and 0. LB_AUTO applies on 1280x800 and 1366x768 but not on
    // 1280x1024, 1600x1200 or 1920x1080. LB_ENABLE is refused when windowed, on a desktop equal to
    // the mode, or on a smaller one.
    const Case cases[] = {
        {LB_AUTO, 1280, 800, true, true, 128, 16},     {LB_AUTO, 1366, 768, true, true, 171, 0},
        {LB_AUTO, 1280, 1024, true, false, 0, 0},      {LB_AUTO, 1920, 1080, true, false, 0, 0},
        {LB_ENABLE, 1920, 1080, true, true, 448, 156}, {LB_AUTO, 1600, 1200, true, false, 0, 0},
        {LB_ENABLE, 1024, 768, true, false, 0, 0},     {LB_ENABLE, 1280, 800, false, false, 0, 0},
        {LB_DISABLE, 1280, 800, true, false, 0, 0},    {LB_ENABLE, 800, 600, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktopW << "x" << c.desktopH << " setting " << c.setting
                                        << " fullscreen " << c.fullscreen);
        const TVideoMode wanted{c.fullscreen, 1024, 768};
        const TLetterboxResult r =
            ApplyLetterbox(wanted, TVideoMode{true, c.desktopW, c.desktopH}, c.setting);
        EXPECT_EQ(r.applies, c.applies);
        if (c.applies) {
            EXPECT_EQ(r.mode, (TVideoMode{true, c.desktopW, c.desktopH}));
            EXPECT_EQ(r.viewport.x, c.x);
            EXPECT_EQ(r.viewport.y, c.y);
            EXPECT_EQ(r.viewport.width, 1024);
            EXPECT_EQ(r.viewport.height, 768);
        } else {
            EXPECT_EQ(r.mode, wanted);
            EXPECT_EQ(r.viewport.x | r.viewport.y | r.viewport.width | r.viewport.height, 0);
        }
    }
}

TEST(Letterbox, SettingFromConfiguration) {
    testing_support::TTestRoots roots;
    struct Case {
        const char* attribute;
        TLetterboxSetting expected;
    };
    // A missing attribute reads as LB_DISABLE.
    const Case cases[] = {{"", LB_DISABLE},
                          {" letterbox_videomode=\"auto\"", LB_AUTO},
                          {" letterbox_videomode=\"enable\"", LB_ENABLE},
                          {" letterbox_videomode=\"disable\"", LB_DISABLE}};
    roots.Dir().Write("game/userconfig.xml", "<config fullscreen=\"1\"/>");
    // The user file is rewritten for each case, and the documents are reset and reloaded so the
    // new value is read.
    for (const Case& c : cases) {
        roots.Dir().Write("user/userconfig.xml",
                          std::string("<config fullscreen=\"1\"") + c.attribute + "/>");
        config::ResetDocuments();
        config::ReloadUserConfig();
        EXPECT_EQ(ReadLetterboxSetting(), c.expected) << c.attribute;
    }
    // A value the game cannot use is told once (logged, and one box) and taken as none: the game starts.
    testing_support::TLogCapture log(roots);
    // Two unusable values: a short word, and a string of 1 << 20 characters that the log cuts to
    // 100 followed by "...'".
    for (const std::string& value : {std::string("wide"), std::string(1 << 20, 'w')}) {
        testing_support::TLogCapture::Boxes().clear();
        roots.Dir().Write("user/userconfig.xml", "<config letterbox_videomode=\"" + value + "\"/>");
        config::ResetDocuments();
        config::ReloadUserConfig();
        // Read twice, yet exactly one box is asserted below, so the bad value is reported once per
        // load and not on each read.
        EXPECT_EQ(ReadLetterboxSetting(), LB_DISABLE);
        EXPECT_EQ(ReadLetterboxSetting(), LB_DISABLE);
        const std::string shown = value.size() > 100 ? value.substr(0, 100) + "...'" : value + "'";
        EXPECT_FALSE(
            log.Row("config: 'letterbox_videomode': expected 'auto'/'disable'/'enable', got '" + shown)
                .empty());
        ASSERT_EQ(testing_support::TLogCapture::Boxes().size(), 1u);
    }
    config::ResetDocuments();
}
