#pragma once
// The contract between the engine and the game: the start record, the factory and the game object.
#include <memory>
#include <new>
#include <string>

#include "tessel/d3d/video_mode.h"
#include "tessel/main_loop/frame_input.h"
#include "tessel/main_loop/frame_services.h"

namespace tessel {

class TGame {
public:
    virtual ~TGame() = default;
    // One frame. next holds this game on entry; null ends the program, another game takes over.
    virtual void OnFrame(TFrameInput& input, TGame*& next) = 0;
    // A frame while textures are still loading; progress is the loaded fraction 0..1.
    virtual void OnLoadingFrame(TFrameInput& input, TGame*& next, float progress) = 0;
};

class TGameFactory {
public:
    virtual ~TGameFactory() = default;
    // Builds the game object inside the factory (destroying a previous one first) from the first frame.
    virtual TGame* CreateGame(TFrameInput& firstFrame) = 0;
    virtual void DestroyGame() = 0;
    // Writes the wanted mode given the desktop mode.
    virtual void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode& desktop) = 0;
    // The audio system, created with the window; null plays silently.
    virtual std::unique_ptr<IFrameAudio> CreateAudio() { return nullptr; }
};

// A factory that keeps its game object of type G in place, as the engine expects.
template <typename G> class TEmbeddedGameFactory : public TGameFactory {
public:
    ~TEmbeddedGameFactory() override { DestroyGame(); }
    TGame* CreateGame(TFrameInput& firstFrame) override {
        DestroyGame();
        G* game = new (&mStorage) G(firstFrame);
        mConstructed = true;
        return game;
    }
    void DestroyGame() override {
        if (!mConstructed)
            return;
        reinterpret_cast<G*>(&mStorage)->~G();
        mConstructed = false;
    }

private:
    alignas(G) unsigned char mStorage[sizeof(G)];
    bool mConstructed = false;
};

struct TStartParams {
    int argc = 0;
    const char* const* argv = nullptr;
    const char* applicationName = "";
    std::wstring windowTitle;
    TGameFactory* gameFactory = nullptr;
};

// The engine's entry: runs the whole program and returns its exit code.
int StartMainLoop(const TStartParams& params);

} // namespace tessel
