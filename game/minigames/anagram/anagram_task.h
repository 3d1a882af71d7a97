#pragma once
// The anagram minigame as a task: a localized phrase in lines of letter tiles, every word mixed;
// the player swaps letters within words until the phrase reads right, then a reward picture zooms
// in. Solved anagrams are kept in the player's profile by their id.
#include <memory>
#include <string>
#include <vector>

#include "game/core/task.h"
#include "game/minigames/anagram/anagram_layout.h"
#include "game/minigames/anagram/anagram_word.h"
#include "game/minigames/common/minigame_picture.h"
#include "game/minigames/common/minigame_services.h"
#include "game/packages/package.h"
#include "tessel/d3d/geometry_keeper.h"

class TiXmlElement;

namespace zel {

class TAnagramTask : public TTask {
public:
    // Pictures are looked up below this folder.
    static constexpr const char* kFolder = "textures/minigames/";
    static constexpr float kRevealTime = 1.0f;

    TAnagramTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TAnagramTask() override;

    // With the cheats on, F12 puts every word in order and the frame's input is used up.
    bool Update(TFrameInput& input) override;
    void Draw(const TFrameInput& input, bool active) override;
    // New shuffles; an anagram the player has solved before starts solved.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    std::vector<TAnagramWord>& Words() { return mWords; }
    bool Solved() const { return mSolved; }
    const TTimeRamp& Reveal() const { return mEnd; }
    int Id() const { return mId; }
    const TAnagramGrid& Grid() const { return mGrid; }

private:
    void ReadOptions(const TiXmlElement& options);
    void DrawWord(d3d::TGeometryKeeper& keeper, const TAnagramWord& word) const;

    TMinigameServices mServices;
    std::unique_ptr<TResourcePackage> mPackage;
    TMinigamePicture mBackground;
    TMinigamePicture mNumber;
    std::wstring mPhrase;
    int mId = 0;
    TAnagramGrid mGrid;
    int mLinesY = 0; // read; the lines are as many as the phrase needs
    int mNumberX = 0;
    int mNumberY = 0;
    std::vector<TAnagramWord> mWords;
    bool mSolved = false;
    TTimeRamp mEnd{kRevealTime, 0.0f, 1.0f};
};

std::unique_ptr<TTask> CreateAnagramTask(const TiXmlElement& root, const char* name);

} // namespace zel
