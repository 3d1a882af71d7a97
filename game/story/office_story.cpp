/*
 * Builds the office's story data from the stage list's XML and answers questions about it. Each
 * stage, in list order, becomes a TStageStory whose internet_article and mail_message children
 * become articles and letters, with their texts looked up under keys derived from their names.
 * Later queries search these stages: the package-box letter is the first letter marked with a
 * code, and whether a stage is open is a name lookup in the player's list of opened stages.
 */
#include "office_story.h"

#include <tinyxml.h>

#include <algorithm>

#include "game/core/player.h"
#include "game/core/stage_list.h"

namespace zel {

namespace {

// File names of letters are kept in 255-character buffers by the data's rules.
std::string FileAttribute(const TiXmlElement& e, const char* name) {
    const char* value = e.Attribute(name);
    if (!value)
        return std::string();
    std::string file(value);
    // A missing attribute gives an empty name; one longer than 255 characters is fatal.
    if (file.size() > 255)
        ThrowError("append overflow");
    return file;
}

TMailMessage ReadLetter(const TiXmlElement& e) {
    TMailMessage m;
    m.mName = xml::RequireAttribute(&e, "name");
    // A letter named "intro" takes its text from "_mail_intro".
    m.mText = loc::GetLocString("_mail_" + m.mName);
    m.mImageIndex = ParseInt(xml::RequireAttribute(&e, "imageindex"));
    m.mMinigameFile = FileAttribute(e, "minigame_file");
    m.mDialogFile = FileAttribute(e, "dialog_file");
    // has_code is optional: a missing attribute leaves false, and any nonzero integer sets the
    // mark.
    if (const char* code = e.Attribute("has_code"))
        m.mHasCode = ParseInt(code) != 0;
    // Only the presence of message_box matters; its value is never read, and the box text uses the
    // key with "_box" appended.
    if (e.Attribute("message_box"))
        m.mMessageBoxText = loc::GetLocString("_mail_" + m.mName + "_box");
    return m;
}

} // namespace

TOfficeStory::TOfficeStory(const TStageList& list) : mList(list) {
    for (const TStageListEntry& entry : list.Stages()) {
        TStageStory stage;
        stage.mName = entry.mName;
        const TiXmlElement& e = *entry.mElement;
        for (const TiXmlElement* a = e.FirstChildElement("internet_article"); a;
             a = a->NextSiblingElement("internet_article")) {
            TInternetArticle article;
            article.mName = xml::RequireAttribute(a, "name");
            // An article named "x" reads "_article_header__x" and "_article__x".
            article.mHeader = loc::GetLocString("_article_header__" + article.mName);
            article.mText = loc::GetLocString("_article__" + article.mName);
            stage.mArticles.push_back(article);
        }
        for (const TiXmlElement* m = e.FirstChildElement("mail_message"); m;
             m = m->NextSiblingElement("mail_message"))
            stage.mLetters.push_back(ReadLetter(*m));
        mStages.push_back(std::move(stage));
    }
}

int TOfficeStory::PackageBoxStage() const {
    // Stages are scanned in list order and letters in file order, so the first marked letter wins
    // even if later stages have more.
    for (size_t s = 0; s < mStages.size(); ++s)
        for (const TMailMessage& m : mStages[s].mLetters)
            if (m.mHasCode)
                return static_cast<int>(s);
    ThrowError("Can't find mail message from packagebox");
}

const TMailMessage& TOfficeStory::PackageBoxLetter() const {
    // PackageBoxStage has already thrown when no letter is marked, so this loop finds one in that
    // stage.
    for (const TMailMessage& m : mStages[static_cast<size_t>(PackageBoxStage())].mLetters)
        if (m.mHasCode)
            return m;
    ThrowError("Can't find mail message from packagebox");
}

bool TOfficeStory::IsStageOpened(const TPlayer& player, int stage) const {
    // A position outside the list, such as -1, counts as not opened rather than being fatal.
    if (stage < 0 || stage >= static_cast<int>(mStages.size()))
        return false;
    const std::string& name = mStages[static_cast<size_t>(stage)].mName;
    return std::find(player.mOpenedStages.begin(), player.mOpenedStages.end(), name) !=
           player.mOpenedStages.end();
}

bool TOfficeStory::IsPackageBoxAvailable(const TPlayer& player) const {
    return IsStageOpened(player, PackageBoxStage());
}

int TOfficeStory::LastOpenedStageIndex(const TPlayer& player) const {
    // Starting at 0 means a player with no opened stages gets the same answer as one who opened
    // only the first stage.
    int last = 0;
    for (const std::string& name : player.mOpenedStages)
        last = std::max(last, mList.StageIndex(name));
    return last;
}

namespace office {
bool HasUnreadMail(const TPlayer& player) {
    return player.mOpened != 0;
}
} // namespace office

} // namespace zel
