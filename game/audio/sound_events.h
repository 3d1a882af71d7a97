#pragma once
// Named sound events: each names one or more sounds of the sound bank and a rule for choosing
// among them. The events and the bank's sound list come from the sound description; the sounds
// from the sound pack or, when absent there, from single files under "sounds/".
#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio.h"

namespace zel {

// Every sound of the description, in its order; owns the sounds.
class TSoundBank {
public:
    explicit TSoundBank(TAudio* audio) : mAudio(audio) {}
    TSoundBank(const TSoundBank&) = delete;
    TSoundBank& operator=(const TSoundBank&) = delete;

    // Creates the sounds named (pack blocks first, else files of "sounds/"), appending them.
    void LoadSounds(const std::vector<std::string>& names);

    TAudio* Audio() const { return mAudio; }
    size_t Size() const { return mSounds.size(); }
    TSound* Sound(size_t index) const { return mSounds[index].get(); }

private:
    TAudio* mAudio;
    std::vector<std::unique_ptr<TSound>> mSounds;
};

class TSoundEvent {
public:
    enum TMode { EM_SINGLE = 1, EM_SEQUENCE = 2, EM_RANDOM = 3, EM_RANDOM_NO_REPEAT = 4 };

    // Chooses by the event's rule (advancing its state) and plays; empty for other modes.
    TChannel Play();
    // The choice alone: an index into the sounds, or -1 when the event cannot play.
    int Choose();

    int mMode = EM_SINGLE;
    std::vector<TSound*> mSounds; // not owned: they belong to the sound bank
    int mNext = 0;                // next index of a sequence
    std::vector<int> mRecent;     // the latest picks of random-no-repeat, newest first
};

struct TSoundEventRequest {
    const char* mName;
    TSoundEvent* mEvent;
};

// Reads the description pair and the pack, fills the bank with every listed sound and each
// requested event from the description's entry of the same name.
void LoadSoundEvents(TSoundBank& bank, int count, const TSoundEventRequest* requests);

} // namespace zel
