// A recorded session plays again the same: the game is driven by an input script while it records
// its input with -d_record_input; the recording, handed to -d_input_script with the same random seed
// and no fixed frame time (it carries every frame's time), leads to the same log and the same last
// picture.
#include <sstream>

#include "tests/e2e/e2e_fixture.h"

namespace {

// The log's story of the run: what happened, without the file names of screenshots and scripts, and
// without what follows the machine's clock: times, textures loaded in the background and sound channels
// (the mixer is updated on the wall clock).
std::vector<std::string> GameLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    bool started = false;
    for (std::string line; std::getline(in, line);) {
        started = started || line.find("random seed") != std::string::npos;
        bool kept = started;
        for (const char* skip : {"screenshot", "time", "input", "loading", "opening file", "channel"})
            kept = kept && line.find(skip) == std::string::npos;
        if (kept)
            lines.push_back(line);
    }
    return lines;
}

class RecordInputE2E : public E2ETest {};

TEST_F(RecordInputE2E, RecordedSessionReplaysToTheSameLogAndPicture) {
    constexpr int kFrames = 260;
    // The first stage: through its dialog, two wheel turns and a wild round of clicks on the harbour.
    std::ostringstream drive;
    for (int f = 20; f < 140; f += 12)
        drive << Key(f, 57) << Key(f + 4, 28);
    drive << std::to_string(150) << " wheel 2 400 300\n" << std::to_string(151) << " move 300 420\n";
    for (int i = 0; i < 24; ++i)
        drive << Click(160 + 4 * i, 60 + 37 * i, 300 + (i * 53) % 380);
    drive << std::to_string(kFrames - 1) << " screenshot recorded.png\n";
    const std::string common =
        "-stage 1 -log_print_debug -d_random_seed 9 -d_max_frames " + std::to_string(kFrames);
    ASSERT_EQ(Run(VELTRANE_PATH, drive.str(), common + " -d_fixed_dt 0.05 -d_record_input rec.txt"), 0)
        << mLog;
    const std::vector<std::string> recorded = GameLines(mLog);
    ASSERT_TRUE(Has("task 'harbour' started")) << mLog;

    // The recording holds the frame times and the events, in the script's own format.
    const std::string recording = mDir.Read("rec.txt");
    EXPECT_NE(recording.find("\n0 dt 0\n"), std::string::npos) << recording.substr(0, 400);
    EXPECT_NE(recording.find("\n2 dt 0.0500000007\n"), std::string::npos) << recording.substr(0, 400);
    EXPECT_NE(recording.find("\n150 wheel 2 400 300\n"), std::string::npos);
    EXPECT_NE(
        recording.find("\n160 button left down 60 300\n160 dt 0.0500000007\n161 button left up 60 300\n"),
        std::string::npos);

    const std::string replay = recording + std::to_string(kFrames - 1) + " screenshot replayed.png\n";
    ASSERT_EQ(Run(VELTRANE_PATH, replay, common), 0) << mLog;
    const std::vector<std::string> replayed = GameLines(mLog);
    size_t same = 0;
    while (same < recorded.size() && same < replayed.size() && recorded[same] == replayed[same])
        ++same;
    EXPECT_EQ(same, recorded.size()) << "first difference: '"
                                     << (same < recorded.size() ? recorded[same] : "") << "' / '"
                                     << (same < replayed.size() ? replayed[same] : "") << "'";
    EXPECT_EQ(replayed.size(), recorded.size());

    TImage first, second;
    ASSERT_TRUE(ReadPng(Path("recorded.png"), first));
    ASSERT_TRUE(ReadPng(Path("replayed.png"), second));
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    int different = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            different += first.Pixel(x, y) != second.Pixel(x, y);
    EXPECT_EQ(different, 0);
}

} // namespace
