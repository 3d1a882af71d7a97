#include "tixml.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "error.h"
#include "log.h"

namespace tessel {

namespace xml {

namespace {
// The parser steps over a UTF-8 character by the length its lead byte announces, without looking
// for the terminator; a text cut inside a character would send it past the end of its buffer.
// Zeros after the terminator stop it there.
constexpr size_t kParserPadding = 8;

// What the parser is not asked to do: it recurses once per level of nesting, so a deep enough
// file would overflow the stack, and it holds a whole text in memory several times over.
constexpr int kMaxDepth = 256;
constexpr size_t kMaxTextBytes = 32u << 20;
// Of a text in a parse error: a line of the log holds at most 10,000 bytes.
constexpr int kShownXmlLength = 2000;

struct TScan {
    size_t mCut = 0;           // where the text is cut (its length when it is kept whole)
    int mCutLine = 0;          // the line of a cut, 0 for none
    bool mOpenComment = false; // the text ends inside a comment
};

// The position after the next 'close' from 'from' (counting lines), or 'size' when there is none.
size_t SkipPast(const char* text, size_t from, size_t size, const char* close, int& line) {
    const size_t closeLength = std::strlen(close);
    for (size_t i = from; i < size; ++i) {
        if (std::strncmp(text + i, close, closeLength) == 0)
            return i + closeLength;
        if (text[i] == '\n')
            ++line;
    }
    return size;
}

// Walks the markup as the parser will, keeping only the depth of the open elements. 'text' holds
// 'size' bytes followed by zeros.
TScan Scan(const char* text, size_t size) {
    TScan scan;
    scan.mCut = size;
    int depth = 0;
    int line = 1;
    size_t i = 0;
    while (i < size) {
        if (text[i] != '<') {
            if (text[i] == '\n')
                ++line;
            ++i;
            continue;
        }
        if (std::strncmp(text + i, "<!--", 4) == 0) {
            const size_t end = SkipPast(text, i + 4, size, "-->", line);
            scan.mOpenComment = end == size && (end - i < 7 || std::strncmp(text + size - 3, "-->", 3) != 0);
            i = end;
            continue;
        }
        if (std::strncmp(text + i, "<![CDATA[", 9) == 0) {
            i = SkipPast(text, i + 9, size, "]]>", line);
            continue;
        }
        const char next = text[i + 1];
        const bool open = next != '/' && next != '?' && next != '!';
        if (open && depth >= kMaxDepth) {
            scan.mCut = i;
            scan.mCutLine = line;
            return scan;
        }
        // To the end of the tag, over quoted attribute values.
        char quote = 0;
        size_t j = i + 1;
        for (; j < size; ++j) {
            const char c = text[j];
            if (c == '\n')
                ++line;
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (open && !(j < size && text[j - 1] == '/'))
            ++depth;
        else if (next == '/' && depth > 0)
            --depth;
        i = j + 1;
    }
    return scan;
}

} // namespace

void ParseText(TiXmlDocument& doc, const char* text, size_t size) {
    doc.Clear();
    doc.ClearError();
    if (size > kMaxTextBytes) {
        LOG_WARNING("xml: a text of %zu bytes is not parsed; the limit is %zu", size, kMaxTextBytes);
        doc.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return;
    }
    // An embedded zero ends the text.
    const void* zero = size ? std::memchr(text, 0, size) : nullptr;
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : size;
    std::vector<char> buffer(text, text + length);
    buffer.resize(length + kParserPadding, 0);
    const TScan scan = Scan(buffer.data(), length);
    if (scan.mCutLine) {
        // Cut before the element one level too deep: the parser then reports the elements left open,
        // as for any text that ends too soon.
        LOG_WARNING("xml: elements nested deeper than %d levels at line %d", kMaxDepth, scan.mCutLine);
        buffer[scan.mCut] = 0;
    }
    doc.Parse(buffer.data());
    // The parser takes a comment that never ends for one that runs to the end of the text.
    if (!doc.Error() && scan.mOpenComment)
        doc.SetError(TiXmlBase::TIXML_ERROR_PARSING_COMMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
}

void LoadFile(const char* relativePath, TRootDir root, TiXmlDocument& doc) {
    TFileCloser file(fs::OpenFile(relativePath, root, OM_READ));
    const uint64_t size = fs::FileSize(file.Get(), relativePath);
    // Nothing is read of a file the parser would refuse.
    if (size > kMaxTextBytes)
        ThrowError("can't load file '%s': %llu bytes, more than the %zu of any XML file", relativePath,
                   static_cast<unsigned long long>(size), kMaxTextBytes);
    std::vector<char> buffer(static_cast<size_t>(size));
    if (size && std::fread(buffer.data(), 1, static_cast<size_t>(size), file.Get()) != size)
        ThrowError("fread failed on '%s'", relativePath);
    LOG_DEBUG("parsing %s xml...", relativePath);
    ParseText(doc, buffer.data(), buffer.size());
    if (doc.Error())
        ThrowError("can't load file '%s': %s(%d), row=%d, col=%d", relativePath, doc.ErrorDesc(),
                   doc.ErrorId(), doc.ErrorRow(), doc.ErrorCol());
    LOG_DEBUG("parsing %s xml finished.", relativePath);
}

void ParseString(TiXmlDocument& doc, const char* text) {
    ParseText(doc, text ? text : "", text ? std::strlen(text) : 0);
    if (doc.Error())
        // The text itself only as far as a line of the log can hold it.
        ThrowError("can't parse xml: %s(%d), row=%d, col=%d, xml:\n %.*s%s", doc.ErrorDesc(), doc.ErrorId(),
                   doc.ErrorRow(), doc.ErrorCol(), kShownXmlLength, text ? text : "",
                   text && std::strlen(text) > static_cast<size_t>(kShownXmlLength) ? "..." : "");
}

const char* RequireAttribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    if (!value)
        ThrowError("can't find attribute '%s' in element '%s' at line %d col %d", name, element->Value(),
                   element->Row(), element->Column());
    return value;
}

int RequireIntWithin(const TiXmlElement* element, const char* name, int low, int high) {
    const int value = ParseInt(RequireAttribute(element, name));
    if (value < low || value > high)
        ThrowError("%s %d must be %d to %d", name, value, low, high);
    return value;
}

const TiXmlElement* FindChildByType(const TiXmlElement* parent, const char* value) {
    const TiXmlElement* found = nullptr;
    for (const TiXmlElement* child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char* type = RequireAttribute(child, "type");
        if (std::strcmp(type, value) != 0)
            continue;
        if (found)
            ThrowError("duplicating '%s' attribute value '%s' in '%s' element", "type", value,
                       parent->Value());
        found = child;
    }
    return found;
}

const TiXmlElement* RequireChildByType(const TiXmlElement* parent, const char* value) {
    const TiXmlElement* found = FindChildByType(parent, value);
    if (!found)
        ThrowError("can't find element with '%s' attribute with value='%s' in '%s' element", "type", value,
                   parent->Value());
    return found;
}

const TiXmlElement& RequireUniqueChild(const TiXmlElement* parent, const char* name) {
    const TiXmlElement* found = parent->FirstChildElement(name);
    if (!found)
        ThrowError("can't find '%s' xml element", name);
    if (found->NextSiblingElement(name))
        ThrowError("duplicate of '%s' xml element found", name);
    return *found;
}

} // namespace xml

const char* Ellipsis(const char* text) {
    return std::strlen(text) > static_cast<size_t>(kShownLength) ? "..." : "";
}

int ParseInt(const char* text) {
    // Base 0 accepts what "%i" does (0x for hex, a leading 0 for octal) with range checks.
    if (!text || !*text)
        ThrowError("can't convert '%s' to integer", text ? text : "(null)");
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 0);
    // Like scanf, leading white space is skipped; trailing characters are not allowed.
    if (end == text || *end != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        ThrowError("can't convert '%.*s%s' to integer", kShownLength, text, Ellipsis(text));
    return static_cast<int>(v);
}

float ParseFloat(const char* text) {
    if (!text || !*text)
        ThrowError("can't convert '%s' to float", text ? text : "(null)");
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    // No number of any file is infinite or not a number, and one too large for a float is neither.
    if (end == text || *end != 0 || !std::isfinite(v))
        ThrowError("can't convert '%.*s%s' to float", kShownLength, text, Ellipsis(text));
    return v;
}

namespace {

// 'pairs': a code point beyond 16 bits becomes a UTF-16 surrogate pair instead of an error.
std::wstring DecodeUtf8(const char* begin, const char* end, bool pairs) {
    static const unsigned long kOffsets[] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                             0x03C82080UL, 0xFA082080UL, 0x82082080UL};
    std::wstring out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(begin);
    const unsigned char* e = reinterpret_cast<const unsigned char*>(end);
    while (p < e) {
        const unsigned char lead = *p;
        int extra = 0;
        if (lead >= 0xFC)
            extra = 5;
        else if (lead >= 0xF8)
            extra = 4;
        else if (lead >= 0xF0)
            extra = 3;
        else if (lead >= 0xE0)
            extra = 2;
        else if (lead >= 0xC0)
            extra = 1;
        if (e - p <= extra)
            ThrowError("invalid utf-8 string, trailing invalid chars");
        unsigned long ch = 0;
        if (extra >= 4) {
            ch = 0x110000; // not combined; always out of range
        } else {
            for (int i = 0; i <= extra; ++i) {
                ch = (ch << 6) + p[i];
            }
            ch -= kOffsets[extra];
        }
        p += extra + 1;
        if (pairs && ch >= 0x10000 && ch < 0x110000) {
            ch -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (ch >> 10));
            out += static_cast<wchar_t>(0xDC00 + (ch & 0x3FF));
            continue;
        }
        if (ch >= 0x10000)
            ThrowError(
                "can't convert string from UTF-8 to wide char (may be surrogate character or  it's not "
                "UTF-8, but one-byte encoding?");
        out += static_cast<wchar_t>(ch);
    }
    return out;
}

} // namespace

std::wstring Utf8ToWide(const char* begin, const char* end) {
    return DecodeUtf8(begin, end, false);
}

std::wstring Utf8ToUtf16(const std::string& text) {
    return DecodeUtf8(text.data(), text.data() + text.size(), true);
}

std::wstring Utf8ToWide(const std::string& text) {
    return Utf8ToWide(text.data(), text.data() + text.size());
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned long c = static_cast<uint32_t>(text[i]) & 0x1FFFFFu;
        // A surrogate pair is one character of four bytes; a lone surrogate keeps its three.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            const unsigned long low = static_cast<uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace tessel
