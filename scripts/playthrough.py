#!/usr/bin/env python3
"""Plays the whole demo game through, unattended, from an empty user folder.

The content generator writes what a player needs to know into the game folder's
"levels/solution.json": the stage list, every script's commands and, for every level a script plays,
its play type, where each listed thing of a hidden-object scene can be clicked and the codes of the
digital locks. From it this script writes one input script for the game ("-d_input_script") that goes
through the splash screens, names a new player, starts a relaxed story, plays every stage from the
map (every dialog line, every scene and minigame), visits the office (letters, articles and, for the
"box" ending, the parcel), reaches the final screen and the credits, and takes a screenshot of every
screen on the way. Then it runs the game under Xvfb with the largest frame time the game takes and
checks the log (the trophies the run earns among it).

Scenes are solved by clicking their things; minigames, whose deals and start positions come from the
run's random numbers, are ended with the developer shortcut (F12 with "-game_cheat"), as are the
parcel's locks and puzzles.

    scripts/playthrough.py build/run out/ --ending box      # the parcel opened: the alternative end
    scripts/playthrough.py build/run out/ --ending plain    # the parcel left shut
    scripts/playthrough.py build/run out/ --stages 3        # a short run: three stages, then quit

Exit code 0 when the run ended as planned: the credits were reached (or, for a short run, the last
stage asked for was played), the expected last script was loaded and no error was thrown.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import time

DT = 0.3  # the largest frame time the game takes (it clamps longer frames to this)

ESCAPE, ENTER, SPACE, F12 = 1, 28, 57, 88

# Places on the screen.
MAIN_MENU_CREDITS = (777, 445)
PLAY_MENU_NEW_RELAXED = (512, 382)
MAP_OFFICE_BUTTON = (60, 640)
OFFICE_MAILBOX = (870, 410)
OFFICE_FIRST_LETTER = (440, 330)
OFFICE_NOTEBOOK = (740, 520)
OFFICE_FIRST_ARTICLE = (410, 266)
OFFICE_ARTICLE_BACK = (300, 130)
OFFICE_BOX = (100, 615)
OFFICE_BOX_LETTER = (600, 650)
OFFICE_BOX_TO_PUZZLE = (200, 700)
OFFICE_DOOR = (930, 300)
MAP_SKY = (300, 100)  # above the roofs: no window to light
ANAGRAM_END_CLICK = (512, 700)
PLAY_MENU_CONTINUE = (512, 274)
LETTER_PAPER = (700, 600)
HALF_WIDTH = 512  # a differences scene shows the picture's left half twice, side by side
# Q U I V A L: the developer sequence that switches the cheat keys on and off.
CHEAT_SEQUENCE = (16, 22, 23, 47, 30, 38)
# Where each of the five letter pictures lies in the open mailbox.
POLYGONS = [
    [(589, 368), (354, 456), (284, 299), (525, 208)],
    [(650, 453), (363, 552), (293, 362), (584, 257)],
    [(568, 519), (353, 552), (309, 285), (556, 244), (551, 266), (594, 505)],
    [(631, 501), (391, 571), (325, 415), (572, 337)],
    [(625, 587), (381, 557), (417, 298), (416, 282), (659, 317)],
]


def inside(poly, x, y):
    """Even-odd rule."""
    result = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def frames(seconds):
    """Frames that certainly cover this much game time."""
    return int(math.ceil(seconds / DT)) + 1


# How long a wait may hold the script before the run fails naming what it waited for.
WAIT_LIMIT = frames(60.0)


class Script:
    """An input script under construction: a frame cursor and the lines written so far."""

    def __init__(self, shots):
        self.frame = 0
        self.lines = []
        self.shots = shots
        self.shot_count = 0
        self.waits = 0

    def wait(self, n):
        self.frame += n

    def wait_for(self, text, limit=WAIT_LIMIT):
        """Holds the script until the game logs a line containing the text (since the last input);
        the frames after it count from there. The text must follow the input that brings it about."""
        self.lines.append(f"{self.frame} wait {limit} {text}")
        self.waits += 1

    def skip_if(self, text):
        """Skips the events up to the next wait when the game has logged the text since the last wait."""
        self.lines.append(f"{self.frame} skip_if {text}")

    def key(self, code, then=1):
        self.lines.append(f"{self.frame} key down {code}")
        self.lines.append(f"{self.frame + 1} key up {code}")
        self.frame += 1 + then

    def click(self, point, then=1, button="left"):
        x, y = point
        self.lines.append(f"{self.frame} button {button} down {x} {y}")
        self.lines.append(f"{self.frame + 1} button {button} up {x} {y}")
        self.frame += 1 + then

    def char(self, text):
        for c in text:
            self.lines.append(f"{self.frame} char {ord(c)}")
            self.frame += 1

    def shot(self, name):
        self.shot_count += 1
        path = os.path.join(self.shots, f"{self.shot_count:03d}_{name}.png")
        self.lines.append(f"{self.frame} screenshot {path}")
        # Input in the same frame would already show its effect (a bubble closing): it waits a frame.
        self.frame += 1

    def text(self):
        return "\n".join(self.lines) + "\n"


def command_starts(script, index, command):
    """The debug line of the dialog runner when it starts a command of a script."""
    base = "stage22" if script == "stage22_2" else script  # the alternative end is known by its stage's name
    return f"{base}.dia': command {index} '{command}' starts"


class Player:
    """Writes the input of one playthrough from the solution file."""

    def __init__(self, solution, script, ending, quick=False):
        # A quick player skips every line as it opens, without its screenshot.
        self.quick = quick
        self.sol = solution
        self.s = script
        self.ending = ending
        self.tutorial_done = False
        self.box_solved = False
        self.read_letters = set()
        self.hints_given = False

    # The front end: splash screens, a new player and a relaxed story, or the player of the user folder
    # continuing the story.
    def start(self, name, resume):
        s = self.s
        s.wait(3)
        s.shot("splash")
        s.key(SPACE, 8)
        s.key(SPACE, 12)
        if not resume:
            s.shot("name_entry")
            s.char(name)
            s.key(ENTER, 0)
            s.wait_for(f"first player '{name}' created")
        s.wait(frames(1.0))
        s.shot("main_menu")
        s.key(SPACE, 0)
        s.wait_for("main menu: play")
        s.wait(frames(1.0))
        s.shot("play_menu")
        s.click(PLAY_MENU_CONTINUE if resume else PLAY_MENU_NEW_RELAXED, 0)
        s.wait_for("stage chain: map shown")

    def speech(self, script, index, command, on_map=False):
        s = self.s
        s.wait_for(command_starts(script, index, command))
        if not self.quick:
            s.wait(2)  # the bubble opens (0.4 s), then its text fades in (0.1 s)
            s.shot(f"{script}_speech{index:02d}")
        if on_map:
            s.click(MAP_SKY, 0)  # Space on the map would start a stage
        else:
            s.key(SPACE, 0)

    # One script, command by command: every speech, message and task waits for the game to start it.
    def play_script(self, name, level_prefix, on_map=False):
        s = self.s
        for index, (command, value) in enumerate(self.sol["scripts"][name]):
            if command in ("v", "h"):
                self.speech(name, index, command, on_map)
            elif command == "message":
                s.wait_for(command_starts(name, index, command))
                s.wait(frames(0.8))
                s.shot(f"{name}_message")
                s.key(ENTER, 0)
            elif command == "task":
                self.play_task(value, f"{level_prefix}_{value}")

    def cheat_key(self):
        """F12 with the developer cheats on, which end a puzzle at once."""
        self.cheats()
        self.s.key(F12, 0)

    def cheat_until(self, text):
        """Ends the running puzzle with F12, waits for the log line that says so, and turns the cheats
        off again."""
        self.cheat_key()
        self.s.wait_for(text)
        self.cheats()

    def play_task(self, task, level):
        s = self.s
        info = self.sol["levels"][level]
        s.wait_for(f"task '{task}' started")
        s.wait(frames(0.6))
        s.shot(level)
        clicks = info.get("clicks")
        if info["game_type"].startswith("by_sign"):
            # Signs one after another: click each of the sign's things, then trace the sign by moving
            # the pointer over its points; the points are marked done one a second and the
            # things fly off before the next sign is listed.
            signs = sorted({c[3] for c in clicks})
            for n, sign in enumerate(signs):
                if n > 0:
                    s.wait_for(f"signs: sign {sign + 1} of ")
                    s.wait(frames(0.6))
                points = [(x, y) for _, x, y, k in clicks if k == sign]
                for point in points:
                    s.click(point, frames(0.6) - 1)
                s.wait(frames(0.6))
                # The pointer rests on the last point clicked, which starts the trace there: follow the
                # sign backwards to its first point.
                for x, y in reversed(points):
                    s.lines.append(f"{s.frame} move {x} {y}")
                    s.wait(2)
                s.shot(f"{level}_sign{sign + 1}")
            s.wait_for(f"task '{task}' finished")
        elif clicks:
            # A listed thing may wait for a place on the list: sweep over all of them until every one
            # had its turn; a click every 0.6 s (misses cost time only against a clock, which the
            # relaxed story has not).
            limit = info.get("show_limit")
            sweeps = 1 if limit is not None and (limit == 0 or limit >= len(clicks)) else 3
            # A difference is drawn in one of the two copies of the picture, the game chooses which:
            # try the left copy, then the right one.
            copies = (0, HALF_WIDTH) if info["game_type"] == "by_diff" else (0,)
            # Once the last thing is found the completion box is up: a further click could close it
            # and skip the story's next line, so every click first looks whether the task has finished.
            for sweep in range(sweeps):
                for _, x, y, _ in clicks:
                    for shift in copies:
                        s.skip_if(f"task '{task}' finished")
                        s.click((x + shift, y), 1)
            s.wait_for(f"task '{task}' finished")
        elif info["game_type"] == "minigame_digitallock":
            # The cheat opens the lock and ends the task at once; the completion box follows.
            self.cheat_until(f"digital lock '{task}' opened by the cheat key")
            s.wait_for(f"task '{task}' finished")
        elif info["game_type"] == "minigame_anagram":
            # The cheat puts the words in order; their highlights fade, then a click ends the task.
            self.cheat_until(f"anagram '{task}' solved")
            s.wait(frames(2.0))
            s.shot(f"{level}_solved")
            s.click(ANAGRAM_END_CLICK, 0)
            s.wait_for(f"task '{task}' finished")
        else:
            self.cheat_until(f"task '{task}' finished")
        # The last things fly to the basket (a traced sign glows first), then the completion box drops
        # in; Enter closes it, and it holds the keys until it has slid out.
        s.wait(frames(1.5))
        s.shot(f"{level}_done")
        s.key(ENTER, frames(0.8))

    def end_of_stage(self, stage, next_stage):
        """The stage has ended: the map comes back and slides over to the new place."""
        s = self.s
        s.wait_for(f"stage chain: stage '{stage}' ended")
        if next_stage:
            s.wait_for(f"map: '{next_stage}' selected")

    def from_map(self, stage, after_office):
        s = self.s
        s.wait(frames(2.0 if after_office else 1.0))  # from the office the map fades in again
        s.shot(f"map_{stage}")
        s.key(SPACE, 0)
        s.wait_for(f"stage chain: stage '{stage}' started")

    def office_tutorial(self):
        """The map's office tutorial after the first stage: its narration, then the office button."""
        s = self.s
        self.play_script("map_office_tutor", "map_office_tutor", on_map=True)
        s.wait_for("map: office tutorial script ended")
        s.wait(frames(1.0))
        s.shot("map_tutorial_spotlight")
        s.click(MAP_OFFICE_BUTTON, 0)
        self.tutorial_done = True

    def cheats(self):
        """Types the developer sequence that turns the cheat keys on, or off again: a key a frame, each
        released as the next one goes down."""
        s = self.s
        for code in CHEAT_SEQUENCE:
            s.lines.append(f"{s.frame} key down {code}")
            s.lines.append(f"{s.frame + 1} key up {code}")
            s.frame += 1
        s.frame += 1

    def letter_point(self, letter, present):
        """A point of the letter's picture in the mailbox that no letter lying over it covers."""
        over = [POLYGONS[o["image"]] for o in present
                if o is not letter and (o["image"] > letter["image"] or
                                        (o["image"] == letter["image"] and present.index(o) > present.index(letter)))]
        poly = POLYGONS[letter["image"]]
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        best = None
        for y in range(min(ys), max(ys), 6):
            for x in range(min(xs), max(xs), 6):
                if inside(poly, x, y) and not any(inside(o, x, y) for o in over):
                    d = (x - cx) ** 2 + (y - cy) ** 2
                    if best is None or d < best[0]:
                        best = (d, x, y)
        return None if best is None else (best[1], best[2])

    def read_letters_of(self, visit, opened):
        """Every letter come so far and not read yet, the top one first (the parcel is opened apart)."""
        s = self.s
        present = [l for stage in opened for l in self.sol["office"][stage]["letters"] if l["kind"] != "parcel"]
        for letter in reversed(present):
            if letter["name"] in self.read_letters:
                continue
            point = self.letter_point(letter, present)
            if point is None:
                continue
            self.read_letters.add(letter["name"])
            s.click(OFFICE_MAILBOX, 0)
            s.wait_for("office: hot spot 1 opened")
            s.wait(frames(1.2))
            s.shot(f"office{visit}_mailbox")
            s.click(point, 0)
            s.wait_for(f"letter '{letter['name']}' opened")
            s.wait(frames(1.5))
            s.shot(f"office{visit}_letter_{letter['name']}")
            s.click(LETTER_PAPER, 0)
            if letter["kind"] == "dialog":
                s.wait_for(f"letter '{letter['name']}' plays its dialog")
                script = letter["dialog"]
                for index, (command, _) in enumerate(self.sol["scripts"][script]):
                    if command in ("v", "h"):
                        self.speech(script, index, command)
                s.wait(frames(1.5))
            elif letter["kind"] == "box" and not self.hints_given:
                # Only the first such letter gives its hints (and shows its box): once per player.
                self.hints_given = True
                s.wait_for(f"letter '{letter['name']}' gives its hints")
                s.wait(frames(0.8))
                s.shot(f"office{visit}_letter_box")
                s.key(ENTER, frames(1.5))
            elif letter["kind"] == "puzzle":
                s.wait_for(f"letter '{letter['name']}' starts its puzzle")
                s.wait(frames(1.5))
                s.shot(f"office{visit}_letter_puzzle")
                # A letter's puzzle has no cheat key and its deal is random: the player leaves it
                # unsolved with Escape, which closes the letter too.
                s.key(ESCAPE, frames(1.5))
            else:
                s.wait(frames(1.0))
            s.key(ESCAPE, 0)  # out of the mailbox
            s.wait_for("office: back in the room")
            s.wait(frames(1.2))  # the view turns back to the room before it takes clicks again

    def read_article(self, visit, opened):
        s = self.s
        articles = [a for stage in opened for a in self.sol["office"][stage]["articles"]]
        if not articles:
            return
        row = min(len(articles) - 1, 8)
        s.click(OFFICE_NOTEBOOK, 0)
        s.wait_for("office: hot spot 0 opened")
        s.wait(frames(1.2))
        s.shot(f"office{visit}_notebook")
        s.click((OFFICE_FIRST_ARTICLE[0], OFFICE_FIRST_ARTICLE[1] + 25 * row), 0)
        s.wait_for(f"notebook: article '{articles[row]}' opened")
        s.wait(frames(1.0))
        s.shot(f"office{visit}_article_{articles[row]}")
        s.click(OFFICE_ARTICLE_BACK, frames(0.8))
        s.key(ESCAPE, 0)
        s.wait_for("office: back in the room")
        s.wait(frames(1.2))

    def office(self, visit, opened, box=False, reading=True):
        s = self.s
        if not self.tutorial_done:
            raise RuntimeError("the office opens only after the tutorial")
        s.wait_for("stage chain: office shown")
        s.wait(frames(1.5))  # the fade into the office
        s.shot(f"office{visit}_room")
        if reading:
            self.read_letters_of(visit, opened)
            self.read_article(visit, opened)
        if box:
            # The parcel: its letter, then three locks, each opening a puzzle whose message follows.
            # The box states: 1-3 the locks, 4-6 their puzzles, 7 a message.
            s.click(OFFICE_BOX, 0)
            s.wait_for("office: hot spot 4 opened")
            s.wait(frames(1.5))
            s.shot(f"office{visit}_box_letter")
            s.click(OFFICE_BOX_LETTER, 0)
            s.wait_for("package box: state 1")
            self.cheats()  # on for the whole box: a key typed over a message would close it
            for lock in range(3):
                if lock > 0:
                    s.click((492 + 25 * lock, 426), 0)
                    s.wait_for(f"package box: state {lock + 1}")
                s.wait(frames(1.0))
                s.shot(f"office{visit}_lock{lock + 1}")
                s.key(F12, 0)
                s.wait_for(f"package box: lock {lock + 1} opened")
                s.wait(frames(0.6))
                s.click(OFFICE_BOX_TO_PUZZLE, 0)
                s.wait_for(f"package box: state {lock + 4}")
                s.wait(frames(1.5))
                s.shot(f"office{visit}_puzzle{lock + 1}")
                s.key(F12, 0)
                s.wait_for(f"package box: puzzle {lock + 1} solved")
                s.wait_for("package box: state 7")
                s.wait(frames(1.5))
                s.shot(f"office{visit}_message{lock + 1}")
                s.key(ESCAPE, 0)
                s.wait_for("package box: state 1")
                s.wait(frames(1.0))
            self.cheats()
            s.key(ESCAPE, 0)
            s.wait_for("office: back in the room")
            s.wait(frames(1.2))
            self.box_solved = True
        s.click(OFFICE_DOOR, 0)
        s.wait_for("stage chain: office left")

    def finale(self, last_stage):
        s = self.s
        s.wait_for(f"stage chain: stage '{last_stage}' ended")
        s.wait_for("final screen shown")
        s.wait(frames(2.0))
        s.shot("final_screen")
        s.key(SPACE, 0)
        s.wait_for("final screen: leaving")
        s.wait_for(f"map: '{last_stage}' selected")
        s.wait(frames(2.0))
        s.shot("map_after_final")
        s.key(ESCAPE, 0)  # from the map to the main menu
        s.wait_for("main menu shown")
        s.wait(frames(2.0))
        s.shot("main_menu_after_final")
        s.click(MAIN_MENU_CREDITS, 0)
        s.wait_for("main menu: credits")
        s.wait(frames(2.0))
        s.shot("credits")
        s.key(SPACE, 0)
        s.wait_for("credits closed")
        s.wait(frames(1.0))
        s.shot("main_menu_end")
        self.quit()

    def quit(self):
        s = self.s
        s.lines.append(f"{s.frame} close")
        s.frame += 1
        s.wait_for("asking are_you_sure_exit")
        s.wait(frames(0.8))
        s.key(ENTER, frames(1.0))


# After these stages (by index) the map has new mail and the player looks into the office.
OFFICE_AFTER = (2, 4, 9, 15, 20)


def build(solution, shots, ending, first, stage_limit, quick=False):
    """The input of stages first .. stage_limit (1-based; first > 1 continues the user folder's story)."""
    s = Script(shots)
    p = Player(solution, s, ending, quick)
    resume = first > 1
    p.start("Mara", resume)
    p.tutorial_done = resume
    stages = solution["stages"]
    count = len(stages) if stage_limit is None else min(stage_limit, len(stages))
    visits = 0
    s.wait_for(f"map: '{stages[first - 1]}' selected")
    after_office = False
    for i in range(first - 1, count):
        stage = stages[i]
        last = i == len(stages) - 1
        if last and ending == "box" and resume and first - 1 <= 2:
            pass  # the box is solved on the way, in the office after the third stage
        elif last and ending == "box" and resume:
            # A continued story opens the parcel in the office before its last stage.
            s.wait(frames(1.0))
            s.shot("map_before_box")
            s.click(MAP_OFFICE_BUTTON, 0)
            visits += 1
            p.office(visits, stages[:i + 1], box=True, reading=False)
            after_office = True
        p.from_map(stage, after_office)
        after_office = False
        script = "stage22_2" if last and ending == "box" else stage
        p.play_script(script, stage)
        if last:
            break
        opened = stages[:i + 2]
        if i == 0:
            p.end_of_stage(stage, None)
            p.office_tutorial()
            visits += 1
            p.office(visits, opened)
            after_office = True
        elif i + 1 < count and i in OFFICE_AFTER:
            # Letters and articles arrive with the stages; the parcel comes with the third.
            p.end_of_stage(stage, stages[i + 1])
            s.wait(frames(1.0))
            s.shot(f"map_before_office{visits + 1}")
            s.click(MAP_OFFICE_BUTTON, 0)
            visits += 1
            p.office(visits, opened, box=(ending == "box" and i == 2))
            after_office = True
        else:
            p.end_of_stage(stage, stages[i + 1])
    if count == len(stages):
        p.finale(stages[-1])
    else:
        s.wait(frames(2.0))
        s.shot("map_end")
        p.quit()
    return s, p


def play(game_dir, out, solution, ending, first=1, stages=None, resume=None, save_user=None, script_only=False,
         quick=False):
    """Writes the input of one run, plays it and checks the log; returns the problems found."""
    shots = os.path.join(out, "shots")
    xdg = os.path.join(out, "xdg")
    for folder in (shots, xdg):
        shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(shots)
    if resume:
        shutil.copytree(resume, xdg)
    else:
        os.makedirs(xdg)
    script, _ = build(solution, shots, ending, first, stages, quick)
    script_path = os.path.join(out, "playthrough.txt")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script.text())
    print(f"playthrough: {len(script.lines)} input lines, {script.waits} waits, {script.shot_count} screenshots")
    if script_only:
        return []

    env = dict(os.environ, XDG_DATA_HOME=xdg, SDL_AUDIODRIVER="dummy")
    xvfb = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xvfb.sh")
    command = ["bash", xvfb, os.path.join(game_dir, "veltrane"),
               "-d_no_message_box", "-log_to_stderr", "-log_print_debug", "-d_random_seed", "11",
               "-d_fixed_dt", str(DT), "-d_input_script", script_path]
    log_path = os.path.join(out, "log.txt")
    started = time.monotonic()
    with open(log_path, "w", encoding="utf-8") as log:
        code = subprocess.call(command, env=env, cwd=out, stdout=subprocess.DEVNULL, stderr=log)
    with open(log_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    print(f"playthrough: the game ran {time.monotonic() - started:.0f} s")

    problems = []
    if code != 0:
        problems.append(f"exit code {code}")
    if "exception thrown" in text:
        problems.append("an exception was thrown")
    if "frame limit of" in text:
        problems.append("the run did not end by itself (frame limit)")
    last = solution["stages"][min(len(solution["stages"]), stages or 99) - 1]
    if stages is None:
        # The alternative end is read from its own file and known by the last stage's name.
        alternative = "stages/stage22_2.dia" in text
        if alternative != (ending == "box"):
            problems.append("the ending was " + ("the parcel's" if alternative else "the plain one"))
        if f"stage chain: stage '{last}' ended with result 0" not in text:
            problems.append("the last stage did not end")
        if "final screen shown" not in text:
            problems.append("the final screen was not shown")
        if "credits closed" not in text:
            problems.append("the credits were not shown")
    elif f"stage '{last}' ended with result 0" not in text:
        problems.append(f"stage {last} did not end")
    # The trophies the run earns by what it does: its first case closed, stages played without a hint, and
    # the ending it reaches.
    earned = []
    if first == 1:
        earned += ["first_case", "own_wits"]
    if stages is None:
        earned.append("parcel_ending" if ending == "box" else "lantern_ending")
    problems += [f"the trophy '{t}' was not earned" for t in earned if f"trophy earned: {t}" not in text]
    if save_user:
        shutil.rmtree(save_user, ignore_errors=True)
        shutil.copytree(xdg, save_user)
    return [f"{p} (log: {log_path})" for p in problems]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("game_dir")
    ap.add_argument("out_dir")
    ap.add_argument("--ending", choices=("box", "plain"), default="plain")
    ap.add_argument("--both-endings", action="store_true",
                    help="the story to its last stage, then from a copy of that user folder each ending")
    ap.add_argument("--stages", type=int, default=None, help="play up to this stage (1-based), then quit")
    ap.add_argument("--resume", metavar="USER_FOLDER",
                    help="continue the story of a user folder saved with --save-user (with --first-stage)")
    ap.add_argument("--first-stage", type=int, default=1, help="the first stage to play (1-based)")
    ap.add_argument("--save-user", metavar="DIR", help="copy the user folder here after the run")
    ap.add_argument("--quick", action="store_true",
                    help="skip each dialog line as it opens, without its screenshot (the suite's form)")
    ap.add_argument("--script-only", action="store_true", help="write the input script, do not run")
    args = ap.parse_args()
    if (args.resume is None) != (args.first_stage == 1):
        ap.error("--resume and --first-stage go together")

    game_dir = os.path.abspath(args.game_dir)
    out = os.path.abspath(args.out_dir)
    with open(os.path.join(game_dir, "levels", "solution.json"), encoding="utf-8") as f:
        solution = json.load(f)
    if args.both_endings:
        # The story up to its last stage with the parcel left shut, saved; then the plain ending, and
        # the parcel opened in the office before the last stage for the other.
        count = len(solution["stages"])
        saved = os.path.join(out, "before_last_stage")
        problems = play(game_dir, os.path.join(out, "story"), solution, "plain", stages=count - 1,
                        save_user=saved, script_only=args.script_only, quick=args.quick)
        for ending in ("plain", "box"):
            if not problems:
                problems = play(game_dir, os.path.join(out, f"{ending}_ending"), solution, ending, first=count,
                                resume=saved, script_only=args.script_only, quick=args.quick)
    else:
        problems = play(game_dir, out, solution, args.ending, args.first_stage, args.stages,
                        args.resume and os.path.abspath(args.resume),
                        args.save_user and os.path.abspath(args.save_user), args.script_only, args.quick)
    for p in problems:
        print(f"playthrough: {p}", file=sys.stderr)
    print("playthrough: " + ("passed" if not problems else "FAILED"))
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
