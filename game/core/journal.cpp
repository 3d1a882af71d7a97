/*
 * Keeps a profile's story journal, which holds the stages and their spoken lines, the objective,
 * letters, articles, progress and trophies, in an XML file in the user's profile folder. Text
 * builds the document and Parse reads it back. Parse refuses anything malformed, of another
 * version, with unknown elements, or over the length and count limits. ReadFile caps the file size
 * before reading. Peek and Load both turn a missing or damaged file into an empty journal, but
 * only Load sets a damaged file aside, and Save logs a failure instead of throwing it.
 */
#include "journal.h"

#include <algorithm>
#include <tinyxml.h>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/tixml.h"
#include "tessel/saveload/profile_files.h"

namespace zel {

namespace {

// The file stores these keys rather than indexes: Parse maps each key back to its position, so a
// key that is renamed here no longer matches and that trophy is dropped on load.
const char* const kTrophyKeys[TROPHY_COUNT] = {
    "first_case",      "sharp_eye",     "quick_eye",    "own_wits",      "puzzler",
    "nothing_skipped", "hidden_hint",   "city_lights",  "all_letters",   "all_articles",
    "lantern_ending",  "parcel_ending", "both_endings", "classic_story",
};

// Parse accepts only this exact version, because the range given to RequireIntWithin is kVersion
// to kVersion.
constexpr int kVersion = 1;
// Far more than the longest story writes; nothing larger is read.
constexpr uint64_t kMaxFileBytes = 8u << 20;

// The length limit counts UTF-16 units after conversion, not the UTF-8 bytes in the file.
std::wstring BoundedText(const TiXmlElement* e, const char* name) {
    std::wstring text = tessel::Utf8ToUtf16(tessel::xml::RequireAttribute(e, name));
    if (text.size() > TJournal::kMaxTextLength)
        tessel::ThrowError("a text of %zu characters, more than %zu", text.size(), TJournal::kMaxTextLength);
    return text;
}

// An empty name is refused as well, and the limit counts bytes, not characters.
std::string BoundedName(const TiXmlElement* e) {
    std::string name = tessel::xml::RequireAttribute(e, "name");
    if (name.empty() || name.size() > TJournal::kMaxNameLength)
        tessel::ThrowError("a name of %zu bytes", name.size());
    return name;
}

// The count is checked before adding, so a list holds at most 'limit' entries and the entry past
// that throws.
template <typename T> void AddBounded(std::vector<T>& list, T value, size_t limit, const char* what) {
    if (list.size() >= limit)
        tessel::ThrowError("more than %zu %s", limit, what);
    list.push_back(std::move(value));
}

// Each new element is handed to root with LinkEndChild, and the document then owns and frees it.
void AddNames(TiXmlElement* root, const char* tag, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto* e = new TiXmlElement(tag);
        e->SetAttribute("name", name.c_str());
        root->LinkEndChild(e);
    }
}

} // namespace

// Returns null for any index outside 0 to TROPHY_COUNT-1.
const char* TrophyKey(int trophy) {
    return trophy >= 0 && trophy < TROPHY_COUNT ? kTrophyKeys[trophy] : nullptr;
}

int TJournal::TrophyCount() const {
    return static_cast<int>(std::count(mTrophies.begin(), mTrophies.end(), true));
}

// mTrophies and mStageCount are left untouched, so a new story clears the story progress but keeps
// the trophies already won.
void TJournal::NewStory(int classic) {
    mStages.clear();
    mObjective.clear();
    mLetters.clear();
    mArticles.clear();
    mSkippedPuzzle = false;
    mStagesReached = 0;
    mClassic = classic;
}

bool TJournal::operator==(const TJournal& o) const {
    return mStages == o.mStages && mObjective == o.mObjective && mLetters == o.mLetters &&
           mArticles == o.mArticles && mSkippedPuzzle == o.mSkippedPuzzle &&
           mStagesReached == o.mStagesReached && mStageCount == o.mStageCount && mClassic == o.mClassic &&
           mTrophies == o.mTrophies;
}

namespace journal {

// For example, id 3 gives "<profiles folder>/3.journal.xml", which the readers open under the
// user's home root.
std::string JournalPath(int id) {
    return tessel::Format("%s/%d.journal.xml", tessel::profiles::kProfilesFolder, id);
}

// Writes the progress first, then the won trophies, the objective, the stages with their lines,
// and finally the letters and articles; Parse accepts these children in any order.
std::vector<uint8_t> Text(const TJournal& journal) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = doc.LinkEndChild(new TiXmlElement("journal"))->ToElement();
    root->SetAttribute("version", kVersion);
    auto* progress = new TiXmlElement("progress");
    progress->SetAttribute("reached", journal.mStagesReached);
    progress->SetAttribute("of", journal.mStageCount);
    progress->SetAttribute("classic", journal.mClassic);
    progress->SetAttribute("skipped_puzzle", journal.mSkippedPuzzle ? 1 : 0);
    root->LinkEndChild(progress);
    // Only won trophies get an element, and a trophy with no element reads back as not won.
    for (int t = 0; t < TROPHY_COUNT; ++t) {
        if (!journal.mTrophies[static_cast<size_t>(t)])
            continue;
        auto* e = new TiXmlElement("trophy");
        e->SetAttribute("name", kTrophyKeys[t]);
        root->LinkEndChild(e);
    }
    // An empty objective writes no element, and Parse then leaves mObjective empty, so a round
    // trip keeps it the same.
    if (!journal.mObjective.empty()) {
        auto* e = new TiXmlElement("objective");
        e->SetAttribute("t", tessel::WideToUtf8(journal.mObjective).c_str());
        root->LinkEndChild(e);
    }
    for (const TJournalStage& stage : journal.mStages) {
        auto* s = new TiXmlElement("stage");
        s->SetAttribute("name", stage.mName.c_str());
        for (const TJournalLine& line : stage.mLines) {
            auto* l = new TiXmlElement("line");
            l->SetAttribute("who", tessel::WideToUtf8(line.mSpeaker).c_str());
            l->SetAttribute("t", tessel::WideToUtf8(line.mText).c_str());
            s->LinkEndChild(l);
        }
        root->LinkEndChild(s);
    }
    AddNames(root, "letter", journal.mLetters);
    AddNames(root, "article", journal.mArticles);
    // The printed text lives inside 'printer', so it is copied into the returned bytes before the
    // printer goes out of scope.
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const char* text = printer.CStr();
    return std::vector<uint8_t>(text, text + printer.Size());
}

TJournal Parse(const std::vector<uint8_t>& bytes) {
    TiXmlDocument doc;
    tessel::xml::ParseText(doc, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (doc.Error())
        tessel::ThrowError("not a well-formed document (%s)", doc.ErrorDesc());
    const TiXmlElement* root = doc.RootElement();
    if (!root || std::string(root->Value()) != "journal")
        tessel::ThrowError("no journal element");
    if (tessel::xml::RequireIntWithin(root, "version", kVersion, kVersion) != kVersion)
        tessel::ThrowError("unknown version");
    TJournal journal;
    const TiXmlElement& progress = tessel::xml::RequireUniqueChild(root, "progress");
    // 'of' is read before 'reached' so that it can bound it; for example of=12 allows reached to
    // be 0 to 12.
    journal.mStageCount = tessel::xml::RequireIntWithin(&progress, "of", 0, TJournal::kMaxStageCount);
    journal.mStagesReached = tessel::xml::RequireIntWithin(&progress, "reached", 0, journal.mStageCount);
    journal.mClassic = tessel::xml::RequireIntWithin(&progress, "classic", 0, 1);
    journal.mSkippedPuzzle = tessel::xml::RequireIntWithin(&progress, "skipped_puzzle", 0, 1) != 0;
    // A second objective element replaces the first, and repeated letter or article names are kept
    // as repeats that count toward kMaxNames.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        if (tag == "trophy") {
            const std::string name = BoundedName(e);
            const auto* at = std::find_if(std::begin(kTrophyKeys), std::end(kTrophyKeys),
                                          [&](const char* key) { return name == key; });
            // A trophy a later version added is not ours to show; it is dropped, not fatal.
            if (at != std::end(kTrophyKeys))
                journal.mTrophies[static_cast<size_t>(at - std::begin(kTrophyKeys))] = true;
        } else if (tag == "objective") {
            journal.mObjective = BoundedText(e, "t");
        } else if (tag == "stage") {
            TJournalStage stage;
            stage.mName = BoundedName(e);
            // Only 'line' children are read, and any other child of a stage is passed over without
            // error.
            for (const TiXmlElement* l = e->FirstChildElement("line"); l; l = l->NextSiblingElement("line"))
                AddBounded(stage.mLines, TJournalLine{BoundedText(l, "who"), BoundedText(l, "t")},
                           TJournal::kMaxLinesPerStage, "lines in a stage");
            AddBounded(journal.mStages, std::move(stage), TJournal::kMaxStages, "stages");
        } else if (tag == "letter") {
            AddBounded(journal.mLetters, BoundedName(e), TJournal::kMaxNames, "letters");
        } else if (tag == "article") {
            AddBounded(journal.mArticles, BoundedName(e), TJournal::kMaxNames, "articles");
        } else if (tag != "progress") {
            tessel::ThrowError("unknown element '%s'", tag.c_str());
        }
    }
    return journal;
}

namespace {

TJournal ReadFile(const std::string& path) {
    const tessel::TExpectedErrorsScope quiet; // a damaged journal is logged, never asked about
    tessel::TFileCloser file(tessel::fs::OpenFile(path.c_str(), tessel::RD_USER_HOME, tessel::OM_READ));
    // The size is checked before ReadAll, so an oversized file is refused before any buffer is
    // filled; the cap is 8 MiB.
    const uint64_t size = tessel::fs::FileSize(file.Get(), path.c_str());
    if (size > kMaxFileBytes)
        tessel::ThrowError("%llu bytes, more than a journal can hold", static_cast<unsigned long long>(size));
    std::vector<uint8_t> bytes;
    tessel::fs::ReadAll(file.Get(), path.c_str(), bytes);
    return Parse(bytes);
}

} // namespace

// Only looks: a damaged file is logged and left where it is, unlike in Load.
TJournal Peek(int id) {
    const std::string path = JournalPath(id);
    if (!tessel::fs::FileExists(tessel::RD_USER_HOME, path.c_str()))
        return TJournal{};
    try {
        return ReadFile(path);
    } catch (const std::exception& e) {
        LOG_WARNING("journal: '%s' is damaged (%s)", path.c_str(), e.what());
        return TJournal{};
    }
}

TJournal Load(int id) {
    const std::string path = JournalPath(id);
    if (!tessel::fs::FileExists(tessel::RD_USER_HOME, path.c_str())) {
        LOG_INFO("journal: '%s' not there, starting an empty journal", path.c_str());
        return TJournal{};
    }
    try {
        TJournal journal = ReadFile(path);
        LOG_INFO("journal: '%s' read (%d stages, %d trophies)", path.c_str(),
                 static_cast<int>(journal.mStages.size()), journal.TrophyCount());
        return journal;
    } catch (const std::exception& e) {
        LOG_WARNING("journal: '%s' is damaged (%s), starting an empty journal", path.c_str(), e.what());
        // Load, unlike Peek, passes the damaged file to SetAside before returning an empty
        // journal.
        tessel::profiles::SetAside(path.c_str());
        return TJournal{};
    }
}

// Failures are logged and swallowed, so the caller never learns that the save did not happen.
void Save(int id, const TJournal& journal) {
    const std::string path = JournalPath(id);
    try {
        tessel::profiles::CommitFile(path.c_str(), Text(journal));
    } catch (const std::exception& e) {
        LOG_ERROR("journal: can't save '%s' (%s)", path.c_str(), e.what());
    }
}

} // namespace journal
} // namespace zel
