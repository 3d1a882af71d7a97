#pragma once
// A dialog script played on its own, without a stage (the "-monolog" test screen).
#include <memory>
#include <string>

#include "game/framework/office_plug.h"
#include "game/story/dialog_runner.h"
#include "game/story/dialog_script.h"

namespace zel {

class TMonologScreen : public ISlotScreen {
public:
    static constexpr const char* kScript = "levels/stages/mail01.dia";

    // A script that is missing or broken is fatal, with the dialog parser's message.
    explicit TMonologScreen(const std::string& path);
    bool Update(TFrameInput& input) override;

private:
    TDialogScript mScript;
    TDialogActionFactory mFactory{nullptr};
    std::unique_ptr<TDialogRunner> mRunner;
};

} // namespace zel
