#pragma once
// Pictures of the options dialog's controls, sized for where the dialog places them and its captions.
#include "tools/contentgen/canvas.h"

namespace contentgen {

// A recessed plate the volume caption is written on; the knob slides along it.
TPicture OptionsSliderPlate(int w, int h);
// A check box with room around it: the caption is written beside the box's middle, and the full-screen
// box only reacts inside its frame (14 < x < w - 20, 20 <= y < h - 15).
TPicture OptionsCheckBox(bool checked, int state);

} // namespace contentgen
