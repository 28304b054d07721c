#!/usr/bin/env python3
"""Writes the cutscenes (assets/cutscenes/), the level materials and the animator controllers that
the level files name. The levels themselves are not generated: each is its own file,
assets/levels/<name>.json, edited by hand and named in assets/levels/levels.json.

Run from anywhere: python3 tools/level_assets.py [--check]. With --check nothing is written; the
files that differ from what this would write are listed and the exit status is 1 (CI runs it, so
an edit made here and not written, or made in the files and not here, is found).
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

# Where the gameplay scene keeps the objects the cutscenes switch.
SCENE = {
    "cam": "/PlayerCam",
    "controls": "/Controls",
    "hud": "/HUD",
    "captions": "/Captions",
}

CHECK = "--check" in sys.argv
STALE = []


def write(rel, data):
    text = json.dumps(data, indent=1) + "\n"
    path = os.path.join(ASSETS, rel)
    if CHECK:
        try:
            with open(path) as f:
                if f.read() == text:
                    return
        except OSError:
            pass
        STALE.append(rel)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def r2(v):
    return [round(x, 3) for x in v]


# cutscenes -------------------------------------------------------------------------------------

def look(frm, to):
    d = [to[i] - frm[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]


def cam_track(path, points, target, times):
    keys = [{"time": t, "position": r2(p), "rotation": look(p, target)} for t, p in zip(times, points)]
    return {"type": "transform", "target": path, "keys": keys}


def closing(comment, duration=3.0, dummy_from=(0, 0, -2.5), drinks=False):
    """The dummy cat walks in to the spot and stops (and laps at the bowl or plate when it
    `drinks`); the camera circles it."""
    arrive = duration * 0.6
    return {"comment": comment, "duration": duration, "tracks": [
        {"type": "activation", "target": "Dummy", "keys": [{"time": 0, "active": True}]},
        {"type": "transform", "target": "Dummy", "keys": [
            {"time": 0, "position": list(dummy_from), "rotation": [0, 0, 0]},
            {"time": arrive, "position": [0, 0, 0]}]},
        {"type": "animator", "target": "Dummy", "keys": [
            {"time": 0, "parameter": "Running", "bool": True},
            {"time": arrive, "parameter": "Running", "bool": False}] + ([{"time": arrive, "play": "Drink"}] if drinks else [])},
        cam_track("Cams/Cam", [(3, 2, -3), (-3, 1.5, -2), (-2, 1.2, 2)], (0, 0.3, 0), [0, duration * 0.6, duration]),
    ]}


def caption(duration=3.0):
    """The story line under the picture for the length of a cutscene that has one (the HUD, where
    the objective is, stays hidden meanwhile)."""
    return {"type": "activation", "target": SCENE["captions"], "keys": [{"time": 0, "active": True}, {"time": duration, "active": False}]}


def opening(comment, duration=3.0, length=12, extra=None):
    """The camera flies low over the way ahead from behind the start."""
    c = {"comment": comment, "duration": duration, "tracks": [
        cam_track("Cams/Cam", [(0, 6, -6), (2, 4, length / 2), (0, 3, length)], (0, 0, length + 8), [0, duration / 2, duration])]}
    if extra:
        c["tracks"] += extra
    return c


def cutscenes():
    scene_hide = [{"type": "activation", "target": SCENE[k], "keys": [{"time": 0, "active": False}]} for k in ("cam", "controls", "hud")]
    files = {
        "l2_start": opening("Level 2 opens: the cat wakes alone in the street and looks round.", extra=[
            caption(),
            {"type": "activation", "target": "Dummy", "keys": [{"time": 0, "active": True}]},
            {"type": "transform", "target": "Dummy", "keys": [{"time": 0, "rotation": [0, -60, 0]}, {"time": 1.5, "rotation": [0, 60, 0]},
                                                              {"time": 3.0, "rotation": [0, 0, 0]}]}]),
        "l2_drinking": closing("Level 2 ends: the cat reaches the bowl and drinks.", drinks=True),
        "l3_eating": closing("Level 3 ends: the cat finds the food and eats.", drinks=True),
        "l4_start": opening("Level 4 opens over the wreckage to the shelter.", length=44),
        "l4_end": closing("Level 4 ends: the cat settles in the shelter."),
        "l5_start": opening("Level 5 opens down the street by the rats' yard.", length=40, extra=[
            caption(), {"type": "animator", "target": "StoryLine", "keys": [{"time": 0, "play": "ReachingDestination"}]}]),
        "l5_rats": {"comment": "The rats' yard: the camera pans over the pack.", "duration": 3.0, "tracks": [
            caption(),
            cam_track("Cams/Cam", [(0, 3, -2), (0, 3, 1)], (6, 0, 6), [0, 3.0])]},
        "l5_end": closing("Level 5 ends: the cat slips into the concrete pipe."),
        "l6_follow": {"comment": "Level 6: the robot shows itself and lights its lamp.", "duration": 3.0, "tracks": [
            caption(),
            cam_track("Cams/Cam", [(-3, 2, -2), (0, 1.5, -1.5)], (0, 0.5, 2.5), [0, 3.0])]},
        "l6_end": closing("Level 6 ends: the cat reaches the exit behind the robot."),
        "l7_start": opening("Level 7 opens over the rooftops.", length=40, extra=[caption()]),
        "l7_end": closing("Level 7 ends: the cat reaches the last roof."),
        "l8_end": closing("Level 8 ends: the cat is past the last beam."),
        "l9_start": opening("Level 9 opens on the street; the player's view comes back when it ends.", length=40, extra=scene_hide),
        "l9_drinking": closing("Level 9: the cat drinks; then the sign boards to the food show up.", drinks=True),
        "l9_eating": closing("Level 9 ends: the cat eats.", drinks=True),
        "l10_start": opening("Level 10 opens over the drone yards.", length=46, extra=[caption()]),
        "l10_end": closing("Level 10 ends: the cat reaches the destination unseen."),
        "rat_catching_end": closing("The rat is caught: the cat stands over it.", dummy_from=(0, 0, -1.5)),
    }
    for name, data in files.items():
        write("cutscenes/%s.json" % name, data)


# materials and animators -----------------------------------------------------------------------

TEXTURES = {
    "city": {"ground": ("asphalt", [0.7, 0.7, 0.72]), "wall": ("brick", [0.8, 0.6, 0.55]), "rubble": ("rubble", [0.65, 0.63, 0.6]),
             "roof": ("concrete", [0.75, 0.75, 0.75]), "metal": ("rust_metal", [0.7, 0.5, 0.4]), "wood": ("wood", [0.7, 0.55, 0.4])},
    "desert": {"ground": ("sand", [0.76, 0.72, 0.66]), "wall": ("rust_metal", [0.8, 0.55, 0.4]), "rubble": ("rubble", [0.85, 0.75, 0.6]),
               "roof": ("wood", [0.8, 0.65, 0.45]), "metal": ("rust_metal", [0.75, 0.55, 0.45]), "wood": ("wood", [0.75, 0.6, 0.45])},
}


# Metres of surface one repeat of each texture covers, so a brick or a plank keeps its size on
# boxes of any size.
WORLD_TILE = {"ground": 3.0, "wall": 2.0, "rubble": 1.5, "roof": 3.0, "metal": 1.5, "wood": 1.2}


def materials():
    for env, kinds in TEXTURES.items():
        for kind, (tex, color) in kinds.items():
            write("materials/level_%s_%s.json" % (env, kind), {"color": color, "mainTexture": "textures/%s.png" % tex,
                                                              "worldTile": WORLD_TILE[kind]})
        write("materials/level_%s_scenery.json" % env, {"color": kinds["wall"][1]})
    write("materials/env_city_building.json", {"color": [0.55, 0.55, 0.58], "mainTexture": "textures/concrete.png", "worldTile": 4.0})
    write("materials/env_desert_building.json", {"color": [0.85, 0.72, 0.55], "mainTexture": "textures/sand.png", "worldTile": 4.0})
    write("materials/env_city_silhouette.json", {"color": [0.42, 0.43, 0.46]})
    write("materials/env_desert_silhouette.json", {"color": [0.7, 0.6, 0.48]})
    # Hazards and markers. Rats are dark so they never read as the ginger cat; the rat to catch
    # has a lighter, warmer coat; glows and spots are unlit so they read in any light.
    write("materials/fx_rat_fur.json", {"color": [0.2, 0.18, 0.17]})
    write("materials/fx_rat_tail.json", {"color": [0.55, 0.4, 0.4]})
    write("materials/fx_rat_target_fur.json", {"color": [0.5, 0.47, 0.45], "colors": {"_EmissionColor": [0.12, 0.1, 0.05]}})
    write("materials/fx_beacon.json", {"shader": "unlit", "color": [1.0, 0.75, 0.15, 0.55]})
    write("materials/fx_spot_calm.json", {"shader": "unlit", "color": [0.35, 0.85, 1.0, 0.28]})
    write("materials/fx_spot_alarm.json", {"shader": "unlit", "color": [1.0, 0.12, 0.08, 0.4]})
    # Shown over the spots with hazard shapes on: a dashed ring at rest, stripes in alarm.
    write("materials/fx_spot_pattern_calm.json", {"shader": "unlit", "color": [1, 1, 1, 0.9], "mainTexture": "sprites/spot_pattern_calm.png"})
    write("materials/fx_spot_pattern_alarm.json", {"shader": "unlit", "color": [1, 1, 1, 0.9], "mainTexture": "sprites/spot_pattern_alarm.png"})
    write("materials/fx_shadow.json", {"shader": "unlit", "color": [0.0, 0.0, 0.0, 0.25]})


def animators():
    write("animators/cat.json", {"defaultState": "Idle", "parameters": [
        {"name": "Speed", "type": "float"}, {"name": "Running", "type": "bool"}, {"name": "Grounded", "type": "bool", "default": True},
        {"name": "Reached", "type": "bool"}],
        "states": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Walk", "length": 0.8, "loop": True},
                   {"name": "Run", "length": 0.5, "loop": True}, {"name": "Drink", "length": 2.0, "loop": True},
                   {"name": "Caught", "length": 1.0, "loop": True}]})
    # The cat a laser knocked down shows nothing else.
    write("animators/cat_knocked_out.json", {"defaultState": "KnockedOut", "parameters": [],
                                             "states": [{"name": "KnockedOut", "length": 1.0, "loop": True}]})
    write("animators/rat.json", {"defaultState": "Idle", "parameters": [
        {"name": "Running", "type": "bool"}, {"name": "Reached", "type": "bool"}],
        "states": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Run", "length": 0.4, "loop": True}]})
    write("animators/drone.json", {"defaultState": "Idle", "parameters": [],
                                   "states": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Run", "length": 1.0, "loop": True}]})
    write("animators/robot.json", {"defaultState": "Idle", "parameters": [{"name": "Reached", "type": "bool"}],
                                   "states": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Walk", "length": 0.9, "loop": True}]})
    # Level 5's opening story line: one event, then nothing.
    write("animators/story_line.json", {"defaultState": "Idle", "parameters": [],
                                        "states": [{"name": "Idle", "length": 1.0, "loop": True},
                                                   {"name": "ReachingDestination", "length": 0.1, "next": "Idle",
                                                    "events": [{"time": 0, "op": "ReachingDestinationL5"}]}]})
    # The HUD timer: "Timer Txt Anim" pulses the text (its flasher) until the level ends.
    write("animators/timer.json", {"defaultState": "Idle", "parameters": [],
                                   "states": [{"name": "Idle", "length": 1.0, "loop": True},
                                              {"name": "Timer Txt Anim", "length": 0.5, "loop": True, "hooks": ["FlashWhileInState"]}]})



def main():
    materials()
    animators()
    cutscenes()
    if STALE:
        for rel in STALE:
            print("assets/%s: not what tools/level_assets.py writes (run it, or change it to match)" % rel, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
