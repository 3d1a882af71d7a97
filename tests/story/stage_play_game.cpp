// Plays one stage of the game folder inside the real game object, for end-to-end runs and
// screenshots:  veltrane_stage_play -d_stage <stage switch value>  (as the game's "stage" switch:
// a stage number, a script "levels/stages/stage01.dia" or a level inside a stage).
#include <memory>

#include "game/flow/game_main.h"
#include "game/flow/stage.h"
#include "tessel/main_loop/game_interface.h"

namespace {

using namespace zel;

class TStagePlayGame : public TGame {
public:
    explicit TStagePlayGame(TFrameInput& first) : mMain(first, false) {
        const char* value = cmdline::GetSwitchValue("d_stage");
        if (!value)
            ThrowError("no stage given: -d_stage <stage>");
        mStage = CreateRequestedStage(ParseStageSwitch(value));
        LOG_INFO("stage play: '%s' loaded", value);
    }

    void OnFrame(TFrameInput& input, TGame*& next) override {
        mMain.OnFrame(input, next);
        if (!next || !mStage)
            return;
        if (mStage->Update(input).IsDone()) {
            LOG_INFO("stage play: stage ended with result %d", mStage->mResult.Get());
            mStage.reset();
            next = nullptr;
        }
    }
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

private:
    TGameMain mMain;
    std::unique_ptr<TStage> mStage;
};

} // namespace

int main(int argc, char** argv) {
    TGameFactoryFor<TStagePlayGame> factory;
    return RunGameProgram(factory, argc, argv);
}
