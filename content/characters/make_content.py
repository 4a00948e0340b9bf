#!/usr/bin/env python3
"""Generates the five character templates, their sprites, the pose file and the test level.

Run from anywhere: python3 content/characters/make_content.py [OUT]. It writes into the content
folder, or into OUT when given (a test regenerates into a fresh folder and expects the committed
files byte for byte). The output is checked in; edit the tables here and regenerate rather than
editing the JSON by hand.
"""
import json, math, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # the content folder

# One skeleton for every character (poses are shared): pivot-to-pivot lengths.
SK = dict(trunk=0.28, neck=0.02, armU=0.34, armL=0.32, legU=0.44, legL=0.42, foot=0.2, shoulderDrop=0.05)

# Build per character: radii, head, masses, colours, sprites, damage weights and muscle tone.
# One launch impulse throws them all, so the mass scale decides speed, flight time and spin; the
# damage weights give back in break and tear score what the heavier builds lose in the air. Every
# weight is 1 or more: below 1 a hit under the break line can mark a bone broken without its score.
# `tone` scales the template springs (the ones the muscle sets leave alone: head and feet in
# flight); they and the springs that hold the pose on a vehicle follow the mass, so every build
# moves its own weight alike.
CHARS = [
    # The plain figure: the measure of the others.
    dict(id=0, name="NONE", trunk=0.085, arm=0.045, leg=0.055, head=0.16, mass=1.0,
         body=[0.96, 0.96, 0.94], legs=[0.96, 0.96, 0.94], skin=[0.96, 0.96, 0.94], headSprite="head",
         dmg=dict(head=1.5, trunk=1.0, limb=1.0), tone=1.0),
    # Heaviest and slowest: short, low flights with few flips, but every bone it breaks is worth
    # three plain ones. A trunk any wider no longer fits the vehicle seats: the grips give at once.
    dict(id=1, name="BIG", trunk=0.135, arm=0.07, leg=0.08, head=0.19, mass=1.2,
         body=[1.0, 0.62, 0.25], legs=[0.55, 0.35, 0.2], skin=[1.0, 0.82, 0.62], headSprite="head_big",
         dmg=dict(head=2.5, trunk=3.0, limb=3.0), tone=1.0),
    # Lightest: the fastest and farthest flier, breaking the most bones, each worth the least;
    # slack rotten muscles let the head loll.
    dict(id=2, name="ZOMBIE", trunk=0.07, arm=0.038, leg=0.045, head=0.17, mass=0.94,
         body=[0.45, 0.62, 0.55], legs=[0.38, 0.33, 0.45], skin=[0.6, 0.85, 0.45], headSprite="head_zombie",
         dmg=dict(head=1.25, trunk=1.0, limb=1.0), tone=0.5),
    # Stocky with stiff muscles and a thick skull: a cracked head pays three times.
    dict(id=3, name="PRIMAL", trunk=0.11, arm=0.06, leg=0.065, head=0.17, mass=1.1,
         body=[0.72, 0.5, 0.3], legs=[0.85, 0.62, 0.42], skin=[0.85, 0.62, 0.42], headSprite="head_primal",
         dmg=dict(head=3.0, trunk=1.25, limb=1.25), tone=1.5),
    # Lean and quick, the hat shielding the head: its arms and legs, the bones that break most
    # often, are worth half as much again.
    dict(id=4, name="COWBOY", trunk=0.09, arm=0.048, leg=0.058, head=0.16, mass=0.97,
         body=[0.8, 0.28, 0.22], legs=[0.3, 0.42, 0.72], skin=[1.0, 0.84, 0.68], headSprite="head_cowboy",
         dmg=dict(head=1.25, trunk=1.0, limb=1.5), tone=1.0),
]

# Near-equal masses: the launch pushes every segment in reach of the aim point equally, so equal
# masses leave their joints little to absorb.
BASE_MASS = dict(spine1=1.0, spine2=1.0, spine3=1.0, head=1.0, armU=0.8, armL=0.8, legU=1.0, legL=0.9, foot=0.7)
OUTLINE = "#2b2b33"
# Enough turning drag that a body tumbling along the ground settles instead of crawling on its
# own muscle springs.
ANGULAR_DRAG = 1.0

# Surface materials by kind: grip (friction; a contact grips by the product of its two sides) and
# bounce (bounciness; a contact bounces by the larger of its two sides). A hard landing bounces
# and slides a little on the ground rather than stopping dead; walls give back more.
MATERIALS = {
    "body": dict(friction=0.9, bounciness=0.05),
    "head": dict(friction=0.9, bounciness=0.1),
    "ground": dict(friction=0.8, bounciness=0.25),
    "wall": dict(friction=0.6, bounciness=0.4),
    "prop": dict(friction=0.6, bounciness=0.3),
}

def svg_capsule(path, w, h, joint=True, extra=""):
    r = w / 2
    dots = ""
    if joint:
        dots = (f'<circle cx="{r:.1f}" cy="{r:.1f}" r="{r*0.35:.1f}" fill="{OUTLINE}" fill-opacity="0.35"/>'
                f'<circle cx="{r:.1f}" cy="{h-r:.1f}" r="{r*0.35:.1f}" fill="{OUTLINE}" fill-opacity="0.35"/>')
    sw = max(1.5, w * 0.12)
    open(path, "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.1f}" height="{h:.1f}" viewBox="0 0 {w:.1f} {h:.1f}">'
        f'<rect x="{sw/2:.1f}" y="{sw/2:.1f}" width="{w-sw:.1f}" height="{h-sw:.1f}" rx="{r-sw/2:.1f}" ry="{r-sw/2:.1f}" '
        f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="{sw:.1f}"/>{dots}{extra}</svg>\n')

def svg_head(path, kind, R):
    # Head sprite: a neck stub at the bottom, the head circle above, facing +x.
    W = 2 * R * 1.25 * 100
    H = (SK["neck"] + 2 * R) * 100 + R * 40
    cx, cy, rr = W / 2, H - (SK["neck"] * 100 + R * 100), R * 100
    sw = max(2.0, rr * 0.12)
    eye = f'<circle cx="{cx+rr*0.45:.1f}" cy="{cy-rr*0.15:.1f}" r="{rr*0.11:.1f}" fill="{OUTLINE}"/>'
    mouth = f'<path d="M{cx+rr*0.25:.1f},{cy+rr*0.4:.1f} q{rr*0.25:.1f},{rr*0.15:.1f} {rr*0.5:.1f},-{rr*0.1:.1f}" stroke="{OUTLINE}" stroke-width="{sw*0.7:.1f}" fill="none"/>'
    extra = ""
    if kind == "head_zombie":
        e = rr * 0.12
        ex, ey = cx + rr * 0.45, cy - rr * 0.15
        eye = (f'<path d="M{ex-e:.1f},{ey-e:.1f} l{2*e:.1f},{2*e:.1f} M{ex+e:.1f},{ey-e:.1f} l-{2*e:.1f},{2*e:.1f}" '
               f'stroke="{OUTLINE}" stroke-width="{sw*0.8:.1f}"/>')
        mouth = (f'<path d="M{cx+rr*0.15:.1f},{cy+rr*0.45:.1f} l{rr*0.15:.1f},-{rr*0.12:.1f} l{rr*0.15:.1f},{rr*0.12:.1f} '
                 f'l{rr*0.15:.1f},-{rr*0.12:.1f}" stroke="{OUTLINE}" stroke-width="{sw*0.6:.1f}" fill="none"/>'
                 f'<path d="M{cx-rr*0.5:.1f},{cy-rr*0.5:.1f} l{rr*0.25:.1f},{rr*0.3:.1f}" stroke="#7a2b2b" stroke-width="{sw*0.6:.1f}"/>')
    elif kind == "head_primal":
        extra = (f'<path d="M{cx-rr*1.1:.1f},{cy+rr*0.2:.1f} Q{cx-rr*1.2:.1f},{cy-rr*1.3:.1f} {cx+rr*0.2:.1f},{cy-rr*1.15:.1f} '
                 f'Q{cx+rr*0.9:.1f},{cy-rr*1.1:.1f} {cx+rr*0.95:.1f},{cy-rr*0.45:.1f} Q{cx+rr*0.3:.1f},{cy-rr*0.75:.1f} '
                 f'{cx-rr*0.3:.1f},{cy-rr*0.55:.1f} Q{cx-rr*0.6:.1f},{cy:.1f} {cx-rr*1.1:.1f},{cy+rr*0.2:.1f} Z" fill="#4a3020"/>')
    elif kind == "head_big":
        extra = (f'<path d="M{cx-rr*0.2:.1f},{cy+rr*0.3:.1f} Q{cx+rr*0.2:.1f},{cy+rr*1.25:.1f} {cx+rr*0.95:.1f},{cy+rr*0.2:.1f} '
                 f'Q{cx+rr*0.5:.1f},{cy+rr*0.6:.1f} {cx-rr*0.2:.1f},{cy+rr*0.3:.1f} Z" fill="#6b4226"/>')
    elif kind == "head_cowboy":
        extra = (f'<ellipse cx="{cx:.1f}" cy="{cy-rr*0.72:.1f}" rx="{rr*1.3:.1f}" ry="{rr*0.16:.1f}" fill="#7b4a22" stroke="{OUTLINE}" stroke-width="{sw*0.6:.1f}"/>'
                 f'<path d="M{cx-rr*0.7:.1f},{cy-rr*0.75:.1f} Q{cx-rr*0.7:.1f},{cy-rr*1.55:.1f} {cx:.1f},{cy-rr*1.35:.1f} '
                 f'Q{cx+rr*0.7:.1f},{cy-rr*1.55:.1f} {cx+rr*0.7:.1f},{cy-rr*0.75:.1f} Z" fill="#8b5a2b" stroke="{OUTLINE}" stroke-width="{sw*0.6:.1f}"/>'
                 f'<rect x="{cx-rr*0.68:.1f}" y="{cy-rr*0.95:.1f}" width="{rr*1.36:.1f}" height="{rr*0.14:.1f}" fill="#3b2410"/>')
    open(path, "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W:.1f}" height="{H:.1f}" viewBox="0 0 {W:.1f} {H:.1f}">'
        f'<rect x="{cx-rr*0.25:.1f}" y="{cy:.1f}" width="{rr*0.5:.1f}" height="{H-cy:.1f}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="{sw*0.7:.1f}"/>'
        f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{rr-sw/2:.1f}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="{sw:.1f}"/>'
        f'{extra}{eye}{mouth}</svg>\n')
    return W / 100, H / 100

def write_static_sprites():
    # The bone that shows through on a break: drawn along the segment, ends rounded knuckles.
    open(f"{ROOT}/sprites/bone.svg", "w").write(
        '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="100" viewBox="0 0 24 100">'
        '<g fill="#fbf6e4" stroke="#8c7b5a" stroke-width="2">'
        '<path d="M8,12 L8,88 M16,12 L16,88" />'
        '<rect x="8" y="10" width="8" height="80"/>'
        '<circle cx="7" cy="8" r="6"/><circle cx="17" cy="8" r="6"/>'
        '<circle cx="7" cy="92" r="6"/><circle cx="17" cy="92" r="6"/></g></svg>\n')
    open(f"{ROOT}/sprites/bone_skull.svg", "w").write(
        '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
        '<path d="M50,8 C20,8 10,30 12,50 C14,64 24,70 30,72 L32,90 L68,90 L70,72 C76,70 86,64 88,50 C90,30 80,8 50,8 Z" '
        'fill="#fbf6e4" stroke="#8c7b5a" stroke-width="3"/>'
        '<circle cx="36" cy="48" r="10" fill="#4a4036"/><circle cx="66" cy="48" r="10" fill="#4a4036"/>'
        '<path d="M50,60 l-5,10 h10 Z" fill="#4a4036"/>'
        '<path d="M40,90 v-8 M50,90 v-8 M60,90 v-8" stroke="#8c7b5a" stroke-width="2"/></svg>\n')
    # The aim arrow, pointing +x, its head at the object's origin.
    open(f"{ROOT}/sprites/stickman_arrow.svg", "w").write(
        '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="60" viewBox="0 0 160 60">'
        '<path d="M4,22 L110,22 L110,6 L156,30 L110,54 L110,38 L4,38 Z" fill="#ffd23f" stroke="#6b4a00" '
        'stroke-width="4" stroke-linejoin="round"/></svg>\n')

def vec(v):
    return [round(x, 4) for x in v]

def segment(name, pos, char, kind, length, radius, up, sprite, color, mass, mult, hinge=None, extra_children=(),
            z=0.0):
    """A segment node with its origin (and centre of mass) mid-length; the hinge sits at the pivot
    end. Child 0 holds the sounds, child 1 the bone sprite, then whatever hangs from it."""
    sign = 1 if up else -1
    comps = [
        {"type": "RigidBody", "mass": round(mass, 3), "isKinematic": True, "interpolate": True, "angularDrag": ANGULAR_DRAG, "drag": 0.02},
        dict({"type": "CapsuleCollider", "radius": round(radius, 4), "height": round(length + 2 * radius, 4)},
             **MATERIALS["body"]),
        {"type": "SpriteRenderer", "sprite": sprite, "color": color + [1],
         "size": vec([2 * radius, length + 2 * radius]), "sortingOrder": 10},
        {"type": "StickmanPart", "Name": name, "_damageMultiplier": mult},
    ]
    if hinge:
        hinge = dict(hinge)
        hinge["anchor"] = vec([0, -sign * length / 2, 0])
        comps.append(hinge)
    bone_len = max(length * 0.9, 0.05)
    children = [
        {"name": "sounds", "children": [{"name": "hit"}, {"name": "boneBreak"}]},
        {"name": "bone", "position": [0, 0, -0.05],
         "components": [{"type": "SpriteRenderer", "sprite": "bone", "size": vec([bone_len * 0.24, bone_len]),
                         "sortingOrder": 11}]},
    ] + list(extra_children)
    return {"name": name, "position": vec([pos[0], pos[1], z]), "components": comps, "children": children}

def hinge_base(parent_path, lo, hi, spring, damper, target, use_limits=True):
    h = {"type": "HingeJoint", "connectedBody": parent_path, "useLimits": use_limits, "limitMin": lo, "limitMax": hi,
         "useSpring": True, "spring": spring, "damper": damper, "targetPosition": target}
    return h

def character(c):
    cid = c["id"]
    d = c["dmg"]
    m = c["mass"]

    def hinge(parent_path, lo, hi, spring, damper, target, use_limits=True):
        return hinge_base(parent_path, lo, hi, round(spring * c["tone"] * m, 3), round(damper * m, 3), target,
                          use_limits)
    T, A, L = c["trunk"], c["arm"], c["leg"]
    body, legs, skin = c["body"], c["legs"], c["skin"]
    # Segment sprites for this build.
    def sprite(kind, length, radius):
        name = f"stickman_{cid}_{kind}"
        svg_capsule(f"{ROOT}/sprites/{name}.svg", 200 * radius, 100 * (length + 2 * radius))
        return name
    s_trunk = sprite("trunk", SK["trunk"], T)
    s_armU = sprite("armU", SK["armU"], A)
    s_armL = sprite("armL", SK["armL"], A * 0.9)
    s_legU = sprite("legU", SK["legU"], L)
    s_legL = sprite("legL", SK["legL"], L * 0.9)
    s_foot = sprite("foot", SK["foot"], L * 0.75)
    hw, hh = svg_head(f"{ROOT}/sprites/stickman_{cid}_head.svg", c["headSprite"], c["head"])
    s_head = f"stickman_{cid}_head"

    P = "spine1"
    P2 = f"{P}/spine2"
    P3 = f"{P2}/spine3"
    tr, aU, aL, lU, lL, ft, drop, neck = (SK[k] for k in ("trunk", "armU", "armL", "legU", "legL", "foot",
                                                          "shoulderDrop", "neck"))

    def arm(side, z):
        u = f"arm{side}U"
        l = f"arm{side}L"
        hand = {"name": f"hand{side}", "position": [0, round(aL / 2, 4), 0]}
        lower = segment(l, (0, aU / 2 + aL / 2), c, "armL", aL, A * 0.9, True, s_armL, body, BASE_MASS["armL"] * m,
                        d["limb"], hinge(f"{P3}/{u}", 0, 150, 15, 1, 0), [hand], z=0)
        return segment(u, (0, 0.5 * tr - drop + aU / 2), c, "armU", aU, A, True, s_armU, body,
                       BASE_MASS["armU"] * m, d["limb"], hinge(P3, -180, 60, 10, 1, 0, use_limits=False), [lower], z=z)

    def leg(side, z):
        u = f"leg{side}U"
        l = f"leg{side}L"
        f = f"foot{side}"
        holder = {"name": f"sole{side}", "position": [0, round(0.1 * ft, 4), 0]}
        foot = segment(f, (0, -lL / 2 + ft / 2), c, "foot", ft, L * 0.75, True, s_foot, legs,
                       BASE_MASS["foot"] * m, d["limb"], hinge(f"{P}/{u}/{l}", -125, -55, 20, 1, -90), [holder], z=0)
        lower = segment(l, (0, -lU / 2 - lL / 2), c, "legL", lL, L * 0.9, False, s_legL, legs, BASE_MASS["legL"] * m,
                        d["limb"], hinge(f"{P}/{u}", -150, 0, 15, 1, 0), [foot], z=0)
        return segment(u, (0, -tr / 2 - lU / 2), c, "legU", lU, L, False, s_legU, legs, BASE_MASS["legU"] * m,
                       d["limb"], hinge(P, -45, 130, 15, 1, 0), [lower], z=z)

    # Head: a sphere on a short neck, its origin at the sphere's centre.
    R = c["head"]
    hinge_head = hinge(P3, -50, 35, 30, 2, 0)
    hinge_head["anchor"] = [0, round(-(neck + R), 4), 0]
    head = {
        "name": "head", "position": vec([0, 0.5 * tr + neck + R, 0]),
        "components": [
            {"type": "RigidBody", "mass": round(BASE_MASS["head"] * m, 3), "isKinematic": True, "interpolate": True, "angularDrag": ANGULAR_DRAG, "drag": 0.02},
            dict({"type": "SphereCollider", "radius": R}, **MATERIALS["head"]),
            {"type": "SpriteRenderer", "sprite": s_head, "color": skin + [1], "size": vec([hw, hh]),
             "pivot": vec([0.5, (neck + R) / hh]), "sortingOrder": 12},
            {"type": "StickmanPart", "Name": "head", "_damageMultiplier": d["head"]},
            hinge_head,
        ],
        "children": [
            {"name": "sounds", "children": [{"name": "hit"}, {"name": "boneBreak"}]},
            {"name": "bone", "position": [0, 0, -0.05],
             "components": [{"type": "SpriteRenderer", "sprite": "bone_skull", "size": vec([R * 1.6, R * 1.6]), "sortingOrder": 13}]},
        ],
    }
    spine3 = segment("spine3", (0, tr), c, "trunk", tr, T, True, s_trunk, body, BASE_MASS["spine3"] * m, d["trunk"],
                     hinge(P2, -45, 20, 20, 1, 0), [head, arm("L", 1.0), arm("R", -1.0)])
    spine2 = segment("spine2", (0, tr), c, "trunk", tr, T, True, s_trunk, body, BASE_MASS["spine2"] * m, d["trunk"],
                     hinge(P, -45, 20, 20, 1, 0), [spine3])
    seat = {"name": "seat", "position": vec([0, -tr / 2 + 0.02, 0])}
    spine1 = segment("spine1", (0, tr / 2), c, "trunk", tr, T, True, s_trunk, legs, BASE_MASS["spine1"] * m, d["trunk"],
                     None, [spine2, leg("L", 0.5), leg("R", -0.5), seat])

    holders = [f"{P3}/armLU/armLL/handL", f"{P3}/armRU/armRL/handR", f"{P}/legLU/legLL/footL/soleL",
               f"{P}/legRU/legRL/footR/soleR", f"{P}/seat"]
    root = {
        "name": f"Stickman{c['name'].title()}",
        "components": [{
            "type": "Stickman", "ArrowStart": "ArrowStart", "ArrowEnd": "ArrowEnd", "Holders": holders,
            "ScreamSound": "ScreamSound", "OuchSound": "OuchSound", "stickPos": [list(p) for p in STICK_POS],
            "_springForce": round(10.0 * m, 3), "_damper": round(1.0 * m, 3),
        }],
        "children": [
            spine1,
            {"name": "ArrowStart", "position": vec(ARROW_START)},
            {"name": "ArrowEnd", "position": vec(POSES[0]["arrow"]),
             "components": [{"type": "SpriteRenderer", "sprite": "stickman_arrow", "size": [0.8, 0.3], "pivot": [1.0, 0.5],
                             "sortingOrder": 20},
                            {"type": "AimArrow", "tail": "ArrowStart"}]},
            {"name": "ScreamSound"},
            {"name": "OuchSound"},
        ],
    }
    return root

# ---------------- poses ----------------
AIM_LENGTH = 1.8
AIM_CENTRE = (0.0, 0.4)  # the aim point sits mid-body, so the launch sphere holds most segments
ARROW_START = (AIM_CENTRE[0] - AIM_LENGTH * math.cos(math.radians(45)), AIM_CENTRE[1] - AIM_LENGTH * math.sin(math.radians(45)), 0)

def rot(v, deg):
    a = math.radians(deg)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))

def add(a, b):
    return (a[0] + b[0], a[1] + b[1])

def fk(ang, head_radius=0.16):
    """Absolute angles per segment (degrees about z, relative to the root) -> pivots and origins."""
    tr = SK["trunk"]
    piv = {}
    piv["spine1"] = (0.0, 0.0)
    piv["spine2"] = add(piv["spine1"], rot((0, tr), ang["spine1"]))
    piv["spine3"] = add(piv["spine2"], rot((0, tr), ang["spine2"]))
    piv["head"] = add(piv["spine3"], rot((0, tr), ang["spine3"]))
    for s in "LR":
        piv[f"arm{s}U"] = add(piv["spine3"], rot((0, tr - SK["shoulderDrop"]), ang["spine3"]))
        piv[f"arm{s}L"] = add(piv[f"arm{s}U"], rot((0, SK["armU"]), ang[f"arm{s}U"]))
        piv[f"leg{s}U"] = piv["spine1"]
        piv[f"leg{s}L"] = add(piv[f"leg{s}U"], rot((0, -SK["legU"]), ang[f"leg{s}U"]))
        piv[f"foot{s}"] = add(piv[f"leg{s}L"], rot((0, -SK["legL"]), ang[f"leg{s}L"]))
    half = {"spine1": (0, tr / 2), "spine2": (0, tr / 2), "spine3": (0, tr / 2),
            "head": (0, SK["neck"] + head_radius)}
    for s in "LR":
        half[f"arm{s}U"] = (0, SK["armU"] / 2)
        half[f"arm{s}L"] = (0, SK["armL"] / 2)
        half[f"leg{s}U"] = (0, -SK["legU"] / 2)
        half[f"leg{s}L"] = (0, -SK["legL"] / 2)
        half[f"foot{s}"] = (0, SK["foot"] / 2)
    org = {k: add(piv[k], rot(half[k], ang[k])) for k in piv}
    return piv, org

def lowest(ang, piv):
    # Lowest point of the feet and shins, for the start height above the floor.
    ys = []
    for s in "LR":
        ys.append(piv[f"foot{s}"][1])
        tip = add(piv[f"foot{s}"], rot((0, SK["foot"]), ang[f"foot{s}"]))
        ys.append(tip[1])
    return min(ys) - 0.06

def pose_record(ang, aim_deg):
    piv, p = fk(ang)
    arrow = add(ARROW_START[:2], (AIM_LENGTH * math.cos(math.radians(aim_deg)), AIM_LENGTH * math.sin(math.radians(aim_deg))))
    def v(x):
        return ":".join(f"{c:.4f}".rstrip("0").rstrip(".") if "." in f"{c:.4f}" else f"{c}" for c in x)
    key = {"spine1": "Spine1", "spine2": "Spine2", "spine3": "Spine3", "head": "Head",
           "legLU": "LegLU", "legLL": "LegLL", "footL": "FootL", "legRU": "LegRU", "legRL": "LegRL", "footR": "FootR",
           "armLU": "ArmLU", "armLL": "ArmLL", "armRU": "ArmRU", "armRL": "ArmRL"}
    rec = {"Vehicle": "-1", "Arrow": v((arrow[0], arrow[1], 0))}
    for seg, k in key.items():
        rec[k] = v((0, 0, ang[seg]))
    for seg, k in key.items():
        rec[k + "T"] = v((p[seg][0], p[seg][1], 0))
    return rec, arrow, -lowest(ang, piv)

TOOL_ORDER = ["Spine1", "Spine2", "Spine3", "Head", "ArmLU", "ArmLL", "ArmRU", "ArmRL", "LegLU", "LegLL", "FootL",
              "LegRU", "LegRL", "FootR"]

def tool_record(rec):
    """A record in the form the pose-authoring tool prints it."""
    def turn(text):
        return ":".join(f"{float(c) % 360:g}" for c in text.split(":"))
    out = {"Vehicle": rec["Vehicle"], "Arrow": ":".join("0" if c == "-0" else c for c in rec["Arrow"].split(":"))}
    for k in TOOL_ORDER:
        out[k] = turn(rec[k])
    for k in TOOL_ORDER:
        out[k + "T"] = ":".join("0" if c == "-0" else c for c in rec[k + "T"].split(":"))
    return out

# Absolute angles. Arms point up at 0 (hanging is about -180), legs hang at 0, feet point forward
# at (shin angle - 90).
STAND = dict(spine1=0, spine2=-3, spine3=-5, head=-8, armLU=-165, armLL=-150, armRU=-195, armRL=-185,
             legLU=6, legLL=2, footL=2 - 90, legRU=-6, legRL=-8, footR=-8 - 90)
CROUCH = dict(spine1=-25, spine2=-35, spine3=-40, head=-25, armLU=-215 + 360, armLL=-200 + 360, armRU=-230 + 360,
              armRL=-215 + 360, legLU=70, legLL=-25, footL=-25 - 90 + 25, legRU=55, legRL=-35, footR=-35 - 90 + 30)
CHEER = dict(spine1=12, spine2=18, spine3=22, head=20, armLU=25, armLL=45, armRU=-10, armRL=10,
             legLU=-10, legLL=-12, footL=-12 - 90, legRU=15, legRL=8, footR=8 - 90)
POSE_DEFS = [(STAND, 45), (CROUCH, 28), (CHEER, 62)]

POSES = []
STICK_POS = []
for i, (ang, aim) in enumerate(POSE_DEFS):
    rec, arrow, height = pose_record(ang, aim)
    POSES.append(dict(record=rec, arrow=(arrow[0], arrow[1], 0)))
    STICK_POS.append((3.0, round(height + 0.03, 3), 0))  # a little above the floor: it settles as it falls

# ---------------- the test level (a fixture: the physics figures are measured on it) ----------------
def level_sprites():
    def rect(name, fill, edge, top=None):
        topband = f'<rect x="0" y="0" width="100" height="12" fill="{top}"/>' if top else ""
        open(f"{ROOT}/sprites/{name}.svg", "w").write(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100" preserveAspectRatio="none">'
            f'<rect x="0" y="0" width="100" height="100" fill="{fill}" stroke="{edge}" stroke-width="3"/>{topband}</svg>\n')
    rect("stickman_level_floor", "#8a6a48", "#5a4430", "#5fae4a")
    rect("stickman_level_block", "#a7a29a", "#6b6760", "#c8c4bc")
    rect("stickman_level_wall", "#b5553f", "#6e2f22")

def box(name, center, size, sprite, ground):
    comps = [dict({"type": "BoxCollider", "size": [size[0], size[1], 4.0]}, **MATERIALS["ground" if ground else "wall"]),
             {"type": "SpriteRenderer", "sprite": sprite, "size": [size[0], size[1]], "sortingOrder": 0}]
    if ground:
        comps.append({"type": "Ground"})
    return {"name": name, "position": [center[0], center[1], 0], "components": comps}

def level():
    level_sprites()
    kids = [
        box("Floor", (170, -2), (460, 4), "stickman_level_floor", True),
        box("BackWall", (-12, 20), (2, 40), "stickman_level_wall", False),
        box("Step1", (19, 0.5), (2, 1), "stickman_level_block", True),
        box("Step2", (21, 1.0), (2, 2), "stickman_level_block", True),
        box("Step3", (23, 1.5), (2, 3), "stickman_level_block", True),
        box("Wall", (70, 15), (2, 30), "stickman_level_wall", False),
        box("Ledge", (120, 2), (14, 4), "stickman_level_block", True),
        box("FarWall", (398, 40), (4, 80), "stickman_level_wall", False),
    ]
    json.dump({"name": "TestLevel", "children": kids}, open(f"{ROOT}/levels/test_level.json", "w"), indent=1)

def main():
    global ROOT
    if len(sys.argv) > 1:
        ROOT = os.path.abspath(sys.argv[1])
    for sub in ("characters", "sprites", "levels"):
        os.makedirs(f"{ROOT}/{sub}", exist_ok=True)
    write_static_sprites()
    for c in CHARS:
        doc = character(c)
        json.dump(doc, open(f"{ROOT}/characters/stickman_{c['id']}.json", "w"), indent=1)
    # Vehicles beside the characters: their templates, sprites and their riders' seated poses.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vehicles"))
    sys.dont_write_bytecode = True  # nothing but content in the content folder
    import make_vehicles
    os.makedirs(f"{ROOT}/vehicles", exist_ok=True)
    vehicle_poses = make_vehicles.write_vehicles(ROOT, fk, pose_record)
    # The game's levels, with the same materials as the test level.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
    import make_levels
    make_levels.write_levels(ROOT, MATERIALS)
    # One record a line. The seats on vehicles as the pose-authoring tool prints them (`brondix
    # pose-author --apply RECORD --print` gives each line back unchanged): its keys in the tool's
    # order, angles as turns in [0, 360). The stances keep the angles they were drawn with.
    # Seats arranged further in the tool replace the generated ones (authored_poses.py).
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from authored_poses import AUTHORED
    authored = {(a["vehicle"], a["pose"]): a["record"] for a in AUTHORED}
    seats, index = [], {}
    for r in vehicle_poses:
        vid = int(r["Vehicle"])
        k = index[vid] = index.get(vid, -1) + 1
        seats.append(authored.get((vid, k), tool_record(r)))
    lines = ([json.dumps(p["record"], separators=(",", ":")) for p in POSES]
             + [json.dumps(s, separators=(",", ":")) for s in seats])
    open(f"{ROOT}/StickManPose.json", "w").write("[\n" + ",\n".join(lines) + "\n]\n")
    level()

if __name__ == "__main__":
    main()
