#!/usr/bin/env python3
"""Writes the two candy carving scenes (assets/scenes/dalgona_box.json and
assets/scenes/cookie_needle.json) from the shape curves below.

Outline pieces, checkpoints and the needle's path are laid along each
shape's curve at even arc length, so a shape is a curve here and hundreds of
placed objects in the scene. The output is checked in and never edited by
hand; run this again after changing a curve or the layout:

    python3 tools/dalgona_scenes.py

The suite runs it with --check, which fails while a committed file differs
from what the script gives.

The panels reuse the HUD prefab's look (assets/prefabs/hud.json), so they
match the other challenges.
"""
import copy
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")


# --- Shape curves: closed, about one unit across, centred on 0 -------------

def polar(r_of_theta):
    def f(u):
        th = math.pi / 2 + 2 * math.pi * u  # start at the top, go round
        r = r_of_theta(th)
        return (r * math.cos(th), r * math.sin(th))
    return f


def heart(u):
    t = 2 * math.pi * u
    x = 16 * math.sin(t) ** 3
    y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
    return (x / 17.0, y / 17.0 + 0.12)


SHAPES = [
    ("Circle", polar(lambda th: 0.92)),
    ("Triangle", polar(lambda th: 0.8 + 0.2 * math.cos(3 * (th - math.pi / 2)))),
    ("Star", polar(lambda th: 0.76 + 0.24 * math.cos(5 * (th - math.pi / 2)))),
    ("Heart", heart),
    ("Clover", polar(lambda th: 0.74 + 0.26 * math.cos(4 * th))),
]


def dense(curve, n=2000):
    return [curve(i / n) for i in range(n + 1)]


def resample(curve, count, scale):
    """`count` points at even arc length round the closed curve, the first at
    its start, and the curve's length."""
    pts = [(x * scale, y * scale) for x, y in dense(curve)]
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.dist(a, b))
    length = acc[-1]
    out, j = [], 0
    for i in range(count):
        s = length * i / count
        while acc[j + 1] < s:
            j += 1
        f = (s - acc[j]) / max(acc[j + 1] - acc[j], 1e-9)
        a, b = pts[j], pts[j + 1]
        out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return out, length


def inside(pt, poly):
    x, y = pt
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def distance_to(pt, poly):
    best = 1e9
    for a, b in zip(poly, poly[1:] + poly[:1]):
        ab = (b[0] - a[0], b[1] - a[1])
        l2 = ab[0] ** 2 + ab[1] ** 2
        t = 0 if l2 == 0 else max(0, min(1, ((pt[0] - a[0]) * ab[0] + (pt[1] - a[1]) * ab[1]) / l2))
        q = (a[0] + ab[0] * t, a[1] + ab[1] * t)
        best = min(best, math.dist(pt, q))
    return best


def r3(v):
    return [round(float(c), 4) for c in v]


def look_at(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return r3([pitch, yaw, 0])


# --- Scene helpers ----------------------------------------------------------

def obj(name, position=None, rotation=None, scale=None, components=None, children=None,
        active=None, tag=None, layer=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(kind, material, shadows=True):
    c = {"type": "MeshRenderer", "mesh": kind, "material": material}
    if not shadows:
        c["castShadows"] = False
    return c


def sound_on_show(clip, volume=0.9):
    # Plays once each time its object is shown: feedback that needs no code.
    return {"type": "AudioSource", "clip": clip, "volume": volume, "playOnAwake": True}


def crumbs(color_a="#f3cf86", color_b="#b86b2a00", count=14, speed=1.2, size=0.05):
    return {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.3,
            "burstCount": count, "rateOverTime": 0, "lifetime": 0.6, "startSpeed": speed,
            "startSize": size, "endSize": 0.01, "startColor": color_a, "endColor": color_b,
            "gravity": 0.8, "spreadAngle": 70, "maxParticles": count * 2}


HUD = json.load(open(os.path.join(ASSETS, "prefabs", "hud.json")))


def hud_part(name):
    for c in HUD["children"]:
        if c["name"] == name:
            return copy.deepcopy(c)
    raise KeyError(name)


def child(node, path):
    for part in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == part)
    return node


def comp(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


def set_text(node, path, text, size=None):
    t = comp(child(node, path), "Text")
    t["text"] = text
    if size:
        t["fontSize"] = size


def set_click(node, path, calls):
    comp(child(node, path), "Button")["onClick"] = calls


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


CLICK = call("/SoundManager", "SoundManager", "Play", "click")


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def text(value, size, color="#ffffff", bold=True, wrap=False):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold,
         "alignment": "center", "shadow": True}
    if wrap:
        t["wrap"] = True
    return t


def banner(name, title, body, y=-70):
    """A rounded message banner at the top of the screen."""
    return obj(name, components=[
        rect((0.5, 1), (0.5, 1), (0, y), (960, 250), (0.5, 1)),
        {"type": "Image", "shape": "rounded", "color": "#1b2130d0", "shadow": True,
         "cornerRadius": 60, "outlineColor": "#ffffff40", "outlineWidth": 4}],
        children=[
            obj("Title", components=[rect((0, 1), (1, 1), (0, -30), (-40, 100), (0.5, 1)),
                                     text(title, 76, "#ffd54f")]),
            obj("Body", components=[rect((0, 1), (1, 1), (0, -135), (-60, 90), (0.5, 1)),
                                    text(body, 42, bold=False, wrap=True)])])


def sound_manager():
    names = ["click", "start", "win", "lose", "shatter"]
    return obj("SoundManager", components=[{"type": "SoundManager", "sounds": [
        {"name": n, "clip": n, "volume": 0.8, "pitch": 1.0} for n in names]}])


def services():
    return [
        obj("GameManager", components=[{"type": "gamemanager"}]),
        obj("AdManager", components=[{"type": "AdsManagerNew"}, {"type": "MobileAdsScript"}]),
        sound_manager(),
    ]


def humanoid(name, prefab, position, yaw, tag=None, guard=False):
    body = {"prefab": prefab, "name": "Body"}
    if guard:
        m = {"material": "guard"}
        body["override"] = {
            "Hips/Torso/Head/Mesh/MeshRenderer": {"material": "guard mask"},
            "Hips/Torso/Mesh/MeshRenderer": m, "Hips/Torso/ArmL/Mesh/MeshRenderer": m,
            "Hips/Torso/ArmR/Mesh/MeshRenderer": m, "Hips/LegL/Mesh/MeshRenderer": m,
            "Hips/LegR/Mesh/MeshRenderer": m, "Hips/Mesh/MeshRenderer": m}
    if tag:
        body["tag"] = tag
    return obj(name, position=position, rotation=[0, yaw, 0], children=[body])


# --- The box variant ---------------------------------------------------------

TABLE_TOP = 1.0
BOX_SIZE = 2.5
COOKIE_R = 1.05
OUTLINE_SCALE = 0.74
CHECKPOINTS = 12
BEAD_STEP = 0.1
CARVE_SECONDS = 13.0  # the needle's whole round at a steady press
BOX_LAYER = 8
BOXES = [("BoxPink", (-1.55, -1.25), "wall pink"), ("BoxTeal", (1.55, -1.25), "wall teal"),
         ("BoxGold", (0.0, 1.6), "shirt yellow")]
BOX_SHAPES = SHAPES[:4]


def bead(name, a, b, y, material, width, height):
    mid = ((a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2)
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    length = math.dist(a, b) * 1.15 + 0.01
    return {"prefab": f"dalgona_bead_{material.split()[-1]}", "name": name,
            "position": r3(mid), "rotation": r3([0, yaw, 0]),
            "scale": r3([width, height, length])}


def box_shape(shape_name, curve, box_pos, index):
    """One dalgona of a box: local to the box (the box stands at box_pos on
    the table), with the checkpoints and path given in world space."""
    bx, bz = box_pos
    cookie_y = 0.09
    top = cookie_y + 0.026
    beads_per = 4
    pts, length = resample(curve, CHECKPOINTS * beads_per, OUTLINE_SCALE)
    # In the box the curve lies flat: curve x → +x, curve y → +z.
    flat = [(p[0], p[1]) for p in pts]
    parts, breaks = [], []
    for i in range(CHECKPOINTS):
        seg = [flat[(i * beads_per + k) % len(flat)] for k in range(beads_per + 1)]
        beads = [bead(f"b{k}", seg[k], seg[k + 1], top + 0.004, "dalgona line", 0.04, 0.012)
                 for k in range(beads_per)]
        parts.append(obj(f"Part{i}", children=beads))
        cut = [bead(f"b{k}", seg[k], seg[k + 1], top + 0.002, "dalgona cut", 0.05, 0.012)
               for k in range(beads_per)]
        breaks.append(obj(f"Cut{i}", active=False, components=[
            sound_on_show("collect_cube", 0.5)], children=[
            obj("Crumbs", position=[seg[-1][0], top + 0.02, seg[-1][1]],
                components=[crumbs()])] + cut))
    shards = []
    for k in range(7):
        a = 2 * math.pi * k / 7 + 0.3
        off = 0.5
        shards.append(obj(f"Shard{k}", position=[off * math.cos(a), cookie_y - 0.01 + 0.015 * (k % 2),
                                                 off * math.sin(a)],
                          rotation=[6 * ((k % 3) - 1), math.degrees(a) * 0.7, 5 * ((k % 2) * 2 - 1)],
                          scale=[0.95, 0.024, 0.62], active=False,
                          components=[mesh("cylinder", "dalgona")] +
                          ([sound_on_show("shatter"), crumbs(count=30, speed=2.0, size=0.07)]
                           if k == 0 else [])))
    world = lambda p, y: [bx + p[0], TABLE_TOP + y, bz + p[1]]
    checkpoints = [r3(world(flat[((i + 1) * beads_per) % len(flat)], top + 0.005))
                   for i in range(CHECKPOINTS)]
    waypoints = [r3(world(p, top + 0.005)) for p in flat[1:]] + [r3(world(flat[0], top + 0.005))]
    needle = obj("NeedleTip", position=[flat[0][0], top + 0.005, flat[0][1]], components=[
        {"type": "TweenPath", "waypoints": waypoints, "duration": CARVE_SECONDS,
         "ease": "Linear", "autoPlay": False}], children=[
        obj("Needle", rotation=[-28, 0, 18], components=[
            {"type": "Animator", "controller": "needle"}], children=[
            obj("Shaft", position=[0, 0.36, 0], scale=[0.035, 0.34, 0.035],
                components=[mesh("cylinder", "metal")]),
            obj("Point", position=[0, 0.01, 0], scale=[0.03, 0.03, 0.03],
                components=[mesh("sphere", "metal")]),
            obj("Eye", position=[0, 0.7, 0], scale=[0.07, 0.07, 0.07],
                components=[mesh("sphere", "red")])])])
    prefix = f"/{BOXES[index][0]}/{shape_name}"
    return obj(shape_name, active=False, components=[{
        "type": "Level_5_Control_Dalgona",
        "dot_path": f"{prefix}/NeedleTip",
        "anim": f"{prefix}/NeedleTip/Needle",
        "list_dalgona_part_pos": checkpoints,
        "dalgona_center": f"{prefix}/Cookie",
        "dalgona_parts": [f"{prefix}/Parts/Part{i}" for i in range(CHECKPOINTS)],
        "dalgona_break_parts": [f"{prefix}/Cuts/Cut{i}" for i in range(CHECKPOINTS)],
        "dalgona_center_break_parts": [f"{prefix}/Shards/Shard{k}" for k in range(7)],
        "needle": f"{prefix}/NeedleTip",
        "max_time": 4.0,
        "vibrate_max_times_success": 0.25,
        "vibrate_max_times_failure": 0.1}], children=[
        obj("Cookie", position=[0, cookie_y, 0], scale=[2 * COOKIE_R, 0.026, 2 * COOKIE_R],
            components=[mesh("cookie", "dalgona")]),
        obj("Parts", children=parts),
        obj("Cuts", children=breaks),
        obj("Shards", children=shards),
        needle])


def box(index):
    name, (bx, bz), material = BOXES[index]
    s = BOX_SIZE
    wall = 0.3
    cam_dist, pitch = 3.7, 52.0
    look = (bx, TABLE_TOP + 0.12, bz)
    cam = [look[0], look[1] + cam_dist * math.sin(math.radians(pitch)),
           look[2] - cam_dist * math.cos(math.radians(pitch))]
    shapes = [box_shape(n, c, (bx, bz), index) for n, c in BOX_SHAPES]
    others = [f"/{b[0]}" for j, b in enumerate(BOXES) if j != index]
    return obj(name, position=[bx, TABLE_TOP, bz], layer=BOX_LAYER, components=[
        {"type": "BoxCollider", "center": [0, 0.22, 0], "size": [s, 0.44, s]},
        {"type": "Level_5_boxControl",
         "list_control_dalgona": [f"/{name}/{n}" for n, _ in BOX_SHAPES],
         "cam_pos": f"/{name}/CamPos", "cam": "/Main Camera", "box_cover": f"/{name}/Lid",
         "cover_pos_to_move": f"/{name}/LidAway", "other_boxes": others,
         "txt_choose_case": "/Canvas/ChooseBox", "ease": "InOutSine",
         "panel_timer": "/Canvas/TimerPanel"}], children=[
        obj("Bottom", position=[0, 0.03, 0], scale=[s, 0.06, s],
            components=[mesh("cube", material)]),
        obj("WallN", position=[0, wall / 2, s / 2 - 0.04], scale=[s, wall, 0.08],
            components=[mesh("cube", material)]),
        obj("WallS", position=[0, wall / 2, -s / 2 + 0.04], scale=[s, wall, 0.08],
            components=[mesh("cube", material)]),
        obj("WallE", position=[s / 2 - 0.04, wall / 2, 0], scale=[0.08, wall, s],
            components=[mesh("cube", material)]),
        obj("WallW", position=[-s / 2 + 0.04, wall / 2, 0], scale=[0.08, wall, s],
            components=[mesh("cube", material)]),
        obj("Lid", position=[0, wall + 0.05, 0], children=[
            obj("Plate", scale=[s + 0.08, 0.1, s + 0.08], components=[mesh("cube", material)]),
            obj("RibbonX", position=[0, 0.055, 0], scale=[s + 0.1, 0.02, 0.22],
                components=[mesh("cube", "white")]),
            obj("RibbonZ", position=[0, 0.055, 0], scale=[0.22, 0.02, s + 0.1],
                components=[mesh("cube", "white")]),
            obj("Knot", position=[0, 0.1, 0], scale=[0.36, 0.12, 0.36],
                components=[mesh("sphere", "white")])]),
        obj("LidAway", position=[0, -0.6, s + 0.6]),
        obj("CamPos", position=[cam[0] - bx, cam[1] - TABLE_TOP, cam[2] - bz]),
    ] + shapes)


def box_scene():
    start_cam = [0, TABLE_TOP + 11.5 * math.sin(math.radians(52)),
                 -0.3 - 11.5 * math.cos(math.radians(52))]
    player_at, guard_at = (-3.0, 0, -3.6), (3.0, 0, 4.0)
    win_cam = [-1.5, 2.9, 0.4]
    lose_cam = [0.9, 2.9, 0.9]
    objects = [
        obj("Main Camera", tag="MainCamera", position=start_cam, rotation=[52, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 55, "backgroundColor": "#f6d9b8", "fogStart": 30,
             "fogEnd": 90},
            {"type": "AudioListener"},
            {"type": "Level_5_cam", "win_cam_pos": "/CamPoses/Win",
             "lose_cam_pos": "/CamPoses/Lose", "ease": "OutQuad"}]),
        obj("CamPoses", children=[
            obj("Win", position=win_cam, rotation=look_at(win_cam, (player_at[0], 1.2, player_at[2]))),
            obj("Lose", position=lose_cam, rotation=look_at(lose_cam, (guard_at[0], 1.3, guard_at[2])))]),
        obj("Directional Light", rotation=[55, -35, 0], components=[
            {"type": "Light", "intensity": 1.05, "shadowStrength": 0.45, "shadowDistance": 25}]),
        obj("Floor", scale=[4, 1, 4], components=[mesh("plane", "floor tile")]),
        obj("Table", position=[0, TABLE_TOP - 0.1, 0.15], children=[
            obj("Top", scale=[7.4, 0.2, 6.6], components=[mesh("cube", "wood")]),
            obj("Cloth", position=[0, 0.105, 0], scale=[6.9, 0.01, 6.1],
                components=[mesh("cube", "trousers", shadows=False)])] + [
            obj(f"Leg{k}", position=[sx * 3.4, -0.45, sz * 3.0], scale=[0.25, 0.9, 0.25],
                components=[mesh("cube", "wood")])
            for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]),
        humanoid("Player", "character1", player_at, 35, tag="Player"),
        humanoid("Guard", "character6", guard_at, 215, tag="enemy", guard=True),
        obj("Controller", components=[{
            "type": "Level_5_controller", "active": True, "cam": "/Main Camera",
            "box_layer": 1 << BOX_LAYER, "win_panel": "/Canvas/WinPanel",
            "lose_panel": "/Canvas/LosePanel"}]),
    ] + [box(i) for i in range(len(BOXES))] + services() + [box_canvas()]
    return {"name": "dalgona_box", "objects": objects}


def box_canvas():
    win, lose = hud_part("WinPanel"), hud_part("LosePanel")
    win["children"] = [c for c in win["children"] if c["name"] in ("Dim", "Card")]
    win["components"].append(sound_on_show("win"))
    lose["components"].append(sound_on_show("lose"))
    set_text(win, "Card/Title", "YOU SURVIVED!")
    set_text(win, "Card/Body", "The shape came out whole.")
    set_text(lose, "Card/Body", "The candy cracked. Try again!")
    guide = hud_part("StartPanel")
    guide["name"] = "Guide"
    set_text(guide, "Card/Title", "CARVE THE SHAPE", 72)
    set_text(guide, "Card/Body",
             "Hold your finger down to move the needle along the line. Lift it before the "
             "needle shakes, or the candy breaks!")
    set_click(guide, "Card/StartButton",
              [CLICK, call("/Canvas/TimerPanel", "Level_5_timer", "btn_start_game")])
    pill = hud_part("GamePlayPanel")["children"][0]
    set_text(pill, "Timer", "60")
    timer_panel = obj("TimerPanel", active=False, components=[
        rect((0, 0), (1, 1)),
        {"type": "Level_5_timer", "lose_panel": "/Canvas/LosePanel",
         "InGame_panel": "/Canvas/TimerPanel/TimerPill", "text_timer": "./TimerPill/Timer",
         "total_time": 60, "max_time": 1, "guide": "./Guide",
         "btn_start": "./Guide/Card/StartButton"}],
        children=[pill, obj("HoldHint", components=[
            rect((0.5, 0), (0.5, 0), (0, 330), (940, 110)),
            {"type": "Image", "shape": "rounded", "color": "#1b2130c8", "shadow": True,
             "cornerRadius": 55, "raycastTarget": False}], children=[
            obj("Label", components=[rect((0, 0), (1, 1), size=(-30, -10)),
                                     dict(text("HOLD TO CARVE  ·  LIFT BEFORE IT SHAKES", 38),
                                          bestFit=True, minFontSize=26)])]),
            guide])
    return obj("Canvas", components=[
        {"type": "Canvas"},
        {"type": "UiManager", "losepanel": "./LosePanel", "winpanel": "./WinPanel",
         "progressText": "./LoadingPanel/Percent", "loadingPanel": "./LoadingPanel",
         "slider": "./LoadingPanel/Slider", "_gamemanager": "/GameManager"}], children=[
        banner("ChooseBox", "CHOOSE A BOX", "A candy shape waits in every box."),
        timer_panel, win, lose, hud_part("LoadingPanel"), hud_part("loading")])


# --- The needle variant --------------------------------------------------------

COOKIE_CENTER = (0.0, 2.0)
NEEDLE_OUTLINE = 1.15
OUTLINE_STEP = 0.11
INNER_STEP = 0.15
INNER_MARGIN = 0.15


def needle_shape(name, curve):
    count = max(12, int(round(resample(curve, 400, NEEDLE_OUTLINE)[1] / OUTLINE_STEP)))
    pts, _ = resample(curve, count, NEEDLE_OUTLINE)
    poly = resample(curve, 400, NEEDLE_OUTLINE)[0]
    cx, cy = COOKIE_CENTER
    pieces = [{"prefab": "dalgona_needle_outline", "name": f"c{i}",
               "position": r3([cx + x, cy + y, 0])} for i, (x, y) in enumerate(pts)]
    k = 0
    n = int(NEEDLE_OUTLINE * 1.2 / INNER_STEP) + 1
    for iy in range(-n, n + 1):
        for ix in range(-n, n + 1):
            p = (ix * INNER_STEP + (INNER_STEP / 2 if iy % 2 else 0), iy * INNER_STEP * 0.9)
            if inside(p, poly) and distance_to(p, poly) >= INNER_MARGIN:
                pieces.append({"prefab": "dalgona_needle_inner", "name": f"i{k}",
                               "position": r3([cx + p[0], cy + p[1], 0])})
                k += 1
    return obj(name, active=False, children=pieces)


def needle_scene():
    cx, cy = COOKIE_CENTER
    crack = [obj(f"Line{i}", position=[cx + x, cy + y, -0.09], rotation=[0, 0, a],
                 scale=[l, 0.035, 0.02], components=[mesh("cube", "dalgona cut", shadows=False)])
             for i, (x, y, a, l) in enumerate([(-0.35, 0.45, 35, 0.9), (0.1, 0.15, -50, 0.8),
                                               (0.45, -0.35, 20, 0.9), (-0.2, -0.4, 70, 0.7),
                                               (0.75, 0.45, -15, 0.6)])]
    tip = obj("Tip", active=False, position=[1.0, cy - 1.9, 0], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.04, "isTrigger": True},
        {"type": "collisionControl", "smg": "/SoundManagerGlass", "shapes": "/Cookie/Shapes",
         "levelComplete": "/Canvas/WinPanel", "levvelFailed": "/Canvas/LosePanel",
         "needle": "/Tip/Needle", "timershow": "/Clock/Label", "crack": "/Cookie/Crack"}],
        children=[obj("Needle", active=False, rotation=[0, 0, -25], children=[
            obj("Shaft", position=[0, -0.55, 0], scale=[0.045, 0.5, 0.045],
                components=[mesh("cylinder", "metal")]),
            obj("Point", scale=[0.04, 0.04, 0.04], components=[mesh("sphere", "metal")]),
            obj("Eye", position=[0, -1.05, 0], scale=[0.09, 0.09, 0.09],
                components=[mesh("sphere", "red")])])])
    objects = [
        obj("Main Camera", tag="MainCamera", position=[0, cy - 0.3, -6.2], rotation=[0, 0, 0],
            components=[{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#f6d9b8",
                         "clearWithSky": False},
                        {"type": "AudioListener"}]),
        obj("Directional Light", rotation=[35, -20, 0], components=[
            {"type": "Light", "intensity": 1.0, "shadowStrength": 0.35, "shadowDistance": 20}]),
        obj("Tray", position=[cx, cy, 0.35], rotation=[90, 0, 0], scale=[3.9, 0.1, 3.9],
            components=[mesh("rounded cylinder", "wall teal")]),
        obj("Cookie", children=[
            obj("Disc", position=[cx, cy, 0.12], rotation=[90, 0, 0], scale=[3.3, 0.08, 3.3],
                components=[mesh("cookie", "dalgona")]),
            obj("Shapes", children=[needle_shape(n, c) for n, c in SHAPES]),
            obj("Crack", active=False, children=crack)]),
        obj("Clock", position=[0, cy + 2.35, 0], children=[
            # The dark pill with white figures every other timer uses.
            obj("Back", position=[0, 0.02, 0.05], rotation=[0, 0, 90], scale=[0.6, 0.95, 0.05],
                components=[mesh("capsule", "clock pill", shadows=False)]),
            obj("Label", position=[0, 0, -0.05], components=[
                {"type": "TextMesh", "text": "00:30", "characterSize": 0.45, "color": "#ffffff",
                 "bold": True}])]),
        tip,
        obj("SoundManagerGlass", components=[
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "SoundManagerGlass", "jump": "collect_cube", "fall": "fall",
             "shatter": "shatter", "win": "win", "lose": "lose", "fire": "hit2"}]),
    ] + services() + [needle_canvas()]
    return {"name": "cookie_needle", "objects": objects}


def needle_canvas():
    win, lose = hud_part("WinPanel"), hud_part("LosePanel")
    win["children"] = [c for c in win["children"] if c["name"] in ("Dim", "Card")]
    set_text(win, "Card/Title", "YOU SURVIVED!")
    set_text(win, "Card/Body", "Every line cut, nothing broken.")
    set_text(lose, "Card/Body", "The cookie cracked. Try again!")
    tip = "/Tip"
    set_click(win, "Card/NextButton", [CLICK, call(tip, "collisionControl", "nextButtoon")])
    set_click(win, "Card/RetryButton", [CLICK, call(tip, "collisionControl", "RetryButton")])
    set_click(win, "Card/HomeButton", [CLICK, call(tip, "collisionControl", "HomeButton")])
    set_click(lose, "Card/RetryButton", [CLICK, call(tip, "collisionControl", "RetryButton")])
    set_click(lose, "Card/HomeButton", [CLICK, call(tip, "collisionControl", "HomeButton")])
    start = hud_part("StartPanel")
    start["components"].append({"type": "PanelSwitch"})
    set_text(start, "Card/Title", "COOKIE CARVING", 72)
    set_text(start, "Card/Body",
             "Drag the needle over the light outline to cut it out. Touch the inside and the "
             "cookie cracks! 30 seconds.")
    set_text(start, "Card/StartButton/Label", "START", 64)
    set_click(start, "Card/StartButton", [
        CLICK, call(tip, "collisionControl", "TapTOplayButton"),
        call("/Canvas/StartPanel", "PanelSwitch", "Hide")])
    return obj("Canvas", components=[{"type": "Canvas"}], children=[
        start, win, lose, hud_part("loading")])


def piece_prefab(name, tag, material, size, kind="cube"):
    return {"name": name, "tag": tag, "scale": [size, size, 0.1], "components": [
        mesh(kind, material, shadows=False),
        {"type": "BoxCollider", "isTrigger": True}]}


def dumps(node, depth=0):
    """JSON with short values kept on one line, so the many small pieces read
    as one line each."""
    flat = json.dumps(node)
    if len(flat) <= 110 or not isinstance(node, (dict, list)) or not node:
        return flat
    pad, inner = " " * depth, " " * (depth + 1)
    if isinstance(node, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, depth + 1)}" for k, v in node.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(v, depth + 1) for v in node]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def outputs():
    """Each generated file (relative to assets/) and its text."""
    out = {
        "scenes/dalgona_box.json": box_scene(),
        "scenes/cookie_needle.json": needle_scene(),
        "prefabs/dalgona_needle_outline.json":
            piece_prefab("Outline", "toCut", "dalgona line", 0.1, "groove front"),
        "prefabs/dalgona_needle_inner.json":
            piece_prefab("Inner", "inner", "dalgona inner", 0.12),
    }
    # The outline reads as a groove pressed into the honey; cut, it crumbles.
    for kind, shape in (("line", "groove"), ("cut", "chip")):
        out[f"prefabs/dalgona_bead_{kind}.json"] = {
            "name": "Bead", "components": [mesh(shape, f"dalgona {kind}", shadows=False)]}
    return {name: dumps(data) + "\n" for name, data in out.items()}


def main(argv):
    # --check writes nothing: it names each committed file that differs from
    # what the curves give, so a hand edit is caught before it is lost.
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print("usage: tools/dalgona_scenes.py [--check]", file=sys.stderr)
        return 2
    stale = []
    for name, text in outputs().items():
        path = os.path.join(ASSETS, name)
        if check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(name)
        else:
            with open(path, "w") as f:
                f.write(text)
    for name in stale:
        print(f"assets/{name} differs from what tools/dalgona_scenes.py generates: "
              "change the script, not the file, and run it again", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
