// The level texture pack: a few pictures of the harbour, and the pictures of the demo scenes (levels.cpp).
#include "tools/contentgen/generator.h"
#include "tools/contentgen/levels.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"
#include "tools/writers/level_pack_writer.h"

namespace contentgen {

// Fills one pack writer with the harbour backdrop, five harbour item pictures and the demo scenes'
// pictures, then builds the pack and writes its three files.
void WriteLevelPack(TGenerator& gen) {
    tools::TLevelPackWriter pack;
    {
        TCanvas back(1024, 768);
        DrawNightSky(back.Cr(), 1024, 768, 0, 23);
        // A fixed seed shared by the rooftops and the water, drawn in this order, so the backdrop
        // comes out the same on each run.
        TRandom rnd(161);
        DrawRooftops(back.Cr(), rnd, 0, 1024, 520, 80, 220, Rgb(0x141b33), Rgb(palette::kLamp, 0.8), 0.1);
        DrawWater(back.Cr(), rnd, 520, 1024, 248, {200, 600});
        pack.Add("harbour/back.mjp", EncodeTexture("back.mjp", back.Picture()));
    }
    const struct {
        const char* mName;
        uint32_t mEmoji;
    } items[] = {{"harbour/anchor.mjp", 0x2693},
                 {"harbour/lantern.mjp", 0x1F3EE},
                 {"harbour/key.mjp", 0x1F5DD},
                 {"harbour/compass.mjp", 0x1F9ED},
                 {"harbour/bottle.mjp", 0x1F37E}};
    // Each emoji is drawn at 96 pixels and stored under its own pack name.
    for (const auto& item : items)
        pack.Add(item.mName, EncodeTexture(item.mName, EmojiPicture(item.mEmoji, 96)));
    // The scenes add to the same writer, so Build must come after this call.
    WriteDemoLevels(gen, pack);
    const tools::TLevelPackFiles files = pack.Build();
    WriteIfChanged(gen.mGameDir + "/levels/pack/levels_pack.dat", files.mDat);
    WriteIfChanged(gen.mGameDir + "/levels/pack/levels_pack.dir", files.mDir);
    WriteIfChanged(gen.mGameDir + "/levels/pack/levels_pack.fix_dir", files.mFixDir);
}

} // namespace contentgen
