#pragma once
// The open mailbox on the office door: the letters of the stages the player has reached, one of five
// pictures each; a click opens a letter behind a fade.
#include <memory>
#include <vector>

#include "game/story/letter_view.h"
#include "game/story/office_screen.h"
#include "game/story/office_story.h"

namespace zel {

class TResourcePackage;

class TMailBox : public TOfficeScreen {
public:
    static constexpr int kLetterPictures = 5;

    TMailBox(const TOfficeStory& story, const TResourcePackage& room);
    ~TMailBox() override;

    [[nodiscard]] bool Update(TFrameInput& input) override;
    void Draw(const TFrameInput& input) override;

    // Lists the letters of the player's opened stages (or of every stage), without the package
    // box's letter.
    void BuildLetterList(bool allStages);
    const std::vector<const TMailMessage*>& Letters() const { return mLetters; }
    // The listed letter under a point: the top-most picture wins, and among letters that share a
    // picture the later one; -1 for none.
    int LetterAt(float x, float y) const;
    static const office::TPolygon& SelectionPolygon(int imageIndex);

    TLetterView& LetterView() { return mView; }

private:
    const TOfficeStory& mStory;
    const TResourcePackage& mRoom;
    std::vector<const TMailMessage*> mLetters;
    int mHighlighted = -1;
    TTimeRamp mHighlight{1.0f, 0.0f, 0.0f};
    TLetterView mView;
    bool mOpen = false;
    bool mOpening = false;
    // One view per letter, built only by a testing run to load every letter's puzzle and dialog.
    std::vector<std::unique_ptr<TLetterView>> mTestViews;
};

} // namespace zel
