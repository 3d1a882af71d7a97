// The office's switches in the game executable under Xvfb: the office with a letter, an article and
// the close view; the package box solved with the cheat keys and its progress read back at the next
// start; the after-game message and the monolog screens.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

// Input script lines: a left click, a key press, a screenshot.
struct TScript {
    std::ostringstream mText;
    TScript& Click(int frame, int x, int y) {
        mText << frame << " button left down " << x << " " << y << "\n"
              << frame + 1 << " button left up " << x << " " << y << "\n";
        return *this;
    }
    TScript& Key(int frame, int code) {
        mText << frame << " key down " << code << "\n" << frame + 1 << " key up " << code << "\n";
        return *this;
    }
    TScript& Move(int frame, int x, int y) {
        mText << frame << " move " << x << " " << y << "\n";
        return *this;
    }
    TScript& Shot(int frame, const std::string& name) {
        mText << frame << " screenshot " << name << "\n";
        return *this;
    }
    std::string Text() const { return mText.str(); }
};

constexpr int kEscape = 1, kSpace = 57, kF12 = 88;
const char* const kRun = "-d_fixed_dt 0.02 ";

class OfficeE2E : public E2ETest {
protected:
    std::string UserFile(const std::string& relative) const {
        return "xdg/Brindle games/Veltrane_v7/" + relative;
    }
};

// Frames at 0.02 s: a fade to black takes 25 frames, and back as many.
TEST_F(OfficeE2E, OfficeOpensALetterAnArticleAndTheCloseViewAndIsLeftByTheDoor) {
    TScript s;
    s.Move(10, 500, 300).Shot(30, "room.png");
    s.Click(40, 870, 410);                          // the mailbox
    s.Click(110, 440, 330).Shot(200, "letter.png"); // Richard's letter
    s.Click(230, 440, 330);                         // after its first second: its dialog
    for (int f = 290; f <= 450; f += 40)
        s.Key(f, kSpace);                            // through the narration
    s.Key(500, kEscape);                             // out of the mailbox
    s.Click(570, 740, 520).Click(650, 410, 266);     // the notebook, the first article
    s.Shot(700, "article.png").Click(720, 300, 130); // back to the list
    s.Key(760, kEscape);
    s.Click(830, 880, 578).Move(890, 560, 280).Shot(900, "lens.png").Key(910, kEscape);
    s.Click(980, 930, 300); // the door
    ASSERT_EQ(Run(VELTRANE_PATH, s.Text(), std::string(kRun) + "-office -d_max_frames 1100"), 0) << mLog;
    EXPECT_TRUE(InOrder(
        {"office switch: the office is open", "office: hot spot 1 opened", "letter 'fog_letter' opened",
         "letter 'fog_letter' plays its dialog 'mail01.dia'", "office: back in the room",
         "office: hot spot 0 opened", "notebook: article 'lantern' opened", "office: back in the room",
         "office: hot spot 3 opened", "office: back in the room", "office: left through the door"}))
        << mLog;
    EXPECT_FALSE(Has("frame limit of")) << "the door did not end the office";
    TImage letter;
    ASSERT_TRUE(ReadPng(Path("letter.png"), letter));
    // The paper is light (its red channel), the night round it and below it, where the narration box
    // shows, dark.
    EXPECT_GT(letter.Pixel(700, 500) >> 16, 0xC0u);
    EXPECT_LT(letter.Pixel(100, 600) >> 16, 0x40u);
    EXPECT_LT(letter.Pixel(700, 650) >> 16, 0x40u);
    TImage room;
    ASSERT_TRUE(ReadPng(Path("room.png"), room));
    EXPECT_NE(room.Pixel(500, 300), letter.Pixel(500, 300));
}

// The package box opened with the cheat keys: each lock opens, each puzzle is solved, each message is
// dismissed. The office state is in the profile file, and the next start of the game reads it back.
TEST_F(OfficeE2E, PackageBoxProgressIsSavedInTheProfileAndReadAtTheNextStart) {
    mDir.Write(UserFile("profiles/player_list.xml"),
               "<profiles player_name=\"Tess\"><name_id name=\"Tess\" id=\"0\"/></profiles>\n");
    TScript s;
    s.Key(20, kF12).Click(30, 100, 615);                // the package box comes, and opens
    s.Shot(100, "box_letter.png").Click(140, 600, 650); // its letter is read
    const int start[3] = {200, 450, 700};
    for (int i = 0; i < 3; ++i) {
        const int f = start[i];
        if (i > 0)
            s.Click(f - 10, 492 + 25 * i, 426);    // the lock's selector
        s.Key(f, kF12).Click(f + 10, 200, 700);    // the lock opens; on to its puzzle
        s.Key(f + 70, kF12).Key(f + 130, kEscape); // the puzzle is solved; its message dismissed
    }
    s.Key(940, kEscape).Click(1000, 930, 300); // out of the box, out of the office
    ASSERT_EQ(Run(VELTRANE_PATH, s.Text(), std::string(kRun) + "-office -game_cheat -d_max_frames 1100"), 0)
        << mLog;
    EXPECT_TRUE(InOrder({"package box: locks 0 0 0, puzzles 0 0 0", "package box: lock 1 opened",
                         "package box: puzzle 1 solved", "package box: lock 2 opened",
                         "package box: puzzle 2 solved", "package box: lock 3 opened",
                         "package box: puzzle 3 solved", "office: left through the door"}))
        << mLog;
    const std::string profile = mDir.Read(UserFile("profiles/0.profile"));
    const size_t locks = profile.find("<x.LocksState>"), games = profile.find("<x.MiniGamesState>");
    ASSERT_NE(locks, std::string::npos) << profile;
    ASSERT_NE(games, std::string::npos) << profile;
    const std::string one = "<el val=\"1\" />";
    auto count = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t at = profile.find(one, from); at != std::string::npos && at < to;
             at = profile.find(one, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(locks, games), 3) << profile;
    EXPECT_EQ(count(games, profile.size()), 3) << profile;

    TScript again;
    again.Key(20, kF12).Click(30, 100, 615).Shot(100, "box_again.png");
    ASSERT_EQ(Run(VELTRANE_PATH, again.Text(), std::string(kRun) + "-office -game_cheat -d_max_frames 120"),
              0)
        << mLog;
    EXPECT_TRUE(Has("package box: locks 1 1 1, puzzles 1 1 1")) << mLog;
}

TEST_F(OfficeE2E, AfterGameMessageSwitchShowsItsTextUntilAKeyAfterTwoSeconds) {
    TScript s;
    s.Shot(60, "message.png").Key(70, kSpace).Key(130, kSpace);
    ASSERT_EQ(Run(VELTRANE_PATH, s.Text(), std::string(kRun) + "-office_message -d_max_frames 400"), 0)
        << mLog;
    EXPECT_TRUE(Has("office switch: the after-game message is shown")) << mLog;
    EXPECT_FALSE(Has("frame limit of")) << "the message did not end";
    TImage shot;
    ASSERT_TRUE(ReadPng(Path("message.png"), shot));
    // White letters across the middle of the screen, the picture's dark wood at the top.
    int white = 0;
    for (int y = 300; y < 470; ++y)
        for (int x = 100; x < 924; x += 2)
            white += (shot.Pixel(x, y) >> 16) > 0xE0; // the ivory of the letters
    EXPECT_GT(white, 200);
    EXPECT_LT(shot.Pixel(512, 40) >> 16, 0x80u);
}

TEST_F(OfficeE2E, MonologSwitchPlaysTheLetterDialogToItsEnd) {
    TScript s;
    for (int f = 40; f <= 400; f += 40)
        s.Key(f, kSpace);
    s.Shot(30, "monolog.png");
    ASSERT_EQ(Run(VELTRANE_PATH, s.Text(), std::string(kRun) + "-monolog -d_max_frames 600"), 0) << mLog;
    EXPECT_TRUE(Has("office switch: the monolog 'levels/stages/mail01.dia' plays")) << mLog;
    EXPECT_FALSE(Has("frame limit of")) << "the monolog did not end";
}

} // namespace
