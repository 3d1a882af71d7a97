#pragma once
// The Trophies screen of the main menu: every trophy with its medal, name and how it is earned; those
// not earned yet are shown grey.
#include "game/frontend/book_dialog.h"

namespace zel {

// A player's progress for the player choice: the case reached of all, the mode and the trophies earned.
std::wstring PlayerProgressText(int id);

class TTrophiesDialog : public TBookDialog {
public:
    TTrophiesDialog() : TBookDialog(-21000) {}

private:
    void Fill() override;
};

} // namespace zel
