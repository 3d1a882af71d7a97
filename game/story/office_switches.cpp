/*
 * Starts one test screen chosen from the command line and drives it frame by frame; when that
 * screen ends, the run ends with it. Switches are checked in the order office, office_message,
 * monolog, and only the first one present is used. The office is built in the first Update, while
 * the message and the monolog are built at once. UpdateRunning gives the office priority, then the
 * message, then the monolog.
 */
#include "office_switches.h"

#include "game/story/after_game_message.h"
#include "game/story/office_task.h"

namespace zel {

namespace {

// Long enough to wrap into several lines, with a line break of its own.
constexpr const wchar_t* kFillerText =
    L"The lid opens with a sigh of old hinges. Under a layer of yellowed newspaper lie a brass key, a "
    L"pressed violet and a photograph of the harbour as it was fifty years ago, when the lantern still "
    L"burned on the old quay every night.\\Someone has written on the back of the photograph, in a hand "
    L"that trembles: the tide keeps what the town forgets.";

constexpr const char* kMonologScript = "levels/stages/mail01.dia";

} // namespace

std::unique_ptr<TOfficeSwitchScreens> TOfficeSwitchScreens::FromCommandLine() {
    auto screens = std::make_unique<TOfficeSwitchScreens>();
    // If several switches are given, only the first one in this chain takes effect.
    if (cmdline::HasSwitch("office")) {
        // Built in the first frame, when the selected player is the current one.
        screens->mOfficeWanted = true;
    } else if (cmdline::HasSwitch("office_message")) {
        screens->mMessage = std::make_unique<TAfterGameMessage>(kFillerText);
        LOG_INFO("office switch: the after-game message is shown");
    } else if (cmdline::HasSwitch("monolog")) {
        screens->mScript = LoadDialogScript(kMonologScript, nullptr);
        screens->mFactory = std::make_unique<TDialogActionFactory>(nullptr);
        // The runner is built from the script and the factory; members are destroyed in reverse
        // order of declaration, so mMonolog goes before the factory and the script.
        screens->mMonolog = std::make_unique<TDialogRunner>(screens->mScript, *screens->mFactory);
        LOG_INFO("office switch: the monolog '%s' plays", kMonologScript);
    } else {
        return nullptr;
    }
    return screens;
}

TOfficeSwitchScreens::TOfficeSwitchScreens() = default;
TOfficeSwitchScreens::~TOfficeSwitchScreens() = default;

TScreenResult TOfficeSwitchScreens::Update(TFrameInput& input) {
    // The first frame on which UpdateRunning returns false sends EndOfRun.
    return UpdateRunning(input) ? TScreenResult::Running() : TScreenResult::GoTo(TScreenExit::EndOfRun);
}

bool TOfficeSwitchScreens::UpdateRunning(TFrameInput& input) {
    // Built only once: after that, mOffice stays set and the office is updated every frame.
    if (mOfficeWanted && !mOffice) {
        mOffice = CreateScreenOffice();
        LOG_INFO("office switch: the office is open");
    }
    if (mOffice)
        return mOffice->UpdateScreen(input);
    if (mMessage) {
        mMessage->Update(input);
        // The message keeps the run going until it reports itself finished.
        return !mMessage->IsFinished();
    }
    if (mMonolog)
        return mMonolog->Update(input);
    // With nothing to run, the run ends on the first frame.
    return false;
}

} // namespace zel
