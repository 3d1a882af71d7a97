#pragma once
// The two archives of the profile walk: one field walk serves both saving and loading.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace tessel {

// An XML archive positioned on a current element; field elements are its children.
class TArchive {
public:
    virtual ~TArchive() = default;
    // Enters the child of that name (writing: a new one); false when reading finds none.
    virtual bool Begin(const char* name) = 0;
    // Steps to the next sibling of that name (writing: a new one); false leaves the parent current.
    virtual bool Next(const char* name) = 0;
    // Returns to the parent.
    virtual void End() = 0;
    // The "val" attribute of the first child of that name, or null (always null when writing).
    virtual const char* ReadValue(const char* name) const = 0;
    // Appends a child of that name whose "val" is the text (nothing when reading).
    virtual void WriteValue(const char* name, const char* text) = 0;
    virtual bool IsReading() const = 0;
};

// Builds the document "root" in memory; Bytes() gives the printed text.
struct TWriteToVec : public TArchive {
    TWriteToVec();
    ~TWriteToVec() override;
    bool Begin(const char* name) override;
    bool Next(const char* name) override;
    void End() override;
    const char* ReadValue(const char* /*name*/) const override { return nullptr; }
    void WriteValue(const char* name, const char* text) override;
    bool IsReading() const override { return false; }
    // The document as printed by the XML library.
    std::vector<uint8_t> Bytes() const;

private:
    std::unique_ptr<TiXmlDocument> mDoc;
    TiXmlElement* mCurNode;
};

// Parses a memory block (the XML errors are thrown) and walks it from its root element.
struct TReadFromMem : public TArchive {
    TReadFromMem(const uint8_t* data, size_t size);
    ~TReadFromMem() override;
    bool Begin(const char* name) override;
    bool Next(const char* name) override;
    void End() override;
    const char* ReadValue(const char* name) const override;
    void WriteValue(const char* /*name*/, const char* /*text*/) override {}
    bool IsReading() const override { return true; }

private:
    std::unique_ptr<TiXmlDocument> mDoc;
    const TiXmlElement* mCurNode;
};

// Field encodings shared by every record walked through an archive. Reading leaves a field whose
// element or value is missing untouched; a value that is not a number is a thrown error.
namespace archive {

void Field(TArchive& ar, const char* name, int& value);
void Field(TArchive& ar, const char* name, float& value);
void Field(TArchive& ar, const char* name, std::string& value);

// A list: the field element holds one "el" per entry, each holding its value as a nested "el".
template <typename T> void Field(TArchive& ar, const char* name, std::vector<T>& list) {
    if (!ar.Begin(name))
        return;
    if (ar.IsReading()) {
        list.clear();
        for (bool more = ar.Begin("el"); more; more = ar.Next("el")) {
            T item{};
            Field(ar, "el", item);
            list.push_back(item);
        }
        // A failed Next has already left the field element current.
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            if (i == 0)
                ar.Begin("el");
            else
                ar.Next("el");
            Field(ar, "el", list[i]);
        }
        if (!list.empty())
            ar.End();
    }
    ar.End();
}

} // namespace archive
} // namespace tessel
