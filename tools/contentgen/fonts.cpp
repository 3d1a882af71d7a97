// The fifteen bitmap fonts of the game, rendered from Debian's font packages. Each page is its own
// texture of the Global package and its region starts at texel (0, 0).
#include <algorithm>

#include "game/packages/regions/global.h"
#include "tessel/common/error.h"
#include "tools/contentgen/generator.h"
#include "tools/fontbuilder/font_builder.h"

namespace contentgen {
namespace {

namespace global = zel::regions::global;
using tools::TRgba;

// One output font: its name (used for the ".fontbin" file and in errors), the Global region and
// texture that receive its page, its style, and which character set it is built from.
struct TFontJob {
    const char* mName;
    int mRegion;
    int mTexture;
    tools::TFontStyle mStyle;
    enum { kTextSet, kDigits, kClock } mCharacters;
};

constexpr TRgba kIvory{0xf4, 0xea, 0xd2, 255};
constexpr TRgba kWhite{255, 255, 255, 255};
constexpr TRgba kGoldTop{0xff, 0xe7, 0xa8, 255};
constexpr TRgba kGoldBottom{0xd0, 0x92, 0x3a, 255};
constexpr TRgba kInk{0x1e, 0x14, 0x10, 255};
// Outline and shadow colours are partly transparent, with alpha 230 and 170.
constexpr TRgba kOutline{0x12, 0x0c, 0x06, 230};
constexpr TRgba kShadow{0x02, 0x05, 0x12, 170};

// Every style starts with kDejaVuSans as its fallback file and kOutline and kShadow as its outline
// and glow colours. Outline and glow default to 0.
tools::TFontStyle Style(const char* file, int size, TRgba top, TRgba bottom, int outline = 0, int glow = 0) {
    tools::TFontStyle s;
    s.mFile = file;
    s.mFallbackFile = fonts::kDejaVuSans;
    s.mPixelSize = size;
    s.mTop = top;
    s.mBottom = bottom;
    s.mOutline = outline;
    s.mOutlineColour = kOutline;
    s.mGlow = glow;
    s.mGlowColour = kShadow;
    return s;
}

// Layer fonts share the metrics of their top font; they differ only in look.
tools::TFontStyle OutlineLayer(tools::TFontStyle s, int outline) {
    // The style comes in by value, so file, pixel size and spacing stay those of the base font.
    // OutlineLayer(title, 2) is a solid kOutline face at 46 pixels with a 2-pixel outline and no
    // glow.
    s.mTop = s.mBottom = kOutline;
    s.mOutline = outline;
    s.mGlow = 0;
    return s;
}
// A solid dark face at alpha 200, with no outline and only the glow.
tools::TFontStyle ShadowLayer(tools::TFontStyle s, int glow) {
    s.mTop = s.mBottom = TRgba{0x02, 0x05, 0x12, 200};
    s.mOutline = 0;
    s.mGlow = glow;
    s.mGlowColour = kShadow;
    return s;
}

// One style for each use, then one job for each font. The title and arial_button fonts also get
// "_b1" outline and "_b2" shadow layers built from the same base style.
std::vector<TFontJob> Jobs() {
    std::vector<TFontJob> jobs;
    const auto dialog = Style(fonts::kGaramond, 23, kInk, kInk);
    const auto letter = Style(fonts::kGaramondItalic, 22, kWhite, kWhite);
    const auto menu = Style(fonts::kLibertineBold, 27, kIvory, TRgba{0xe8, 0xc9, 0x8a, 255}, 2);
    const auto title = Style(fonts::kLibertineDisplay, 46, kGoldTop, kGoldBottom);
    const auto button = Style(fonts::kBiolinumBold, 19, kIvory, TRgba{0xf0, 0xd9, 0xa8, 255});
    const auto ingame = Style(fonts::kBiolinumBold, 18, kIvory, TRgba{0xf0, 0xd9, 0xa8, 255}, 2);
    // The articles are printed on newsprint: the glyphs are ink, so the colours the notebook draws
    // them with only darken them further.
    const auto article = Style(fonts::kGaramond, 18, kInk, kInk);
    // Names in the list and the tooltips: large enough to read over the tooltip's light box.
    auto objectName = Style(fonts::kDejaVuSansCondensedBold, 16, kIvory, kIvory, 1);
    // The list sets its own line gap of 18 and steps 18 more per broken line: the second line of a
    // name must fit in that step.
    objectName.mExtraLineHeight = -2;
    const auto objectCount = Style(fonts::kLibertineBold, 20, kGoldTop, kGoldBottom, 2);
    const auto countNum = Style(fonts::kLibertineDisplay, 32, kGoldTop, kGoldBottom, 2);
    auto clock =
        Style(fonts::kSevenSegment, 22, TRgba{0xff, 0xd8, 0x8a, 255}, TRgba{0xf2, 0xa1, 0x3c, 255}, 0, 2);
    // The clock alone changes the fallback to the monospaced font, and it has its own orange glow
    // and 1 extra spacing.
    clock.mFallbackFile = fonts::kDejaVuMono;
    clock.mGlowColour = TRgba{0xf2, 0x8a, 0x2a, 110};
    clock.mSpacing = 1;

    jobs.push_back({"bookman_dialog", global::kFontPageBookmanDialog, global::kTexFontBookmanDialog, dialog,
                    TFontJob::kTextSet});
    jobs.push_back({"breeze_dialog", global::kFontPageBreezeDialog, global::kTexFontBreezeDialog, letter,
                    TFontJob::kTextSet});
    jobs.push_back({"candra_main_menu", global::kFontPageCandraMainMenu, global::kTexFontCandraMainMenu, menu,
                    TFontJob::kTextSet});
    jobs.push_back({"title", global::kFontPageTitle, global::kTexFontTitle, title, TFontJob::kTextSet});
    jobs.push_back({"title_b1", global::kFontPageTitleB1, global::kTexFontTitleB1, OutlineLayer(title, 2),
                    TFontJob::kTextSet});
    jobs.push_back({"title_b2", global::kFontPageTitleB2, global::kTexFontTitleB2, ShadowLayer(title, 5),
                    TFontJob::kTextSet});
    jobs.push_back({"arial_button", global::kFontPageArialButton, global::kTexFontArialButton, button,
                    TFontJob::kTextSet});
    jobs.push_back({"arial_button_b1", global::kFontPageArialButtonB1, global::kTexFontArialButtonB1,
                    OutlineLayer(button, 2), TFontJob::kTextSet});
    jobs.push_back({"arial_button_b2", global::kFontPageArialButtonB2, global::kTexFontArialButtonB2,
                    ShadowLayer(button, 3), TFontJob::kTextSet});
    jobs.push_back({"ingame_button", global::kFontPageIngameButton, global::kTexFontIngameButton, ingame,
                    TFontJob::kTextSet});
    jobs.push_back({"notebook_article", global::kFontPageNotebookArticle, global::kTexFontNotebookArticle,
                    article, TFontJob::kTextSet});
    jobs.push_back({"object_name", global::kFontPageObjectName, global::kTexFontObjectName, objectName,
                    TFontJob::kTextSet});
    jobs.push_back({"object_count", global::kFontPageObjectCount, global::kTexFontObjectCount, objectCount,
                    TFontJob::kTextSet});
    jobs.push_back({"object_count_num", global::kFontPageObjectCountNum, global::kTexFontObjectCountNum,
                    countNum, TFontJob::kDigits});
    jobs.push_back(
        {"clock_digits", global::kFontPageClockDigits, global::kTexFontClockDigits, clock, TFontJob::kClock});
    return jobs;
}

} // namespace

// Printable ASCII (32 to 126), 0xA0 to 0x17F, curly quotes, dashes and the ellipsis, then each
// character of texts from 32 up except the backslash. Control characters are dropped, and
// duplicates are not removed here.
std::u16string TextCharacterSet(const std::u16string& texts) {
    std::u16string set;
    for (char16_t c = 32; c < 127; ++c)
        set.push_back(c);
    // Latin-1 and Latin Extended-A, so that players' names in most European languages can be shown.
    for (char16_t c = 0xA0; c < 0x180; ++c)
        set.push_back(c);
    set += u"\u2018\u2019\u201c\u201d\u2013\u2014\u2026";
    for (char16_t c : texts)
        if (c >= 32 && c != u'\\')
            set.push_back(c);
    return set;
}

// Needs gen.mTextCharacters filled first, which Generate does by calling WriteTexts before this.
void BuildFonts(TGenerator& gen) {
    const std::u16string textSet = TextCharacterSet(gen.mTextCharacters);
    for (const TFontJob& job : Jobs()) {
        std::u16string chars;
        switch (job.mCharacters) {
        case TFontJob::kTextSet:
            chars = textSet;
            break;
        case TFontJob::kDigits:
            // Each fixed set contains '?', 'B' and '8' because the check below requires them in
            // every font.
            chars = u"0123456789/:-+x ?B8";
            break;
        case TFontJob::kClock:
            chars = u"0123456789:- ?B8";
            break;
        }
        const tools::TBuiltFont font = tools::BuildFont(job.mStyle, chars);
        // Throws, naming the font, if any of '?', 'B' or '8' is missing or has a zero width or
        // height.
        for (char16_t must : {u'?', u'B', u'8'}) {
            const auto* glyph = font.Find(must);
            if (glyph == nullptr || glyph->mWidth == 0 || glyph->mHeight == 0)
                tessel::ThrowError("font '%s' lacks a visible '%c'", job.mName, static_cast<char>(must));
        }
        TPicture page(font.mPageWidth, font.mPageHeight);
        page.mRgba = font.mPage;
        // The Global texture is given the page's width before the region is placed in it.
        gen.mTextures.Atlas(gen.mGlobal.mTextures.at(job.mTexture), font.mPageWidth);
        gen.mTextures.Region(gen.mGlobal, job.mRegion, job.mTexture, page, true);
        const tools::TByteVector bin = font.Fontbin();
        // Written to data/gfx/fonts/<name>.fontbin, and only if the bytes changed.
        WriteIfChanged(gen.mGameDir + "/data/gfx/fonts/" + job.mName + ".fontbin", bin);
    }
}

} // namespace contentgen
