// Sound pack, sound description and sound events, written by the sound writers and read back.
#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "game/audio/sound_events.h"
#include "game/audio/sound_info_format.h"
#include "game/audio/sound_pack.h"
#include "game/audio/sounds_global.h"
#include "tests/audio/audio_fixture.h"
#include "tests/support/error_text.h"
#include "tools/soundwriter/sound_writers.h"

using namespace zel;
using audio_test::AudioFixture;
using soundwriter::TBytes;
using testing_support::ErrorOf;

namespace {

// Each "event" line gives a name, a mode and the sound files to choose from, and each "sound" line
// lists a file on its own. The "sound click.wav" line comes first, so click.wav becomes bank sound
// 0. "Odd" uses the numeric mode 7, which the parser passes through. ChoiceRules shows that such
// an event chooses -1 and starts nothing.
const char* kDescription = "# test sounds\n"
                           "sound click.wav\n"
                           "event Click single click.wav\n"
                           "event Steps sequence step1.wav step2.wav step3.wav\n"
                           "event Found random_no_repeat f1.wav f2.wav f3.wav f4.wav\n"
                           "event Pair random_no_repeat f1.wav f2.wav\n"
                           "event Any random f1.wav f2.wav f3.wav\n"
                           "event Odd 7 click.wav\n";

// Writes the description, pack and loose sound files into the fixture's game folder, then loads
// events from them into a fresh bank.
class SoundEventsTest : public AudioFixture {
protected:
    // Runs the text through the same parser and writer the tools use, then stores the resulting
    // data and fix blobs as the game's description files.
    void WriteDescription(const std::string& text) {
        TBytes data, fix;
        soundwriter::WriteSoundInfo(soundwriter::ParseSoundDescription(text), data, fix);
        WriteDescription(data, fix);
    }
    void WriteDescription(const TBytes& data, const TBytes& fix) {
        WriteGameFile(sound_info::kDataFile, data);
        WriteGameFile(sound_info::kFixFile, fix);
    }
    // Every pack entry holds Level(0.5, 100) and every folder sound holds Level(0.25, 100). The
    // mixed output therefore shows which copy was played.
    void WritePack(const std::vector<std::string>& names) {
        std::vector<soundwriter::TPackInput> entries;
        for (const std::string& name : names)
            entries.push_back({name, Level(0.5f, 100)});
        TBytes index, data;
        soundwriter::WriteSoundPack(entries, index, data);
        WriteGameFile(sound_info::kPackIndexFile, index);
        WriteGameFile(sound_info::kPackDataFile, data);
    }
    void WriteFolderSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            WriteGameFile("sounds/" + name, Level(0.25f, 100));
    }
    // Loads the named events into mEvents.
    void Load(const std::vector<const char*>& names) {
        // Each call replaces the previous bank. mEvents is sized before any address is taken,
        // because the requests keep pointers into it and a later reallocation would leave them
        // dangling.
        mBank = std::make_unique<TSoundBank>(&Audio());
        mEvents.assign(names.size(), TSoundEvent());
        std::vector<TSoundEventRequest> requests;
        for (size_t i = 0; i < names.size(); ++i)
            requests.push_back({names[i], &mEvents[i]});
        LoadSoundEvents(*mBank, static_cast<int>(requests.size()), requests.data());
    }
    // Load's error is returned as text, and the expected-errors scope keeps it out of the test
    // log.
    std::string LoadError(const std::vector<const char*>& names) {
        TExpectedErrorsScope quiet;
        return ErrorOf([&] { Load(names); });
    }
    // Calls Choose n times and records the index of the sound chosen each time.
    std::vector<int> Picks(TSoundEvent& event, int n) {
        std::vector<int> picks;
        for (int i = 0; i < n; ++i)
            picks.push_back(event.Choose());
        return picks;
    }
    // The events hold pointers to sounds owned by the bank, so they are cleared before the bank is
    // destroyed.
    void TearDown() override {
        mEvents.clear();
        mBank.reset();
        AudioFixture::TearDown();
    }
    std::unique_ptr<TSoundBank> mBank;
    std::vector<TSoundEvent> mEvents;
};

// Every file named in kDescription, so a description-driven load finds them all in the folder.
const std::vector<std::string> kAllSounds = {"click.wav", "step1.wav", "step2.wav", "step3.wav",
                                             "f1.wav",    "f2.wav",    "f3.wav",    "f4.wav"};

} // namespace

TEST_F(SoundEventsTest, EventsGetTheirModeAndSoundsInOrder) {
    WriteDescription(kDescription);
    WriteFolderSounds(kAllSounds);
    // Only three events are requested, but the bank ends up with all eight sounds. Loading reads
    // every sound in the description, not just those the requested events use.
    Load({"Steps", "Click", "Found"});
    EXPECT_EQ(mBank->Size(), 8u);
    EXPECT_STREQ(mBank->Sound(0)->Name(), "click.wav");
    ASSERT_EQ(mEvents[0].mSounds.size(), 3u);
    EXPECT_EQ(mEvents[0].mMode, TSoundEvent::EM_SEQUENCE);
    EXPECT_STREQ(mEvents[0].mSounds[2]->Name(), "step3.wav");
    EXPECT_EQ(mEvents[1].mMode, TSoundEvent::EM_SINGLE);
    EXPECT_EQ(mEvents[1].mSounds[0], mBank->Sound(0));
    EXPECT_EQ(mEvents[2].mMode, TSoundEvent::EM_RANDOM_NO_REPEAT);
    // With four sounds, random_no_repeat keeps two recent picks, and both are empty (-1) until the
    // first choice.
    EXPECT_EQ(mEvents[2].mRecent, std::vector<int>({-1, -1}));
    // Every sound was read from its file: nothing is in a pack.
    EXPECT_EQ(Count(LogText(), "(from pack)"), 0);
    for (size_t i = 0; i < mBank->Size(); ++i)
        EXPECT_TRUE(mBank->Sound(i)->IsLoaded());
}

TEST_F(SoundEventsTest, ChoiceRules) {
    WriteDescription(kDescription);
    WriteFolderSounds(kAllSounds);
    Load({"Click", "Steps", "Found", "Pair", "Any", "Odd"});
    // A single event always picks its only sound, and a sequence cycles through its sounds in
    // order.
    EXPECT_EQ(Picks(mEvents[0], 3), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(Picks(mEvents[1], 7), std::vector<int>({0, 1, 2, 0, 1, 2, 0}));
    // Seeds std::rand so the random picks below repeat from run to run wherever Choose draws from
    // it.
    std::srand(12345);
    const std::vector<int> pair = Picks(mEvents[3], 500);
    // With two sounds and no repeats allowed, the picks must alternate.
    for (size_t i = 1; i < pair.size(); ++i)
        ASSERT_NE(pair[i], pair[i - 1]) << i;
    const std::vector<int> four = Picks(mEvents[2], 2000);
    // With four sounds, each pick differs from both of the two before it.
    for (size_t i = 2; i < four.size(); ++i)
        ASSERT_TRUE(four[i] != four[i - 1] && four[i] != four[i - 2]) << i;
    const std::vector<int> any = Picks(mEvents[4], 300);
    // Plain random mode may repeat, but 300 picks must reach all three sounds.
    EXPECT_EQ(std::set<int>(any.begin(), any.end()), std::set<int>({0, 1, 2}));
    EXPECT_EQ(mEvents[5].Choose(), -1); // an unknown mode plays nothing
    EXPECT_FALSE(mEvents[5].Play().IsStarted());
    // Play plays the chosen sound.
    TChannel channel = mEvents[1].Play(); // the sequence stands at its second sound
    EXPECT_EQ(channel.Sound(), mEvents[1].mSounds[1]);
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(SoundEventsTest, PackComesBeforeTheFolder) {
    WriteDescription(kDescription);
    // The pack holds three of the eight sounds; the other five must come from the folder.
    WritePack({"step2.wav", "click.wav", "f3.wav"});
    WriteFolderSounds(kAllSounds);
    // Replaces the folder copy of click.wav with bytes that are not a sound. The load below
    // succeeds only if the pack copy is used.
    WriteGameFile("sounds/click.wav", TBytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
    Load({"Click"});
    EXPECT_TRUE(mBank->Sound(0)->IsLoaded()); // the damaged folder copy was never read
    const std::string log = LogText();
    EXPECT_NE(log.find("loading sound click.wav, looped=0 (from pack)"), std::string::npos);
    EXPECT_NE(log.find("loading sound step2.wav, looped=0 (from pack)"), std::string::npos);
    // A folder load logs no "(from pack)" suffix, and the "<" directly after the flag marks this.
    EXPECT_NE(log.find("loading sound step1.wav, looped=0<"), std::string::npos);
    EXPECT_EQ(Count(log, "(from pack)"), 3);
    // The pack sound plays at its own level (0.5 at the ordinary volume 0.6).
    TChannel channel = mEvents[0].Play();
    EXPECT_TRUE(channel.IsPlaying());
    // Level 0.5 times the volume 0.6 gives 0.3. A folder copy would give 0.25 × 0.6 = 0.15.
    EXPECT_NEAR(Mix(1)[0], 0.3f, 1e-3f);
}

TEST_F(SoundEventsTest, UnsortedPackFallsBackToTheFolder) {
    WriteDescription("event A single b.wav a.wav c.wav\n");
    const TBytes bytes = Level(0.5f, 10);
    // The index is a count line followed by "name offset size " lines. All three entries point at
    // the same bytes but are listed out of name order.
    std::string index = "3\nc.wav 0 " + std::to_string(bytes.size()) + " \na.wav 0 " +
                        std::to_string(bytes.size()) + " \nb.wav 0 " + std::to_string(bytes.size()) + " \n";
    WriteGameFile(sound_info::kPackIndexFile, TBytes(index.begin(), index.end()));
    WriteGameFile(sound_info::kPackDataFile, bytes);
    WriteFolderSounds({"a.wav", "b.wav"});
    // a.wav and b.wav exist in the folder and c.wav does not. The error shows the pack lookup
    // missed c.wav even though the index lists it.
    EXPECT_EQ(LoadError({"A"}), "sound file 'c.wav' not found");
    WriteFolderSounds({"c.wav"});
    Load({"A"});
    // "a.wav" and "b.wav" are met on the search path; "c.wav", sorted last but stored first, is not.
    EXPECT_EQ(Count(LogText(), "(from pack)"), 2);
    EXPECT_NE(LogText().find("loading sound c.wav, looped=0<"), std::string::npos);
}

TEST_F(SoundEventsTest, LoadErrors) {
    WriteFolderSounds(kAllSounds);
    // The data file is missing, so loading fails before any event is looked up.
    EXPECT_NE(LoadError({"Click"}).find("can't open file sounds/sound_info.snd_dat"), std::string::npos);
    WriteDescription(kDescription);
    // Deletes only the fix file; the data file written just before stays.
    std::remove((mRoots.Game() + sound_info::kFixFile).c_str());
    EXPECT_NE(LoadError({"Click"}).find("can't open file sounds/sound_info.snd_fix"), std::string::npos);
    WriteDescription(kDescription);
    EXPECT_EQ(LoadError({"Click", "Nope"}), "Event 'Nope' not found!");
    EXPECT_EQ(LoadError({"click"}), "Event 'click' not found!"); // names compare exactly
    // Deletes f4.wav from the folder. Only Click is requested, but the load still fails on f4.wav
    // because every described sound is loaded.
    mRoots.Dir().Write("game/sounds/f4.wav", "");
    std::remove((mRoots.Game() + "sounds/f4.wav").c_str());
    EXPECT_EQ(LoadError({"Click"}), "sound file 'f4.wav' not found");
}

TEST_F(SoundEventsTest, NullPointersAndDamagedDescriptions) {
    WriteFolderSounds(kAllSounds);
    TBytes data, fix;
    // Built directly through the writer's structures, which accept a duplicate name that the text
    // parser would reject.
    soundwriter::TSoundDescription description; // two events of one name: the text format refuses that
    description.mSounds = {"click.wav", "f1.wav"};
    description.mEvents = {{"Same", 1, {0}}, {"Same", 1, {1}}};
    soundwriter::WriteSoundInfo(description, data, fix);
    using namespace sound_info;
    // Returns a copy of the blob with a 32-bit value written in host byte order at the given
    // offset, so each case damages its own copy.
    const auto put = [](TBytes b, size_t at, uint32_t v) {
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // The event table starts right after the header.
    const size_t event0 = sizeof(THeader);
    // After the header come two events and two sounds, then the first event's sound-index list.
    const size_t indices0 = event0 + 2 * sizeof(TEvent) + 2 * sizeof(sound_info::TSound);
    // A listed field holding 0xFFFFFFFF is null: the first "Same" has no name and is passed over.
    WriteDescription(put(data, event0 + offsetof(TEvent, mName), 0xFFFFFFFFu), fix);
    Load({"Same"});
    // The first "Same" is skipped, so the lookup lands on the second event, whose only sound is
    // index 1, f1.wav.
    EXPECT_STREQ(mEvents[0].mSounds[0]->Name(), "f1.wav");

    struct TCase {
        const char* what;
        TBytes data;
        TBytes fix;
        const char* error; // a part of the message
    };
    // Each case damages a single field of an otherwise valid description and expects the load to
    // refuse it with a message naming the problem.
    const TCase cases[] = {
        {"sound index past the list", put(data, indices0, 2), fix, "event 'Same' names sound 2 of 2"},
        {"negative sound index", put(data, indices0, 0xFFFFFFFFu), fix, "names sound -1 of 2"},
        {"negative event count", put(data, offsetof(THeader, mNumEvents), 0xFFFFFFFFu), fix,
         "negative number"},
        {"too many events", put(data, offsetof(THeader, mNumEvents), 1000), fix, "do not fit"},
        {"event without sounds", put(data, event0 + offsetof(TEvent, mNumSounds), 0), fix,
         "event 'Same' has no sounds"},
        {"name past the end", put(data, event0 + offsetof(TEvent, mName), uint32_t(data.size() + 8)), fix,
         "outside the blob"},
        {"fix entry past the end", data, put(fix, 0, 5000), "outside the blob"},
        {"null sound list", put(data, offsetof(THeader, mSounds), 0xFFFFFFFFu), fix, "null pointer"},
        {"too short", TBytes(data.begin(), data.begin() + 8), TBytes(), "do not fit"},
    };
    for (const TCase& c : cases) {
        WriteDescription(c.data, c.fix);
        const std::string error = LoadError({"Same"});
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SoundPackIndex, ParsesAndChecksEveryEntry) {
    TExpectedErrorsScope quiet;
    // Parses index text against a given data-file size. The path is used only in messages.
    const auto parse = [](const std::string& text, uint64_t dataSize) {
        return ParseSoundPackIndex(reinterpret_cast<const uint8_t*>(text.data()), text.size(), dataSize,
                                   "sounds/sound_pack.pinf");
    };
    // Shows that CRLF line ends, runs of spaces or tabs, UTF-8 bytes in names and a missing final
    // newline are all accepted. Entries 0+10 and 10+5 end exactly at the 15-byte data size.
    const std::vector<TSoundPackEntry> entries = parse("2\r\na.ogg 0 10 \r\nb\xC3\xA9.wav   10\t5", 15);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[1].mName.c_str(), "b\xC3\xA9.wav");
    EXPECT_EQ(entries[1].mOffset, 10u);
    EXPECT_EQ(entries[1].mSize, 5u);
    EXPECT_TRUE(parse("0\n", 0).empty());
    struct TCase {
        const char* text;
        uint64_t dataSize;
        const char* error;
    };
    // A 64-byte name, used below to reach the parser's name-length limit.
    const std::string longName(64, 'x');
    // Covers each kind of refusal. Offset 4294967295 plus size 1 passes 32 bits and lands outside.
    // 99999999999 does not parse as an offset. Count 2 with a single entry fails on entry 1's
    // name. 999999 is refused as a count before any entry is read.
    const TCase cases[] = {
        {"1\na.ogg 0 11 \n", 10, "entry 'a.ogg' (offset 0, size 11) lies outside 'sounds/sound_pack.pdat'"},
        {"1\na.ogg 4294967295 1 \n", 10, "lies outside"},
        {"1\na.ogg 99999999999 1 \n", 10, "bad offset of entry 0"},
        {"2\na.ogg 0 1 \n", 10, "bad name of entry 1"},
        {"x\n", 10, "bad count"},
        {"1\na.ogg -1 1 \n", 10, "bad offset"},
        {"1\na.ogg 0 1x \n", 10, "bad size"},
        {"1\na.ogg\n0 1 \n", 10, "bad name"},
        {"999999\na 0 1 \n", 10, "bad count"},
    };
    for (const TCase& c : cases) {
        const std::string error = ErrorOf([&] { parse(c.text, c.dataSize); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    EXPECT_EQ(ErrorOf([&] { parse("1\n" + longName + " 0 1 \n", 10); }), "append overflow");
}

TEST_F(SoundEventsTest, GlobalSetLoadsAll39EventsAndPlaysFromAGeneratedPack) {
    std::string description;
    std::vector<soundwriter::TPackInput> pack;
    // Each global slot s gets a random_no_repeat event over two tones, "s<s>a.ogg" and
    // "s<s>b.ogg". In description order, slot s owns bank sounds 2s and 2s+1.
    for (int slot = 0; slot < GSE_COUNT; ++slot) {
        const std::string a = "s" + std::to_string(slot) + "a.ogg";
        const std::string b = "s" + std::to_string(slot) + "b.ogg";
        description +=
            std::string("event ") + kGlobalSoundEventNames[slot] + " random_no_repeat " + a + " " + b + "\n";
        for (const std::string& name : {a, b})
            pack.push_back(
                {name, soundwriter::EncodeOggVorbis(
                           soundwriter::MakeTone(2205, 1, 22050, 200.0f + slot, 0.5f), 1, 22050, 0.1f)});
    }
    WriteDescription(description);
    TBytes index, data;
    soundwriter::WriteSoundPack(pack, index, data);
    WriteGameFile(sound_info::kPackIndexFile, index);
    WriteGameFile(sound_info::kPackDataFile, data);

    TSoundBank bank(&Audio());
    {
        TSoundsGlobal global(bank);
        // Before Load, playing a global event starts nothing.
        EXPECT_FALSE(global.Play(GSE_ITEM_FOUND).IsStarted());
        global.Load();
        // 39 events with two sounds each give 78 sounds.
        EXPECT_EQ(bank.Size(), 78u);
        EXPECT_EQ(global.Find("ItemFoundSound"), &global.Event(GSE_ITEM_FOUND));
        EXPECT_EQ(global.Find("stones_finish_bad_intersection"),
                  &global.Event(GSE_STONES_FINISH_BAD_INTERSECTION));
        TChannel channel = global.Play(GSE_ITEM_FOUND);
        ASSERT_TRUE(channel.IsPlaying());
        // The item-found event's sounds sit at 12 and 13, which places it in slot 6.
        EXPECT_TRUE(channel.Sound() == bank.Sound(12) || channel.Sound() == bank.Sound(13));
        float peak = 0;
        // Ten mixes of 441 frames cover the 0.1 s tone; its 0.5 amplitude should peak above 0.2
        // once mixed.
        for (int i = 0; i < 10; ++i)
            for (float v : Mix(441))
                peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_FALSE(channel.IsPlaying()); // 0.1 s of sound, 0.1 s mixed
    }
    // Leaving the block destroyed the global set, which logs the unload of its package.
    const std::string log = LogText();
    EXPECT_NE(log.find("package 'SoundsGlobal' loaded"), std::string::npos);
    EXPECT_NE(log.find("package 'SoundsGlobal' unloaded"), std::string::npos);

    // This description names only one global event. The load must fail on the first one missing.
    WriteDescription("event HintFoundSound single x.wav\n");
    WriteFolderSounds({"x.wav"});
    TSoundsGlobal partial(bank);
    TExpectedErrorsScope quiet;
    EXPECT_EQ(ErrorOf([&] { partial.Load(); }), "Event 'ChooseStageButtonSound' not found!");
    // A failed load leaves the set unloaded.
    EXPECT_FALSE(partial.IsLoaded());
}

TEST(SoundWriters, DescriptionTextErrors) {
    TExpectedErrorsScope quiet;
    struct TCase {
        const char* text;
        const char* error;
    };
    const TCase cases[] = {
        {"event A loud x.wav\n", "line 1: unknown mode 'loud'"},
        {"\nevent A single\n", "line 2: event 'A' has no sounds"},
        {"event A single x.wav\nevent A single y.wav\n", "line 2: event 'A' given twice"},
        {"play x.wav\n", "line 1: unknown statement 'play'"},
        {"sound\n", "line 1: a sound needs a name"},
    };
    for (const TCase& c : cases) {
        const std::string error = ErrorOf([&] { soundwriter::ParseSoundDescription(c.text); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    soundwriter::TBytes index, data;
    EXPECT_NE(ErrorOf([&] {
                  // Pack entry names may not contain spaces, because the index separates fields
                  // with spaces.
                  soundwriter::WriteSoundPack({{"a b.wav", {1}}}, index, data);
              }).find("bad pack entry name"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  soundwriter::WriteSoundPack({{"a", {1}}, {"a", {2}}}, index, data);
              }).find("given twice"),
              std::string::npos);
    // The index is sorted bytewise, so "B" comes before "a" and "b". Data is stored in that order:
    // B at 0 (1 byte), a at 1 (3 bytes), b at 4 (2 bytes).
    soundwriter::WriteSoundPack({{"b", {1, 2}}, {"B", {3}}, {"a", {4, 5, 6}}}, index, data);
    EXPECT_EQ(std::string(index.begin(), index.end()), "3\nB 0 1 \na 1 3 \nb 4 2 \n");
    EXPECT_EQ(data, soundwriter::TBytes({3, 4, 5, 6, 1, 2}));
}

TEST_F(SoundEventsTest, RandomDamageIsRefusedOrHarmless) {
    WriteFolderSounds(kAllSounds);
    TBytes data, fix;
    soundwriter::WriteSoundInfo(soundwriter::ParseSoundDescription(kDescription), data, fix);
    // Two entries covering bytes 0–10 and 10–30 of the 30-byte zero-filled data file written each
    // round.
    const std::string index = "2\nclick.wav 0 10 \nf1.wav 10 20 \n";
    std::mt19937 random(7);
    TExpectedErrorsScope quiet;
    int refused = 0;
    // Each round damages 1 to 4 random bytes in one input, cycling through data, fix and pack
    // index. A load must either throw TError or leave every event with non-null sounds.
    for (int round = 0; round < 300; ++round) {
        TBytes d = data, f = fix, i(index.begin(), index.end());
        TBytes& target = round % 3 == 0 ? d : round % 3 == 1 ? f : i;
        for (int n = 1 + random() % 4; n > 0; --n)
            target[random() % target.size()] = static_cast<uint8_t>(random());
        WriteDescription(d, f);
        WriteGameFile(sound_info::kPackIndexFile, i);
        WriteGameFile(sound_info::kPackDataFile, TBytes(30, 0));
        try {
            Load({"Found", "Click", "Steps"});
            for (TSoundEvent& event : mEvents)
                for (TSound* sound : event.mSounds)
                    ASSERT_NE(sound, nullptr);
        } catch (const TError&) {
            ++refused;
        }
    }
    // At least some damage must be caught, or the refusal paths would go untested.
    EXPECT_GT(refused, 0);
}
