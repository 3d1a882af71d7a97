#!/usr/bin/env python3
"""Every digital lock of the demo story has its code written in some text the player reads before it.

    tests/story/lock_clues.py <game folder> <content folder>

The story's locks (the levels/solution.json of the game folder) and the parcel's three locks in the
office (levels/stages/office_minigame_digitallock<n>.rata2lev). What a player has read before a lock:
the speech and narration of every stage played before it and of its own stage up to the lock, and the
letters (with the dialogs they play) and Gazette articles of every stage opened by then; in a script
outside the story (the practice room), its own lines before the lock. Goal lines
("message") are the instructions of a task and do not count: a code there is given, not found. The
parcel can be opened at any time before the last stage, whose script depends on it; a parcel lock may
also take its code from the parcel's own letter and from the messages of the puzzles behind the locks
before it.

A code counts when it stands as a number of its own (digits, possibly split by single spaces, dots or
colons: "9.05" is 905), not when it is only part of a longer number.

Exit code 0 when every code is found; otherwise each missing code is printed.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

NUMBER = re.compile(r"(?<![\d.:])\d+(?:[ .:]\d+)*(?![\d])")


def numbers(text):
    return {re.sub(r"[ .:]", "", n) for n in NUMBER.findall(text)}


def strings(content):
    root = ET.parse(os.path.join(content, "strings.xml")).getroot()
    return {e.tag: e.get("t", "") for e in root}


def spoken(commands):
    """The texts a player reads in a script, in order, as (kind, value) pairs."""
    return [(n, v) for n, v in commands if n in ("v", "h")]


def level_codes(game, level):
    root = ET.parse(os.path.join(game, "levels", "stages", level + ".rata2lev")).getroot()
    if root.get("game_type") != "minigame_digitallock":
        return None
    return [lock.get("code") for lock in root.iter("lock")]


def check(game, content):
    with open(os.path.join(game, "levels", "solution.json"), encoding="utf-8") as f:
        sol = json.load(f)
    text = strings(content)
    stages = sol["stages"]
    scripts = sol["scripts"]
    problems = []
    checked = 0

    def office_texts(opened):
        read = []
        for stage in opened:
            mail = sol["office"][stage]
            for article in mail["articles"]:
                read.append(text["_article_header__" + article])
                read.append(text["_article__" + article])
            for letter in mail["letters"]:
                if letter["kind"] == "parcel":
                    continue
                read.append(text["_mail_" + letter["name"]])
                if "dialog" in letter:
                    read.extend(v for _, v in spoken(scripts[letter["dialog"]]))
        return read

    def require(codes, read, where):
        nonlocal checked
        found = set()
        for t in read:
            found |= numbers(t)
        for code in codes:
            checked += 1
            if code not in found:
                problems.append(f"{where}: the code {code} stands in no text read before it")

    played = []  # texts of the stages already played
    for i, stage in enumerate(stages):
        last = i == len(stages) - 1
        for script in ([stage, "stage22_2"] if last and "stage22_2" in scripts else [stage]):
            read = list(played) + office_texts(stages[: i + 1])
            prefix = stage  # the alternative last script plays its stage's levels
            for name, value in scripts[script]:
                if name in ("v", "h"):
                    read.append(value)
                elif name == "task":
                    level = prefix + "_" + value
                    info = sol["levels"].get(level, {})
                    if info.get("game_type") == "minigame_digitallock":
                        require(info["codes"], read, f"{script}, task '{value}'")
        if not last:
            played.extend(v for _, v in spoken(scripts[stage]))

    # Scripts outside the story (the practice room): only what they say themselves.
    for script, commands in scripts.items():
        if script in stages or script == "stage22_2":
            continue
        read = []
        for name, value in commands:
            if name in ("v", "h"):
                read.append(value)
            elif name == "task":
                info = sol["levels"].get(script + "_" + value, {})
                if info.get("game_type") == "minigame_digitallock":
                    require(info["codes"], read, f"{script}, task '{value}'")

    # The parcel: everything before the last stage, its letter, then the message after each puzzle.
    parcel_letters = [l for s in stages for l in sol["office"][s]["letters"] if l["kind"] == "parcel"]
    if len(parcel_letters) != 1:
        problems.append(f"the stage list has {len(parcel_letters)} parcel letters, not one")
    else:
        read = list(played) + office_texts(stages) + [text["_mail_" + parcel_letters[0]["name"]]]
        for lock in range(1, 4):
            codes = level_codes(game, f"office_minigame_digitallock{lock}")
            if codes is None:
                problems.append(f"the parcel's lock {lock} is not a digital lock")
                continue
            require(codes, read, f"the parcel's lock {lock}")
            read.append(text[f"_office_message_after_game_{lock}"])

    if checked == 0:
        problems.append("no lock code was found to check")
    return problems, checked


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    problems, checked = check(sys.argv[1], sys.argv[2])
    for p in problems:
        print(p)
    print(f"{checked} lock codes checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
