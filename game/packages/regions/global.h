#pragma once
// Regions of the "Global" package by number (its texture list and region count are the package
// table's, game/packages/package.h). Numbers given by the screens that draw them are fixed;
// the others were assigned here from the numbers no screen claims (each marked "assigned").
namespace zel {
namespace regions {
namespace global {

constexpr int kRegionCount = 496;

// Positions in the package's texture list (zel::PackageInfo, game/packages/package.h).
enum TTextureSlot {
    kTexButtons = 0,
    kTexChooseStage,
    kTexChooseStageGray,
    kTexDialogFrame,
    kTexGameStuff,
    kTexLevelLights,
    kTexMainMenu,
    kTexMainMenuFx,
    kTexMapAnimations,
    kTexMapWindows,
    kTexOther,
    kTexTelephonePortrait,
    kTexFontArialButton,
    kTexFontArialButtonB1,
    kTexFontArialButtonB2,
    kTexFontBookmanDialog,
    kTexFontBreezeDialog,
    kTexFontCandraMainMenu,
    kTexFontClockDigits,
    kTexFontIngameButton,
    kTexFontNotebookArticle,
    kTexFontObjectCount,
    kTexFontObjectCountNum,
    kTexFontObjectName,
    kTexFontTitle,
    kTexFontTitleB1,
    kTexFontTitleB2,
    kTexMapCityLight,
    kTexDeadHouse,
    kTexDeadHouseFog,
    kTexDeadHouseLight,
    kTexMapBackground,
    kTexMapSea,
    kTexMapClouds,
    kTexMapLocationBar,
    kTexSeaWater,
    kTexBorderBack,
    kTexMenuBackgroundDown,
    kTexMenuBackgroundUp,
    kTexMenuCloud,
    kTexMenuFogDown,
    kTexMenuFogUp,
    kTexMenuLight,
    kTexMenuMoon,
    kTexMenuStarSky,
    kTexNeonCat,
    kTexNeonMouse,
    kTexMosaicSun,
};

// Assigned: the game's own mouse cursor; its hot spot is pixel (13, 15).
constexpr int kCursor = 0;
constexpr int kCursorHotSpotX = 13;
constexpr int kCursorHotSpotY = 15;

// Font pages; each starts at texture coordinate 0 of its own texture.
constexpr int kFontPageBookmanDialog = 1;
constexpr int kFontPageBreezeDialog = 2;
constexpr int kFontPageCandraMainMenu = 3;
constexpr int kFontPageTitle = 4;
constexpr int kFontPageTitleB1 = 5;
constexpr int kFontPageTitleB2 = 6;
constexpr int kFontPageArialButton = 7;
constexpr int kFontPageArialButtonB1 = 8;
constexpr int kFontPageArialButtonB2 = 9;
constexpr int kFontPageIngameButton = 10;
constexpr int kFontPageNotebookArticle = 11;
constexpr int kFontPageObjectName = 12;
constexpr int kFontPageObjectCount = 13;
constexpr int kFontPageObjectCountNum = 14;
constexpr int kFontPageClockDigits = 15;

// Assigned: the soft dot of the dim overlay's motes.
constexpr int kMote = 16;
// Assigned: the sparkle of the HUD's ambient sparkles, emitters and hint sparkles.
constexpr int kSparkle = 17;

// Dialog frame of message boxes and panels.
constexpr int kDialogFrameEdge = 18;
constexpr int kDialogFrameCorner = 19;
constexpr int kDialogFrameBackground = 20;
constexpr int kDialogFrameOrnamentLeft = 21;
constexpr int kDialogFrameOrnamentRight = 22;
// Options dialog slider tracks.
constexpr int kSliderTrackSound = 23;
constexpr int kSliderTrackMusic = 24;
// Soft glow behind main-menu buttons and the highlighted player row.
constexpr int kButtonGlow = 25;
// Assigned: the glow of the basket in the HUD's bottom-right panel.
constexpr int kBasketGlow = 26;

// Main-menu backdrop.
constexpr int kMenuBackdropLower = 27; // at (0, 308)
constexpr int kMenuBackdropUpper = 28; // at (0, 0)
constexpr int kMenuFogLower = 29;      // 512 wide, tiles horizontally
constexpr int kMenuFogUpper = 30;      // 512 wide, tiles horizontally
constexpr int kMenuTwinkle = 31;
constexpr int kMenuSky = 32;    // 1024 x 768
constexpr int kMenuClouds = 33; // 1024 wide, tiles horizontally
constexpr int kMenuMoonGlow = 34;
constexpr int kMenuFlickerLight0 = 35; // 35..38
constexpr int kMenuFlickerLightCount = 4;
constexpr int kDialogFrameSpark = 39;
constexpr int kMenuRaysGlow = 40;

// Assigned: speech-bubble frame pieces (top-left, bottom-left, top-right, bottom-right corners,
// top, bottom, left, right edges).
constexpr int kSpeechFrame0 = 41; // 41..48
// Assigned: narration frame pieces, same order.
constexpr int kNarrationFrame0 = 49; // 49..56
constexpr int kStretchFramePieces = 8;
// Assigned: HUD pictures of the hidden-object scenes.
constexpr int kHudListPanel = 57;       // the item list at the right edge
constexpr int kHudCornerPanel = 58;     // bottom-right panel with the basket
constexpr int kGlowTextButtonGlow = 59; // hover glow of text buttons
constexpr int kHudTopPanel = 60;        // top-right panel with the clock and menu button
constexpr int kHudHintButton = 61;      // hint button background
constexpr int kHudHintIcon = 62;        // one stored hint
constexpr int kHudHintHighlight = 63;
constexpr int kHudDiffDivider = 64; // 768 pixels high
constexpr int kHudDiffMarker = 65;  // mirrored cursor marker
constexpr int kHudSignPoint = 66;
constexpr int kHudTraceLine = 67; // stretched along trace lines
constexpr int kHudSignLine = 68;  // stretched along sign previews
constexpr int kFoundRay0 = 69;    // 69..71, the found-item glow rays
constexpr int kFoundRayCount = 3;
constexpr int kHudMinigamePanel = 72;
constexpr int kInGameMenuBackground = 73;
constexpr int kMosaicGlow = 74;
// Assigned: city map pictures.
constexpr int kMapAllLit = 75;
constexpr int kMapOfficeButtonActive = 76;
constexpr int kMapOfficeButtonInactive = 77;
constexpr int kMapOfficeButtonGlow = 78;

// City map: lit windows, window i = region kMapWindow0 + i.
constexpr int kMapWindow0 = 79;
constexpr int kMapWindowCount = 186;

// Assigned: the rest of the city map.
constexpr int kMapBackground = 265;     // fewer than 19 open locations
constexpr int kMapBackgroundLate = 266; // 19 or more
constexpr int kMapSea = 267;
constexpr int kMapSeaWater = 268;
constexpr int kMapClouds = 269;
constexpr int kMapCityLights = 270;
constexpr int kMapDeadHouse = 271;
constexpr int kMapDeadHouseFog = 272;
constexpr int kMapDeadHouseLight = 273;
constexpr int kMapSmoke = 274;
constexpr int kMapSpotCorner0 = 275; // 275..278, tutorial spotlight corners
constexpr int kMapLocationBarLeft = 279;
constexpr int kMapLocationBarMiddle = 280;
constexpr int kMapLocationBarRight = 281;
constexpr int kMapLamp = 282;           // animation detail: a harbour lamp
constexpr int kMapGull = 283;           // animation detail: a gull
constexpr int kMapShip = 284;           // animation detail: a ship's light
constexpr int kTelephonePortrait = 285; // the portrait on the telephone texture
constexpr int kNeonCat = 286;
constexpr int kNeonMouse = 287;
constexpr int kMosaicSun = 288;
// 289, 290: spare.

// Silhouettes crossing the sky (main menu, credits).
constexpr int kSilhouette1 = 291; // faces left
constexpr int kSilhouette3 = 292;
// Assigned: a fourth silhouette.
constexpr int kSilhouette4 = 293;
constexpr int kSilhouette2 = 294;
// Options dialog corners: top-left, top-right, bottom-right, bottom-left.
constexpr int kOptionsCorner0 = 295;

// Assigned: city map arrows and buttons, four states each (normal, pressed, highlighted, disabled).
constexpr int kMapArrowRight0 = 299; // 299..302
constexpr int kMapArrowLeft0 = 303;  // 303..306
constexpr int kMapButton0 = 307;     // 307..310, start-stage and back buttons
// 311..314: spare.

// Image buttons, four states each: normal, pressed, highlighted, disabled.
constexpr int kFadeButton0 = 315;     // OK / Cancel / dialog buttons
constexpr int kWideButton0 = 319;     // play-menu and create-player buttons
constexpr int kSliderKnobSound = 323; // normal, highlighted
constexpr int kSliderKnobMusic = 325; // normal, highlighted
constexpr int kCheckBoxOff0 = 327;    // unchecked states
constexpr int kCheckBoxOn0 = 331;     // checked states
constexpr int kButtonStates = 4;

// Main-menu backdrop lights and animation.
constexpr int kMenuGroupLight0 = 335; // 335..340
constexpr int kMenuGroupLightCount = 6;
constexpr int kMenuMistFrame0 = 341; // 341..370, looping cross-fade frames
constexpr int kMenuMistFrameCount = 30;
constexpr int kMenuRay0 = 371; // 371, 372

// Assigned: city map location pictures per stage-list index, normal and selected.
constexpr int kMapLocation0 = 373;         // 373..402
constexpr int kMapLocationSelected0 = 403; // 403..432
constexpr int kMapLocationCount = 30;
// Assigned: the speech bubble's tail, pointing down and to the left (mirrored for the other side).
constexpr int kSpeechTail = 433;
// Assigned: the marker that stands over the selected location in the city picture.
constexpr int kMapPlaceMarker = 434;
// 435..495: spare.
constexpr int kFirstSpare = 435;

} // namespace global
} // namespace regions
} // namespace zel
