#pragma once
// XML helpers every data loader uses, and the strict number and text conversions.
#include <string>

#include "error.h"
#include "os_fs.h"

class TiXmlDocument;
class TiXmlElement;

namespace tessel {

namespace xml {
// Every text reaches the parser through here: 'size' bytes (an embedded zero ends the text early).
// Parse errors are left in the document for the caller to report.
void ParseText(TiXmlDocument& doc, const char* text, size_t size);
void LoadFile(const char* relativePath, TRootDir root, TiXmlDocument& doc);
void ParseString(TiXmlDocument& doc, const char* text);
const char* RequireAttribute(const TiXmlElement* element, const char* name);
// An int attribute the element must have, within low..high: outside it fails with
// "<name> <value> must be <low> to <high>".
int RequireIntWithin(const TiXmlElement* element, const char* name, int low, int high);
const TiXmlElement* FindChildByType(const TiXmlElement* parent, const char* value);
const TiXmlElement* RequireChildByType(const TiXmlElement* parent, const char* value);
// The one child element of that name: none or two are errors.
const TiXmlElement& RequireUniqueChild(const TiXmlElement* parent, const char* name);

// Runs 'read' over the data of the file 'path' and names the file in any error it raises.
template <typename TRead> auto ReadingFile(const char* path, TRead read) -> decltype(read()) {
    try {
        return read();
    } catch (const TError& e) {
        ThrowError("error during parsing file '%s':\n'%s'", path, e.what());
    }
}
} // namespace xml

// A value of a file as messages show it, "%.*s%s" of kShownLength, the value and Ellipsis(value): a line
// of the log holds at most 10,000 bytes.
constexpr int kShownLength = 100;
const char* Ellipsis(const char* text);

int ParseInt(const char* text);
float ParseFloat(const char* text);

// UTF-8 to wide characters (one per code point, below 0x10000 only).
std::wstring Utf8ToWide(const char* begin, const char* end);
std::wstring Utf8ToWide(const std::string& text);
// Wide characters to UTF-8 (1 to 3 bytes each; a surrogate pair becomes one four-byte character).
std::string WideToUtf8(const std::wstring& text);
// As Utf8ToWide, but characters beyond 16 bits become surrogate pairs (text the player typed, such as
// names, rather than the game's data).
std::wstring Utf8ToUtf16(const std::string& text);

} // namespace tessel
