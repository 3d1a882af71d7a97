// Plays one hidden-object level of the game folder inside the real game object, for end-to-end runs
// and screenshots:  veltrane_scene_view -d_scene levels/stages/<stage>_<task>.rata2lev
#include <tinyxml.h>

#include <memory>

#include "game/core/task.h"
#include "game/flow/game_main.h"
#include "tessel/main_loop/game_interface.h"

namespace {

using namespace zel;

// Runs one level task beside the real game main object: the task is updated and drawn each frame
// until its finished callback fires, while the main object keeps receiving every frame.
class TSceneViewGame : public TGame {
public:
    explicit TSceneViewGame(TFrameInput& first) : mMain(first, false) {
        const char* level = cmdline::GetSwitchValue("d_scene");
        // The level path comes only from the -d_scene switch, so starting without it throws before
        // any level is loaded.
        if (!level)
            ThrowError("no level given: -d_scene <level file>");
        TiXmlDocument doc;
        xml::LoadFile(level, RD_GAME_ROOT, doc);
        mTask = CreateTaskByGameType(*doc.RootElement(), "view");
        // The callback only sets mDone, which stops OnFrame from updating or drawing the task
        // again.
        mTask->mFinished = TTaskCallback{this, [](void* self, TTask&) {
                                             static_cast<TSceneViewGame*>(self)->mDone = true;
                                             LOG_INFO("scene view: level played to its end");
                                         }};
        mTask->OnStart();
    }

    void OnFrame(TFrameInput& input, TGame*& next) override {
        // The task is drawn only on frames where its Update returns true.
        if (!mDone && mTask->Update(input))
            mTask->Draw(input, true);
        mMain.OnFrame(input, next);
    }
    // Loading frames take the same path, so the level plays during loading too.
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

private:
    TGameMain mMain;
    std::unique_ptr<TTask> mTask;
    bool mDone = false;
};

} // namespace

int main(int argc, char** argv) {
    TGameFactoryFor<TSceneViewGame> factory;
    return RunGameProgram(factory, argc, argv);
}
