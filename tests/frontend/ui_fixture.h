#pragma once
// A widget world without game data: made-up Global pictures, a font whose every character is 10
// pixels wide, recorded sounds, and a frame record with a batcher behind it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/ui_resources.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/main_loop/frame_input.h"
#include "tessel/main_loop/main_loop.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/recording_batch_device.h"

namespace testing_support {

class TFakeUiResources : public zel::IUiResources {
public:
    TFakeUiResources() {
        mFont.mCharMap.assign(65536, 0xFFFF);
        mFont.mFallback.mB = 10.0f; // every character advances 10 pixels
        mFont.mLineHeight = 20;
        // One glyph for the Latin letters (to U+024F); other characters have only the fallback.
        mFont.mGlyphs.push_back(mFont.mFallback);
        for (size_t c = 0x20; c < 0x250; ++c)
            mFont.mCharMap[c] = 0;
        zel::SetUiResources(this);
    }
    ~TFakeUiResources() override { zel::SetUiResources(nullptr); }

    const tessel::d3d::TSprite& Region(int index) override {
        auto it = mRegions.find(index);
        if (it == mRegions.end()) {
            tessel::d3d::TSprite s;
            s.mWidth = 120; // buttons and most pictures
            s.mHeight = 40;
            if (index == 18) // the dialog frame's edge tile
                s.mWidth = 32, s.mHeight = 12;
            it = mRegions.emplace(index, s).first;
        }
        return it->second;
    }
    zel::TFont* Font(int /*slot*/) override { return &mFont; }
    void PlaySound(zel::TGlobalSoundEvent slot) override { mSounds.push_back(slot); }
    const zel::loc::TLocString& Text(zel::loc::TLocString* zel::loc::TGameLocStrings::*,
                                     const char* id) override {
        auto it = mTexts.find(id);
        if (it == mTexts.end()) {
            zel::loc::TLocString s;
            s.mText = std::wstring(id, id + std::char_traits<char>::length(id));
            it = mTexts.emplace(id, s).first;
        }
        return it->second;
    }
    zel::TAudio* Audio() override { return mAudio; }

    void SetRegionSize(int index, int w, int h) {
        tessel::d3d::TSprite s;
        s.mWidth = w;
        s.mHeight = h;
        mRegions[index] = s;
    }
    std::vector<zel::TGlobalSoundEvent> TakeSounds() {
        auto out = mSounds;
        mSounds.clear();
        return out;
    }

    zel::TFont mFont;
    std::map<int, tessel::d3d::TSprite> mRegions;
    std::map<std::string, zel::loc::TLocString> mTexts;
    std::vector<zel::TGlobalSoundEvent> mSounds;
    zel::TAudio* mAudio = nullptr;
};

// One frame's input built up by a test; Input() hands out a record pointing at the lists.
class TFrameBuilder {
public:
    TFrameBuilder() : mLoop(*mRender.mManager), mKeeper(mDevice) {
        mKeeper.SetScreenSize(1024, 768);
        mLoop.SetGeometryKeeper(&mKeeper);
    }
    TFrameBuilder& Move(int x, int y) {
        mMouse.push_back(tessel::TMouseEvent::Move(x, y));
        return *this;
    }
    TFrameBuilder& Press(int x, int y) {
        Move(x, y);
        mMouse.push_back(tessel::TMouseEvent::Button(tessel::BTN_LEFT, true, false, x, y));
        return *this;
    }
    TFrameBuilder& Release(int x, int y) {
        Move(x, y);
        mMouse.push_back(tessel::TMouseEvent::Button(tessel::BTN_LEFT, false, false, x, y));
        return *this;
    }
    TFrameBuilder& Click(int x, int y) { return Press(x, y).Release(x, y); }
    TFrameBuilder& Key(int code) {
        mKeys.push_back(tessel::TKeyEvent{true, code});
        return *this;
    }
    TFrameBuilder& Char(uint16_t code, bool control = false) {
        mChars.push_back(tessel::TCharEvent{true, code, control});
        return *this;
    }
    TFrameBuilder& Edit(tessel::TEditKey key) {
        mChars.push_back(tessel::TCharEvent{false, static_cast<uint16_t>(key), false});
        return *this;
    }
    TFrameBuilder& Dt(float dt) {
        mDt = dt;
        return *this;
    }
    // The record of the frame; the event lists are emptied when the next frame is built with Next().
    tessel::TFrameInput& Input() {
        mInput = tessel::TFrameInput();
        mInput.mMainLoop = &mLoop;
        mInput.mKeyEventCount = static_cast<int>(mKeys.size());
        mInput.mKeyEvents = mKeys.data();
        mInput.mMouseEventCount = static_cast<int>(mMouse.size());
        mInput.mMouseEvents = mMouse.data();
        mInput.mCharEventCount = static_cast<int>(mChars.size());
        mInput.mCharEvents = mChars.data();
        mInput.mDt = mDt;
        return mInput;
    }
    TFrameBuilder& Next() {
        mKeys.clear();
        mMouse.clear();
        mChars.clear();
        mKeeper.ResetFrame();
        return *this;
    }

    TFakeRenderContext mRender;
    tessel::TMainLoop mLoop;
    TRecordingDevice mDevice;
    tessel::d3d::TGeometryKeeper mKeeper;
    std::vector<tessel::TKeyEvent> mKeys;
    std::vector<tessel::TMouseEvent> mMouse;
    std::vector<tessel::TCharEvent> mChars;
    float mDt = 0.0f;
    tessel::TFrameInput mInput;
};

} // namespace testing_support
