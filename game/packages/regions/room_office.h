#pragma once
// Regions of the "RoomOffice" package by number. Numbers marked "assigned" were chosen here; the rest
// are fixed by the office screens.
namespace zel {
namespace regions {
namespace room_office {

constexpr int kRegionCount = 76;
// Positions in the package's texture list (zel::PackageInfo, game/packages/package.h).
enum TTextureSlot {
    kTexButtons = 0,
    kTexNotebookVideo,
    kTexHighlite,
    kTexMail,
    kTexMailSelect,
    kTexSmallElements,
    kTexOfficeCode,
    kTexLettersGhost,
    kTexLettersStart,
    kTexMailDoor,
    kTexMailRear,
    kTexKeyBack,
    kTexNotebook,
    kTexScrollBarline,
    kTexOffice,
    kTexOfficeBlur,
};

constexpr int kForeground = 0;    // full screen, mostly transparent
constexpr int kRoom = 1;          // 1024 x 768 at texel (0, 0)
constexpr int kCloseViewBack = 2; // 512 x 384, drawn at scale 2
constexpr int kCloseViewObject = 3;
constexpr int kCloseViewSharp = 4;
constexpr int kPortrait = 5;
constexpr int kPupil = 6;
constexpr int kPupilGleam = 7;
constexpr int kLampLight = 8;
constexpr int kLightSwitch = 9;
constexpr int kPackageBox = 10;
constexpr int kHighlightNotebook = 11;
constexpr int kHighlightMailbox = 12;
constexpr int kHighlightPackageBox = 13;
constexpr int kHighlightDoor = 14;
constexpr int kNotebookScreen = 15;
constexpr int kNotebookBack1 = 16;
constexpr int kNotebookBack2 = 17;
constexpr int kNotebookLamp = 18;
constexpr int kScrollLine = 19; // natural height 282
constexpr int kVideoMarker = 20;
constexpr int kVideoFrame = 21;
constexpr int kMailboxOpen = 22;
constexpr int kLetterPaper = 23;
constexpr int kOfficeCode = 24;
// Assigned: the notebook scroll bar, four states per arrow, two for the knob.
constexpr int kScrollUp0 = 25;   // 25..28
constexpr int kScrollDown0 = 29; // 29..32
constexpr int kScrollKnob = 33;  // 33, 34
constexpr int kVideoPlay0 = 35;  // 35..38
constexpr int kVideoFrame0 = 39; // 39..54, animation frames
constexpr int kVideoFrameCount = 16;
constexpr int kFloater0 = 55;       // 55..60
constexpr int kRoomLetter0 = 61;    // 61..65
constexpr int kMailLetter0 = 66;    // 66..70
constexpr int kMailLetterLit0 = 71; // 71..75, 512 x 384 drawn at scale 2
constexpr int kLetterCount = 5;

} // namespace room_office
} // namespace regions
} // namespace zel
