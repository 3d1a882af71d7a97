#!/usr/bin/env python3
"""Builds the seed corpora of the fuzz targets from the generated demo data.

usage: seed_corpora.py <game folder> <corpus folder> [target...]

Each target gets a few small real files (the smallest first, each at most MAX_BYTES), so the corpora
stay small enough to keep in the repository. Inputs of two-file readers are a little-endian u32
length of the first file, the first file, then the second (see fuzz/fuzz_target.h).
"""
import glob
import hashlib
import os
import re
import struct
import sys

MAX_BYTES = 48 * 1024
PER_TARGET = 6


def smallest(game, patterns, count=PER_TARGET):
    files = sorted({f for p in patterns for f in glob.glob(os.path.join(game, p), recursive=True)})
    files = [f for f in files if os.path.getsize(f) <= MAX_BYTES]
    files.sort(key=lambda f: (os.path.getsize(f), f))
    return [open(f, "rb").read() for f in files[:count]]


def containing(game, marker, count=PER_TARGET):
    """The smallest level files that hold a marker (the minigames' levels share one folder)."""
    files = sorted(glob.glob(os.path.join(game, "levels/stages/*.rata2lev")), key=lambda f: (os.path.getsize(f), f))
    found = []
    for f in files:
        data = open(f, "rb").read()
        if marker in data and len(data) <= MAX_BYTES:
            found.append(data)
    return found[:count]


def small_pack_index(index, pack_size=64 * 1024):
    """The pack's index with every entry moved into the fuzz target's small pack (see audio.cpp)."""
    lines = index.decode().splitlines()
    entries = [line.split() for line in lines[1:] if line.strip()]
    step = pack_size // max(len(entries), 1)
    out = [lines[0]] + [f"{name} {i * step} {step}" for i, (name, _, _) in enumerate(entries)]
    return ("\n".join(out) + "\n").encode()


def pair(first, second):
    return struct.pack("<I", len(first)) + first + second


def read(game, relative):
    with open(os.path.join(game, relative), "rb") as f:
        return f.read()


def seeds(game):
    out = {}
    out["jpeg"] = smallest(game, ["textures/**/*.jpg"])
    out["png"] = smallest(game, ["textures/**/*.png"])
    out["mjp"] = smallest(game, ["textures/**/*.mjp"])
    data_pairs = []
    for dat in sorted(glob.glob(os.path.join(game, "levels/data/*.dat_rata")))[:4]:
        fix = dat[: -len(".dat_rata")] + ".fix_rata"
        data_pairs.append(pair(open(dat, "rb").read(), open(fix, "rb").read()))
    out["items_data"] = data_pairs
    out["blob_pair"] = data_pairs + [pair(read(game, "levels/pack/levels_pack.dir"),
                                          read(game, "levels/pack/levels_pack.fix_dir"))]
    out["compressed_block"] = smallest(game, ["levels/data/*.dat_rata", "levels/data/*.fix_rata"])
    directory = read(game, "levels/pack/levels_pack.dir")
    fix_dir = read(game, "levels/pack/levels_pack.fix_dir")
    out["level_pack"] = [pair(directory, pair(fix_dir, read(game, "levels/pack/levels_pack.dat")[:4096]))]
    out["packbin"] = [read(game, "package_info/RoomOffice.packbin")]
    out["fontbin"] = smallest(game, ["data/gfx/fonts/*.fontbin"], 3)
    out["xml"] = smallest(game, ["**/*.xml", "levels/stages/*.rata2lev"])
    out["strings"] = [read(game, "data/localization/strings.xml")[:MAX_BYTES]]
    out["userconfig"] = [read(game, "userconfig.xml")]
    out["cmd_line"] = [b'-log_print_debug -stage "levels/stages/stage02.dia" -d_max_frames 10 \\"a\\\\b\\" /game_cheat']
    out["profile"] = [
        b'<root><mOpenedStages><el><el val="stage01"/></el><el><el val="stage02"/></el></mOpenedStages>'
        b'<mCurrentPlayingStage><el><x.mStageName val="stage02"/><x.mStageState.mCharName val="rich"/>'
        b'<x.mStageState.mTaskName val="study"/></el></mCurrentPlayingStage><mNumHints val="4"/>'
        b'<mOfficeState><x.LocksState><el><el val="1"/></el></x.LocksState></mOfficeState>'
        b'<mMapWindowsLight><el><el val="185"/></el></mMapWindowsLight><mGameOptionSound val="0.5"/></root>'
    ]
    out["player_list"] = ['<profiles player_name="Ann \u00e9"><name_id name="Ann \u00e9" id="0"/>'
                          '<name_id name="Bo" id="3"/></profiles>'.encode()]
    out["user_settings"] = out["userconfig"] + [
        b'<config letterbox_videomode="auto" music_volume="0.5" window_width="1280" window_height="960"/>']
    out["profiles_folder"] = [pair(out["player_list"][0], b"<root><player>" + out["profile"][0][6:-7]
                                   + b"</player></root>")]
    out["stage_list"] = [read(game, "levels/stages/game_stages_list.xml")]
    out["music"] = [read(game, "sounds/music.xml")]
    out["characters"] = [read(game, "levels/characters.xml")]
    out["splash"] = [read(game, "data/splash.xml")]
    out["credits"] = [read(game, "data/localization/credits.xml")]
    levels = []
    for level in sorted(glob.glob(os.path.join(game, "levels/stages/stage0[1-7]_*.rata2lev"))):
        text = open(level, "rb").read()
        found = re.search(rb'<options[^>]* file="([^"]+)"', text)
        data = os.path.join(game, "levels/data", found.group(1).decode()) if found else ""
        if found and os.path.exists(data + ".dat_rata"):
            levels.append(pair(text, pair(open(data + ".dat_rata", "rb").read(),
                                          open(data + ".fix_rata", "rb").read())))
    out["level_file"] = sorted(levels, key=len)[:PER_TARGET]
    # The sounds live in the sound pack; a few of its blocks (WAV and Ogg) and the smallest music.
    blocks = []
    pack = read(game, "sounds/sound_pack.pdat")
    for line in read(game, "sounds/sound_pack.pinf").decode().splitlines()[1:]:
        name, offset, size = line.split()
        blocks.append(pack[int(offset):int(offset) + int(size)])
    blocks.sort(key=len)
    wav = [b for b in blocks if b.startswith(b"RIFF") and len(b) <= MAX_BYTES]
    # No Ogg in the pack: the head of the smallest music file (its headers and first pages).
    music = sorted(glob.glob(os.path.join(game, "sounds/music/*.ogg")), key=os.path.getsize)
    ogg = [open(music[0], "rb").read()[:24 * 1024]] if music else []
    index = read(game, "sounds/sound_pack.pinf")
    out["sound_decode"] = wav[:4] + ogg
    out["sound_pack_index"] = [index[:MAX_BYTES]]
    out["sound_info"] = [pair(read(game, "sounds/sound_info.snd_dat"),
                              pair(read(game, "sounds/sound_info.snd_fix"), small_pack_index(index)))]
    out["dialog_script"] = smallest(game, ["levels/stages/*.dia"])
    out["stones_level"] = smallest(game, ["levels/stages/stage10_*.rata2lev"])
    out["scales_level"] = smallest(game, ["levels/stages/stage11_*.rata2lev"])
    out["cards_level"] = containing(game, b"<CardFace")
    out["mosaic_level"] = containing(game, b"<CropImage")
    out["anagram_level"] = containing(game, b"Phrase=")
    out["digital_lock_level"] = containing(game, b"<lock ")
    out["table_items_level"] = containing(game, b"table_items/")
    return out


def main():
    game, corpus, only = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    for target, inputs in seeds(game).items():
        if only and target not in only:
            continue
        folder = os.path.join(corpus, target)
        os.makedirs(folder, exist_ok=True)
        if not inputs:
            print(f"{target}: no seed found", file=sys.stderr)
        for data in inputs:
            name = "seed-" + hashlib.sha1(data).hexdigest()[:16]
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        print(f"{target}: {len(inputs)} seeds")


if __name__ == "__main__":
    main()
