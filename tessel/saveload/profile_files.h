#pragma once
// The files of the player profiles in the user data folder, and their crash-safe writing.
#include <cstdint>
#include <string>
#include <vector>

#include "tessel/common/fixed_string.h"

namespace tessel {

// One player of the list: the numeric id names the profile file.
struct TProfileEntry {
    int mId = 0;
    std::wstring mName;
};

namespace profiles {

extern const char* const kPlayerListPath; // "profiles/player_list.xml"
extern const char* const kProfilesFolder; // "profiles"

// The signatures the profile log entries carry (the game's profile system).
extern const char* const kSigConstructor;
extern const char* const kSigSelectExistingPlayer;
extern const char* const kSigSave;

// "profiles/%d.profile".
TPathString ProfilePath(int id);

// Reads the player list; any fault is a thrown error and leaves the outputs untouched.
void ReadPlayerList(std::vector<TProfileEntry>& entries, std::wstring& currentName);
// The printed list document; a null current name writes an empty "player_name".
std::vector<uint8_t> PlayerListText(const std::vector<TProfileEntry>& entries,
                                    const std::wstring* currentName);

// The whole profile file of a player (thrown errors when it is missing or cannot be read).
std::vector<uint8_t> ReadProfile(int id);

// Writes the bytes to "<path>.tmp", flushes them to the disk and renames the result over the path,
// so that a failure at any moment leaves the previous file whole. Errors are thrown.
void CommitFile(const char* relativePath, const std::vector<uint8_t>& bytes);

// Renames an unreadable file to "<path>.bad" so that no later save destroys it; logs, never throws.
void SetAside(const char* relativePath);

// Deletes the files a player keeps beside its profile, "<id>.<kind>.xml" (and their set-aside or
// half-written copies), when the player is removed; logs, never throws.
void DeleteCompanionFiles(int id);

// The smallest id from 0 up that no entry uses and that names no file of the profiles folder, so
// a new player never takes over a profile left on disk by a lost list or a deleted player.
int FindFreeId(const std::vector<TProfileEntry>& entries);

} // namespace profiles
} // namespace tessel
