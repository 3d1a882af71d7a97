#pragma once
// The case journal: the current objective, every dialog line read so far case by case with its
// speaker, and the letters and articles read. Opened from the in-game menu and from the map.
#include "game/frontend/book_dialog.h"

namespace zel {

class TJournalDialog : public TBookDialog {
public:
    // In front of the in-game menu and the map's boxes.
    TJournalDialog() : TBookDialog(-22000) {}

private:
    void Fill() override;
};

} // namespace zel
