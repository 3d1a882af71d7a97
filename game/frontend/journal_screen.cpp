/*
 * Fills the journal book with rows from the current journal: the objective, then the dialog lines
 * read, grouped by case with each speaker, then the letters and the articles. Each section opens
 * with a heading in kHeading. The story, letter and article sections show the _journal_empty text
 * when they hold nothing.
 */
#include "journal_screen.h"

#include <string>

#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/stage_list.h"

namespace zel {

namespace {

constexpr uint32_t kHeading = 0xFFF2B45Au; // lamp light
constexpr uint32_t kSpeaker = 0xFFC9A45Cu; // brass
constexpr uint32_t kBody = 0xFFEFE3C8u;    // ivory
constexpr int kIndent = 22;
constexpr int kSectionGap = 18;
constexpr int kParagraphGap = 8;

// "Case <n>" by the stage's place in the story; a stage the list does not hold keeps a plain heading.
std::wstring CaseHeading(const std::string& stage) {
    if (const TGlobalResources* resources = GetResources()) {
        const std::vector<TStageListEntry>& stages = resources->Stages().Stages();
        for (size_t i = 0; i < stages.size(); ++i)
            if (stages[i].mName == stage)
                return WithNumbers(BookText("_journal_case"), {static_cast<int>(i) + 1});
    }
    return BookText("_journal_notes");
}

} // namespace

void TJournalDialog::Fill() {
    journal::Flush();
    const TJournal& journal = journal::Current();
    mTitle = BookText("_journal_title");
    mSubtitle.clear();
    AddText(BookText("_journal_objective"), FONT_BREEZE_DIALOG, kHeading);
    AddText(journal.mObjective.empty() ? BookText("_journal_no_objective") : journal.mObjective,
            FONT_OBJECT_NAME, kBody, kIndent, kSectionGap);

    AddText(BookText("_journal_story"), FONT_BREEZE_DIALOG, kHeading);
    int lines = 0;
    for (const TJournalStage& stage : journal.mStages) {
        // A stage with no lines is left out whole, heading included, but it still counts in the
        // logged number of cases.
        if (stage.mLines.empty())
            continue;
        AddText(CaseHeading(stage.mName), FONT_BREEZE_DIALOG, kSpeaker, kIndent / 2, kParagraphGap / 2);
        for (const TJournalLine& line : stage.mLines) {
            // A line with no speaker is attributed to the _journal_narrator text.
            AddText(line.mSpeaker.empty() ? BookText("_journal_narrator") : line.mSpeaker, FONT_OBJECT_NAME,
                    kSpeaker, kIndent);
            AddText(line.mText, FONT_OBJECT_NAME, kBody, 2 * kIndent, kParagraphGap);
            ++lines;
        }
    }
    // lines counts dialog lines over all stages; with none, a single empty row stands under the
    // story heading.
    if (lines == 0)
        AddText(BookText("_journal_empty"), FONT_OBJECT_NAME, kBody, kIndent);
    AddSpace(kSectionGap);

    AddText(BookText("_journal_letters"), FONT_BREEZE_DIALOG, kHeading);
    for (const std::string& letter : journal.mLetters)
        AddText(BookText(("_mail_" + letter).c_str()), FONT_OBJECT_NAME, kBody, kIndent, kSectionGap);
    if (journal.mLetters.empty())
        AddText(BookText("_journal_empty"), FONT_OBJECT_NAME, kBody, kIndent, kSectionGap);

    AddText(BookText("_journal_articles"), FONT_BREEZE_DIALOG, kHeading);
    for (const std::string& article : journal.mArticles) {
        // An article shows a header row from "_article_header__" plus its id, and its body from
        // "_article__" plus the id.
        AddText(BookText(("_article_header__" + article).c_str()), FONT_OBJECT_NAME, kSpeaker, kIndent);
        AddText(BookText(("_article__" + article).c_str()), FONT_OBJECT_NAME, kBody, kIndent, kSectionGap);
    }
    if (journal.mArticles.empty())
        AddText(BookText("_journal_empty"), FONT_OBJECT_NAME, kBody, kIndent);
    LOG_INFO("journal shown: %d lines of %d cases, %d letters, %d articles, %d rows", lines,
             static_cast<int>(journal.mStages.size()), static_cast<int>(journal.mLetters.size()),
             static_cast<int>(journal.mArticles.size()), static_cast<int>(mRows.size()));
}

} // namespace zel
