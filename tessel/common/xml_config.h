#pragma once
// Settings from "userconfig.xml" and developer switches from the command line or "cmd_line.txt".
#include <string>
#include <vector>

namespace tessel {

namespace config {
void ResetDocuments();
void ReloadUserConfig();
const char* GetString(const char* key);
int GetInt(const char* key);
float GetFloat(const char* key);
// The same for a value the game can only use within min..max: outside it, as an unparsable one.
float GetFloat(const char* key, float min, float max);
// An int of the user document only; 'fallback' when it is missing or not an int (logged).
int UserInt(const char* key, int fallback);
void SetString(const char* key, const char* value);
void SetInt(const char* key, int value);
void SetFloat(const char* key, float value);
// The attribute value in the user document only, or null (presence-only keys).
const char* HasKey(const char* key);
void SaveUserConfig();
} // namespace config

namespace cmdline {
void Set(int argc, const char* const* argv);
// Splits the text of "cmd_line.txt" into arguments, "<unknown_program_name>" first.
std::vector<std::string> Tokenize(const std::string& text);
// Replaces the command line by "cmd_line.txt" of the game folder when that file exists.
void LoadFromFileIfPresent();
void Clear();
bool HasSwitch(const char* name);
const char* GetSwitchValue(const char* name);
const std::vector<std::string>& Arguments();
} // namespace cmdline

} // namespace tessel
