#pragma once
// The task that plays one hidden-object level.
#include <memory>

#include <tinyxml.h>

#include "game/core/task.h"
#include "game/scene/level_state.h"

namespace zel {

class TPlayLevelTask : public TTask {
public:
    // Uses the running game's services.
    TPlayLevelTask(const TiXmlElement& root, const char* name);
    TPlayLevelTask(const TiXmlElement& root, const char* name, TSceneServices services);
    ~TPlayLevelTask() override;

    bool IsFinishing() override;
    void Draw(const TFrameInput& input, bool active) override;
    void Restart() override;
    void OnAbandon() override;
    void OnStart() override;
    void GetPlaceName(std::string& buffer) override;
    bool UpdateOwn(TFrameInput& input) override;
    bool HasOwnView() override { return false; }

    // The miss-click penalty: time off the clock of a timed level.
    void ApplyPenalty();

    TLevelState& Level() { return *mLevel; }

private:
    void Build();
    TiXmlElement mRoot;
    TSceneServices mServices;
    std::unique_ptr<TLevelState> mLevel;
    TMayBe<int> mSavedHints;
};

std::unique_ptr<TTask> CreatePlayLevelTask(const TiXmlElement& root, const char* name);

} // namespace zel
