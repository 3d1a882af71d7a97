#pragma once
// The screens the office's command-line switches start in the game object: "-office" (the office in
// screen mode), "-office_message" (the after-game message with a long filler text) and "-monolog"
// (the letter dialog "levels/stages/mail01.dia" played without a stage). Each runs until it ends,
// and with it the program.
#include <memory>

#include "game/core/game_screen.h"
#include "game/story/dialog_runner.h"
#include "game/story/dialog_script.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TOfficeTask;
class TAfterGameMessage;

class TOfficeSwitchScreens : public TGameScreen {
public:
    // The screen a switch asks for, or null when none of the three is given.
    static std::unique_ptr<TOfficeSwitchScreens> FromCommandLine();
    TOfficeSwitchScreens();
    ~TOfficeSwitchScreens() override;

    // One frame; done once the screen has ended, and with it the run.
    TScreenResult Update(TFrameInput& input) override;

    TOfficeTask* Office() const { return mOffice.get(); }
    TAfterGameMessage* Message() const { return mMessage.get(); }

private:
    bool UpdateRunning(TFrameInput& input);
    bool mOfficeWanted = false;
    std::unique_ptr<TOfficeTask> mOffice;
    std::unique_ptr<TAfterGameMessage> mMessage;
    TDialogScript mScript;
    std::unique_ptr<TDialogActionFactory> mFactory;
    std::unique_ptr<TDialogRunner> mMonolog;
};

} // namespace zel
