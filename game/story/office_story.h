#pragma once
// The story data of the office: the letters and internet articles the stage list attaches to its
// stages, and which of them the current player has reached.
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "game/localization/localization.h"

namespace zel {

class TStageList;
struct TPlayer;

struct TMailMessage {
    std::string mName;
    const loc::TLocString* mText = nullptr;
    int mImageIndex = 0;                              // which of the five letter pictures shows it
    std::string mMinigameFile;                        // below "levels/stages/", empty for none
    std::string mDialogFile;                          // below "levels/stages/", empty for none
    bool mHasCode = false;                            // it comes with the package box
    const loc::TLocString* mMessageBoxText = nullptr; // the five-hint gift's box, or null
};

struct TInternetArticle {
    std::string mName;
    const loc::TLocString* mHeader = nullptr;
    const loc::TLocString* mText = nullptr;
};

struct TStageStory {
    std::string mName;
    std::vector<TInternetArticle> mArticles;
    std::vector<TMailMessage> mLetters;
};

class TOfficeStory {
public:
    // Reads the "internet_article" and "mail_message" children of every stage of the list; missing
    // texts and bad attributes are fatal.
    explicit TOfficeStory(const TStageList& list);

    const std::vector<TStageStory>& Stages() const { return mStages; }

    // The letter that comes with the package box (the first one marked with a code, in list order)
    // and the position of its stage; fatal when no letter carries the mark.
    const TMailMessage& PackageBoxLetter() const;
    int PackageBoxStage() const;
    // The package box stands in the office once its stage is open for the player.
    bool IsPackageBoxAvailable(const TPlayer& player) const;
    // Whether the player opened the stage at that position of the list.
    bool IsStageOpened(const TPlayer& player, int stage) const;
    // The largest list position among the player's opened stages (0 when none); a name that is not in
    // the list is fatal ("Wrong level name %s").
    int LastOpenedStageIndex(const TPlayer& player) const;

private:
    const TStageList& mList;
    std::vector<TStageStory> mStages;
};

namespace office {
// Whether a letter waits unread for the player: the map shows the office button's new-mail look.
bool HasUnreadMail(const TPlayer& player);
} // namespace office

} // namespace zel
