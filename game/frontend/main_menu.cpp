/*
 * Runs the front end frame by frame. Advance plays the splash screens until they finish and fades
 * the menu in. After that it runs either the menu frame or, once the fade to black for the credits
 * has ended, the credits screen. MenuFrame gives the input to one open dialog at a time, or to the
 * buttons when none is open, and draws the frames, the welcome line and the dialogs. The buttons
 * call back into the Action methods, which do nothing while mLocked is set. StartPlay locks the
 * menu, fades to black and sets mHandover, and Update reports the switch to the map once that fade
 * has run out.
 */
#include "main_menu.h"

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/player.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace global = regions::global;
using loc::TGameLocStrings;

constexpr const char* kSplashList = "data/splash.xml";
constexpr int kRightButtonX = 675;
constexpr int kRightButtonWidth = 205;
// Play, Options, Credits, Trophies, Quit.
constexpr int kRightButtonY[5] = {270, 350, 430, 510, 590};
constexpr int kButtonFrameHeight = 470;
constexpr int kWelcomeX = 252;
constexpr int kWelcomeY = 671;
constexpr int kWelcomeDepth = -10;
constexpr int kWelcomeShadowDepth = -8;
constexpr uint32_t kWelcomeShadow = 0xFF282828u;

// Turns a member action into the plain void(void*) callback the buttons take; the pointer passed
// with it must be a TMainMenu.
template <void (TMainMenu::*Action)()> void Call(void* menu) {
    (static_cast<TMainMenu*>(menu)->*Action)();
}

// Every use of the global resources goes through here, so a missing set throws instead of being
// dereferenced.
TGlobalResources& Resources() {
    TGlobalResources* resources = GetResources();
    if (!resources)
        ThrowError("the main menu needs the global resources");
    return *resources;
}

// Puts the same font in every slot of the set.
TFontSet FourTimes(int slot) {
    TFontSet set;
    for (TFont*& font : set.mFonts)
        font = Ui().Font(slot);
    return set;
}

std::unique_ptr<TMenuButton> MenuButton(TWidgetContainer& container, loc::TLocString* TGameLocStrings::*slot,
                                        const char* id, int fontSlot, const d3d::TSprite& glow,
                                        bool fixedText) {
    return std::make_unique<TMenuButton>(container, UiText(slot, id).mText, FourTimes(fontSlot), glow,
                                         fixedText);
}

// The welcome text with the player's name in place of its one "%s".
std::wstring WelcomeText(const wchar_t* name) {
    const std::wstring& format = UiText(&TGameLocStrings::main_menu_welcome, "main_menu_welcome").mText;
    // The format must hold exactly one '%', and that '%' must be followed by 's', so "%%" or any
    // second '%' is rejected. Example: "Hi %s." has at 3, giving "Hi " + name + ".".
    const size_t at = format.find(L'%');
    if (at == std::wstring::npos || format.find(L'%', at + 1) != std::wstring::npos ||
        at + 1 >= format.size() || format[at + 1] != L's')
        ThrowError("illformed format format string 'main_menu_welcome'");
    return format.substr(0, at) + name + format.substr(at + 2);
}

} // namespace

TMainMenu::TMainMenu(const TFrameInput& engine, TGameProfiles& profiles) : mProfiles(profiles) {
    mSplash = std::make_unique<TSplashSystem>(ReadSplashList(kSplashList), engine.mTextureCache);
    const d3d::TSprite& glow = Ui().Region(global::kButtonGlow);
    // A copy of the glow made 300 by 26 for the choose-player button, which is 300 wide.
    d3d::TSprite wideGlow = glow;
    wideGlow.mWidth = 300;
    wideGlow.mHeight = 26;
    mChoosePlayerButton = MenuButton(mContainer, &TGameLocStrings::main_menu_button_choose_player,
                                     "main_menu_button_choose_player", FONT_INGAME_BUTTON, wideGlow, false);
    mPlayButton = MenuButton(mContainer, &TGameLocStrings::main_menu_button_play_game,
                             "main_menu_button_play_game", FONT_CANDRA_MAIN_MENU, glow, true);
    mOptionsButton = MenuButton(mContainer, &TGameLocStrings::main_menu_button_options,
                                "main_menu_button_options", FONT_CANDRA_MAIN_MENU, glow, true);
    mCreditsButton = MenuButton(mContainer, &TGameLocStrings::main_menu_button_credits,
                                "main_menu_button_credits", FONT_CANDRA_MAIN_MENU, glow, true);
    mExitButton = MenuButton(mContainer, &TGameLocStrings::main_menu_exit, "main_menu_exit",
                             FONT_CANDRA_MAIN_MENU, glow, true);
    // Every callback gets this as its pointer, so the menu must outlive its buttons, which holds
    // because the buttons are its members.
    mChoosePlayerButton->SetCallback(Call<&TMainMenu::ChoosePlayerAction>, this);
    mPlayButton->SetCallback(Call<&TMainMenu::PlayAction>, this);
    mOptionsButton->SetCallback(Call<&TMainMenu::OptionsAction>, this);
    mCreditsButton->SetCallback(Call<&TMainMenu::CreditsAction>, this);
    mExitButton->SetCallback(Call<&TMainMenu::ExitAction>, this);
    // The trophies button alone takes its text from the book texts rather than from the loc
    // strings.
    mTrophiesButton = std::make_unique<TMenuButton>(mContainer, BookText("_trophies_button"),
                                                    FourTimes(FONT_CANDRA_MAIN_MENU), glow, true);
    mTrophiesButton->SetCallback(Call<&TMainMenu::TrophiesAction>, this);

    mChoosePlayerPackage = std::make_unique<TChoosePlayerPackage>(Resources().Textures());
    mChoosePlayer = std::make_unique<TChoosePlayerDialog>(profiles, mChoosePlayerPackage->Art());
    mNameBox = std::make_unique<TNameEntryBox>(profiles, mChoosePlayerPackage->Art());

    for (TMenuButton* b : {mPlayButton.get(), mOptionsButton.get(), mCreditsButton.get(), mExitButton.get(),
                           mTrophiesButton.get()})
        b->mWidth = kRightButtonWidth;
    mChoosePlayerButton->SetPosition(100, 692);
    mChoosePlayerButton->mWidth = 300;
    mChoosePlayerButton->mHeight = 40;
    PlaceButtons();
    // A negative current index means there is no player yet; the name box then opens with false,
    // which the header describes as without Cancel.
    if (mProfiles.GetCurrentIndex() < 0) {
        LOG_INFO("no player yet: asking for a name");
        mNameBox->Open(false);
    }
}

TMainMenu::~TMainMenu() = default;

void TMainMenu::PlaceButtons() {
    // The order matches kRightButtonY: play, options, credits, trophies, exit, from top to bottom.
    TMenuButton* right[5] = {mPlayButton.get(), mOptionsButton.get(), mCreditsButton.get(),
                             mTrophiesButton.get(), mExitButton.get()};
    for (int i = 0; i < 5; ++i)
        right[i]->SetPosition(kRightButtonX, kRightButtonY[i]);
}

// Clears every flag that locks or hides the menu. mShown and mSplashDone are left alone, so
// neither the splash screens nor the first fade from black repeat.
void TMainMenu::Reset() {
    mBusy = false;
    mCreditsTransition = false;
    mLocked = false;
    mVisible = true;
    PlaceButtons();
    LOG_INFO("main menu shown");
}

void TMainMenu::SkipSplash() {
    mSplash->Finish();
    mSplashDone = true;
}

void TMainMenu::ChoosePlayerAction() {
    if (mLocked)
        return;
    LOG_INFO("main menu: choose player");
    mChoosePlayer->Open();
}

void TMainMenu::PlayAction() {
    if (mLocked)
        return;
    const TPlayer* player = GetCurrentPlayer();
    const bool hasContinue = player && player->mMapWasEntered != 0;
    const bool classic = player && player->mTimeLimited != 0;
    LOG_INFO("main menu: play (continue %s)", hasContinue ? "offered" : "not offered");
    mPlayMenu.Open(hasContinue, classic);
}

void TMainMenu::OptionsAction() {
    if (mLocked)
        return;
    LOG_INFO("main menu: options");
    // mInput is set only by Advance, so options and credits can open only from within a frame.
    if (!mInput)
        ThrowError("main menu options opened outside a frame");
    mOptions.Open(*mInput);
}

void TMainMenu::CreditsAction() {
    if (mLocked)
        return;
    LOG_INFO("main menu: credits");
    // Locking at once keeps the other buttons from acting during the fade, and mCreditsTransition
    // keeps the menu drawn until the fade to black ends.
    mLocked = true;
    mCreditsTransition = true;
    Resources().Fade().FadeToBlack();
    if (!mInput)
        ThrowError("main menu credits opened outside a frame");
    // Any old credits screen is destroyed before the new one is built.
    mCredits.reset();
    mCredits = std::make_unique<TCreditsScreen>(*mInput);
}

void TMainMenu::TrophiesAction() {
    if (mLocked)
        return;
    LOG_INFO("main menu: trophies");
    mTrophies.Open();
}

void TMainMenu::ExitAction() {
    if (mLocked)
        return;
    LOG_INFO("main menu: exit");
    Resources().mAskToQuit = true;
}

void TMainMenu::StartPlay() {
    mLocked = true;
    // mHandover at 0 is what Update waits for. mBusy stays true until the fade to black ends, and
    // Advance clears it then.
    mHandover.Set(0);
    mVisible = false;
    mBusy = true;
    Resources().Fade().FadeToBlack();
    LOG_INFO("main menu: handing over to the game");
}

TScreenResult TMainMenu::Update(TFrameInput& input) {
    Advance(input);
    // All four must hold: menu hidden, not busy, fade finished, and handover set to 0.
    const bool handedOver = !mVisible && !mBusy && !Resources().Fade().IsRunning() && mHandover.IsPresent() &&
                            mHandover.Get() == 0;
    return handedOver ? TScreenResult::GoTo(TScreenExit::Map) : TScreenResult::Running();
}

void TMainMenu::Advance(TFrameInput& input) {
    mInput = &input;
    TGlobalResources& resources = Resources();
    // The music is asked for on every frame, not only once.
    resources.Music().SetMusic(TMusicManager::MAIN_MENU);
    if (!mSplashDone) {
        // While the splash system reports that it still runs, nothing else of the menu runs that
        // frame.
        if (mSplash->Update(input))
            return;
        mSplash->Finish();
        mSplashDone = true;
        LOG_INFO("splash screens done");
    }
    if (mFirstShowSound) {
        resources.PlaySound(GSE_MAIN_MENU_MOVING);
        mFirstShowSound = false;
    }
    TScreenFade& fade = resources.Fade();
    // On the first frame after the splash, the screen is set black and a fade to clear starts, and
    // the menu itself waits until the next frame.
    if (!mShown) {
        fade.SetBlack();
        mShown = true;
        fade.FadeToClear();
        return;
    }
    // The fade to clear is asked for on every frame the menu stands, but not while the credits are
    // fading in or running.
    if (mVisible && !mCreditsTransition && !mCredits)
        fade.FadeToClear();
    if (!fade.IsRunning())
        mBusy = false;
    // mCreditsTransition stays true only while the fade to black runs; on the frame it ends, the
    // credits take over from the menu.
    if (mCreditsTransition)
        mCreditsTransition = fade.IsRunning();

    if (!mCredits || mCreditsTransition) {
        MenuFrame(input);
        return;
    }
    // The credits screen returns false once it has faded out after the player asked to leave, and
    // the menu is then reset and shown again.
    if (mCredits->Update(input))
        return;
    mCredits.reset();
    LOG_INFO("credits closed");
    Reset();
}

void TMainMenu::MenuFrame(TFrameInput& input) {
    const float dt = input.mDt;
    bool containerHadInput = false;
    // Only one receiver gets the input each frame, in this order: name box, player choice,
    // options, trophies, the buttons, and last the play menu when it is open.
    if (mNameBox->IsOpen()) {
        // A player is added only while there is still no current one, so the name box's OK can
        // only add the first player.
        if (mNameBox->Update(input) == MBR_OK && mProfiles.GetCurrentIndex() < 0) {
            mProfiles.AddPlayer(mNameBox->Text().c_str());
            LOG_INFO("first player '%s' created", WideToUtf8(mNameBox->Text()).c_str());
        }
    } else if (mChoosePlayer->IsOpen()) {
        mChoosePlayer->Update(input);
    } else if (mOptions.IsVisible()) {
        mOptions.Update(input);
    } else if (mTrophies.IsVisible()) {
        mTrophies.Update(input);
    } else if (!mPlayMenu.IsOpen()) {
        containerHadInput = true;
        mContainer.ProcessMouse(input);
        // Escape works as the exit button and Space as play, and only while no dialog is open.
        if (input.KeyPressed(tessel::keys::kEscape))
            ExitAction();
        if (input.KeyPressed(tessel::keys::kSpace))
            PlayAction();
    } else {
        switch (mPlayMenu.Update(input)) {
        case PMR_CONTINUE:
            StartPlay();
            break;
        case PMR_NEW_CLASSIC:
            // A new story resets the profile and the journal with 1 for classic play and 0 for
            // relaxed play, and then hands over.
            mProfiles.Reset(1);
            journal::NewStory(1);
            StartPlay();
            break;
        case PMR_NEW_RELAX:
            mProfiles.Reset(0);
            journal::NewStory(0);
            StartPlay();
            break;
        default:
            break;
        }
    }
    // A dialog holds the input: the rays, the title and the frames' sparks stand still behind it.
    const float decorationDt = containerHadInput ? dt : 0.0f;
    const TUiContext decoration{DrawContext(input), decorationDt};
    mRays.UpdateAndDraw(input, decorationDt);
    mButtonFrame.Draw(decoration, 650, 220, 270, kButtonFrameHeight, 0, decorationDt);
    mWelcomeFrame.Draw(decoration, 60, 665, 385, 70, 0, decorationDt);

    DrawWelcome(input);
    const TUiContext context = UiContext(input);
    mContainer.Draw(context);
    mNameBox->Draw(context);
    mChoosePlayer->Draw(context);
    mOptions.Draw(context);
    mTrophies.Draw(context);
    mPlayMenu.Draw(context);
    mBackdrop.UpdateAndDraw(input);
}

void TMainMenu::DrawWelcome(const TFrameInput& input) {
    // Without a current player, or without the menu font, no welcome line is drawn.
    const wchar_t* name = mProfiles.GetCurrentName();
    if (!name)
        return;
    const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU);
    if (!font)
        return;
    const std::wstring text = WelcomeText(name);
    // mWelcomeShown only serves to log one line each time the text changes.
    if (text != mWelcomeShown) {
        mWelcomeShown = text;
        LOG_INFO("welcome line: '%s'", WideToUtf8(text).c_str());
    }
    const float scale =
        static_cast<float>(UiText(&TGameLocStrings::main_menu_welcome, "main_menu_welcome").mScale);
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    DrawText(text.c_str(), *font, keeper, TTextAlign{1, 0}, kWelcomeX, kWelcomeY, kWelcomeDepth,
             kUiTextColour, scale, TSlant{});
    // The shadow is the same text one unit right and two down, at depth -8 against the text's -10.
    DrawText(text.c_str(), *font, keeper, TTextAlign{1, 0}, kWelcomeX + 1, kWelcomeY + 2, kWelcomeShadowDepth,
             kWelcomeShadow, scale, TSlant{});
}

} // namespace zel
