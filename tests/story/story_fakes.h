/*
 * Lets dialog actions and stage code run without the real game. Utf16 and Utf16String produce the
 * bytes script files are read from; TFakeTask counts each way a stage drives it and ends after a
 * set number of updates; TFakeStage implements TDialogStage by recording what the script actions
 * ask of it and building a TFakeTask for each AddTask, found later by name. TFrame packs one
 * frame's dt, key presses and a left click into a TFrameInput whose event pointers point into its
 * own vectors, so it must outlive any use of that input.
 */
#pragma once
// Test doubles for the story: a stage that records what the script does to it, a task that runs for
// a given number of frames, UTF-16 script bytes and frame records.
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/task.h"
#include "game/story/characters.h"
#include "game/story/dialog_actions.h"
#include "game/story/dialog_stage.h"

namespace story_test {

using namespace zel;

// Little-endian UTF-16 bytes with the byte-order mark.
inline std::vector<uint8_t> Utf16(const std::wstring& text, bool bom = true) {
    std::vector<uint8_t> bytes;
    if (bom) {
        bytes.push_back(0xFF);
        bytes.push_back(0xFE);
    }
    // Each wchar_t keeps only its low 16 bits, low byte first: L'A', 0x41, becomes 41 00.
    for (wchar_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
    }
    return bytes;
}
// The same bytes, always with the mark, packed in a std::string for file writes.
inline std::string Utf16String(const std::wstring& text) {
    const std::vector<uint8_t> b = Utf16(text);
    return std::string(b.begin(), b.end());
}

// A task that runs until it has been updated 'frames' times (or is stopped).
class TFakeTask : public TTask {
public:
    // A missing frames keeps the default 3; own_view counts as set whenever the attribute exists,
    // whatever its value.
    TFakeTask(const TiXmlElement& root, const char* name) : TTask(root, name) {
        if (const char* f = root.Attribute("frames"))
            mFrames = std::atoi(f);
        if (const char* place = root.Attribute("place"))
            mPlace = place;
        mOwnView = root.Attribute("own_view") != nullptr;
    }
    // Pre-increment: with mFrames 3 the calls return true, true, false, so the task ends on its
    // third update; with 0 or 1 it ends on the first.
    bool UpdateOwn(TFrameInput&) override { return ++mUpdates < mFrames; }
    // The active flag separates draws as the played scene from draws as a backdrop.
    void Draw(const TFrameInput&, bool active) override { active ? ++mActiveDraws : ++mBackdropDraws; }
    void Restart() override { ++mRestarts; }
    void OnStart() override { ++mStarts; }
    void OnAbandon() override { ++mAbandons; }
    // An empty place leaves the caller's buffer as it was.
    void GetPlaceName(std::string& buffer) override {
        if (!mPlace.empty())
            buffer = mPlace;
    }
    bool HasOwnView() override { return mOwnView; }

    int mFrames = 3;
    int mUpdates = 0;
    int mStarts = 0;
    int mRestarts = 0;
    int mAbandons = 0;
    int mActiveDraws = 0;
    int mBackdropDraws = 0;
    std::string mPlace;
    bool mOwnView = false;
};

// Builds a task from a minimal fake level, as the factory would for a file with this frames value.
inline std::unique_ptr<TFakeTask> MakeFakeTask(const char* name, int frames) {
    TiXmlDocument doc;
    doc.Parse(("<level game_type='fake' frames='" + std::to_string(frames) + "'><options/></level>").c_str());
    return std::make_unique<TFakeTask>(*doc.RootElement(), name);
}

// A stage that keeps what the actions set and owns fake tasks by name.
class TFakeStage : public TDialogStage {
public:
    TCharacter* CurrentCharacter() override { return mCharacter; }
    float CharacterVisibility() const override { return mVisibility; }
    void SetCurrentCharacter(TCharacter* c, float v) override {
        mCharacter = c;
        mVisibility = v;
    }
    // Empty and 'void' mean no character; any other name must have been put in mKnown first, else
    // it throws.
    TCharacter* CharacterInstance(const std::string& name) override {
        if (name.empty() || name == "void")
            return nullptr;
        if (!mKnown.count(name))
            tessel::ThrowError("can't find character '%s'", name.c_str());
        return &mKnown[name];
    }
    TFadeOverlay& FadeOverlay() override { return mFade; }
    void ShowScriptMessage(const std::wstring& text) override { mMessages.push_back(text); }
    // Records 'path|name' and builds a task of mTaskFrames updates; its start callback gets this
    // stage as the context pointer and appends the task's name to mStartedTasks.
    void AddTask(const std::string& path, const std::string& name) override {
        mAdded.push_back(path + "|" + name);
        mTasks.push_back(MakeFakeTask(name.c_str(), mTaskFrames));
        mTasks.back()->mStarted = TTaskCallback{
            this, [](void* s, TTask& t) { static_cast<TFakeStage*>(s)->mStartedTasks.push_back(t.mName); }};
    }
    // Linear search by name; throws when absent, so the reference returned is never null.
    TTask& FindTask(const std::string& name) override {
        for (auto& t : mTasks)
            if (t->mName == name)
                return *t;
        tessel::ThrowError("can't find task with name '%s'", name.c_str());
    }
    // Stores the script line index in the task and returns an action that runs it against this
    // stage.
    std::unique_ptr<TDialogAction> UseTask(const std::string& name, int index) override {
        TTask& t = FindTask(name);
        t.mCommandIndex.Set(index);
        return std::make_unique<TTaskAction>(t, *this);
    }
    void ViewTask(TTask& task) override { mViewed = &task; }
    void SetSkippingDialog(bool s) override { mSkipping = s; }
    // Always the default music pair, whichever task is viewed.
    TMusicManager::TMusicType TaskMusic() const override { return TMusicManager::GAME_DEFAULT; }
    TMusicManager::TMusicType DialogMusic() const override { return TMusicManager::GAME_DIALOG_DEFAULT; }

    TFakeTask& Task(size_t i) { return *mTasks[i]; }

    std::map<std::string, TCharacter> mKnown;
    TCharacter* mCharacter = nullptr;
    float mVisibility = 0.0f;
    TFadeOverlay mFade;
    std::vector<std::wstring> mMessages;
    std::vector<std::string> mAdded;
    std::vector<std::string> mStartedTasks;
    std::vector<std::unique_ptr<TFakeTask>> mTasks;
    TTask* mViewed = nullptr;
    bool mSkipping = true;
    int mTaskFrames = 3;
};

// Frame records with optional key presses and a left click.
struct TFrame {
    explicit TFrame(float dt) { mInput.mDt = dt; }
    TFrame& Key(int code) {
        // push_back may move the vector's storage, so the pointer and count are taken again after
        // every push.
        mKeys.push_back(TKeyEvent{true, code});
        mInput.mKeyEvents = mKeys.data();
        mInput.mKeyEventCount = static_cast<int>(mKeys.size());
        return *this;
    }
    TFrame& Click() {
        // A left-button event at 500, 500.
        mMouse.push_back(TMouseEvent::Button(BTN_LEFT, true, false, 500, 500));
        mInput.mMouseEvents = mMouse.data();
        mInput.mMouseEventCount = static_cast<int>(mMouse.size());
        return *this;
    }
    operator TFrameInput&() { return mInput; }
    TFrameInput mInput;
    std::vector<TKeyEvent> mKeys;
    std::vector<TMouseEvent> mMouse;
};

} // namespace story_test
