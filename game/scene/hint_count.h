#pragma once
// What the hint dial shows of the player's stored hints: the number, and for a moment after it changed
// the change itself ("+3", "-1") rising from the dial while the number pops. One display follows the
// current player through every scene of a game, so hints given between scenes (a new stage, a letter)
// are shown when the next scene's dial comes in.
#include <string>

namespace zel {

class THintCountDisplay {
public:
    static constexpr float kFlashTime = 1.6f;

    // Takes the player's count. The first count after Forget is shown as it is; each later change
    // starts a flash. A change in the same direction during a flash adds to the change shown; one in
    // the other direction replaces it.
    void Follow(int count);
    void Advance(float dt);
    // The next count is taken as it is (a new game, perhaps of another player).
    void Forget();

    bool Known() const { return mShown >= 0; }
    int Shown() const { return mShown; }
    // The change being flashed, 0 when none.
    int Change() const { return Flashing() ? mChange : 0; }
    bool Flashing() const { return mChange != 0 && mTime < kFlashTime; }
    // 0 to 1 over the flash.
    float Progress() const;
    // The number's size: it pops up when the flash starts and settles back to 1.
    float NumberScale() const;

    // "+3", "-1".
    static std::wstring ChangeText(int change);

private:
    int mShown = -1;
    int mChange = 0;
    float mTime = 0.0f;
};

// The game's one display.
THintCountDisplay& SharedHintCount();

} // namespace zel
