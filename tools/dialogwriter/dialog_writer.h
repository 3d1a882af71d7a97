#pragma once
// Dialog scripts are kept as UTF-8 text in content/; the game reads UTF-16 LE with a byte-order mark.
#include <string>
#include <vector>

namespace dialog_writer {

// The bytes of a script file: FF FE, then every character as one little-endian 16-bit unit.
// Characters beyond 16 bits are refused.
std::string EncodeScript(const std::string& utf8);

// The UTF-16 units of a script source (for checks that want the text the game will read).
std::wstring ScriptText(const std::string& utf8);

} // namespace dialog_writer
