#!/usr/bin/env python3
"""Writes the level prefabs (assets/levels/modeM/level_NN.json), their cutscenes
(assets/cutscenes/), the level materials and animator controllers, and the level roots and start
markers of the gameplay scene's two modes (assets/levels/scene_levels.json, pasted into
06_GamePlay.json by --scene).

Levels are laid out in mode 0 coordinates, the cat walking towards +z from near the origin. Mode 1
is the same plan mirrored across x = 0 with its own materials and scenery, so each walk turns
the other way. Run from the repository root: python3 assets/levels/generate.py [--scene]
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")

# Where the gameplay scene keeps the objects the levels point at.
SCENE = {
    "player": "/Player",
    "cam": "/PlayerCam",
    "controls": "/Controls",
    "hud": "/HUD",
    "jump": "/Controls/JumpButton",
    "captions": "/Captions",
}
GAMEPLAY_SCENE = os.path.join(ASSETS, "scenes", "06_GamePlay.json")

# Collision layers (src/characters/CollisionLayers.h holds the same numbers). The cat's capsule has
# its own layer and hazard volumes listen to it alone; the cat's rat sense listens to rats alone.
CAT_LAYER = 8
CAT_SENSE_LAYER = 9
RAT_LAYER = 10
DRONE_LAYER = 11  # off the ground's layer, so the drone's spot finds the ground under its body
CAT_ONLY = {"listensTo": [CAT_LAYER]}
GROUND_LAYERS = [0]  # every level box lies on layer 0
# The cat model is drawn half again its mesh's size, so it fills its 0.8 m capsule and reads from the
# follow camera; its parts get fur everywhere but the eyes (the fourth part).
CAT_SCALE = 1.5
CAT_MATERIALS = ["materials/cat_skin.json"] * 3 + ["materials/cat_eyes.json"] + ["materials/cat_skin.json"] * 5

MODES = {
    0: {"name": "city", "ground": "asphalt", "wall": "brick", "rubble": "rubble", "roof": "concrete",
        "scenery": "concrete", "fog": [0.55, 0.57, 0.6]},
    1: {"name": "desert", "ground": "sand", "wall": "rust_metal", "rubble": "rubble", "roof": "wood",
        "scenery": "sand", "fog": [0.8, 0.7, 0.5]},
}


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r2(v):
    return [round(x, 3) for x in v]


class Level:
    """Builds one level prefab; positions are given in mode 0 coordinates and mirrored for mode 1."""

    def __init__(self, mode, number, title):
        self.mode = mode
        self.number = number
        self.mirror = mode == 1
        self.root = {"name": "Level_%d" % number, "comment": title, "components": [
            {"type": "NavMeshSurface", "fields": {"agentRadius": 0.3, "agentHeight": 1.0, "maxClimb": 0.3,
                                                  "maxSlope": 45, "cellSize": 0.25}},
            {"type": "EndingCutScenesScript"},
        ], "children": []}
        self.groups = {}
        self.sets = []  # (path, component, fields) that point into the gameplay scene
        self.start = [0, 0.5, 0]
        self.start_yaw = 0
        self.route = []
        self.fail = []

    # placement -----------------------------------------------------------------------------
    def p(self, v):
        return r2([-v[0], v[1], v[2]] if self.mirror else list(v))

    def yaw(self, y):
        return round(-y if self.mirror else y, 3)

    def group(self, name, parent=None, active=True):
        if name in self.groups:
            return self.groups[name]
        g = {"name": name, "children": []}
        if not active:
            g["active"] = False
        (parent["children"] if parent else self.root["children"]).append(g)
        self.groups[name] = g
        return g

    def add(self, group, o):
        (self.group(group) if isinstance(group, str) else group)["children"].append(o)
        return o

    def mat(self, kind):
        return "materials/level_%s_%s.json" % (MODES[self.mode]["name"], kind)

    # building blocks -----------------------------------------------------------------------
    def box(self, group, name, x0, x1, z0, z1, top, height, kind="wall", walkable=False, obstacle=False, yaw=0):
        o = {"name": name, "position": self.p([(x0 + x1) / 2, top - height / 2, (z0 + z1) / 2]),
             "scale": r2([abs(x1 - x0), height, abs(z1 - z0)]),
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube", "materials": [self.mat(kind)]}},
                            {"type": "BoxCollider"}]}
        if yaw:
            o["rotation"] = [0, self.yaw(yaw), 0]
        if walkable:
            o["components"].append({"type": "NavWalkable"})
        if obstacle:
            o["components"].append({"type": "NavObstacle"})
        return self.add(group, o)

    def ground(self, name, x0, x1, z0, z1, top=0.0, kind="ground"):
        return self.box("Ground", name, x0, x1, z0, z1, top, 1.0, kind, walkable=True)

    def wall(self, name, x0, x1, z0, z1, h=2.5, kind="wall", base=0.0):
        return self.box("Ruins", name, x0, x1, z0, z1, base + h, h, kind, obstacle=True)

    def step(self, name, x0, x1, z0, z1, h, kind="rubble", base=0.0):
        """A block the cat climbs by jumping: walkable on top."""
        return self.box("Ruins", name, x0, x1, z0, z1, base + h, h, kind, walkable=True)

    def scenery(self, name, x, z, w, d, h):
        """A ruined building outside the walk, no collider worth walking into."""
        kind = "scenery"
        o = {"name": name, "position": self.p([x, h / 2, z]), "scale": r2([w, h, d]),
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube", "materials": ["materials/env_%s_%s.json" % (MODES[self.mode]["name"], "building")]}}]}
        return self.add("Scenery", o)

    def particle(self, parent, name, pos, color, rate=20):
        o = {"name": name, "position": self.p(pos),
             "components": [{"type": "ParticleEffect", "fields": {"color": color, "rate": rate, "lifetime": 1.5, "size": 0.15,
                                                                  "speed": 0.8, "playOnAwake": True, "loop": True}}]}
        self.add(parent, o)
        return o

    def trigger(self, group, name, center, size, comps, tag="", active=True):
        o = {"name": name, "position": self.p(center), "scale": r2(size),
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True}}] + comps}
        if tag:
            o["tag"] = tag
        if not active:
            o["active"] = False
        return self.add(group, o)

    def prop(self, group, name, mesh, pos, yaw=0, scale=None, kind=None):
        o = {"name": name, "position": self.p(pos), "rotation": [0, self.yaw(yaw), 0],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh}}]}
        if kind:
            o["components"][0]["fields"]["materials"] = [self.mat(kind)]
        if scale:
            o["scale"] = scale
        return self.add(group, o)

    def sign(self, name, x, z, yaw=0, group="Signs"):
        o = self.prop(group, name, "meshes/sign_board.obj", [x, 0, z], yaw)
        # The board alone, high above the cat: it stops the follow camera, not the walk.
        o["components"].append({"type": "BoxCollider", "fields": {"center": [0.3, 1.9, 0.045], "size": [0.95, 0.4, 0.06]}})
        return o

    def light(self):
        m = MODES[self.mode]
        self.add(self.root, {"name": "Sun", "rotation": [50, self.yaw(-30), 0], "components": [
            {"type": "Light", "fields": {"type": "directional", "color": [1.0, 0.95, 0.85, 1] if self.mode == 0 else [1.0, 0.85, 0.6, 1],
                                         "intensity": 1.0 if self.mode == 0 else 1.2}}]})

    # cutscenes -----------------------------------------------------------------------------
    def cutscene(self, key, anchor, yaw, file, end_op, dummy=True, play_on_awake=False, cams_active=False):
        """An anchor object with the director, its camera group and (optionally) its dummy cat."""
        o = {"name": key, "position": self.p(anchor), "rotation": [0, self.yaw(yaw), 0],
             "components": [{"type": "CutsceneDirector", "fields": {
                 "cutscene": "cutscenes/%s.json" % file, "playOnAwake": play_on_awake,
                 "onEnd": {"target": "./#EndingCutScenesScript", "op": end_op}}}],
             "children": [{"name": "Cams", "active": cams_active, "children": [
                 {"name": "Cam", "position": [0, 3, -5], "rotation": [20, 0, 0],
                  "components": [{"type": "Camera", "fields": {"fieldOfView": 55}}]}]}]}
        if dummy:
            o["children"].append({"name": "Dummy", "active": False, "scale": [CAT_SCALE] * 3, "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "meshes/cat.obj", "materials": CAT_MATERIALS}},
                {"type": "Animator", "fields": {"controller": "animators/cat.json"}}]})
        self.add("Cutscenes", o)
        base = "./Cutscenes/" + key
        return {"director": base, "cams": base + "/Cams", "dummy": base + "/Dummy", "anchor": o}

    # routes --------------------------------------------------------------------------------
    def go(self, x, z, wait=0, jump=False, radius=0.5, fail=False):
        (self.fail if fail else self.route).append((x, z, wait, jump, radius))

    def handler(self, type_name, fields=None, scene_fields=None):
        self.root["components"].insert(0, {"type": type_name, "fields": fields or {}})
        if scene_fields:
            self.sets.append(("", type_name, scene_fields))

    def finish(self):
        self.light()
        for key, steps in (("Autoplay", self.route), ("AutoplayFail", self.fail)):
            if not steps:
                continue
            g = {"name": key, "children": [], "components": []}
            recs = []
            for i, (x, z, wait, jump, radius) in enumerate(steps):
                g["children"].append({"name": "P%d" % i, "position": self.p([x, 0, z])})
                rec = {"marker": "./%s/P%d" % (key, i)}
                if wait:
                    rec["wait"] = wait
                if jump:
                    rec["jump"] = True
                if radius != 0.5:
                    rec["radius"] = radius
                recs.append(rec)
            g["components"].append({"type": "AutoplayRoute" if key == "Autoplay" else "AutoplayFailRoute",
                                    "fields": {"steps": recs}})
            self.root["children"].append(g)
        return self.root


def sound(name, clip, volume=1.0, loop=False, awake=False, reach=0.0, near=1.5):
    """A child with an audio source; with `reach`, heard from where it is (silent beyond reach m)."""
    f = {"clip": "clips/%s.wav" % clip, "volume": volume}
    if loop:
        f["loop"] = True
    if awake:
        f["playOnAwake"] = True
    if reach:
        f["maxDistance"] = reach
        f["minDistance"] = near
    return {"name": name, "components": [{"type": "AudioSource", "fields": f}]}


def ground_mark(name, material, width, length=None, position=None):
    """A flat disc kept on the ground under its parent: a contact shadow or a detection spot."""
    o = {"name": name, "scale": r2([width, 0.01, length or width]), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "materials": ["materials/%s.json" % material], "castShadows": False}},
        {"type": "GroundMark", "fields": {"groundLayers": GROUND_LAYERS}}]}
    if position:
        o["position"] = position
    return o


def contact_shadow(width, length):
    """A soft blob under a character: a faint wide disc round a darker narrow one."""
    return [ground_mark("Shadow", "fx_shadow", width, length), ground_mark("ShadowCore", "fx_shadow", width * 0.6, length * 0.65)]


def beacon(marker, parent_scale=(1, 1, 1)):
    """A pillar of light over a goal marker, seen from the level's start; it goes with the marker."""
    h, w = 12.0, 1.2
    marker.setdefault("children", []).append({
        "name": "Beacon", "position": r2([0, h / parent_scale[1], 0]),
        "scale": r2([w / parent_scale[0], h / parent_scale[1], w / parent_scale[2]]), "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "materials": ["materials/fx_beacon.json"], "castShadows": False}},
            {"type": "EffectBeacon"}]})
    return marker


# colours of the markers
GOLD = [1.0, 0.85, 0.3, 1]
BLUE = [0.4, 0.7, 1.0, 1]
GREEN = [0.5, 1.0, 0.5, 1]
SPIRIT = [0.8, 0.9, 1.0, 0.6]


def street(L, length, width=10, extra_scenery=True):
    L.ground("Street", -width / 2, width / 2, -3, length)
    L.wall("WallLeft", -width / 2 - 1, -width / 2, -3, length, 3)
    L.wall("WallRight", width / 2, width / 2 + 1, -3, length, 3)
    L.wall("WallBack", -width / 2, width / 2, -4, -3, 3)
    L.wall("WallEnd", -width / 2, width / 2, length, length + 1, 3)
    if extra_scenery:
        for i, z in enumerate(range(0, int(length), 12)):
            L.scenery("BuildingL%d" % i, -width / 2 - 5, z + 4, 6, 8, 8 + (i * 3) % 7)
            L.scenery("BuildingR%d" % i, width / 2 + 5, z + 8, 6, 8, 6 + (i * 5) % 9)


def finish_marker(L, group, pos, spirits=True):
    beacon(L.particle(group, "Marker", [pos[0], 0.5, pos[1]], GOLD))
    if spirits:
        L.particle(group, "WanderingSpirits", [pos[0], 1.5, pos[1]], SPIRIT, rate=8)


def scene_cat_fields(names):
    table = {"player": SCENE["player"], "cam": SCENE["cam"], "controls": SCENE["controls"]}
    return {field: table[kind] for field, kind in names.items()}


# the fifteen levels ----------------------------------------------------------------------------

def tutorial1(L):
    street(L, 38)
    L.handler("LevelHandler", {"levelnumber": "Tutorial1"}, {"JumpButton": SCENE["jump"]})
    L.start = [0, 0.5, 0]
    L.wall("Rubble1", -5, -1, 7, 9, 1.5, "rubble")
    L.wall("Rubble2", 1, 5, 15, 17, 1.5, "rubble")
    L.wall("Rubble3", -5, 0, 25, 27, 1.5, "rubble")
    for i, z in enumerate([12, 22]):
        cp = L.trigger("Checkpoints", "Checkpoint%d" % (i + 1), [0, 1, z], [10, 2, 1],
                       [{"type": "CheckpointDetection", "fields": {"particle": "./Checkpoints/Checkpoint%d/Fx" % (i + 1)}}])
        cp["children"] = [{"name": "Fx", "position": [0, 0, 0], "components": [
            {"type": "ParticleEffect", "fields": {"color": BLUE, "rate": 15, "playOnAwake": True, "loop": True}}]}]
    L.trigger("Finish", "Destination", [0, 1, 35], [4, 2, 3], [
        {"type": "ReachingPoint", "fields": {"Marker": "./Finish/Marker", "WanderingSpirits": "./Finish/WanderingSpirits"}}])
    finish_marker(L, "Finish", (0, 35))
    for x, z in [(2.5, 8), (0, 12), (-2.5, 16), (0, 20), (2.5, 26), (0, 30), (0, 35)]:
        L.go(x, z)


def tutorial2(L):
    street(L, 34)
    L.handler("LevelHandler", {"levelnumber": "Tutorial2"}, {"JumpButton": SCENE["jump"]})
    # Low walls across the whole street: only a jump gets over them.
    L.step("Barrier1", -5, 5, 9, 10, 0.8)
    L.step("Ledge", -5, 5, 17, 23, 0.8)
    L.step("Barrier2", -5, 5, 27, 28, 0.8)
    L.trigger("Finish", "Destination", [0, 1, 31.5], [10, 2, 2], [], tag="LevelComplete")
    finish_marker(L, "Finish", (0, 31.5), spirits=False)
    L.go(0, 7.3, jump=True)
    L.go(0, 13)
    L.go(0, 15.3, jump=True)
    L.go(0, 21)
    L.go(0, 25.3, jump=True)
    L.go(0, 31.5)


def tutorial3(L):
    L.handler("LevelHandler", {"levelnumber": "Tutorial3"}, {"JumpButton": SCENE["jump"]})
    L.ground("PlatformA", -5, 5, -3, 12)
    L.ground("PlatformB", -5, 5, 22, 34)
    L.ground("GapFloor", -12, 12, 9, 25, top=-8, kind="rubble")
    L.box("Ruins", "Pipe", -0.4, 0.4, 11.5, 22.5, 0.0, 0.5, "metal", walkable=True)
    L.wall("WallEnd", -5, 5, 34, 35, 3)
    L.wall("WallBack", -5, 5, -4, -3, 3)
    L.trigger("Hazards", "Gap", [0, -5, 17], [24, 4, 12], [], tag="LevelFail")
    L.trigger("Finish", "Destination", [0, 1, 30], [10, 2, 2], [], tag="LevelComplete")
    finish_marker(L, "Finish", (0, 30), spirits=False)
    for i in range(4):
        L.scenery("Tower%d" % i, (-9 if i % 2 else 9), 4 + i * 9, 5, 5, 10 + i * 2)
    L.go(0, 9)
    L.go(0, 11.5, radius=0.3)
    L.go(0, 22.5, radius=0.3)
    L.go(0, 30)
    L.go(0, 9, fail=True)
    L.go(0, 12.5, radius=0.3, fail=True)
    L.go(3.5, 15, wait=6, fail=True)


def story1(L):
    street(L, 40)
    L.handler("ObjectHandlingL1")
    L.wall("Car1", -4.5, -1.5, 8, 12, 1.4, "metal")
    L.wall("Car2", 1, 4.5, 18, 22, 1.4, "metal")
    L.wall("Debris", -5, 0, 28, 30, 2, "rubble")
    L.trigger("Finish", "Destination", [0, 1, 37], [4, 2, 3], [{"type": "Level1Ends", "fields": {"Marker": "./Finish/Marker"}}])
    finish_marker(L, "Finish", (0, 37), spirits=False)
    for x, z in [(1.5, 10), (-1, 20), (2.5, 29), (0, 37)]:
        L.go(x, z)


def story2(L):
    street(L, 44)
    start = L.cutscene("StartScene", [0, 0, 2], 0, "l2_start", "End_Start_Scene_Of_Level2")
    drink = L.cutscene("DrinkingScene", [2, 0, 40], 0, "l2_drinking", "End_Final_Scene_Of_Level2")
    L.handler("ObjectHandlingL2", {"DummyCat": drink["dummy"], "DummyCat2": start["dummy"], "DrinkingSceneCams": drink["cams"],
                                   "StartSceneCams": start["cams"], "EndingCutScene": drink["director"], "StartCutScene": start["director"]},
              scene_cat_fields({"PlayerControls": "controls", "PlayerCat": "player", "PlayerCams": "cam"}))
    L.wall("Bus", -5, -1, 10, 18, 2.5, "metal")
    L.wall("Collapse", 0.5, 5, 24, 27, 2.5, "rubble")
    for i, (x, z, y) in enumerate([(1, 8, 0), (-3, 22, 30), (-2, 32, 0)]):
        L.sign("Sign%d" % (i + 1), x, z, y)
    L.prop("Water", "Bowl", "meshes/water_bowl.obj", [2, 0, 41.5])
    L.trigger("Water", "WaterPoint", [2, 1, 41], [3, 2, 2.5], [
        {"type": "WaterTRigger", "fields": {"Marker": "./Water/Marker", "WanderingSpirits": "./Water/WanderingSpirits"}}])
    finish_marker(L, "Water", (2, 41))
    for x, z in [(2, 12), (-2, 25), (-1, 33), (2, 40.5)]:
        L.go(x, z)


def story3(L):
    street(L, 42)
    eat = L.cutscene("EatingScene", [-2, 0, 38], 0, "l3_eating", "End_Final_Scene_Of_Level3")
    L.handler("ObjectHandlingL3", {"DummyCat": eat["dummy"], "CutSceneCams": eat["cams"], "EndingCutScene": eat["director"]},
              scene_cat_fields({"PlayerControls": "controls", "PlayerCat": "player", "PlayerCams": "cam"}))
    L.wall("Stall1", -5, -2, 6, 9, 1.2, "wood")
    L.wall("Stall2", 2, 5, 12, 15, 1.2, "wood")
    L.wall("Stall3", -5, 1, 21, 23, 1.2, "wood")
    L.wall("Stall4", -1, 5, 30, 32, 1.2, "wood")
    L.prop("Food", "Bowl", "meshes/food_bowl.obj", [-2, 0, 39.5])
    L.trigger("Food", "FoodPoint", [-2, 1, 39], [3, 2, 2.5], [
        {"type": "FoodTrigger", "fields": {"Marker": "./Food/Marker", "WanderingSpirits": "./Food/WanderingSpirits"}}])
    finish_marker(L, "Food", (-2, 39))
    for x, z in [(0, 10), (-1, 17), (3, 23), (-3, 30), (-2, 38.5)]:
        L.go(x, z)


def story4(L):
    street(L, 48)
    start = L.cutscene("StartScene", [0, 0, 4], 0, "l4_start", "End_Starting_Scene_Of_Level4", dummy=False)
    end = L.cutscene("EndScene", [0, 0, 44], 0, "l4_end", "End_Final_Scene_Of_Level4")
    L.handler("ObjectHandlingL4", {"StartCutSceneCams": start["cams"], "StartCutScene": start["director"], "DummyCat": end["dummy"],
                                   "EndingCutSceneCams": end["cams"], "EndingCutScene": end["director"]},
              scene_cat_fields({"PlayerCam": "cam", "CatControls": "controls", "PlayerCat": "player"}))
    # The wreckage: car bodies to go round and a low slab to jump onto.
    L.wall("Wreck1", -5, 0.5, 8, 11, 1.5, "metal")
    L.wall("Wreck2", -0.5, 5, 15, 18, 1.5, "metal")
    L.step("Slab", -5, 5, 23, 27, 0.8, "rubble")
    L.wall("Wreck3", -5, -1, 32, 35, 1.5, "metal")
    # The shelter: three walls and a roof at the end of the street.
    L.wall("ShelterLeft", -4, -3.5, 40, 47, 3, "wall")
    L.wall("ShelterRight", 3.5, 4, 40, 47, 3, "wall")
    L.box("Ruins", "ShelterRoof", -4, 4, 40, 47, 3.4, 0.4, "roof")
    L.trigger("Finish", "Shelter", [0, 1, 44], [5, 2, 4], [
        {"type": "FinishPointL4", "fields": {"Marker": "./Finish/Marker", "WanderingSpirits": "./Finish/WanderingSpirits"}}])
    finish_marker(L, "Finish", (0, 44))
    L.go(2.5, 9.5)
    L.go(-2.5, 16.5)
    L.go(0, 21.3, jump=True)
    L.go(0, 29)
    L.go(2, 33.5)
    L.go(0, 43.5)


def rat_model(chatter, target=False):
    """A rat's look and voice: twice the mesh's size so it reads from the follow camera, dark fur
    (the rat to catch lighter, under the goal's beacon), a pink tail, a contact shadow."""
    fur = "materials/fx_rat_target_fur.json" if target else "materials/fx_rat_fur.json"
    tail = "materials/fx_rat_tail.json"
    kids = [{"name": "Model", "scale": [2, 2, 2], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "meshes/rat.obj", "materials": [fur, fur, tail, tail]}}]},
        ] + contact_shadow(0.3, 0.55)
    if chatter:
        kids.append(sound("Chatter", "rat_chatter", 0.7, loop=True, awake=True, reach=12))
    if target:
        kids.append(beacon({"name": "Marker", "position": [0, 0.5, 0], "components": [
            {"type": "ParticleEffect", "fields": {"color": GOLD, "rate": 12, "lifetime": 1.0, "size": 0.1, "speed": 0.6,
                                                  "playOnAwake": True, "loop": True}}]}))
    return kids


def story5(L):
    L.ground("Street", -5, 5, -3, 50)
    L.ground("RatYard", 5, 14, 12, 30, kind="rubble")
    L.wall("WallLeft", -6, -5, -3, 50, 3)
    L.wall("WallRightA", 5, 6, -3, 12, 3)
    L.wall("WallRightB", 5, 6, 30, 50, 3)
    L.wall("YardBack", 14, 15, 12, 30, 3)
    L.wall("YardNear", 5, 14, 11, 12, 3)
    L.wall("YardFar", 5, 14, 30, 31, 3)
    L.wall("WallBack", -5, 5, -4, -3, 3)
    L.wall("WallEnd", -5, 5, 50, 51, 3)
    for i in range(4):
        L.scenery("BuildingL%d" % i, -11, 5 + i * 12, 8, 9, 9 + i * 2)
    start = L.cutscene("StartScene", [0, 0, 2], 0, "l5_start", "End_Starting_Scene_Of_Level5", dummy=False)
    # The opening's story line comes from an animation event the opening plays (l5_start).
    start["anchor"]["children"].append({"name": "StoryLine", "components": [
        {"type": "Animator", "fields": {"controller": "animators/story_line.json"}}, {"type": "InstructionHandler"}]})
    rats = L.cutscene("RatFocusScene", [2, 0, 14], 60, "l5_rats", "End_Rat_Scene_Of_Level5", dummy=False)
    end = L.cutscene("EndScene", [0, 0, 46], 0, "l5_end", "End_Last_Scene_Of_Level5")
    L.handler("ObjectHandlingL5", {"StartSceneCams": start["cams"], "DummyCat": end["dummy"], "EndSceneCams": end["cams"],
                                   "RatFocusSceneCams": rats["cams"], "RatsGroup": "./Rats", "StartScene": start["director"],
                                   "FocusOnRatsScene": rats["director"], "EndScene": end["director"]},
              scene_cat_fields({"PlayerCams": "cam", "PlayerControls": "controls", "PlayerCat": "player"}))
    L.trigger("Triggers", "FocusOnRats", [0, 1, 10], [10, 2, 1], [{"type": "FocusOnRatsTrigger"}])
    L.trigger("Triggers", "StartChasing", [0, 1, 32], [10, 2, 1], [{"type": "RatsStartChasingTRigger"}])
    L.sets.append(("Triggers/StartChasing", "RatsStartChasingTRigger", {"CatPos": SCENE["player"]}))
    rats_group = {"name": "Rats", "active": False, "children": []}
    L.root["children"].append(rats_group)
    L.groups["Rats"] = rats_group
    for i in range(5):
        x, z = 8 + (i % 3) * 2, 16 + i * 2.5
        L.add("Rats", {"name": "InitialPos%d" % i, "position": L.p([x, 0, z])})
        L.add("Rats", {"name": "EndPos%d" % i, "position": L.p([12.5, 0, 13 + i * 1.2])})
        rat = L.add("Rats", {"name": "Rat%d" % i, "tag": "AI Rat", "layer": RAT_LAYER, "position": L.p([x, 0.1, z]),
                             "children": rat_model(chatter=i % 2 == 0), "components": [
            {"type": "Animator", "fields": {"controller": "animators/rat.json"}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 0.2, 0], "radius": 0.2, "height": 0.5}},
            {"type": "NavAgent", "fields": {"speed": 3.0, "acceleration": 10, "angularSpeed": 540, "stoppingDistance": 0.2,
                                            "radius": 0.25, "height": 0.4}},
            {"type": "RatAIController", "fields": {"InitialPos": "./Rats/InitialPos%d" % i, "OnCatReachedPos": "./Rats/EndPos%d" % i}}]})
        L.sets.append(("Rats/Rat%d" % i, "RatAIController", {"CatPos": SCENE["player"]}))
    L.prop("Finish", "ConcretePipe", "meshes/pipe.obj", [0, 0, 48], 90)
    L.trigger("Finish", "Hideout", [0, 1, 46], [5, 2, 3], [
        {"type": "FinishPointL5", "fields": {"Marker": "./Finish/Marker", "WanderingSpirits": "./Finish/WanderingSpirits",
                                             "ConcretePipe": "./Finish/ConcretePipe"}}])
    finish_marker(L, "Finish", (0, 46))
    # Past the yard before the chase starts, then straight on: the rats stay behind.
    for x, z in [(-2, 8), (-3, 20), (-2, 33), (0, 45.5)]:
        L.go(x, z)
    # Turn back to the pack and stand among it.
    for x, z, w in [(-2, 8, 0), (-3, 20, 0), (-2, 33, 0), (3, 28, 12)]:
        L.go(x, z, wait=w, fail=True)


def story6(L):
    L.ground("Yard", -14, 14, -3, 46)
    L.wall("WallBack", -14, 14, -4, -3, 3)
    L.wall("WallEnd", -14, 14, 46, 47, 3)
    L.wall("WallLeft", -15, -14, -3, 46, 3)
    L.wall("WallRight", 14, 15, -3, 46, 3)
    # Ruins the robot winds between.
    L.wall("RuinA", -14, 4, 16, 18, 2.5)
    L.wall("RuinB", -4, 14, 26, 28, 2.5)
    L.wall("RuinC", -14, 2, 36, 38, 2.5)
    L.wall("Pillar", 6, 8, 6, 8, 2.5, "rubble")
    follow = L.cutscene("FollowScene", [0, 0, 11], 0, "l6_follow", "End_Follow_Scene_Of_Level6", dummy=False)
    end = L.cutscene("EndScene", [-8, 0, 43], 0, "l6_end", "End_Final_Scene_Of_Level6")
    L.handler("ObjectHandlingL6", {"GuiderRobot": "./GuiderRobot", "FollowCutSceneCams": follow["cams"], "FollowCutScene": follow["director"],
                                   "EndingCutScene": end["director"], "EndingCutSceneCams": end["cams"], "DummyCat_of_EndingScene": end["dummy"]},
              scene_cat_fields({"PlayerCat": "player", "PlayerControls": "controls", "PlayerCams": "cam"}))
    L.trigger("Meeting", "MeetingPoint", [0, 1, 11], [3, 2, 3], [
        {"type": "StartFollowingGuiderL6", "fields": {"Marker": "./Meeting/Marker", "WanderingSpirits": "./Meeting/WanderingSpirits"}}])
    finish_marker(L, "Meeting", (0, 11))
    # Fourteen waypoints: round the pillar, through the gaps of the three ruins, to the finish.
    wps = [(0, 13), (4, 13), (8, 13), (10, 17), (10, 21), (6, 22), (0, 22), (-6, 23), (-9, 27), (-9, 31),
           (-3, 32), (4, 33), (6, 38), (2, 42)]
    robot = {"name": "GuiderRobot", "active": False, "position": L.p([0, 0.1, 13.5]), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "meshes/robot.obj"}},
        {"type": "Animator", "fields": {"controller": "animators/robot.json"}},
        {"type": "NavAgent", "fields": {"speed": 2.6, "acceleration": 12, "angularSpeed": 540, "stoppingDistance": 0,
                                        "radius": 0.3, "height": 0.8}},
        {"type": "RoboGuideAI", "fields": {"Waypoints": ["./Waypoints/W%d" % i for i in range(len(wps))], "SearchLight": "./GuiderRobot/SearchLight"}}],
        "children": contact_shadow(0.5, 0.8) + [{"name": "SearchLight", "position": [0, 0.8, 0.3], "components": [
            {"type": "Light", "fields": {"type": "point", "color": [0.7, 0.9, 1, 1], "intensity": 2, "range": 6}}]},
            {"name": "FollowVolume", "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3}},
                                                    {"type": "IsCatFollowing"}]}]}
    L.root["children"].append(robot)
    for i, (x, z) in enumerate(wps):
        L.add("Waypoints", {"name": "W%d" % i, "position": L.p([x, 0, z])})
    L.trigger("Finish", "Exit", [2, 1, 43], [4, 2, 3], [{"type": "FinishPointL6", "fields": {"Marker": "./Finish/Marker"}}])
    finish_marker(L, "Finish", (2, 43), spirits=False)
    L.go(0, 11, wait=1.5)
    for x, z in wps[1:-1]:
        L.go(x, z, radius=0.8)
    L.go(2, 43)


def story7(L):
    # Rooftops at 4 m, joined by planks and a pipe, over a street the cat must not touch.
    L.ground("Street", -14, 14, -6, 46, top=0, kind="ground")
    L.trigger("Hazards", "StreetFall", [0, 0.75, 20], [28, 1.5, 52], [], tag="LevelFail")
    roofs = [(-4, 4, -4, 8), (-3, 5, 10, 18), (-6, 2, 24, 32), (-4, 4, 34, 44)]
    for i, (x0, x1, z0, z1) in enumerate(roofs):
        L.box("Roofs", "Roof%d" % i, x0, x1, z0, z1, 4.0, 4.0, "roof", walkable=True)
    L.box("Roofs", "Plank", 0.2, 1.2, 18, 24.2, 4.0, 0.2, "wood", walkable=True)
    L.box("Roofs", "Pipe", -2.4, -1.6, 31.8, 34.2, 4.0, 0.5, "metal", walkable=True)
    for i in range(5):
        L.scenery("Tower%d" % i, (-10 if i % 2 else 10), i * 10, 5, 6, 7 + i)
    start = L.cutscene("StartScene", [0, 4, 2], 0, "l7_start", "End_Start_Scene_Of_Level7", dummy=False)
    end = L.cutscene("EndScene", [0, 4, 41], 0, "l7_end", "End_Final_Scene_Of_Level7")
    L.handler("ObjectHandlingL7", {"StartSceneCams": start["cams"], "EndSceneCams": end["cams"], "EndSceneDummyCat": end["dummy"],
                                   "StartCutScene": start["director"], "EndCutScene": end["director"]},
              scene_cat_fields({"PlayerCams": "cam", "PlayerControls": "controls"}))
    L.start = [0, 4.5, 0]
    L.trigger("Finish", "RoofTop", [0, 5, 41], [4, 2, 3], [{"type": "FinishPointL7", "fields": {"Marker": "./Finish/Marker"}}])
    beacon(L.particle("Finish", "Marker", [0, 4.5, 41], GOLD))
    # Roof0 to Roof1 is a 2 m gap: jump at the edge.
    L.go(1, 7.6, jump=True)
    L.go(1, 12)
    L.go(0.7, 16.5)
    L.go(0.7, 19, radius=0.3)
    L.go(0.7, 23.6, radius=0.3)
    L.go(-2, 27)
    L.go(-2, 31.2, radius=0.3)
    L.go(-2, 34.8, radius=0.3)
    L.go(0, 41)
    L.go(6, 4, wait=5, fail=True)


def laser(L, name, x_emit, x_stop, z, y=0.6, facing_left=True):
    """A beam from an emitter at x_emit across to x_stop, with its kill volume."""
    x0, x1 = min(x_emit, x_stop), max(x_emit, x_stop)
    yaw = -90 if facing_left else 90  # forward +z turned to -x or +x
    if L.mirror:
        facing_left = not facing_left
    L.add("CrossingLines", {"name": name + "Emitter", "position": L.p([x_emit, y, z]), "rotation": [0, L.yaw(yaw), 0], "components": [
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0, 1]], "width": 0.06, "color": [1, 0.35, 0.3, 1], "useWorldSpace": True}},
        {"type": "LaserEmission"}], "children": [
        {"name": "Glow", "components": [
            {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0, 1]], "width": 0.3, "color": [1, 0.1, 0.05, 0.35],
                                                "useWorldSpace": True}},
            {"type": "LaserEmission"}]},
        sound("Hum", "laser_hum", 0.6, loop=True, awake=True, reach=6, near=1)]})
    L.add("CrossingLines", {"name": name, "position": L.p([(x0 + x1) / 2, y, z]), "scale": r2([x1 - x0, 0.25, 0.25]), "components": [
        {"type": "BoxCollider", "fields": dict(isTrigger=True, **CAT_ONLY)},
        {"type": "LaserDetection", "fields": {"CatDyingSound": "./DyingCry#AudioSource"}}]})
    L.sets.append(("CrossingLines/" + name, "LaserDetection", {"CatControls": SCENE["controls"]}))


def story8(L):
    street(L, 46, width=8)
    end = L.cutscene("EndScene", [0, 0, 42], 0, "l8_end", "End_Final_Scene_Of_Level8")
    L.handler("ObjectHandlingL8", {"DummyCat": end["dummy"], "CutSceneCams": end["cams"], "EndingCutScene": end["director"]},
              scene_cat_fields({"PlayerCams": "cam", "PlayerControls": "controls"}))
    # Knocked out on its side where the beam caught it.
    L.add(L.root, {"name": "DyingCat", "active": False, "position": L.p([0, 0, 0]),
        "children": [{"name": "Model", "position": r2([0.17 * CAT_SCALE, 0.09 * CAT_SCALE, 0]), "rotation": [0, 0, 85],
                      "scale": [CAT_SCALE] * 3, "components": [
                         {"type": "MeshRenderer", "fields": {"mesh": "meshes/cat.obj", "materials": CAT_MATERIALS}},
                         {"type": "Animator", "fields": {"controller": "animators/cat_knocked_out.json"}}]},
                     {"name": "Sparks", "position": [0, 0.3, 0], "components": [
                         {"type": "ParticleEffect", "fields": {"color": [1, 0.5, 0.2, 1], "rate": 60, "lifetime": 0.6, "size": 0.08,
                                                              "speed": 2.5, "playOnAwake": True, "loop": True}}]},
                     ] + contact_shadow(0.7 * CAT_SCALE, 0.45 * CAT_SCALE)})
    # The cry plays as the hit lands, before the dying cat shows, so it is not the dying cat's own.
    L.add(L.root, sound("DyingCry", "cat_dying", 0.9))
    L.root["components"].append({"type": "DeathHandling", "fields": {"DyingCat": "./DyingCat"}})
    L.sets.append(("", "DeathHandling", {"PlayerCat": SCENE["player"]}))
    L.group("CrossingLines")
    # Fences of beams from a post to a wall, each leaving a gap on the other side.
    for i, (z, gap_right) in enumerate([(8, True), (15, False), (22, True), (36, False)]):
        if gap_right:
            L.wall("Post%d" % i, 0.8, 1.4, z - 0.3, z + 0.3, 1.5, "metal")
            laser(L, "Laser%d" % i, 0.75, -4, z, facing_left=True)
        else:
            L.wall("Post%d" % i, -1.4, -0.8, z - 0.3, z + 0.3, 1.5, "metal")
            laser(L, "Laser%d" % i, -0.75, 4, z, facing_left=False)
    # A low beam right across: jump it.
    L.wall("LowPostL", -4, -3.6, 28.8, 29.2, 0.6, "metal")
    laser(L, "LowLaser", -3.55, 4, 29, y=0.3, facing_left=False)
    L.trigger("Finish", "Destination", [0, 1, 43], [4, 2, 3], [{"type": "FinishPointL8", "fields": {"Marker": "./Finish/Marker",
                                                                                                      "CrossingLines": "./CrossingLines"}}])
    beacon(L.particle("Finish", "Marker", [0, 0.5, 43], GOLD))
    L.go(2.7, 5)
    L.go(2.7, 10, radius=0.35)
    L.go(-2.7, 13, radius=0.35)
    L.go(-2.7, 17, radius=0.35)
    L.go(2.7, 20, radius=0.35)
    L.go(2.7, 24, radius=0.35)
    L.go(0, 27.3, jump=True, radius=0.35)
    L.go(0, 32)
    L.go(-2.7, 34, radius=0.35)
    L.go(-2.7, 38, radius=0.35)
    L.go(0, 42.5)
    L.go(-1.5, 9, wait=5, fail=True)


def story9(L):
    street(L, 46)
    start = L.cutscene("StartScene", [0, 0, 2], 0, "l9_start", "End_Start_Scene_Of_Level9", dummy=False, play_on_awake=True, cams_active=True)
    drink = L.cutscene("DrinkingScene", [3, 0, 18], 0, "l9_drinking", "End_Drinking_Scene_Of_Level9")
    eat = L.cutscene("EatingScene", [-2, 0, 41], 0, "l9_eating", "End_Eating_Scene_Of_Level9")
    L.handler("ObjectHandlingL9", {"StartCutSceneCams": start["cams"], "DrinkingCutSceneCams": drink["cams"], "EatingCutSceneCams": eat["cams"],
                                   "DummyDrinkingCat": drink["dummy"], "DummyEatingCat": eat["dummy"], "FoodIndications": "./FoodIndications",
                                   "FoodTrigger": "./Food/FoodPoint", "StartCutScene": start["director"], "DrinkingCutScene": drink["director"],
                                   "EatingCutScene": eat["director"]},
              scene_cat_fields({"PlayerCams": "cam", "PlayerControls": "controls", "PlayerCat": "player"}))
    L.wall("Kiosk", -5, -1, 8, 12, 2.5, "wood")
    L.wall("Collapse", -2, 5, 26, 29, 2.5, "rubble")
    L.prop("Water", "Bowl", "meshes/water_bowl.obj", [3, 0, 19.5])
    L.trigger("Water", "WaterPoint", [3, 1, 19], [3, 2, 2.5], [{"type": "WaterTriggerL9", "fields": {"Marker": "./Water/Marker"}}])
    beacon(L.particle("Water", "Marker", [3, 0.5, 19], BLUE))
    ind = {"name": "FoodIndications", "active": False, "children": []}
    L.root["children"].append(ind)
    L.groups["FoodIndications"] = ind
    for i, (x, z) in enumerate([(0, 23), (-3.5, 31), (-2, 37)]):
        L.sign("Sign%d" % i, x, z, group="FoodIndications")
    L.prop("Food", "Bowl", "meshes/food_bowl.obj", [-2, 0, 42.5])
    L.trigger("Food", "FoodPoint", [-2, 1, 42], [3, 2, 2.5], [{"type": "FoodTriggerL9", "fields": {"Marker": "./Food/FoodPoint/Marker"}}],
              active=False)["children"] = [beacon({"name": "Marker", "components": [
        {"type": "ParticleEffect", "fields": {"color": GOLD, "rate": 20, "playOnAwake": True, "loop": True}}]}, (3, 2, 2.5))]
    for x, z in [(2, 14), (3, 18.5), (0, 23), (-3.5, 31), (-2, 41.5)]:
        L.go(x, z)


def story10(L):
    L.ground("Plaza", -16, 16, -3, 52)
    L.wall("WallBack", -16, 16, -4, -3, 3)
    L.wall("WallEnd", -16, 16, 52, 53, 3)
    L.wall("WallLeft", -17, -16, -3, 52, 3)
    L.wall("WallRight", 16, 17, -3, 52, 3)
    # Low walls hide the path from the two drone yards.
    L.wall("HedgeA", 3, 4, 6, 24, 1.2, "rubble")
    L.wall("HedgeB", -4, -3, 28, 46, 1.2, "rubble")
    start = L.cutscene("StartScene", [0, 0, 2], 0, "l10_start", "End_Start_Scene_of_Level10", dummy=False)
    end = L.cutscene("EndScene", [0, 0, 48], 0, "l10_end", "End_Final_Scene_of_Level10")
    L.handler("ObjectHandlingL10", {"StartCutSceneCams": start["cams"], "EndCutSceneCams": end["cams"], "DummyCat": end["dummy"],
                                    "StartCutScene": start["director"], "EndCutScene": end["director"]},
              scene_cat_fields({"PlayerCat": "player", "PlayerCam": "cam", "PlayerControls": "controls"}))
    for i, (cx, cz) in enumerate([(10, 15), (-10, 37)]):
        name = "Drone%d" % (i + 1)
        patrol = []
        for k, (dx, dz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)]):
            L.add("DronePatrol", {"name": "%sPatrol%d" % (name, k), "position": L.p([cx + dx, 2.2, cz + dz])})
            patrol.append("./DronePatrol/%sPatrol%d" % (name, k))
        mx = -cx if L.mirror else cx
        drone = {"name": name, "tag": "Drone", "layer": DRONE_LAYER, "position": L.p([cx, 2.2, cz]), "components": [
            {"type": "Animator", "fields": {"controller": "animators/drone.json"}},
            {"type": "CharacterBody", "fields": {"radius": 0.35, "height": 0.7, "stepOffset": 0, "slopeLimit": 0}},
            {"type": "DroneAI", "fields": {"PatrolPositions": patrol, "Speed": 2.0, "AiDelayMin": 1, "AiDelayMax": 3,
                                           "minPositionX": mx - 3, "maxPostionX": mx - 3, "minPositionY": 0.5, "maxPostionY": 0.5,
                                           "minPositionZ": cz - 3, "maxPositionZ": cz - 3}}],
            "children": [
                # About the cat's size on screen from where it sees the cat.
                {"name": "Model", "position": [0, -0.25, 0], "scale": [2.2, 2.2, 2.2], "components": [
                    {"type": "MeshRenderer", "fields": {"mesh": "meshes/drone.obj"}}]},
                sound("Buzz", "drone_buzz", 0.8, loop=True, awake=True, reach=16, near=3),
                # The ground it watches: the detection sphere's radius, calm until it sees the cat.
                ground_mark("Spot", "fx_spot_calm", 8),
                {"name": "WarningLight", "active": False, "position": [0, -0.3, 0], "components": [
                    {"type": "Light", "fields": {"type": "point", "color": [1, 0.1, 0.1, 1], "intensity": 3, "range": 5}}],
                 "children": [sound("Alarm", "alarm", 0.7, loop=True, awake=True), ground_mark("AlarmSpot", "fx_spot_alarm", 8.1)]},
                {"name": "Detection", "components": [
                    {"type": "SphereCollider", "fields": dict(isTrigger=True, radius=4, **CAT_ONLY)},
                    {"type": "CatDetectionByDrone", "fields": {"WarningLight": "./Drones/%s/WarningLight" % name}}]}]}
        L.add("Drones", drone)
        L.sets.append(("Drones/" + name, "DroneAI", {"CatPosition": SCENE["player"]}))
    for i, (x, z) in enumerate([(0, 8), (0, 26), (4, 30), (0, 44)]):
        L.sign("Sign%d" % i, x, z)
    L.trigger("Finish", "Destination", [0, 1, 49], [4, 2, 3], [{"type": "FinishPointL10", "fields": {"Marker": "./Finish/Marker"}}])
    beacon(L.particle("Finish", "Marker", [0, 0.5, 49], GOLD))
    for x, z in [(0, 10), (0, 26), (1, 35), (1, 44), (0, 48.5)]:
        L.go(x, z)
    for x, z, w in [(0, 10, 0), (6, 14, 0), (10, 15, 9)]:
        L.go(x, z, wait=w, fail=True)


def story11(L):
    street(L, 50)
    L.handler("LevelHandler11")
    L.wall("Barricade1", -5, 1, 10, 11, 2, "metal")
    L.wall("Barricade2", -1, 5, 20, 21, 2, "metal")
    L.wall("Barricade3", -5, 1, 30, 31, 2, "metal")
    L.wall("Barricade4", -1, 5, 40, 41, 2, "metal")
    for i, (x, z, y) in enumerate([(3, 9, 0), (-3, 19, 0), (3, 29, 0), (-3, 39, 0)]):
        L.sign("Sign%d" % (i + 1), x, z, y)
    L.trigger("Finish", "TheMarker", [0, 1, 47], [4, 2, 3], [], tag="LevelComplete")
    finish_marker(L, "Finish", (0, 47), spirits=False)
    for x, z in [(3, 8), (3, 12), (-3, 18), (-3, 22), (3, 28), (3, 32), (-3, 38), (-3, 42), (0, 47)]:
        L.go(x, z)


def rat_catching(L):
    L.ground("Yard", -8, 8, -3, 12)
    L.ground("Alley", -1.5, 1.5, 12, 26, kind="rubble")
    L.wall("WallBack", -8, 8, -4, -3, 3)
    L.wall("WallLeft", -9, -8, -3, 12, 3)
    L.wall("WallRight", 8, 9, -3, 12, 3)
    L.wall("YardEndL", -8, -1.5, 12, 13, 3)
    L.wall("YardEndR", 1.5, 8, 12, 13, 3)
    L.wall("AlleyL", -2.5, -1.5, 13, 26, 3)
    L.wall("AlleyR", 1.5, 2.5, 13, 26, 3)
    L.wall("AlleyEnd", -2.5, 2.5, 26, 27, 3)
    for i in range(3):
        L.scenery("Block%d" % i, (-6 if i % 2 else 6), 18 + i * 4, 6, 4, 7 + i * 2)
    catch = L.cutscene("CatchScene", [0, 0, 24], 0, "rat_catching_end", "End_RatCatching_Level")
    rat = L.add(L.root, {"name": "Rat", "layer": RAT_LAYER, "position": L.p([0, 0.1, 24.5]),
                         "children": rat_model(chatter=True, target=True), "components": [
        {"type": "Animator", "fields": {"controller": "animators/rat.json"}},
        {"type": "SphereCollider", "fields": dict(isTrigger=True, radius=1.2, center=[0, 0.3, 0], **CAT_ONLY)},
        {"type": "NavAgent", "fields": {"speed": 5.5, "acceleration": 20, "angularSpeed": 720, "radius": 0.25, "height": 0.4}},
        {"type": "RatAI", "fields": {"DistanceToRun": 4, "time": 3, "objectstoDeactivate": ["./Rat"],
                                     "objectstoActivate": [catch["cams"], catch["dummy"]], "TimelineToPlay": catch["director"]}}]})
    L.sets.append(("Rat", "RatAI", {"Player": SCENE["player"]}))
    L.go(0, 8)
    L.go(0, 24.4, wait=6, radius=0.4)


PLAN = [
    ("Tutorial 1: reach the destination with the joystick", tutorial1),
    ("Tutorial 2: climb obstacles by jumping", tutorial2),
    ("Tutorial 3: walk on the pipe across the gap", tutorial3),
    ("Level 1: the first walk through the ruined street", story1),
    ("Level 2: follow the sign boards to water", story2),
    ("Level 3: find something to eat", story3),
    ("Level 4: cross the wreckage to a shelter", story4),
    ("Level 5: walk by the rats", story5),
    ("Level 6: follow the guide robot", story6),
    ("Level 7: over the rooftops without touching the ground", story7),
    ("Level 8: cross the lasers", story8),
    ("Level 9: water, then food", story9),
    ("Level 10: past the drones", story10),
    ("Level 11: follow the sign boards to the marker", story11),
    ("Rat catching: corner the rat and catch it", rat_catching),
]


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


# the gameplay scene's level roots --------------------------------------------------------------

def main():
    materials()
    animators()
    cutscenes()
    scene = {"levels": {}, "starts": {}}
    for mode in (0, 1):
        roots, starts = [], []
        for i, (title, build) in enumerate(PLAN):
            L = Level(mode, i + 1, title)
            build(L)
            prefab = L.finish()
            rel = "levels/mode%d/level_%02d.json" % (mode, i + 1)
            write(rel, prefab)
            inst = {"prefab": rel, "name": "Level_%d" % (i + 1), "active": False}
            if L.sets:
                inst["set"] = [{"path": p, "component": c, "fields": f} for p, c, f in L.sets]
            roots.append(inst)
            starts.append({"position": L.p(L.start), "rotation": [0, L.yaw(L.start_yaw), 0]})
        scene["levels"][mode] = roots
        scene["starts"][mode] = starts
    if "--scene" in sys.argv:
        merge_into_scene(scene)


def set_child(parent, child):
    """Puts `child` under `parent`, replacing a child of the same name where it was."""
    kids = parent.setdefault("children", [])
    for i, c in enumerate(kids):
        if c["name"] == child["name"]:
            kids[i] = child
            return
    kids.append(child)


def distant_ruins(mode):
    """Broken towers and heaps of debris in a ring beyond every level's walls, fading into the fog."""
    # Plain colour, no texture: far off in the fog a texture adds nothing but cost to every pixel.
    mat = "materials/env_%s_silhouette.json" % MODES[mode]["name"]
    rubble = mat
    kids = []

    def block(name, pos, size, yaw=0, tilt=0, material=mat):
        o = {"name": name, "position": r2(pos), "scale": r2(size),
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube", "materials": [material], "castShadows": False}}]}
        if yaw or tilt:
            o["rotation"] = [round(tilt, 2), round(yaw, 2), 0]
        kids.append(o)

    centre = (0.0, 25.0)
    for i in range(26):
        a = 2 * math.pi * i / 26 + 0.11 * (i % 3)
        r = 55 + (i * 37) % 22
        x, z = centre[0] + r * math.sin(a), centre[1] + r * math.cos(a)
        w, h = 7 + (i * 5) % 6, 12 + (i * 11) % 22
        yaw = math.degrees(a)
        block("Tower%d" % i, [x, h / 2, z], [w, h, w * 0.8], yaw)
        # A broken top: a narrower stump standing off-centre and a slab leaning on it.
        block("Tower%dTop" % i, [x + w * 0.2, h + 2, z], [w * 0.45, 4 + i % 4, w * 0.5], yaw)
        block("Tower%dSlab" % i, [x - w * 0.15, h + 0.6, z], [w * 0.7, 0.6, w * 0.6], yaw, tilt=12 + (i % 4) * 6)
    for i in range(14):
        a = 2 * math.pi * (i + 0.5) / 14
        r = 42 + (i * 7) % 6
        x, z = centre[0] + r * math.sin(a), centre[1] + r * math.cos(a)
        block("Debris%d" % i, [x, 0.6, z], [5 + i % 3, 1.2 + (i % 3) * 0.6, 3], math.degrees(a) + 20, tilt=6, material=rubble)
    return kids


def environment(mode):
    """A mode's scenery root: its fog, its ambience beds and the ruins round the levels (the sound
    controller plays the mode's music)."""
    m = MODES[mode]
    kids = distant_ruins(mode)
    if mode == 0:
        kids += [sound("CityAmbience", "city_ambience", 0.35, loop=True, awake=True), sound("Wind", "wind", 0.15, loop=True, awake=True)]
    else:
        kids += [sound("Wind", "wind", 0.35, loop=True, awake=True)]
    fog = {"type": "FogController", "fields": {
        "fogStartDistance": 25, "fogEndDistance": 110, "fogColor": m["fog"] + [1],
        "environment": "City" if mode == 0 else "Desert", "Env_": ["/Environments/Env_0_City", "/Environments/Env_1_Desert"]}}
    return {"components": [fog], "children": kids}


def merge_into_scene(scene):
    """Replaces the Level_N roots of the mode containers, the start markers' placements, the
    modes' scenery roots and the cat's shadow and alarm."""
    with open(GAMEPLAY_SCENE) as f:
        data = json.load(f)
    by_name = {o["name"]: o for o in data["objects"]}
    player = by_name["Player"]
    player["layer"] = CAT_LAYER
    for mark in contact_shadow(0.32 * CAT_SCALE, 0.62 * CAT_SCALE):
        set_child(player, mark)
    next(c for c in player["children"] if c["name"] == "CatModel")["scale"] = [CAT_SCALE] * 3
    # Close behind and a little above, looking down at the cat's back: the cat stands about a
    # sixth of the screen tall and the way ahead stays in view.
    rig = by_name["PlayerCam"]["children"][0]["components"][0]
    assert rig["type"] == "FreeLookRig"
    # Walls, crates and boards pull it in; rats and drones passing behind do not.
    rig["fields"].update({"distance": 3.4, "pitch": 16.0, "targetHeight": 0.45, "obstacleLayers": GROUND_LAYERS})
    alarm = next(c for c in player["children"] if c["name"] == "AlarmLight")
    set_child(alarm, sound("Alarm", "alarm", 0.7, loop=True, awake=True))
    for mode, env in enumerate(by_name["Environments"]["children"]):
        env.update(environment(mode))
    for comp in player["components"]:
        if comp["type"] == "SphereCollider":  # the rat sense
            comp["fields"].update({"collisionLayer": CAT_SENSE_LAYER, "listensTo": [RAT_LAYER]})
    for mode in (0, 1):
        container = next(c for c in by_name["Modes"]["children"] if c["name"] == "Mode_%d" % mode)
        assert [c["name"] for c in container["children"]] == ["Level_%d" % (i + 1) for i in range(15)], container["name"]
        container["children"] = scene["levels"][mode]
        positions = next(c for c in by_name["StartPositions"]["children"] if c["name"] == "Positions_%d" % mode)
        for marker, start in zip(positions["children"], scene["starts"][mode]):
            marker["position"] = start["position"]
            marker["rotation"] = start["rotation"]
    with open(GAMEPLAY_SCENE, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
