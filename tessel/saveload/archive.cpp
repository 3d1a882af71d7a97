/*
 * Writes and reads the same tree of named XML elements, so one walk over a record's fields can
 * either save or load it. Each archive keeps a current element: Begin descends into a child, Next
 * moves to a sibling, and End climbs back to the parent. Field values are child elements that
 * carry a "val" attribute. The writer builds its document under a "root" element and prints it
 * with Bytes. The reader parses the bytes once and starts at the root element. Calls must pair
 * each Begin with an End, because climbing past the top element throws.
 */
#include "archive.h"

#include <tinyxml.h>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"

namespace tessel {

namespace {
// The reader's and writer's way up; the document itself is not an element.
template <typename TElement> TElement* ParentElement(TElement* node) {
    // A null node, a parent that is the document itself, or a node with no parent all end in the
    // same thrown error.
    auto* parent = node ? node->Parent() : nullptr;
    auto* element = parent ? parent->ToElement() : nullptr;
    if (!element)
        ThrowError("mCurNode");
    return element;
}
} // namespace

// ---- TWriteToVec ----

TWriteToVec::TWriteToVec() : mDoc(std::make_unique<TiXmlDocument>()) {
    mCurNode = mDoc->LinkEndChild(new TiXmlElement("root"))->ToElement();
}

TWriteToVec::~TWriteToVec() = default;

bool TWriteToVec::Begin(const char* name) {
    // The new child becomes current, so values written next land inside it until End or Next.
    mCurNode = mCurNode->LinkEndChild(new TiXmlElement(name))->ToElement();
    return true;
}

bool TWriteToVec::Next(const char* name) {
    // Writing never fails to find a sibling: it closes the current element and opens a fresh one
    // of the same parent.
    mCurNode = ParentElement(mCurNode);
    return Begin(name);
}

void TWriteToVec::End() {
    mCurNode = ParentElement(mCurNode);
}

void TWriteToVec::WriteValue(const char* name, const char* text) {
    auto* element = new TiXmlElement(name);
    element->SetAttribute("val", text);
    mCurNode->LinkEndChild(element);
}

std::vector<uint8_t> TWriteToVec::Bytes() const {
    TiXmlPrinter printer;
    mDoc->Accept(&printer);
    std::vector<uint8_t> bytes;
    bytes.reserve(4000);
    const char* text = printer.CStr();
    bytes.insert(bytes.end(), text, text + printer.Size());
    return bytes;
}

// ---- TReadFromMem ----

TReadFromMem::TReadFromMem(const uint8_t* data, size_t size) : mDoc(std::make_unique<TiXmlDocument>()) {
    // The parser wants a terminated text; an embedded zero simply ends it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    xml::ParseString(*mDoc, text.c_str());
    // An empty or zero-length block gives no root element and is a thrown error, as is any parse
    // error.
    mCurNode = mDoc->RootElement();
    if (!mCurNode)
        ThrowError("mCurNode");
}

TReadFromMem::~TReadFromMem() = default;

bool TReadFromMem::Begin(const char* name) {
    const TiXmlElement* child = mCurNode->FirstChildElement(name);
    if (!child)
        return false;
    mCurNode = child;
    return true;
}

bool TReadFromMem::Next(const char* name) {
    const TiXmlElement* previous = mCurNode;
    // The parent is made current before the sibling is looked up, so a false return leaves the
    // parent current and the caller must not call End again for the element it left. For example,
    // with a field element holding two "el" children, Begin, Next and Next return true, true and
    // false, and the field element is current at the end.
    mCurNode = ParentElement(mCurNode);
    const TiXmlElement* sibling = previous->NextSiblingElement(name);
    if (!sibling)
        return false;
    mCurNode = sibling;
    return true;
}

void TReadFromMem::End() {
    mCurNode = ParentElement(mCurNode);
}

const char* TReadFromMem::ReadValue(const char* name) const {
    const TiXmlElement* child = mCurNode->FirstChildElement(name);
    return child ? child->Attribute("val") : nullptr;
}

// ---- field encodings ----

namespace archive {

void Field(TArchive& ar, const char* name, int& value) {
    if (ar.IsReading()) {
        if (const char* text = ar.ReadValue(name))
            value = ParseInt(text);
    } else {
        // Because of "%d", 42 is written as "42"; reading it back goes through ParseInt.
        ar.WriteValue(name, Format("%d", value).c_str());
    }
}

void Field(TArchive& ar, const char* name, float& value) {
    if (ar.IsReading()) {
        if (const char* text = ar.ReadValue(name))
            value = ParseFloat(text);
    } else {
        // "%f" keeps six decimals, so 0.8f is written as "0.800000" and parsed back by ParseFloat.
        ar.WriteValue(name, Format("%f", static_cast<double>(value)).c_str());
    }
}

void Field(TArchive& ar, const char* name, std::string& value) {
    if (ar.IsReading()) {
        if (const char* text = ar.ReadValue(name))
            value = text;
    } else {
        ar.WriteValue(name, value.c_str());
    }
}

} // namespace archive
} // namespace tessel
