/*
 * Decodes a dialog script file and splits it into name=value commands, registering task lines with
 * the stage as they are read. LoadDialogScript first resolves which file to read and which path to
 * record; player progress or a debug override can swap in the alternative final script. It then
 * reads the bytes and hands them to Parse, which checks and decodes UTF-16 LE text. The parser
 * then walks that text line by line. Errors gain the line number in the parser and the requested
 * file name in LoadDialogScript.
 */
#include "dialog_script.h"

#include "game/binary/binary_stream.h"
#include "game/core/player.h"
#include "game/story/dialog_stage.h"

namespace zel {

namespace {

// -1 leaves the choice to the player's state; any other value is set through
// SetAlternativeFinalOverride.
int gAlternativeOverride = -1;

constexpr size_t kMaxTaskName = 300;

bool IsBlank(wchar_t c) {
    return c == 9 || c == 10 || c == 13 || c == 32;
}

bool IsNameChar(wchar_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits a path at its last separator: the folder (with the separator) and the file name.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The folder of a path followed by '/' and another file name.
std::string Sibling(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder.substr(0, folder.size() - 1) + "/" + name;
}

// Each unit is cast to char as it is, and at most maxLength units are kept.
std::string Narrow(const std::wstring& value, size_t maxLength) {
    std::string out;
    for (size_t i = 0; i < value.size() && i < maxLength; ++i)
        out.push_back(static_cast<char>(value[i]));
    return out;
}

class TScriptParser {
public:
    TScriptParser(std::wstring text, TDialogScript& script, TDialogStage* stage)
        : mText(std::move(text)), mScript(script), mStage(stage) {}

    void Run() {
        try {
            while (ParseCommand()) {
            }
        } catch (const TError& e) {
            ThrowError("at line %d:\n%s", mLine, e.what());
        }
    }

private:
    bool ParseCommand() {
        for (;;) {
            // Blank lines and leading blanks are skipped here, and so is the newline the previous
            // line left, which keeps mLine on the line about to be read.
            while (mPos < mText.size() && IsBlank(mText[mPos])) {
                if (mText[mPos] == 10)
                    ++mLine;
                ++mPos;
            }
            if (mPos >= mText.size())
                return false;
            size_t end = mText.find(L'\n', mPos);
            if (end == std::wstring::npos)
                end = mText.size();
            std::wstring line = mText.substr(mPos, end - mPos);
            mPos = end;
            // Everything from the first '//' is dropped, inside a value too, and a line that held
            // only a comment is skipped.
            const size_t comment = line.find(L"//");
            if (comment != std::wstring::npos)
                line.resize(comment);
            if (line.empty())
                continue;
            AddCommand(line);
            return true;
        }
    }

    void AddCommand(const std::wstring& line) {
        auto command = std::make_unique<TDialogCommand>();
        command->mLine = mLine;
        size_t i = 0;
        // The name runs up to the first '=', so "v = hi" throws on the space; the value keeps
        // everything after '=', blanks included.
        for (; i < line.size() && line[i] != L'='; ++i) {
            if (!IsNameChar(line[i]))
                ThrowError("name of command should contain only [a-z A-Z 0-9 _] characters");
            command->mName.push_back(static_cast<char>(line[i]));
        }
        if (i == line.size())
            ThrowError("expected '=' after command");
        command->mValue = line.substr(i + 1);
        // Tasks are registered only when there is a stage, and their level paths come from the
        // script's recorded path, which LoadDialogScript sets before parsing.
        if (mStage && (command->mName == "task" || command->mName == "task_view")) {
            const std::string name = Narrow(command->mValue, kMaxTaskName);
            mStage->AddTask(dialog_script::TaskLevelPath(mScript.mPath, name), name);
        }
        mScript.mCommands.push_back(std::move(command));
    }

    std::wstring mText;
    TDialogScript& mScript;
    TDialogStage* mStage;
    size_t mPos = 0;
    int mLine = 1;
};

} // namespace

namespace dialog_script {

void Parse(const std::vector<uint8_t>& bytes, TDialogScript& script, TDialogStage* stage) {
    // Needs the FF FE byte order mark and an even byte count.
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        ThrowError("expected l-endian 2-byte UNICODE encoding");
    if (bytes.size() % 2 != 0)
        ThrowError("corrupted 2-byte encoding");
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // Two bytes make one unit, low byte first (0x41 0x00 gives 'A'); CR units are dropped so
        // that lines end at LF alone.
        const wchar_t unit = static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8);
        if (unit != 13)
            text.push_back(unit);
    }
    TScriptParser(std::move(text), script, stage).Run();
}

TScriptPaths ResolvePaths(const std::string& path, bool alternativeEnabled) {
    std::string folder, name;
    SplitPath(path, folder, name);
    const std::string lower = LowerAscii(name);
    // Names compare case-insensitively: a request for stage22.dia reads stage22_2.dia only while
    // the alternative is on, and a request for stage22_2.dia reads that file but records it as
    // stage22.dia.
    TScriptPaths paths{path, path};
    if (lower == "stage22.dia" && alternativeEnabled)
        paths.mRead = Sibling(folder, "stage22_2.dia");
    if (lower == "stage22_2.dia")
        paths.mCanonical = Sibling(folder, "stage22.dia");
    return paths;
}

bool AlternativeFinalEnabled() {
    if (gAlternativeOverride >= 0)
        return gAlternativeOverride != 0;
    const TPlayer* player = GetCurrentPlayer();
    // Without a player the alternative is on; with one, a single mini game state of 0 turns it
    // off.
    if (!player)
        return true;
    for (int state : player->mOfficeState.MiniGamesState)
        if (state == 0)
            return false;
    return true;
}

void SetAlternativeFinalOverride(int value) {
    gAlternativeOverride = value;
}

std::string TaskLevelPath(const std::string& scriptPath, const std::string& taskName) {
    std::string base = scriptPath;
    // Only a '.' after the last separator counts as an extension: "dir.v2/s" keeps all its text,
    // giving "dir.v2/s_t.rata2lev" for task "t".
    const size_t last = base.find_last_of(".\\/");
    if (last != std::string::npos && base[last] == '.')
        base.resize(last);
    return base + "_" + taskName + ".rata2lev";
}

} // namespace dialog_script

TDialogScript LoadDialogScript(const std::string& path, TDialogStage* stage) {
    TDialogScript script;
    try {
        const dialog_script::TScriptPaths paths =
            dialog_script::ResolvePaths(path, dialog_script::AlternativeFinalEnabled());
        // Task level paths are built from this canonical path, so the alternative script uses the
        // same stage22_ level files.
        script.mPath = paths.mCanonical;
        TByteVector bytes;
        ReadWholeFile(paths.mRead.c_str(), bytes);
        dialog_script::Parse(bytes, script, stage);
    } catch (const TError& e) {
        ThrowError("Dialog parsing: can't parse file '%s':\n%s", path.c_str(), e.what());
    }
    return script;
}

} // namespace zel
