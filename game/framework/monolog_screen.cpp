/*
 * Loads one dialog script without a stage and steps its runner once per Update, returning the
 * runner's result.
 */
#include "monolog_screen.h"

namespace zel {

TMonologScreen::TMonologScreen(const std::string& path) : mScript(LoadDialogScript(path, nullptr)) {
    mRunner = std::make_unique<TDialogRunner>(mScript, mFactory);
}

bool TMonologScreen::Update(TFrameInput& input) {
    return mRunner->Update(input);
}

} // namespace zel
