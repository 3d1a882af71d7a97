#pragma once
// Sizes of the game window and of the picture inside it (no SDL here, so tests reach them directly).

namespace tessel {
namespace platform {

// Where a back buffer of one size lands, scaled to fit and centred, in a target of another size.
struct TFitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
TFitRect FitInside(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// The first size of a window showing a picture of the mode's size: the largest whole multiple of it that
// fits nine tenths of the usable desktop (at least the mode itself), so a HiDPI desktop gets a window of a
// comfortable size rather than a small one.
void FirstWindowSize(int modeWidth, int modeHeight, int usableWidth, int usableHeight, int& width,
                     int& height);
// A window size kept in the user configuration is taken when it is at least a quarter of the mode each way
// and fits the usable desktop.
bool UsableSavedSize(int savedWidth, int savedHeight, int modeWidth, int modeHeight, int usableWidth,
                     int usableHeight);

} // namespace platform
} // namespace tessel
