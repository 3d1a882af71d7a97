#pragma once
// The current player's journal and the rules of the trophies. The screens report what the player does;
// the keeper writes it down, decides which trophies that earns, saves the player's journal file and
// queues each new trophy for its toast. It follows the player the profile system has selected.
#include <string>
#include <vector>

#include "game/core/journal.h"

namespace zel {
namespace journal {

// What the story holds in all: every letter and article by name, and the number of stages.
void SetCatalogue(std::vector<std::string> letters, std::vector<std::string> articles, int stageCount);

// The number of stages of the story (0 before the catalogue is set).
int StageCount();
// The journal of the player with that profile id: the current one as it stands, another as its file has it.
TJournal OfPlayer(int id);

// The current player's journal, loaded from its file when the selected player changed. Without a
// selected player it is a journal in memory only.
TJournal& Current();
// Writes the current player's journal if anything changed since it was last written.
void Flush();
// Forgets the loaded journal and the running counters (the next Current() reads the file again).
void Forget();

// A new game in that mode (1 classic): the story starts again, the trophies stay.
void NewStory(int classic);
// The stages opened so far and the mode, for the player choice.
void SetProgress(int stagesReached, int classic);

// The story so far.
void EnterStage(const std::string& name);
void RecordLine(const std::wstring& speaker, const std::wstring& text);
void SetObjective(const std::wstring& text);
void LetterRead(const std::string& name);
void ArticleRead(const std::string& name);

// What the trophies are earned by. A task is a hidden-object scene or a puzzle; timeout is its time
// limit in seconds (0: none), timeLeft what was left of it when it was won.
void TaskStarted(bool scene, float timeout);
void Miss();
void HintUsed();
void PuzzleSkipped();
// cheated: the developer shortcut ended the task, which earns nothing and counts as a skipped puzzle.
void TaskFinished(float timeLeft, bool cheated = false);
struct TStageOutcome {
    bool mCompleted = false;
    bool mStoryFinished = false;
    bool mParcelEnding = false; // the story's last stage was played with the parcel opened
    bool mClassic = false;
};
void StageEnded(const TStageOutcome& outcome);
void BonusHintFound();
void CityLit();

// The next trophy earned since the last call (for its toast); false when none waits.
bool PopEarned(int& trophy);

} // namespace journal
} // namespace zel
