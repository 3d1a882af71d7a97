/*
 * Turns UTF-8 dialog sources into UTF-16 LE bytes: ScriptText drops a leading UTF-8 mark and
 * widens the rest with tessel::Utf8ToWide, and EncodeScript writes the FF FE mark and then every
 * unit low byte first.
 */
#include "dialog_writer.h"

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"

namespace dialog_writer {

std::wstring ScriptText(const std::string& utf8) {
    // A source saved with a UTF-8 mark keeps it out of the text.
    const size_t skip = utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return tessel::Utf8ToWide(utf8.data() + skip, utf8.data() + utf8.size());
}

std::string EncodeScript(const std::string& utf8) {
    const std::wstring text = ScriptText(utf8);
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + text.size() * 2);
    for (wchar_t c : text) {
        // Characters above U+FFFF are refused rather than split into surrogate pairs, so U+1F600
        // throws.
        if (static_cast<unsigned long>(c) > 0xFFFF)
            tessel::ThrowError("dialog script: character U+%lX does not fit in 16 bits",
                               static_cast<unsigned long>(c));
        // The low byte comes first, so U+00E9 is written as E9 00.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

} // namespace dialog_writer
