// Starts the test game under Xvfb with an input script and checks its log and screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

TEST_F(E2ETest, ScriptedInputReachesTheGameAndTheFrameShowsItsColour) {
    const char* script = "0 move 100 200\n"
                         "1 key down 19   # R\n"
                         "1 key up 19\n"
                         "2 button left down 50 60\n"
                         "2 button left up 50 60\n"
                         "3 button left double 51 61\n"
                         "3 button left up 51 61\n"
                         "4 char 0x48\n"
                         "4 key down 29\n"
                         "4 char 1\n"
                         "4 key up 29\n"
                         "5 wheel -1 10 10\n"
                         "5 edit backspace\n"
                         "6 screenshot red.png\n"
                         "7 key down 48   # B\n"
                         "7 key up 48\n"
                         "8 close\n"
                         "9 screenshot blue.png\n"
                         "12 key down 1   # Escape\n";
    // The 0.02 fixed step is why frame 1 logs dt=0.020 while frame 0 logs 0.000; the 100-frame cap
    // is never reached, because Escape at frame 12 ends the game first.
    ASSERT_EQ(Run(E2E_GAME_PATH, script, "-d_fixed_dt 0.02 -d_max_frames 100"), 0) << mLog;
    // InOrder allows other lines between these: frames 2 to 11 are logged but not listed. Each
    // button event is logged after a move to its position, the char sent while key 29 is held
    // carries the ctrl flag, and the test game refuses the close at frame 8 and runs on.
    EXPECT_TRUE(InOrder({"e2e game created: keys 0, cursor 100 200",
                         "e2e frame 0 dt=0.000 inactive=0 mode=1024x768 fullscreen=0",
                         "e2e mouse move 100 200",
                         "e2e frame 1 dt=0.020 inactive=0 mode=1024x768 fullscreen=0",
                         "e2e key 19 down",
                         "e2e key 19 up",
                         "e2e mouse move 50 60",
                         "e2e mouse button 0 down 50 60",
                         "e2e mouse move 50 60",
                         "e2e mouse button 0 up 50 60",
                         "e2e mouse move 51 61",
                         "e2e mouse button 0 down double 51 61",
                         "e2e key 29 down",
                         "e2e char 72",
                         "e2e char 1 ctrl",
                         "e2e mouse wheel -1 10 10",
                         "e2e edit 1",
                         "e2e close refused",
                         "e2e frame 12",
                         "e2e key 1 down",
                         "e2e game destroyed"}))
        << mLog;
    // No frame after 12 shows that Escape ends the loop in the same frame it arrives.
    EXPECT_FALSE(Has("e2e frame 13"));
    TImage red;
    TImage blue;
    ASSERT_TRUE(ReadPng(Path("red.png"), red));
    ASSERT_TRUE(ReadPng(Path("blue.png"), blue));
    EXPECT_EQ(red.width, 1024);
    EXPECT_EQ(red.height, 768);
    // The two corners and the centre of the 1024x768 frame must all have the same colour, so the
    // whole frame was cleared. Pixel packs a pixel as 0xRRGGBB, so 0xFF0000 is pure red.
    for (const auto& [x, y] : {std::pair<int, int>{0, 0}, {512, 384}, {1023, 767}}) {
        EXPECT_EQ(red.Pixel(x, y), 0xFF0000u) << x << "," << y;
        EXPECT_EQ(blue.Pixel(x, y), 0x0000FFu) << x << "," << y;
    }
}

TEST_F(E2ETest, VideoModeRequestsSwitchToFullScreenAndBack) {
    const char* script = "0 key down 34   # G\n"
                         "2 key down 33   # F: full screen\n"
                         "2 key up 33\n"
                         "5 screenshot full.png\n"
                         "6 key down 33   # F: window\n"
                         "6 key up 33\n"
                         "9 screenshot window.png\n";
    // Here the 12-frame cap ends the run; the game logs that it reached the limit and still exits
    // with 0.
    ASSERT_EQ(Run(E2E_GAME_PATH, script, "-d_fixed_dt 0.02 -d_max_frames 12"), 0) << mLog;
    // Each mode request is answered by a "setting videomode" line, and the new mode is already
    // reported in the frame after the key: the key comes in frame 2 and the mode shows in frame 3,
    // then frame 6 and frame 7.
    EXPECT_TRUE(InOrder(
        {"e2e requesting mode 1024x768 fullscreen=1", "setting videomode 1024x768, fullscreen = 1",
         "e2e frame 3 dt=0.020 inactive=0 mode=1024x768 fullscreen=1",
         "e2e requesting mode 1024x768 fullscreen=0", "setting videomode 1024x768, fullscreen = 0",
         "e2e frame 7 dt=0.020 inactive=0 mode=1024x768 fullscreen=0", "frame limit of 12 frames reached"}))
        << mLog;
    EXPECT_FALSE(Has("e2e mode change failed"));
    TImage full;
    TImage window;
    ASSERT_TRUE(ReadPng(Path("full.png"), full));
    ASSERT_TRUE(ReadPng(Path("window.png"), window));
    EXPECT_EQ(full.width, 1024);
    // The same point is green in both modes, so the colour from G at frame 0 survives both mode
    // switches.
    EXPECT_EQ(full.Pixel(600, 400), 0x00FF00u);
    EXPECT_EQ(window.Pixel(600, 400), 0x00FF00u);
    // The settings file in the test's user folder keeps the last mode, which is the window.
    const std::string config = mDir.Read("xdg/Brindle games/Veltrane_e2e/userconfig.xml");
    EXPECT_NE(config.find("fullscreen=\"0\""), std::string::npos) << config;
}

TEST_F(E2ETest, ViewportsAreTopDownAndLetterboxBarsStayBlack) {
    // Full screen with the letterbox always on: a 1280x1024 back buffer, the game's 1024x768 in the middle.
    mDir.Write("xdg/Brindle games/Veltrane_e2e/userconfig.xml",
               "<?xml version=\"1.0\" ?>\n<config fullscreen=\"1\" letterbox_videomode=\"enable\" />\n");
    const char* script = "0 key down 19   # R\n"
                         "1 key down 33   # F: window\n"
                         "3 key down 33   # F: full screen, letterboxed\n"
                         "5 screenshot letterbox.png\n"
                         "6 key down 47   # V: top-left quarter\n"
                         "7 screenshot quarter.png\n";
    // The game starts from the written settings at 1280x1024 full screen, as "wanted video mode"
    // shows. F first asks for a 1024x768 window, and the second F asks for full screen at the
    // letterboxed size.
    ASSERT_EQ(Run(E2E_GAME_PATH, script, "-d_fixed_dt 0.02 -d_max_frames 8"), 0) << mLog;
    EXPECT_TRUE(
        InOrder({"wanted video mode 1280x1024, fullscreen = 1", "e2e requesting mode 1024x768 fullscreen=0",
                 "e2e requesting mode 1280x1024 fullscreen=1",
                 "e2e frame 5 dt=0.020 inactive=0 mode=1280x1024 fullscreen=1"}))
        << mLog;
    TImage letterbox;
    ASSERT_TRUE(ReadPng(Path("letterbox.png"), letterbox));
    EXPECT_EQ(letterbox.width, 1280);
    EXPECT_EQ(letterbox.height, 1024);
    struct Probe {
        int x, y;
        unsigned colour;
    };
    // The game's area is centred in the back buffer: (1280-1024)/2 = 128 and (1024-768)/2 = 128,
    // so red covers x 128 to 1151 and y 128 to 895. The probes one pixel outside each edge must be
    // black bars.
    const Probe letterboxProbes[] = {{127, 500, 0},  {128, 128, 0xFF0000u}, {1151, 895, 0xFF0000u},
                                     {1152, 500, 0}, {640, 127, 0},         {640, 896, 0}};
    for (const Probe& p : letterboxProbes)
        EXPECT_EQ(letterbox.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    TImage quarter;
    ASSERT_TRUE(ReadPng(Path("quarter.png"), quarter));
    // The quarter viewport is measured in back-buffer pixels from the top-left corner: x 0 to 639
    // and y 0 to 511, half of 1280 and half of 1024. A bottom-up origin would leave (0,0) black.
    const Probe quarterProbes[] = {
        {0, 0, 0xFF0000u}, {639, 511, 0xFF0000u}, {640, 511, 0}, {639, 512, 0}, {1279, 1023, 0}};
    for (const Probe& p : quarterProbes)
        EXPECT_EQ(quarter.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(E2ETest, SimulatedDeviceLossIsRestoredAndTheClockRestarts) {
    const char* script = "0 key down 48\n"
                         "7 screenshot after.png\n";
    // Device loss is forced at frame 3. The fixed step makes the dt values exact, so the test can
    // check the clock.
    ASSERT_EQ(Run(E2E_GAME_PATH, script,
                  "-d_fixed_dt 0.02 -d_max_frames 8 -d_simulate_device_loss 3 -log_print_debug"),
              0)
        << mLog;
    // After the device is rebuilt, frame 4 reports dt=0.000 because the clock restarts, and frame
    // 5 is back at the fixed 0.020.
    EXPECT_TRUE(InOrder({"e2e frame 3 dt=0.020", "simulating device loss at frame 3", "video device is lost",
                         "setting videomode 1024x768, fullscreen = 0", "Direct3DDevice8 initialized",
                         "e2e frame 4 dt=0.000", "e2e frame 5 dt=0.020"}))
        << mLog;
    TImage after;
    ASSERT_TRUE(ReadPng(Path("after.png"), after));
    // Key 48 at frame 0 picks the blue colour, and that choice must outlive the device reset.
    EXPECT_EQ(after.Pixel(10, 10), 0x0000FFu);
}

TEST_F(E2ETest, GameExecutableSwitchesToFullScreenAndBackOnAltEnter) {
    // Alt is tracked across frames: held in frame 2, Enter in frame 3, both released in frame 4; then
    // right Alt with the keypad Enter switches back.
    const char* script = "1 screenshot frame.png\n"
                         "2 key down 56\n"
                         "3 key down 28\n"
                         "4 key up 28\n"
                         "4 key up 56\n"
                         "6 screenshot full.png\n"
                         "8 key down 184\n"
                         "9 key down 156\n"
                         "10 key up 156\n"
                         "10 key up 184\n";
    // This test runs the real executable, not the test game, and without a fixed step, so frame
    // times follow the real clock.
    const int code = Run(VELTRANE_PATH, script, "-d_max_frames 14");
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(
        InOrder({"setting videomode 1024x768, fullscreen = 0", "setting videomode 1024x768, fullscreen = 1",
                 "setting videomode 1024x768, fullscreen = 0"}))
        << mLog;
    TImage frame;
    ASSERT_TRUE(ReadPng(Path("frame.png"), frame));
    // This only checks that a picture was saved in full screen; its contents are not compared.
    EXPECT_TRUE(ReadPng(Path("full.png"), frame));
}

TEST_F(E2ETest, SecondInstanceWakesTheFirstAndExitsWithOne) {
    // The user's settings ask for a single instance (any value counts).
    mDir.Write("xdg/Brindle games/Veltrane_e2e/userconfig.xml",
               "<?xml version=\"1.0\" ?>\n<config fullscreen=\"0\" "
               "allow_only_one_instance_of_application=\"0\" />\n");
    const std::string game = E2E_GAME_PATH;
    const std::string common = " -d_no_message_box -log_to_stderr ";
    // The script starts the first game in the background. It waits up to 200 × 0.05 s = 10 s for
    // the device line in that game's log, then runs the second game and stores its exit code. It
    // then waits the same time for the first game to report that it was brought to the front, and
    // finally kills the first game and waits for it.
    mDir.Write(
        "both.sh",
        "#!/bin/sh\n"
        "'" +
            game + "'" + common +
            "2> first.txt &\n"
            "first=$!\n"
            "for i in $(seq 200); do grep -q 'Direct3DDevice8 initialized' first.txt && break; sleep 0.05; "
            "done\n"
            "'" +
            game + "'" + common +
            "2> second.txt\n"
            "echo $? > second.rc\n"
            "for i in $(seq 200); do grep -q 'brought to the front' first.txt && break; sleep 0.05; done\n"
            "kill $first\n"
            "wait $first\n");
    const std::string command = Environment() + kXvfb + "sh both.sh > out.txt 2>&1";
    // The return value of std::system is not used; the test judges the run only from the files the
    // script leaves.
    std::system(command.c_str());
    const std::string first = mDir.Read("first.txt");
    const std::string second = mDir.Read("second.txt");
    // "echo $?" writes the second game's exit code followed by a newline, hence the "1\n".
    EXPECT_EQ(mDir.Read("second.rc"), "1\n") << second;
    EXPECT_NE(second.find("CheckIfAlreadyRunningAndNotifyOrLock result(1): already run, exiting."),
              std::string::npos)
        << second;
    // The second game exits before it ever creates a window.
    EXPECT_EQ(second.find("Window created"), std::string::npos) << second;
    EXPECT_NE(first.find("activation from another process"), std::string::npos) << first;
    EXPECT_NE(first.find("window brought to the front after activation from another process"),
              std::string::npos)
        << first;
}

TEST_F(E2ETest, WithoutTheSingleInstanceKeyBothInstancesRun) {
    const std::string game = E2E_GAME_PATH;
    const std::string common = " -d_no_message_box -log_to_stderr ";
    // No settings file is written here, so the single-instance key is absent. The second game gets
    // a 3-frame cap so that it ends by itself while the first one is still running.
    mDir.Write("both.sh", "#!/bin/sh\n"
                          "'" +
                              game + "'" + common +
                              "2> first.txt &\n"
                              "first=$!\n"
                              "for i in $(seq 200); do grep -q 'Direct3DDevice8 initialized' first.txt && "
                              "break; sleep 0.05; done\n"
                              "'" +
                              game + "'" + common +
                              "-d_max_frames 3 2> second.txt\n"
                              "echo $? > second.rc\n"
                              "kill $first\n"
                              "wait $first\n");
    const std::string command = Environment() + kXvfb + "sh both.sh > out.txt 2>&1";
    std::system(command.c_str());
    // Exit code 0 from the second game, and no activation line in the first game's log, show that
    // both games ran side by side.
    EXPECT_EQ(mDir.Read("second.rc"), "0\n") << mDir.Read("second.txt");
    EXPECT_EQ(mDir.Read("first.txt").find("activation from another process"), std::string::npos);
    // The frame-limit line shows the second game ran its full 3 frames rather than exiting at the
    // instance check.
    EXPECT_NE(mDir.Read("second.txt").find("frame limit of 3 frames reached"), std::string::npos);
}
