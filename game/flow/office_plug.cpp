#include "office_plug.h"

#include "game/story/office_task.h"

namespace zel {
namespace office_plug {

namespace {

// The office task run in screen mode, as a screen of the chain.
class TOfficeScreen : public TGameScreen {
public:
    TOfficeScreen() : mOffice(CreateScreenOffice()) {}
    TScreenResult Update(TFrameInput& input) override {
        return mOffice->UpdateScreen(input) ? TScreenResult::Running()
                                            : TScreenResult::GoTo(TScreenExit::Map);
    }

private:
    std::unique_ptr<TOfficeTask> mOffice;
};

} // namespace

bool IsAvailable() {
    return true;
}

std::unique_ptr<TGameScreen> CreateOffice() {
    return std::make_unique<TOfficeScreen>();
}

} // namespace office_plug
} // namespace zel
