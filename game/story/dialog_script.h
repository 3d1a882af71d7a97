#pragma once
// Dialog scripts: UTF-16 LE text files of name=value lines that tell what happens on a stage.
#include <memory>
#include <string>
#include <vector>

#include "game/common/zel_base.h"

namespace zel {

class TDialogStage;

struct TDialogCommand {
    std::string mName;
    std::wstring mValue; // UTF-16 units
    int mLine = 0;
};

struct TDialogScript {
    std::string mPath; // canonical: "stage22_2.dia" is stored as "stage22.dia"
    std::vector<std::unique_ptr<TDialogCommand>> mCommands;
};

// Reads and parses a script; task lines register their tasks with the stage while parsing.
TDialogScript LoadDialogScript(const std::string& path, TDialogStage* stage);

namespace dialog_script {

// Parses the bytes of a script file into 'script' (whose path names the task files).
void Parse(const std::vector<uint8_t>& bytes, TDialogScript& script, TDialogStage* stage);

// The file read for a requested path and the path the script is known by.
struct TScriptPaths {
    std::string mRead;
    std::string mCanonical;
};
TScriptPaths ResolvePaths(const std::string& path, bool alternativeEnabled);

// Whether the current player gets the alternative final script: every office puzzle solved (an
// empty list counts), unless the debug override says otherwise.
bool AlternativeFinalEnabled();
// The debug override of the game state: -1 none, 0 forced off, 1 forced on.
void SetAlternativeFinalOverride(int value);

// The level file of a task line: the script path without its extension, "_", the name, ".rata2lev".
std::string TaskLevelPath(const std::string& scriptPath, const std::string& taskName);

} // namespace dialog_script

} // namespace zel
