#include "tixml.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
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
} // namespace

void ParseText(TiXmlDocument& doc, const char* text, size_t size) {
    std::vector<char> buffer(size + kParserPadding, 0);
    if (size)
        std::memcpy(buffer.data(), text, size);
    doc.Clear();
    doc.ClearError();
    doc.Parse(buffer.data());
}

void LoadFile(const char* relativePath, TRootDir root, TiXmlDocument& doc) {
    TFileCloser file(fs::OpenFile(relativePath, root, OM_READ));
    const uint64_t size = fs::FileSize(file.Get(), relativePath);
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
        ThrowError("can't parse xml: %s(%d), row=%d, col=%d, xml:\n %s", doc.ErrorDesc(), doc.ErrorId(),
                   doc.ErrorRow(), doc.ErrorCol(), text ? text : "");
}

const char* RequireAttribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    if (!value)
        ThrowError("can't find attribute '%s' in element '%s' at line %d col %d", name, element->Value(),
                   element->Row(), element->Column());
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

int ParseInt(const char* text) {
    // Base 0 accepts what "%i" does (0x for hex, a leading 0 for octal) with range checks.
    if (!text || !*text)
        ThrowError("can't convert '%s' to integer", text ? text : "(null)");
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 0);
    // Like scanf, leading white space is skipped; trailing characters are not allowed.
    if (end == text || *end != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        ThrowError("can't convert '%s' to integer", text);
    return static_cast<int>(v);
}

float ParseFloat(const char* text) {
    if (!text || !*text)
        ThrowError("can't convert '%s' to float", text ? text : "(null)");
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text || *end != 0)
        ThrowError("can't convert '%s' to float", text);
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
        unsigned long c = static_cast<unsigned long>(text[i]) & 0x1FFFFF;
        // A surrogate pair is one character of four bytes; a lone surrogate keeps its three.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            const unsigned long low = static_cast<unsigned long>(text[i + 1]);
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
