#!/usr/bin/env python3
"""Generates the templates of the mechanisms a level builds in, and their sprites.

Run from anywhere: python3 content/hazards/make_hazards.py [OUT]. It writes into the content folder,
or into OUT when given (a test regenerates into a fresh folder and expects the committed files
byte for byte). Edit the tables here and regenerate rather than editing the JSON by hand.

A level places one as a child ({"template": "hazards/NAME", "position": [x, y, 0]}) and tunes it
with "set". Each stands with its base (or its pivot, for the swinging ones) on its root's origin.
The figure is about 1.8 units tall and is thrown from the left.
"""
import json, math, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # the content folder
OUTLINE = "#2b2b33"
DEPTH = 1.0
SORT = 4  # in front of the level's blocks, behind the figure


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def stroke(width=2.5):
    return f'stroke="{OUTLINE}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def stripes(x, y, w, h, a="#F2C12E", b="#2b2b33", step=14, cid="st"):
    lines = "".join(f'<path d="M{x + i:.1f} {y + h:.1f}l{h:.1f} {-h:.1f}" stroke="{b}" stroke-width="{step/2:.1f}"/>'
                    for i in range(-int(h), int(w) + step, step))
    return (f'  <clipPath id="{cid}"><rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}"/></clipPath>\n'
            f'  <g clip-path="url(#{cid})"><rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{a}"/>'
            f'{lines}</g>\n')


# ---------------------------------------------------------------- sprites (pixel units)

def conveyor_frame(w, h):
    """The belt seen from the side: dark rubber round two drums, a steel side plate with bolts."""
    r = h / 2 - 2
    bolts = "".join(f'<circle cx="{x:.1f}" cy="{h/2:.1f}" r="4" fill="#4B535E"/>'
                    for x in [h * 0.9 + i * (w - h * 1.8) / 7 for i in range(8)])
    return (f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{r:.1f}" fill="#30343B" {stroke(3)}/>\n'
            f'  <rect x="{h*0.5:.1f}" y="{h*0.28:.1f}" width="{w-h:.1f}" height="{h*0.44:.1f}" rx="6" fill="#8A96A3" {stroke(2.5)}/>\n'
            f'  <path d="M{h*0.6:.1f} {h*0.36:.1f}H{w-h*0.6:.1f}" stroke="#B9C3CD" stroke-width="3" stroke-linecap="round"/>\n'
            f'  {bolts}\n')


def conveyor_wheel(w, h):
    """A drum seen end on: rim, spokes and hub, so its turning shows."""
    c, r = w / 2, w / 2 - 3
    spokes = "".join(f'<path d="M{c:.1f} {c:.1f}L{c + r*0.78*math.cos(a):.1f} {c + r*0.78*math.sin(a):.1f}" '
                     f'stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>'
                     for a in [i * math.pi / 3 for i in range(6)])
    return (f'  <circle cx="{c}" cy="{c}" r="{r:.1f}" fill="#C9A227" {stroke(3)}/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{r*0.8:.1f}" fill="#E8C547"/>\n'
            f'  {spokes}\n'
            f'  <circle cx="{c}" cy="{c}" r="{r*0.26:.1f}" fill="#59616C" {stroke(2.5)}/>\n')


def conveyor_cleat(w, h):
    return f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="3" fill="#F2C12E" {stroke(2)}/>\n'


def conveyor_leg(w, h):
    return (f'  <path d="M{w*0.5:.1f} 4V{h-10}" stroke="#59616C" stroke-width="{w*0.3:.1f}" stroke-linecap="round"/>\n'
            f'  <path d="M{w*0.5:.1f} 4V{h-10}" fill="none" {stroke(2.5)}/>\n'
            f'  <rect x="3" y="{h-14}" width="{w-6}" height="11" rx="4" fill="#434A53" {stroke(2.5)}/>\n')


def glove(w, h):
    """A red boxing glove facing left, its cuff on the right."""
    return (f'  <path d="M{w*0.78:.1f} {h*0.18:.1f}C{w*0.5:.1f} {h*0.02:.1f} {w*0.06:.1f} {h*0.06:.1f} {w*0.05:.1f} {h*0.45:.1f}'
            f'C{w*0.04:.1f} {h*0.85:.1f} {w*0.45:.1f} {h*0.98:.1f} {w*0.78:.1f} {h*0.84:.1f}Z" fill="#D9382C" {stroke(3)}/>\n'
            f'  <path d="M{w*0.34:.1f} {h*0.62:.1f}C{w*0.22:.1f} {h*0.6:.1f} {w*0.2:.1f} {h*0.44:.1f} {w*0.34:.1f} {h*0.4:.1f}'
            f'C{w*0.48:.1f} {h*0.38:.1f} {w*0.6:.1f} {h*0.44:.1f} {w*0.62:.1f} {h*0.56:.1f}" fill="#B02A20" {stroke(2.5)}/>\n'
            f'  <path d="M{w*0.22:.1f} {h*0.24:.1f}C{w*0.3:.1f} {h*0.16:.1f} {w*0.42:.1f} {h*0.14:.1f} {w*0.52:.1f} {h*0.16:.1f}" '
            f'fill="none" stroke="#F07A6E" stroke-width="5" stroke-linecap="round"/>\n'
            f'  <rect x="{w*0.74:.1f}" y="{h*0.2:.1f}" width="{w*0.22:.1f}" height="{h*0.62:.1f}" rx="6" fill="#FFF1D6" {stroke(3)}/>\n'
            f'  <path d="M{w*0.8:.1f} {h*0.3:.1f}V{h*0.72:.1f}" stroke="#D9C7A6" stroke-width="4" stroke-linecap="round"/>\n')


def glove_mount(w, h):
    return (f'  <rect x="3" y="3" width="{w-6}" height="{h-6}" rx="6" fill="#59616C" {stroke(3)}/>\n'
            + stripes(8, h * 0.18, w - 16, h * 0.64, cid="gm") +
            f'  <rect x="3" y="3" width="{w-6}" height="{h-6}" rx="6" fill="none" {stroke(3)}/>\n'
            f'  <circle cx="{w/2}" cy="{h*0.1:.1f}" r="4" fill="#2F353D"/><circle cx="{w/2}" cy="{h*0.9:.1f}" r="4" fill="#2F353D"/>\n')


def glove_rod(w, h):
    return (f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{(h-4)/2:.1f}" fill="#A3ABB6" {stroke(2.5)}/>\n'
            f'  <path d="M8 {h*0.38:.1f}H{w-8}" stroke="#E2E6EB" stroke-width="3" stroke-linecap="round"/>\n')


def bumper(w, h):
    """A pinball bumper seen from the side of play: a red ring round a white star cap."""
    c = w / 2
    star = " ".join(f"{c + (w*0.2 if i % 2 == 0 else w*0.09)*math.cos(-math.pi/2 + i*math.pi/5):.1f},"
                    f"{c + (w*0.2 if i % 2 == 0 else w*0.09)*math.sin(-math.pi/2 + i*math.pi/5):.1f}" for i in range(10))
    return (f'  <circle cx="{c}" cy="{c}" r="{c-3:.1f}" fill="#D9382C" {stroke(3)}/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c*0.74:.1f}" fill="#FFD23F" {stroke(2.5)}/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c*0.56:.1f}" fill="#FFFFFF" {stroke(2.5)}/>\n'
            f'  <polygon points="{star}" fill="#3A7BD5" {stroke(2)}/>\n'
            f'  <path d="M{c*0.42:.1f} {c*0.62:.1f}A{c*0.78:.1f} {c*0.78:.1f} 0 0 1 {c*0.9:.1f} {c*0.28:.1f}" fill="none" '
            f'stroke="#F07A6E" stroke-width="5" stroke-linecap="round"/>\n')


def fit_ball(w, h):
    """A big bouncy exercise ball in bands of colour, so its roll shows."""
    c, r = w / 2, w / 2 - 3
    bands = ""
    colours = ["#3A7BD5", "#F2C12E", "#D9382C", "#5BBF5A"]
    for i, col in enumerate(colours):
        a0, a1 = i * math.pi / 2, (i + 1) * math.pi / 2
        bands += (f'<path d="M{c} {c}L{c + r*math.cos(a0):.1f} {c + r*math.sin(a0):.1f}'
                  f'A{r:.1f} {r:.1f} 0 0 1 {c + r*math.cos(a1):.1f} {c + r*math.sin(a1):.1f}Z" fill="{col}"/>')
    return (f'  {bands}\n'
            f'  <circle cx="{c}" cy="{c}" r="{r*0.3:.1f}" fill="#FFFFFF" {stroke(2.5)}/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{r:.1f}" fill="none" {stroke(3)}/>\n'
            f'  <path d="M{c - r*0.62:.1f} {c - r*0.2:.1f}A{r*0.66:.1f} {r*0.66:.1f} 0 0 1 {c - r*0.2:.1f} {c - r*0.62:.1f}" '
            f'fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>\n')


def fan_blades(w, h):
    """Three broad blades round a hub, seen face on."""
    c = w / 2
    blades = ""
    for i in range(3):
        a = i * 2 * math.pi / 3
        tip = (c + c * 0.9 * math.cos(a), c + c * 0.9 * math.sin(a))
        l = (c + c * 0.55 * math.cos(a - 0.55), c + c * 0.55 * math.sin(a - 0.55))
        rr = (c + c * 0.6 * math.cos(a + 0.35), c + c * 0.6 * math.sin(a + 0.35))
        blades += (f'<path d="M{c:.1f} {c:.1f}Q{l[0]:.1f} {l[1]:.1f} {tip[0]:.1f} {tip[1]:.1f}'
                   f'Q{rr[0]:.1f} {rr[1]:.1f} {c:.1f} {c:.1f}Z" fill="#7FD3FF" {stroke(2.5)}/>')
    return (f'  {blades}\n'
            f'  <circle cx="{c}" cy="{c}" r="{c*0.18:.1f}" fill="#D9382C" {stroke(2.5)}/>\n')


def fan_cage(w, h):
    c = w / 2
    return (f'  <circle cx="{c}" cy="{c}" r="{c-4:.1f}" fill="none" {stroke(5)}/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c-4:.1f}" fill="none" stroke="#A3ABB6" stroke-width="2.5"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c*0.62:.1f}" fill="none" stroke="#A3ABB6" stroke-opacity="0.7" stroke-width="2"/>\n')


def fan_stand(w, h):
    return (f'  <path d="M{w*0.5:.1f} 10V{h-16}" stroke="#59616C" stroke-width="{w*0.16:.1f}" stroke-linecap="round"/>\n'
            f'  <path d="M{w*0.5:.1f} 10V{h-16}" fill="none" {stroke(2.5)}/>\n'
            f'  <path d="M6 {h-3}L{w*0.3:.1f} {h-22}H{w*0.7:.1f}L{w-6} {h-3}Z" fill="#434A53" {stroke(3)}/>\n')


def air_streak(w, h):
    """A gust line across the middle of a square (particles are drawn square)."""
    return (f'  <path d="M4 {h*0.46:.1f}H{w-4}" stroke="#FFFFFF" stroke-width="{h*0.09:.1f}" stroke-linecap="round" '
            f'stroke-opacity="0.9"/>\n'
            f'  <path d="M{w*0.3:.1f} {h*0.62:.1f}H{w*0.8:.1f}" stroke="#FFFFFF" stroke-width="{h*0.05:.1f}" '
            f'stroke-linecap="round" stroke-opacity="0.6"/>\n')


def piston_block(w, h):
    """A crusher block: a steel ram with teeth on top, danger stripes on its face."""
    teeth = "".join(f'<path d="M{x:.1f} {h*0.12:.1f}L{x + w*0.08:.1f} 3L{x + w*0.16:.1f} {h*0.12:.1f}Z" fill="#E2E6EB" {stroke(2.5)}/>'
                    for x in [w * (0.04 + 0.16 * i) for i in range(6)])
    return (f'  {teeth}\n'
            f'  <rect x="3" y="{h*0.11:.1f}" width="{w-6}" height="{h*0.89-3:.1f}" rx="6" fill="#6F7B8A" {stroke(3)}/>\n'
            + stripes(w * 0.12, h * 0.3, w * 0.76, h * 0.2, cid="pb") +
            f'  <rect x="{w*0.12:.1f}" y="{h*0.62:.1f}" width="{w*0.76:.1f}" height="{h*0.28:.1f}" rx="4" fill="#56616E"/>\n'
            f'  <path d="M10 {h*0.16:.1f}H{w-10}" stroke="#A9B3BF" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <rect x="3" y="{h*0.11:.1f}" width="{w-6}" height="{h*0.89-3:.1f}" rx="6" fill="none" {stroke(3)}/>\n')


def piston_base(w, h):
    return (f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="#434A53" {stroke(3)}/>\n'
            + stripes(8, h * 0.3, w - 16, h * 0.4, cid="pbs") +
            f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="none" {stroke(3)}/>\n')


def slider_block(w, h):
    return (f'  <rect x="3" y="3" width="{w-6}" height="{h-6}" rx="8" fill="#F2C12E" {stroke(3)}/>\n'
            f'  <rect x="{w*0.14:.1f}" y="{h*0.18:.1f}" width="{w*0.72:.1f}" height="{h*0.3:.1f}" rx="5" fill="#2F353D"/>\n'
            f'  <circle cx="{w*0.3:.1f}" cy="{h*0.72:.1f}" r="{h*0.1:.1f}" fill="#D9382C" {stroke(2)}/>\n'
            f'  <circle cx="{w*0.7:.1f}" cy="{h*0.72:.1f}" r="{h*0.1:.1f}" fill="#D9382C" {stroke(2)}/>\n'
            f'  <path d="M12 {h*0.1:.1f}H{w-12}" stroke="#FBE38A" stroke-width="4" stroke-linecap="round"/>\n')


def slider_rail(w, h):
    ties = "".join(f'<rect x="{x:.1f}" y="2" width="10" height="{h-4}" rx="3" fill="#59616C"/>'
                   for x in [12 + i * (w - 34) / 9 for i in range(10)])
    return (f'  <rect x="2" y="{h*0.25:.1f}" width="{w-4}" height="{h*0.5:.1f}" rx="4" fill="#A3ABB6" {stroke(2.5)}/>\n'
            f'  {ties}\n')


def pivot(w, h):
    c = w / 2
    return (f'  <circle cx="{c}" cy="{c}" r="{c-3:.1f}" fill="#59616C" {stroke(3)}/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c*0.38:.1f}" fill="#C9A227" {stroke(2.5)}/>\n')


def rod(w, h, fill="#8A96A3"):
    return (f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{(w-4)/2:.1f}" fill="{fill}" {stroke(2.5)}/>\n'
            f'  <path d="M{w*0.38:.1f} 8V{h-8}" stroke="#D5DBE1" stroke-width="3" stroke-linecap="round"/>\n')


def chain(w, h):
    links = "".join(f'<rect x="{w*0.2:.1f}" y="{y:.1f}" width="{w*0.6:.1f}" height="{w*1.1:.1f}" rx="{w*0.3:.1f}" '
                    f'fill="none" {stroke(3)}/>' for y in [2 + i * w * 0.9 for i in range(int((h - 4) / (w * 0.9)))])
    return f'  {links}\n'


def wrecking_ball(w, h):
    c = w / 2
    return (f'  <rect x="{c - w*0.1:.1f}" y="2" width="{w*0.2:.1f}" height="{h*0.2:.1f}" rx="4" fill="#59616C" {stroke(2.5)}/>\n'
            f'  <circle cx="{c}" cy="{h*0.58:.1f}" r="{w*0.42:.1f}" fill="#3C434C" {stroke(3)}/>\n'
            f'  <path d="M{c - w*0.26:.1f} {h*0.5:.1f}A{w*0.3:.1f} {w*0.3:.1f} 0 0 1 {c - w*0.04:.1f} {h*0.3:.1f}" fill="none" '
            f'stroke="#8A96A3" stroke-width="6" stroke-linecap="round"/>\n')


def hay_sack(w, h):
    """A sack of grain hung by its neck, the farmyard's swinging weight."""
    return (f'  <path d="M{w*0.38:.1f} {h*0.12:.1f}C{w*0.05:.1f} {h*0.3:.1f} {w*0.02:.1f} {h*0.95:.1f} {w*0.2:.1f} {h*0.96:.1f}'
            f'H{w*0.8:.1f}C{w*0.98:.1f} {h*0.95:.1f} {w*0.95:.1f} {h*0.3:.1f} {w*0.62:.1f} {h*0.12:.1f}Z" fill="#D6B274" {stroke(3)}/>\n'
            f'  <path d="M{w*0.34:.1f} {h*0.12:.1f}H{w*0.66:.1f}" stroke="#8C5A2B" stroke-width="8" stroke-linecap="round"/>\n'
            f'  <path d="M{w*0.3:.1f} {h*0.45:.1f}C{w*0.4:.1f} {h*0.5:.1f} {w*0.6:.1f} {h*0.5:.1f} {w*0.7:.1f} {h*0.45:.1f}" '
            f'fill="none" stroke="#A9874F" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <path d="M{w*0.25:.1f} {h*0.7:.1f}C{w*0.4:.1f} {h*0.76:.1f} {w*0.6:.1f} {h*0.76:.1f} {w*0.75:.1f} {h*0.7:.1f}" '
            f'fill="none" stroke="#A9874F" stroke-width="4" stroke-linecap="round"/>\n')


SPRITES = {
    "hz_conveyor_frame": (660, 60, conveyor_frame),
    "hz_conveyor_wheel": (60, 60, conveyor_wheel),
    "hz_conveyor_cleat": (16, 12, conveyor_cleat),
    "hz_conveyor_leg": (40, 140, conveyor_leg),
    "hz_glove": (130, 100, glove),
    "hz_glove_mount": (60, 140, glove_mount),
    "hz_glove_rod": (700, 18, glove_rod),
    "hz_bumper": (160, 160, bumper),
    "hz_fit_ball": (180, 180, fit_ball),
    "hz_fan_blades": (200, 200, fan_blades),
    "hz_fan_cage": (220, 220, fan_cage),
    "hz_fan_stand": (80, 240, fan_stand),
    "hz_air_streak": (64, 64, air_streak),
    "hz_piston_block": (200, 240, piston_block),
    "hz_piston_base": (240, 40, piston_base),
    "hz_slider_block": (140, 120, slider_block),
    "hz_slider_rail": (600, 30, slider_rail),
    "hz_pivot": (60, 60, pivot),
    "hz_pendulum_rod": (20, 400, rod),
    "hz_wrecking_ball": (170, 190, wrecking_ball),
    "hz_swinger_rope": (16, 300, chain),
    "hz_hay_sack": (130, 150, hay_sack),
}


# ---------------------------------------------------------------- templates (world units)

def sprite(name, w, h, order=SORT, pivot=None):
    s = {"type": "SpriteRenderer", "sprite": name, "size": [w, h], "sortingOrder": order}
    if pivot:
        s["pivot"] = pivot
    return s


def node(name, at, comps, children=None):
    n = {"name": name, "position": [round(at[0], 4), round(at[1], 4), 0], "components": comps}
    if children:
        n["children"] = children
    return n


def box(w, h, friction=0.7, bounciness=0.1, center=None):
    b = {"type": "BoxCollider", "size": [w, h, DEPTH], "friction": friction, "bounciness": bounciness}
    if center:
        b["center"] = [center[0], center[1], 0]
    return b


KINEMATIC = {"type": "RigidBody", "mass": 10, "isKinematic": True}
BELT = 6.0   # distance between the conveyor's drums
CLEATS = 12


def conveyor():
    cleats = [node(f"Cleat{i}", (-BELT / 2 + (i + 0.5) * BELT / CLEATS, 0), [sprite("hz_conveyor_cleat", 0.16, 0.12, SORT + 1)])
              for i in range(CLEATS)]
    return node("Conveyor", (0, 0), [
        {"type": "BangChuyen", "banhrang1": "WheelL", "banhrang2": "WheelR", "belt": "Cleats",
         "beltLength": BELT, "wheelRadius": 0.3},
        box(BELT + 0.6, 0.6, friction=0.9, center=(0, 0)),
        {"type": "Ground"},
        sprite("hz_conveyor_frame", BELT + 0.6, 0.6, SORT),
    ], [
        node("LegL", (-BELT / 2 + 0.4, -0.9), [sprite("hz_conveyor_leg", 0.4, 1.4, SORT - 1)]),
        node("LegR", (BELT / 2 - 0.4, -0.9), [sprite("hz_conveyor_leg", 0.4, 1.4, SORT - 1)]),
        node("Cleats", (0, 0.31), [], cleats),
        node("WheelL", (-BELT / 2, 0), [sprite("hz_conveyor_wheel", 0.6, 0.6, SORT + 2)]),
        node("WheelR", (BELT / 2, 0), [sprite("hz_conveyor_wheel", 0.6, 0.6, SORT + 2)]),
    ])


def boxing_glove():
    return node("BoxingGlove", (0, 0), [box(0.6, 1.4), sprite("hz_glove_mount", 0.6, 1.4, SORT + 1)], [
        node("Rod", (-3.5, 0), [sprite("hz_glove_rod", 7.0, 0.18, SORT - 1)]),
        node("Glove", (-3.2, 0), [KINEMATIC, {"type": "Boxing"}, box(1.1, 0.9, bounciness=0.3),
                                  sprite("hz_glove", 1.3, 1.0, SORT + 1)]),
    ])


def bumper():
    return node("Bumper", (0, 0), [
        {"type": "SphereCollider", "radius": 0.75, "friction": 0.3, "bounciness": 0.2},
        {"type": "Bouncy", "_sprite": "Sprite"},
        {"type": "AudioSource", "clip": "bumper"},
        {"type": "RandomAudio", "Clips": ["bumper"]},
    ], [node("Sprite", (0, 0), [sprite("hz_bumper", 1.6, 1.6)])])


def fit_ball():
    return node("FitBall", (0, 0.9), [
        {"type": "RigidBody", "mass": 25, "angularDrag": 0.3},
        {"type": "SphereCollider", "radius": 0.9, "friction": 0.5, "bounciness": 0.35},
        {"type": "FitBallBouncy"},
        sprite("hz_fit_ball", 1.8, 1.8),
    ])


def fan():
    streaks = {"type": "ParticleEmitter", "rate": 26, "loop": True, "duration": 1, "maxParticles": 60,
               "lifetime": [0.4, 0.6], "speed": [7, 9], "direction": 0, "spread": 10,
               "startSize": [0.6, 0.9], "endSizeFactor": 1.3, "startColor": [1, 1, 1, 0.7],
               "endColor": [0.85, 0.95, 1, 0], "emitRadius": [0.1, 0.8], "sprite": "hz_air_streak",
               "sortingOrder": SORT + 3, "seed": 11}
    return node("Fan", (0, 0), [box(0.7, 0.3, center=(0, 0.15)), sprite("hz_fan_stand", 0.8, 2.4, SORT - 1, [0.5, 0])], [
        node("Blades", (0, 2.2), [{"type": "Fan", "RotateSpeed": 420}, sprite("hz_fan_blades", 2.0, 2.0, SORT + 1)]),
        node("Cage", (0, 2.2), [sprite("hz_fan_cage", 2.2, 2.2, SORT + 2)]),
        # Its push reaches the height of its volume (4 units) from the fan's centre.
        node("Air", (0, 2.2), [{"type": "Wind", "_force": [160, 0], "_damage": 20},
                               {"type": "BoxCollider", "isTrigger": True, "size": [7, 4, DEPTH], "center": [3.6, 0, 0]}],
             [node("Streaks", (0.8, 0), [streaks])]),
    ])


def piston():
    return node("Piston", (0, 0), [box(2.4, 0.4, center=(0, 0.2)), {"type": "Ground"},
                                   sprite("hz_piston_base", 2.4, 0.4, SORT + 1, [0.5, 0])], [
        node("Block", (0, 0.4), [{"type": "Piston"}, box(2.0, 2.4, friction=0.8, center=(0, 1.2)),
                                 sprite("hz_piston_block", 2.0, 2.4, SORT, [0.5, 0])]),
    ])


def slider():
    return node("Slider", (0, 0), [sprite("hz_slider_rail", 6.0, 0.3, SORT - 1)], [
        node("Block", (-2, 0.75), [{"type": "Piston2", "moveTo": [4, 0, 0]}, KINEMATIC, box(1.4, 1.2, bounciness=0.2),
                                   sprite("hz_slider_block", 1.4, 1.2)]),
    ])


def pendulum():
    return node("Pendulum", (0, 0), [sprite("hz_pivot", 0.6, 0.6, SORT + 2)], [
        node("Arm", (0, 0), [{"type": "Pendulum"}, KINEMATIC], [
            node("Rod", (0, -2.0), [sprite("hz_pendulum_rod", 0.2, 4.0, SORT)]),
            node("Ball", (0, -4.6), [{"type": "SphereCollider", "radius": 0.75, "friction": 0.4, "bounciness": 0.3},
                                     sprite("hz_wrecking_ball", 1.7, 1.9, SORT + 1)]),
        ]),
    ])


def swinger():
    return node("Swinger", (0, 0), [sprite("hz_pivot", 0.5, 0.5, SORT + 2)], [
        node("Arm", (0, 0), [{"type": "Swinger"}, KINEMATIC], [
            node("Rope", (0, -1.5), [sprite("hz_swinger_rope", 0.16, 3.0, SORT)]),
            node("Sack", (0, -3.6), [box(1.1, 1.3, friction=0.6, bounciness=0.1), sprite("hz_hay_sack", 1.3, 1.5, SORT + 1)]),
        ]),
    ])


TEMPLATES = {
    "conveyor": conveyor, "boxing_glove": boxing_glove, "bumper": bumper, "fit_ball": fit_ball, "fan": fan,
    "piston": piston, "slider": slider, "pendulum": pendulum, "swinger": swinger,
}


def write(out, rel, text):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for name, make in TEMPLATES.items():
        write(out, f"hazards/{name}.json", json.dumps(make(), indent=1, ensure_ascii=False) + "\n")
    for name, (w, h, draw) in SPRITES.items():
        write(out, f"sprites/{name}.svg", svg(w, h, draw(w, h)))


if __name__ == "__main__":
    main()
