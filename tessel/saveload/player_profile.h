#pragma once
// The players of the installation: a list of names with ids, the current player, and each
// player's progress in a profile file of its own in the user data folder.
//
// TPlayer needs: copying, Walk(TArchive&) over its fields, and StartNewGame(mode, defaults), which
// resets the progress to the defaults' and keeps the player's own options.
#include <exception>
#include <string>
#include <vector>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/os_fs.h"
#include "tessel/saveload/archive.h"
#include "tessel/saveload/profile_files.h"

namespace tessel {

template <typename TPlayer, typename TReader, typename TWriter> class TPlayerProfilesSystem {
public:
    // Loads the list and selects the player that was current when it was saved.
    explicit TPlayerProfilesSystem(const TPlayer& defaults = TPlayer());

    // Makes the player of exactly that name current, loading its profile; false when none.
    bool SelectExistingPlayer(const wchar_t* name);
    // Selects the player of that name, creating it when it does not exist, and saves.
    void AddPlayer(const wchar_t* name);
    // Removes an entry from the list (its profile file stays on disk, the files kept beside it go) and
    // saves the list.
    void DeletePlayer(int index);
    // Writes the list and the current player's profile; failures are logged.
    void Save() const;
    // A new game for the current player in the given mode (1 timed, 0 untimed).
    void Reset(int mode) { mCurrentPlayer.StartNewGame(mode, mDefaults); }

    int GetCurrentIndex() const { return mCurrentIndex; }
    const std::vector<TProfileEntry>& GetEntries() const { return mEntries; }
    TPlayer& GetCurrentPlayer() { return mCurrentPlayer; }
    const TPlayer& GetCurrentPlayer() const { return mCurrentPlayer; }
    // The current player's name, or null when none is selected.
    const wchar_t* GetCurrentName() const {
        return mCurrentIndex >= 0 ? mEntries[mCurrentIndex].mName.c_str() : nullptr;
    }

private:
    // Replaces the current player by the profile of that id, or the defaults when it is unreadable.
    void LoadCurrentPlayer(int id, const char* signature);
    void SaveList() const;

    TPlayer mDefaults;
    TPlayer mCurrentPlayer;
    int mCurrentIndex = -1;
    std::vector<TProfileEntry> mEntries;
};

template <typename TPlayer, typename TReader, typename TWriter>
TPlayerProfilesSystem<TPlayer, TReader, TWriter>::TPlayerProfilesSystem(const TPlayer& defaults)
    : mDefaults(defaults), mCurrentPlayer(defaults) {
    mEntries.reserve(10);
    if (!fs::FileExists(RD_USER_HOME, profiles::kPlayerListPath))
        return;
    std::wstring currentName;
    try {
        // A damaged list costs the player nothing but the list: it is logged, never asked about.
        const TExpectedErrorsScope quiet;
        profiles::ReadPlayerList(mEntries, currentName);
    } catch (const std::exception& e) {
        TS_LOG_AT(log::LL_WARNING, profiles::kSigConstructor, "'%s' is corruped (%s)",
                  profiles::kPlayerListPath, e.what());
        mCurrentIndex = -1;
        mEntries.clear();
        // Keep the old list: the next save would otherwise replace it by an empty one.
        profiles::SetAside(profiles::kPlayerListPath);
        return;
    }
    SelectExistingPlayer(currentName.c_str());
}

template <typename TPlayer, typename TReader, typename TWriter>
void TPlayerProfilesSystem<TPlayer, TReader, TWriter>::LoadCurrentPlayer(int id, const char* signature) {
    mCurrentPlayer = mDefaults;
    try {
        const TExpectedErrorsScope quiet; // a damaged profile gives the defaults without asking
        const std::vector<uint8_t> bytes = profiles::ReadProfile(id);
        TReader reader(bytes.data(), bytes.size());
        if (reader.Begin("player")) {
            mCurrentPlayer.Walk(reader);
            reader.End();
        }
    } catch (const std::exception& e) {
        TS_LOG_AT(log::LL_ERROR, signature, "Can't load user profile(%s), using default", e.what());
        mCurrentPlayer = mDefaults;
        // A damaged profile is kept aside; the next save of this player writes a fresh one.
        const TPathString path = profiles::ProfilePath(id);
        if (fs::FileExists(RD_USER_HOME, path.c_str()))
            profiles::SetAside(path.c_str());
    }
}

template <typename TPlayer, typename TReader, typename TWriter>
bool TPlayerProfilesSystem<TPlayer, TReader, TWriter>::SelectExistingPlayer(const wchar_t* name) {
    int index = -1;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].mName == name) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0)
        return false;
    LoadCurrentPlayer(mEntries[index].mId, profiles::kSigSelectExistingPlayer);
    mCurrentIndex = index;
    try {
        SaveList();
    } catch (const std::exception& e) {
        TS_LOG_AT(log::LL_ERROR, profiles::kSigSelectExistingPlayer, "Can't save user profile(%s)", e.what());
    }
    return true;
}

template <typename TPlayer, typename TReader, typename TWriter>
void TPlayerProfilesSystem<TPlayer, TReader, TWriter>::AddPlayer(const wchar_t* name) {
    if (!SelectExistingPlayer(name)) {
        const int id = profiles::FindFreeId(mEntries);
        mEntries.push_back(TProfileEntry{id, name});
        mCurrentIndex = static_cast<int>(mEntries.size()) - 1;
        mCurrentPlayer = mDefaults;
    }
    Save();
}

template <typename TPlayer, typename TReader, typename TWriter>
void TPlayerProfilesSystem<TPlayer, TReader, TWriter>::DeletePlayer(int index) {
    if (index < 0 || index >= static_cast<int>(mEntries.size()))
        return;
    const bool wasCurrent = index == mCurrentIndex;
    profiles::DeleteCompanionFiles(mEntries[index].mId);
    mEntries.erase(mEntries.begin() + index);
    if (index < mCurrentIndex)
        --mCurrentIndex;
    if (mCurrentIndex >= static_cast<int>(mEntries.size()))
        mCurrentIndex = static_cast<int>(mEntries.size()) - 1;
    // The record in memory belongs to the removed player: it must never be saved under the id of
    // the entry that is current now.
    if (wasCurrent) {
        if (mCurrentIndex >= 0)
            LoadCurrentPlayer(mEntries[mCurrentIndex].mId, __PRETTY_FUNCTION__);
        else
            mCurrentPlayer = mDefaults;
    }
    try {
        SaveList();
    } catch (const std::exception& e) {
        LOG_ERROR("Can't save user profile(%s)", e.what());
    }
}

template <typename TPlayer, typename TReader, typename TWriter>
void TPlayerProfilesSystem<TPlayer, TReader, TWriter>::SaveList() const {
    const std::wstring* current = mCurrentIndex >= 0 ? &mEntries[mCurrentIndex].mName : nullptr;
    profiles::CommitFile(profiles::kPlayerListPath, profiles::PlayerListText(mEntries, current));
}

template <typename TPlayer, typename TReader, typename TWriter>
void TPlayerProfilesSystem<TPlayer, TReader, TWriter>::Save() const {
    try {
        SaveList();
        if (mCurrentIndex >= 0) {
            TWriter writer;
            TPlayer player(mCurrentPlayer);
            writer.Begin("player");
            player.Walk(writer);
            writer.End();
            profiles::CommitFile(profiles::ProfilePath(mEntries[mCurrentIndex].mId).c_str(), writer.Bytes());
        }
    } catch (const std::exception& e) {
        TS_LOG_AT(log::LL_ERROR, profiles::kSigSave, "Can't save user profile(%s)", e.what());
    }
}

} // namespace tessel
