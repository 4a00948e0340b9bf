#!/usr/bin/env python3
"""Writes the level templates (levels/map_N.json) and their scenery sprites.

Run from the character generator (content/characters/make_content.py), which passes the content
root and the shared materials; `python3 make_levels.py [ROOT]` writes them alone. Output is
deterministic: the generated-content test compares it byte for byte with the committed files.

Units are metres, y up; the figure stands at the origin on the top of the first level's plaza and
is thrown to the right and upwards. Sprites are drawn at 72 px a metre (the gameplay camera's
closest framing at 1280 x 720), so strokes keep their weight on screen.
"""
import json
import math
import os
import random
import sys

PX = 72.0  # svg pixels per metre
INK = "#2b2b33"  # the one outline colour
SEAM = 0.25  # metres by which neighbouring tiles of a layer overlap

# The characters' generator passes its materials; these are the same, for a run on its own.
DEFAULT_MATERIALS = {
    "ground": dict(friction=0.8, bounciness=0.25),
    "wall": dict(friction=0.6, bounciness=0.4),
}


def num(v):
    """Short, stable text for a number: at most 2 decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def r3(v):
    return round(v + 0.0, 3)


class Level:
    """Collects a level's children and writes its sprites."""

    def __init__(self, root, materials, prefix):
        self.root = root
        self.materials = materials
        self.prefix = prefix
        self.kids = []
        self.sprites = {}

    # ---- sprites ----
    def svg(self, name, w, h, body):
        """A sprite w x h metres; `body` is svg markup in pixels (y down)."""
        W, H = num(w * PX), num(h * PX)
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}" '
                f'preserveAspectRatio="none">{body}</svg>\n')
        full = f"{self.prefix}{name}"
        assert full not in self.sprites or self.sprites[full] == text, full
        self.sprites[full] = text
        return full

    def write_sprites(self):
        for name, text in sorted(self.sprites.items()):
            with open(f"{self.root}/sprites/{name}.svg", "w") as f:
                f.write(text)

    # ---- children ----
    def sprite_child(self, name, center, size, sprite, order):
        self.kids.append({"name": name, "position": [r3(center[0]), r3(center[1]), 0],
                          "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                          "size": [r3(size[0]), r3(size[1])], "sortingOrder": order}]})

    def box(self, name, left, top, w, h, sprite, ground, order=0):
        """A static box from `left` to left + w and from `top` down by h, drawn by `sprite`."""
        comps = [dict({"type": "BoxCollider", "size": [r3(w), r3(h), 4.0]},
                      **self.materials["ground" if ground else "wall"])]
        if sprite:
            comps.append({"type": "SpriteRenderer", "sprite": sprite, "size": [r3(w), r3(h)], "sortingOrder": order})
        if ground:
            comps.append({"type": "Ground"})
        self.kids.append({"name": name, "position": [r3(left + w / 2), r3(top - h / 2), 0], "components": comps})

    def tiles(self, name, x0, x1, y0, y1, body_world, order, tile=32.0):
        """World-space svg content (a function of (X, Y) mapping world to tile pixels) cut into
        tiles no wider than `tile` metres, so each stays sharp at close range."""
        n = max(1, math.ceil((x1 - x0) / tile - 1e-9))
        step = (x1 - x0) / n
        for i in range(n):
            # Neighbours overlap a little, so their smoothed edges leave no seam of the layer behind.
            left = x0 + i * step - (SEAM if i > 0 else 0)
            w = step + (SEAM if i > 0 else 0) + (SEAM if i + 1 < n else 0)

            def X(x, left=left):
                return num((x - left) * PX)

            def Y(y):
                return num((y1 - y) * PX)

            sprite = self.svg(f"{name}_{i}", w, y1 - y0, body_world(X, Y))
            self.sprite_child(f"{name[0].upper()}{name[1:]}{i}", (left + w / 2, (y0 + y1) / 2), (w, y1 - y0), sprite,
                              order)


def path(points, X, Y, close=True):
    d = "M" + " L".join(f"{X(x)} {Y(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth(points, X, Y, close=True):
    """A path through the points with rounded corners (quadratic joins at the midpoints)."""
    mids = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(points, points[1:])]
    d = f"M{X(points[0][0])} {Y(points[0][1])} L{X(mids[0][0])} {Y(mids[0][1])}"
    for p, m in zip(points[1:-1], mids[1:]):
        d += f" Q{X(p[0])} {Y(p[1])} {X(m[0])} {Y(m[1])}"
    d += f" L{X(points[-1][0])} {Y(points[-1][1])}"
    return d + (" Z" if close else "")


# ---------------------------------------------------------------- PARK STAIRS (map 0)
PARK = dict(
    sky_top="#5fb4e6", sky_low="#bfe3f2",
    far1="#a7cdb0", far2="#8fbf98", far1_dots="#97c2a1", far2_dots="#7fb28a", city="#9db7c9", city_win="#b9cfdd",
    hill="#6cb552", hill_dark="#5a9c44", hill_line="#4f8a3c",
    earth="#8a6a48", earth_dark="#735638", soil="#6e5236",
    stone="#aaa59c", stone_top="#d2cdc3", stone_dark="#8f8a81",
    grass="#5fae4a", grass_dark="#4c9139",
    trunk="#7a5634", leaf="#4e9a47", leaf_dark="#3f8440", leaf_light="#62ad55",
    iron="#3a4048", rail="#2f5d46", wood="#b07a45", wood_dark="#8d5f33", lamp="#ffe9a8",
    brick="#b86b4b", brick_dark="#9a5539", window="#7fb0cf", window_lit="#ffe1a0", roof="#6e4a3a",
    water="#7ec8ea", water_dark="#57a9d2",
)

# The flights of stairs from the plaza down to the lawn: steps, tread and riser (metres). A
# landing of LANDING metres follows every flight but the last.
FLIGHTS = [(22, 1.4, 0.55), (22, 1.4, 0.55), (18, 1.4, 0.55)]
LANDING = 5.0
PLAZA = (-14.0, 14.0)  # the throw point's terrace, top at y = 0
STEP_DEPTH = 3.0  # each step's block reaches this far below its tread
STEP_SEEN = 1.1  # how much of it shows above the bank: the tread, the riser and a course below
END_TOWER = (20.0, 114.0)
# Prop place -> the catalogue prop standing there on the template: a brick wall at the foot of the
# stairs, for the rides that roll all the way down to knock over.
PARK_PRESETS = {2: 0}  # the block of flats that closes the park on the right: width, height


def park_layout():
    """The play surfaces: steps [(left, top)], landings [(left, top)], lawn (left, top)."""
    x, y = PLAZA[1], 0.0
    steps, landings = [], []
    for k, (n, tread, riser) in enumerate(FLIGHTS):
        for _ in range(n):
            y -= riser
            steps.append((x, y, tread))
            x += tread
        y -= riser
        if k + 1 < len(FLIGHTS):
            landings.append((x, y))
            x += LANDING
    return steps, landings, (x, y)


def park_sprites(L, P):
    s = {}
    o = f'stroke="{INK}" stroke-linejoin="round"'
    # A step: stone block with a light tread and nosing; its lower part is set in the bank.
    w, h = FLIGHTS[0][1] * PX, STEP_DEPTH * PX
    s["step"] = L.svg("step", FLIGHTS[0][1], STEP_DEPTH,
                      f'<rect x="1.5" y="1.5" width="{num(w - 3)}" height="{num(h - 3)}" fill="{P["stone"]}" {o} stroke-width="3"/>'
                      f'<rect x="{num(w - 12)}" y="14" width="9" height="{num(h - 16)}" fill="{P["stone_dark"]}"/>'
                      f'<rect x="1.5" y="1.5" width="{num(w - 3)}" height="13" fill="{P["stone_top"]}" {o} stroke-width="3"/>'
                      f'<path d="M8 {num(FLIGHTS[0][2] * PX)} H{num(w - 14)}" stroke="{P["stone_dark"]}" stroke-width="3" stroke-linecap="round"/>')

    def paving(name, wm, hm, kerb):
        W, H = wm * PX, hm * PX
        joints = "".join(f'M{num(x)} 16 V{num(H * 0.45)} ' for x in [W * (i + 0.5) / max(1, round(wm / 1.6))
                                                                         for i in range(max(1, round(wm / 1.6)))])
        return L.svg(name, wm, hm,
                     f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" fill="{P["stone"]}" {o} stroke-width="3"/>'
                     f'<rect x="3" y="{num(H * 0.45)}" width="{num(W - 6)}" height="{num(H * 0.55 - 3)}" fill="{P["stone_dark"]}"/>'
                     f'<path d="{joints}M3 {num(H * 0.45)} H{num(W - 3)}" stroke="{P["stone_dark"]}" stroke-width="3" fill="none"/>'
                     f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="14" fill="{kerb}" {o} stroke-width="3"/>')
    s["plaza"] = paving("plaza", PLAZA[1] - PLAZA[0], STEP_DEPTH, P["stone_top"])
    s["landing"] = paving("landing", LANDING, STEP_DEPTH, P["stone_top"])
    return s


def tree(X, Y, x, y, size, P, kind):
    """A park tree standing at (x, y), `size` metres tall."""
    t = size
    trunk = (f'<path d="M{X(x - 0.12 * t / 6)} {Y(y)} L{X(x - 0.09 * t / 6 * 3)} {Y(y)} L{X(x - 0.05 * t)} {Y(y + 0.45 * t)} '
             f'L{X(x + 0.05 * t)} {Y(y + 0.45 * t)} L{X(x + 0.09 * t / 6 * 3)} {Y(y)} Z" fill="{P["trunk"]}" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    if kind == 0:  # round crown of three blobs
        blobs = [(x - 0.2 * t, y + 0.58 * t, 0.24 * t), (x + 0.2 * t, y + 0.6 * t, 0.25 * t), (x, y + 0.76 * t, 0.27 * t)]
        crown = "".join(f'<circle cx="{X(cx)}" cy="{Y(cy)}" r="{num(r * PX)}" fill="{P["leaf"]}" stroke="{INK}" stroke-width="3"/>'
                        for cx, cy, r in blobs)
        crown += (f'<circle cx="{X(x - 0.08 * t)}" cy="{Y(y + 0.8 * t)}" r="{num(0.12 * t * PX)}" fill="{P["leaf_light"]}"/>'
                  f'<path d="M{X(x - 0.38 * t)} {Y(y + 0.55 * t)} Q{X(x)} {Y(y + 0.4 * t)} {X(x + 0.4 * t)} {Y(y + 0.56 * t)}" '
                  f'stroke="{P["leaf_dark"]}" stroke-width="{num(0.06 * t * PX)}" fill="none" stroke-linecap="round"/>')
    else:  # a tall poplar
        crown = (f'<ellipse cx="{X(x)}" cy="{Y(y + 0.62 * t)}" rx="{num(0.18 * t * PX)}" ry="{num(0.36 * t * PX)}" '
                 f'fill="{P["leaf_dark"]}" stroke="{INK}" stroke-width="3"/>'
                 f'<ellipse cx="{X(x - 0.05 * t)}" cy="{Y(y + 0.68 * t)}" rx="{num(0.07 * t * PX)}" ry="{num(0.22 * t * PX)}" '
                 f'fill="{P["leaf"]}"/>')
    return trunk + crown


def lamp(X, Y, x, y, P):
    return (f'<path d="M{X(x)} {Y(y)} V{Y(y + 4.2)}" stroke="{INK}" stroke-width="{num(0.16 * PX + 6)}" stroke-linecap="round"/>'
            f'<path d="M{X(x)} {Y(y)} V{Y(y + 4.2)}" stroke="{P["iron"]}" stroke-width="{num(0.16 * PX)}" stroke-linecap="round"/>'
            f'<rect x="{X(x - 0.3)}" y="{Y(y + 0.35)}" width="{num(0.6 * PX)}" height="{num(0.35 * PX)}" rx="6" fill="{P["iron"]}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{X(x - 0.32)} {Y(y + 4.2)} L{X(x - 0.22)} {Y(y + 4.85)} L{X(x + 0.22)} {Y(y + 4.85)} L{X(x + 0.32)} {Y(y + 4.2)} Z" '
            f'fill="{P["lamp"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{X(x - 0.42)} {Y(y + 4.85)} L{X(x)} {Y(y + 5.2)} L{X(x + 0.42)} {Y(y + 4.85)} Z" fill="{P["iron"]}" '
            f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def bench(X, Y, x, y, P):
    legs = "".join(f'<path d="M{X(x + dx)} {Y(y)} V{Y(y + 0.45)}" stroke="{P["iron"]}" stroke-width="9" stroke-linecap="round"/>'
                   for dx in (-0.8, 0.8))
    return (legs +
            f'<rect x="{X(x - 1.0)}" y="{Y(y + 0.55)}" width="{num(2.0 * PX)}" height="{num(0.12 * PX)}" rx="3" fill="{P["wood"]}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="{X(x - 1.0)}" y="{Y(y + 1.05)}" width="{num(2.0 * PX)}" height="{num(0.14 * PX)}" rx="3" fill="{P["wood"]}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="{X(x - 1.0)}" y="{Y(y + 0.8)}" width="{num(2.0 * PX)}" height="{num(0.12 * PX)}" rx="3" fill="{P["wood_dark"]}" stroke="{INK}" stroke-width="3"/>'
            + "".join(f'<path d="M{X(x + dx)} {Y(y + 0.5)} V{Y(y + 1.15)}" stroke="{P["iron"]}" stroke-width="7" stroke-linecap="round"/>'
                      for dx in (-0.85, 0.85)))


def bush(X, Y, x, y, w, P):
    blobs = [(x - w * 0.3, y + w * 0.22, w * 0.25), (x + w * 0.28, y + w * 0.2, w * 0.24), (x, y + w * 0.3, w * 0.3)]
    return "".join(f'<circle cx="{X(cx)}" cy="{Y(cy)}" r="{num(r * PX)}" fill="{P["leaf_dark"]}" stroke="{INK}" stroke-width="3"/>'
                   for cx, cy, r in blobs)


def park_stairs(root, materials):
    P = PARK
    L = Level(root, materials, "park_")
    steps, landings, lawn = park_layout()
    lawn_x, lawn_y = lawn
    tower_left = 250.0
    lawn_depth = 4.0
    sprites = park_sprites(L, P)
    stair_end = steps[-1][0] + steps[-1][2]

    # ---------------- far layer: sky, distant hills and the town beyond the park
    L.kids.append({"name": "Sky", "position": [125, 60, 0], "components": [
        {"type": "SpriteRenderer", "size": [560, 260], "sortingOrder": -100, "sprite": L.svg(
            "sky", 560 / 20, 260 / 20,  # a gradient: drawn small and stretched, it stays smooth
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P["sky_top"]}"/>'
            f'<stop offset="0.62" stop-color="{P["sky_low"]}"/><stop offset="1" stop-color="{P["sky_low"]}"/></linearGradient></defs>'
            f'<rect width="{num(560 / 20 * PX)}" height="{num(260 / 20 * PX)}" fill="url(#g)"/>')}]})

    def far(X, Y):
        town = ""
        for i, (bx, bw, bh) in enumerate([(-60, 14, 34), (-40, 10, 46), (-22, 16, 28), (150, 12, 40), (168, 18, 30),
                                         (192, 10, 52), (210, 16, 36), (290, 14, 44), (310, 20, 30), (340, 12, 38)]):
            town += (f'<rect x="{X(bx)}" y="{Y(-20 + bh)}" width="{num(bw * PX)}" height="{num((bh + 30) * PX)}" '
                     f'fill="{P["city"]}"/>')
            for wy in range(int(bh) // 5):
                town += (f'<path d="M{X(bx + 2)} {Y(-20 + bh - 3 - wy * 5)} H{X(bx + bw - 2)}" stroke="{P["city_win"]}" '
                         f'stroke-width="{num(1.4 * PX)}" stroke-dasharray="{num(1.2 * PX)} {num(1.0 * PX)}"/>')
        def back_ridge(x):
            return 6 + 9 * math.sin(x / 37.0) + 4 * math.sin(x / 13.0 + 1)

        def front_ridge(x):
            return -14 + 7 * math.sin(x / 29.0 + 2) + 3 * math.sin(x / 11.0)
        back = [(-150, -60), (-150, 4)] + [(x, back_ridge(x)) for x in range(-150, 401, 10)] + [(400, -60)]
        front = [(-150, -60), (-150, -12)] + [(x, front_ridge(x)) for x in range(-150, 401, 10)] + [(400, -60)]
        def copses(ridge, colour, seed):
            # Clumps of distant trees on the slopes: texture that slides by in a close, fast view.
            rnd = random.Random(seed)
            out = ""
            for x in range(-150, 401, 5):
                for _ in range(rnd.randint(0, 1)):
                    cx = x + rnd.uniform(0, 5)
                    r = rnd.uniform(0.9, 1.8)
                    cy = ridge(cx) - 2 * r - rnd.uniform(0.5, 24)
                    if -300 <= float(X(cx)) <= 70 * PX + 300:
                        for dx, dy in ((-0.7, 0), (0.7, 0), (0, 0.6)):
                            out += f'<circle cx="{X(cx + dx * r)}" cy="{Y(cy + dy * r)}" r="{num(0.8 * r * PX)}"/>'
            return f'<g fill="{colour}">{out}</g>'
        return (town + f'<path d="{smooth(back, X, Y)}" fill="{P["far1"]}"/>' + copses(back_ridge, P["far1_dots"], 7) +
                f'<path d="{smooth(front, X, Y)}" fill="{P["far2"]}"/>' + copses(front_ridge, P["far2_dots"], 11))
    # Cut to what shows: the town's roofs at the top, the lawn (which hides the rest) at the bottom.
    L.tiles("far", -150, 400, lawn_y - 2, 34, far, -90, tile=70)

    # Birds high over the park: something passes by however high a throw flies.
    birds = L.svg("birds", 4.0, 1.6, "".join(
        f'<path d="M{num(x * PX)} {num(y * PX)} q{num(0.3 * PX)} -{num(0.32 * PX)} {num(0.6 * PX)} 0 '
        f'q{num(0.3 * PX)} -{num(0.32 * PX)} {num(0.6 * PX)} 0" stroke="#44505e" stroke-width="5" fill="none" '
        f'stroke-linecap="round" stroke-linejoin="round"/>' for x, y in [(0.2, 0.7), (1.6, 0.45), (2.5, 1.2)]))
    flock = random.Random(5)
    for i in range(48):
        x = -30 + i * 6.2 + flock.uniform(0, 6)
        y = flock.uniform(8, 95)
        L.sprite_child(f"Birds{i}", (x, y), (4.0, 1.6), birds, -85)

    # ---------------- middle layer: the park's hillside behind the stairs, trees, lamps, benches
    def hillside(X, Y):
        pts = [(-150, -60), (-150, 0.6), (PLAZA[1] - 2, 0.6)]
        for i in range(13):  # eases down from the plaza to the lawn
            t = i / 12
            e = t * t * (3 - 2 * t)
            pts.append((PLAZA[1] + (stair_end + 6 - PLAZA[1]) * t, 0.6 + (lawn_y + 0.4 - 0.6) * e + 1.8 * math.sin(t * math.pi)))
        pts += [(400, lawn_y + 0.4), (400, -60)]
        art = f'<path d="{smooth(pts, X, Y)}" fill="{P["hill"]}" stroke="{P["hill_line"]}" stroke-width="4"/>'
        # mown stripes following the slope
        for k in range(1, 4):
            stripe = [(x, y - 4.5 * k) for x, y in pts[2:-1]]
            art += f'<path d="{smooth(stripe, X, Y, False)}" stroke="{P["hill_dark"]}" stroke-width="{num(1.2 * PX)}" fill="none" opacity="0.55"/>'
        return art
    L.tiles("hillside", -150, 400, lawn_y - 2, 4, hillside, -60, tile=40)

    def hill_y(x):  # the hillside's height at x, for standing trees on it
        if x <= PLAZA[1] - 2:
            return 0.6
        if x >= stair_end + 6:
            return lawn_y + 0.4
        t = (x - PLAZA[1]) / (stair_end + 6 - PLAZA[1])
        t = max(0.0, min(1.0, t))
        return 0.6 + (lawn_y + 0.4 - 0.6) * t * t * (3 - 2 * t) + 1.8 * math.sin(t * math.pi)

    trees = [(-30, 9, 0), (-20, 7, 1), (6, 8, 0), (24, 10, 0), (36, 12, 1), (58, 9, 0), (70, 11, 0), (82, 8, 1),
             (104, 10, 0), (118, 13, 1), (146, 11, 0), (190, 12, 1), (222, 10, 0), (240, 14, 1)]
    for i, (x, size, kind) in enumerate(trees):
        y = hill_y(x) - 0.5
        w, h = size * 0.9, size * 1.04
        sprite = L.svg(f"tree_{i}", w, h, tree(lambda v, c=x - w / 2: num((v - c) * PX),
                                                lambda v, b=y, hh=h: num((b + hh - v) * PX), x, y, size, P, kind))
        L.sprite_child(f"Tree{i}", (x, y + h / 2), (w, h), sprite, -40 - (i % 3))

    def fixture(name, sprite, x, y, w, h, draw, order):
        """A piece of scenery standing at (x, y); pieces drawn alike share `sprite`."""
        art = L.svg(sprite, w, h, draw(lambda v: num((v - (x - w / 2)) * PX), lambda v: num((y + h - v) * PX), x, y, P))
        L.sprite_child(name, (x, y + h / 2), (w, h), art, order)
    lamps = [(-8, 0.0), (12.4, 0.0)] + [(lx + 1.2, ly) for lx, ly in landings] + \
            [(lx + LANDING - 1.2, ly) for lx, ly in landings] + [(lawn_x + 4, lawn_y), (lawn_x + 70, lawn_y)]
    for i, (x, y) in enumerate(lamps):
        fixture(f"Lamp{i}", "lamp", x, y, 1.2, 5.4, lamp, -28)
    benches = [(-3.5, 0.0)] + [(lx + LANDING / 2, ly) for lx, ly in landings] + [(lawn_x + 30, lawn_y), (lawn_x + 88, lawn_y)]
    for i, (x, y) in enumerate(benches):
        fixture(f"Bench{i}", "bench", x, y, 2.4, 1.4, bench, -26)
    for i, (x, w) in enumerate([(-11, 2.4), (lawn_x + 8, 3.0), (lawn_x + 62, 2.6), (lawn_x + 104, 3.2)]):
        y = 0.0 if x < 0 else lawn_y
        fixture(f"Bush{i}", f"bush_{i}", x, y, w * 1.3, w * 0.7, lambda X, Y, x, y, P, w=w: bush(X, Y, x, y, w, P), -24)

    # Railings beside each flight: a handrail a metre over the stair nosings, posts every few steps.
    start = 0
    for k, (n, tread, riser) in enumerate(FLIGHTS):
        fl = steps[start:start + n]
        start += n
        x0, y0 = fl[0][0], fl[0][1] + riser
        x1, y1 = fl[-1][0] + tread, fl[-1][1]
        left, right, top, bottom = x0 - 0.5, x1 + 0.5, y0 + 1.6, y1 - 0.2

        def railing(X, Y, fl=fl, x0=x0, y0=y0, x1=x1, y1=y1, tread=tread):
            rail_a, rail_b = (x0 + 0.2, y0 + 1.0), (x1 - 0.2, y1 + 1.0)
            posts = ""
            for j in range(0, len(fl), 3):
                px, py = fl[j][0] + tread / 2, fl[j][1]
                ry = rail_a[1] + (rail_b[1] - rail_a[1]) * (px - rail_a[0]) / (rail_b[0] - rail_a[0])
                posts += f'M{X(px)} {Y(py)} V{Y(ry)} '
            mid = (f'M{X(rail_a[0])} {Y(rail_a[1] - 0.5)} L{X(rail_b[0])} {Y(rail_b[1] - 0.5)}')
            top_rail = f'M{X(rail_a[0])} {Y(rail_a[1])} L{X(rail_b[0])} {Y(rail_b[1])}'
            out = ""
            for width, colour in ((14, INK), (8, P["rail"])):
                out += f'<path d="{posts}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'
                out += f'<path d="{mid}" stroke="{colour}" stroke-width="{width - 4}" stroke-linecap="round"/>'
                out += f'<path d="{top_rail}" stroke="{colour}" stroke-width="{width + 2}" stroke-linecap="round"/>'
            return out
        L.tiles(f"railing{k}", left, right, bottom, top, railing, -20, tile=32)

    # ---------------- play layer: every collider drawn where it is
    def under(X, Y):
        # The bank under the stairs and landings, down into the lawn's soil.
        pts = [(-150, 0.0), (PLAZA[0], 0.0), (PLAZA[0], -STEP_SEEN), (PLAZA[1], -STEP_SEEN)]
        for x, y, t in sorted(steps + [(lx, ly, LANDING) for lx, ly in landings]):
            pts += [(x, y - STEP_SEEN), (x + t, y - STEP_SEEN)]
        pts += [(lawn_x + 1, lawn_y - 1), (lawn_x + 1, lawn_y - lawn_depth - 1), (-150, lawn_y - lawn_depth - 1)]
        stones = "".join(f'<ellipse cx="{X(x + 0.7)}" cy="{Y(y - STEP_DEPTH - 1.5 - (i % 4) * 1.7)}" rx="{num(0.5 * PX)}" '
                         f'ry="{num(0.3 * PX)}" fill="{P["earth_dark"]}"/>' for i, (x, y, t) in enumerate(steps) if i % 3 == 1)
        return f'<path d="{path(pts, X, Y)}" fill="{P["earth"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>' + stones
    # In front of the steps' blocks, so each step shows as a stone course set into the bank.
    L.tiles("bank", -150, lawn_x + 1, lawn_y - lawn_depth - 1, 0, under, 1, tile=32)

    L.kids.append({"name": "Soil", "position": [125, lawn_y - lawn_depth - 60, 0], "components": [
        {"type": "SpriteRenderer", "size": [560, 124], "sortingOrder": -7, "sprite": L.svg(
            "soil", 28, 6.2, f'<rect width="{num(28 * PX)}" height="{num(6.2 * PX)}" fill="{P["soil"]}"/>')}]})

    L.box("Plaza", PLAZA[0], 0.0, PLAZA[1] - PLAZA[0], STEP_DEPTH, sprites["plaza"], True)
    L.box("BackWall", PLAZA[0] - 1.0, 38.0, 3.0, 41.0, L.svg(
        "back_wall", 3.0, 41.0,
        f'<rect x="1.5" y="1.5" width="{num(3 * PX - 3)}" height="{num(41 * PX - 3)}" fill="{P["brick"]}" stroke="{INK}" stroke-width="3"/>'
        + "".join(f'<path d="M3 {num(y * PX)} H{num(3 * PX - 3)}" stroke="{P["brick_dark"]}" stroke-width="4"/>'
                  for y in [0.5 + 0.9 * i for i in range(45)])
        + f'<rect x="1.5" y="1.5" width="{num(3 * PX - 3)}" height="22" fill="{P["stone_top"]}" stroke="{INK}" stroke-width="3"/>'),
        False)
    for i, (x, y, t) in enumerate(steps):
        L.box(f"Step{i}", x, y, t, STEP_DEPTH, sprites["step"], True)
    for i, (x, y) in enumerate(landings):
        L.box(f"Landing{i}", x, y, LANDING, STEP_DEPTH, sprites["landing"], True)
    lawn_w = tower_left - lawn_x
    L.box("Lawn", lawn_x, lawn_y, lawn_w, lawn_depth, L.svg(
        "lawn", lawn_w / 8, lawn_depth,  # even along its length: drawn an eighth as long and stretched
        f'<rect x="0" y="0" width="{num(lawn_w / 8 * PX)}" height="{num(lawn_depth * PX)}" fill="{P["earth"]}"/>'
        f'<rect x="0" y="{num(0.5 * PX)}" width="{num(lawn_w / 8 * PX)}" height="{num(0.5 * PX)}" fill="{P["earth_dark"]}"/>'
        f'<rect x="0" y="1.5" width="{num(lawn_w / 8 * PX)}" height="22" fill="{P["grass"]}" stroke="{INK}" stroke-width="3"/>'),
        True)

    # A fountain on the lawn: its basin is a low wall to tumble over.
    fx_ = lawn_x + 46
    basin_w, basin_h = 9.0, 1.1
    L.box("FountainBasin", fx_ - basin_w / 2, lawn_y + basin_h, basin_w, basin_h, L.svg(
        "fountain_basin", basin_w, basin_h,
        f'<rect x="1.5" y="1.5" width="{num(basin_w * PX - 3)}" height="{num(basin_h * PX - 3)}" rx="8" fill="{P["stone"]}" stroke="{INK}" stroke-width="3"/>'
        f'<rect x="1.5" y="1.5" width="{num(basin_w * PX - 3)}" height="16" rx="6" fill="{P["stone_top"]}" stroke="{INK}" stroke-width="3"/>'),
        True, order=1)

    # A clipped hedge further on: another low wall for a rolling body or a ride to trip on.
    hx, hw, hh = lawn_x + 112, 5.0, 1.3
    L.box("Hedge", hx - hw / 2, lawn_y + hh, hw, hh, L.svg(
        "hedge", hw, hh,
        f'<rect x="1.5" y="1.5" width="{num(hw * PX - 3)}" height="{num(hh * PX - 3)}" rx="22" fill="{P["leaf_dark"]}" stroke="{INK}" stroke-width="3"/>'
        + "".join(f'<circle cx="{num((0.5 + k * 0.8) * PX)}" cy="{num(0.45 * PX)}" r="{num(0.22 * PX)}" fill="{P["leaf"]}"/>'
                  for k in range(6))),
        True, order=1)

    def fountain(X, Y, x, y, P):
        jets = "".join(f'<path d="M{X(x)} {Y(y + 4.2)} Q{X(x + dx * 1.5)} {Y(y + 4.9)} {X(x + dx * 3.6)} {Y(y + 0.9)}" '
                       f'stroke="{P["water"]}" stroke-width="12" fill="none" stroke-linecap="round"/>' for dx in (-1, 1))
        return (f'<rect x="{X(x - 3.9)}" y="{Y(y + 1.35)}" width="{num(7.8 * PX)}" height="{num(0.45 * PX)}" fill="{P["water_dark"]}"/>'
                + jets +
                f'<path d="M{X(x - 0.35)} {Y(y + 0.9)} L{X(x - 0.2)} {Y(y + 3.6)} L{X(x + 0.2)} {Y(y + 3.6)} L{X(x + 0.35)} {Y(y + 0.9)} Z" '
                f'fill="{P["stone"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<ellipse cx="{X(x)}" cy="{Y(y + 3.7)}" rx="{num(1.2 * PX)}" ry="{num(0.25 * PX)}" fill="{P["stone_top"]}" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M{X(x)} {Y(y + 3.8)} V{Y(y + 5.6)}" stroke="{P["water"]}" stroke-width="14" stroke-linecap="round"/>')
    fixture("Fountain", "fountain", fx_, lawn_y, 9.0, 6.0, fountain, -22)

    # The block of flats at the park's far end: a wall the hardest throws crash into.
    tw, th = END_TOWER

    def flats(tw, th, cols, shade=0.72):
        W, H = tw * PX, th * PX
        out = (f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" fill="{P["brick"]}" stroke="{INK}" stroke-width="3"/>'
               f'<rect x="{num(W * shade)}" y="3" width="{num(W * (1 - shade) - 3)}" height="{num(H - 6)}" fill="{P["brick_dark"]}"/>')
        gap = (tw - 0.8) / cols
        for r in range(int((th - 3) // 3.4)):
            for c in range(cols):
                lit = (r * 7 + c * 3) % 11 == 0
                x = (0.4 + c * gap + (gap - 2.4) / 2) * PX
                y = (2.0 + r * 3.4) * PX
                out += (f'<rect x="{num(x)}" y="{num(y)}" width="{num(2.4 * PX)}" height="{num(1.8 * PX)}" '
                        f'fill="{P["window_lit"] if lit else P["window"]}" stroke="{INK}" stroke-width="3"/>')
        out += f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(0.8 * PX)}" fill="{P["roof"]}" stroke="{INK}" stroke-width="3"/>'
        return out
    # The back wall is the end of a tall brick house that stands behind the plaza.
    L.sprite_child("House", (PLAZA[0] - 1.0 - 13, 38.0 - 20.5), (26, 41), L.svg("house", 26, 41, flats(26, 41, 5, 0.0)), -10)
    L.box("EndTower", tower_left, lawn_y - lawn_depth + th, tw, th, L.svg("end_tower", tw, th, flats(tw, th, 4)), False, order=1)

    # ---------------- prop places, preset and coin placers
    places = [(landings[0][0] + 3.5, landings[0][1]), (landings[1][0] + 3.5, landings[1][1]),
              (lawn_x + 14, lawn_y), (lawn_x + 60, lawn_y), (lawn_x + 90, lawn_y)]
    presets = PARK_PRESETS
    for i, (x, y) in enumerate(places):
        # The game's prop place (hidden until the prop view shows it), drawn twice its size: the
        # prop view frames the whole flight of stairs, so a marker needs to be found and tapped there.
        place = {"tapSize": [2.4, 4.4]}
        if i in presets:
            # A prop that stands on the place from the start; the attempt replaces it by a fresh one.
            L.kids.append({"name": f"PresetProp{i}", "template": f"props/prop_{presets[i]}", "position": [r3(x), r3(y), 0]})
            place["currentProp"] = f"PresetProp{i}"
        L.kids.append({"name": f"PropPlace{i}", "template": "fx/prop_place", "position": [r3(x), r3(y), 0],
                       "scale": [2, 2, 1], "set": {"PropPlace": place}})

    # Coins where throws and rides were seen to pass: low arcs off the terrace, a metre over the
    # treads all the way down (tumbling bodies and rolling rides), and out on the lawn where the
    # strongest throws come down.
    def surface(x):
        for sx, sy, t in steps + [(lx, ly, LANDING) for lx, ly in landings]:
            if sx <= x < sx + t:
                return sy
        return 0.0 if x < PLAZA[1] else lawn_y
    coins = [(6, 3.7), (11.3, 8.4), (15.8, 11.4), (21, 16.2)]
    coins += [(x, r3(surface(x) + 1.0)) for x in (9, 21.4, 28.6, 36, 41, 48.5, 55.8, 63.5, 70.8, 81, 96)]
    coins += [(150, r3(lawn_y + 1.0)), (205, r3(lawn_y + 1.0))]
    L.kids.append({"name": "CoinPlacers", "position": [0, 0, 0],
                   "children": [{"name": f"Coin{i}", "position": [r3(x), r3(y), 0]} for i, (x, y) in enumerate(coins)]})

    # The prop view frames the stairs and every prop place above the power bar; the overview the
    # whole park, the house behind the plaza to the block of flats. The clouds scatter over the sky
    # around the prop view's centre.
    doc = {"name": "Map0", "components": [{
        "type": "Map", "MapID": 0,
        "PropCameraOrtho": 62, "centerMap": [96, 4, 0], "mapBound": [160, 30],
        "groupPlacer": "CoinPlacers", "coinTemplate": "fx/coin_map",
        "OverviewCameraOrtho": 82, "centerMapOverview": [127, 18, 0]}], "children": L.kids}
    L.write_sprites()
    with open(f"{root}/levels/map_0.json", "w") as f:
        json.dump(doc, f, indent=1)
    park_icon(root, P)


def park_icon(root, P):
    """The level's icon: a flight of stairs on a hill under the sky, 256 x 256."""
    # One stone flight as a profile, its treads picked out, a railing over it and a figure tumbling.
    n, x0, y0, tw, rh = 8, 24, 92, 24, 17
    prof = f"M{x0} 236 V{y0}"
    for k in range(n):
        prof += f" H{x0 + (k + 1) * tw} V{y0 + (k + 1) * rh}"
    prof += " V236 Z"
    treads = "".join(f'<path d="M{x0 + k * tw + 2} {y0 + k * rh + 3} H{x0 + (k + 1) * tw - 2}" stroke="{P["stone_top"]}" '
                     f'stroke-width="5" stroke-linecap="round"/>' for k in range(n))
    rail = (f'<path d="M{x0 + 10} {y0 - 26} L{x0 + n * tw - 8} {y0 + (n - 1) * rh - 24}" stroke="{P["rail"]}" stroke-width="6" '
            f'stroke-linecap="round"/>' + "".join(
                f'<path d="M{x0 + 12 + k * tw * 2} {y0 + k * 2 * rh} v-{25 - k % 2}" stroke="{P["rail"]}" stroke-width="5"/>'
                for k in range(4)))
    limbs = "M0 0 V30 M0 8 L-16 -6 M0 8 L18 2 M0 30 L-12 48 M0 30 L14 44"
    figure = "".join(f'<path transform="translate(150 66) rotate(35)" d="{limbs}" stroke="{c}" stroke-width="{w}" '
                     f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                     f'<circle transform="translate(150 66) rotate(35)" cx="0" cy="-12" r="{r}" fill="{c}"/>'
                     for c, w, r in ((INK, 10, 12), ("#ffffff", 4, 8.5)))
    steps = (f'<path d="{prof}" fill="{P["stone"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>' + treads + rail
             + figure)
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P["sky_top"]}"/>'
            f'<stop offset="1" stop-color="{P["sky_low"]}"/></linearGradient></defs>'
            f'<rect x="4" y="4" width="248" height="248" rx="28" fill="url(#s)" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M6 120 Q70 60 140 110 T250 100 V230 H6 Z" fill="{P["far2"]}"/>'
            f'<path d="M6 90 Q100 70 150 150 T250 200 V228 Q250 250 228 250 H28 Q6 250 6 228 Z" fill="{P["hill"]}"/>'
            + steps +
            f'<circle cx="196" cy="92" r="26" fill="{P["leaf"]}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="191" y="116" width="10" height="40" fill="{P["trunk"]}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="4" y="4" width="248" height="248" rx="28" fill="none" stroke="{INK}" stroke-width="6"/></svg>\n')
    with open(f"{root}/sprites/Simple Stairs.svg", "w") as f:
        f.write(text)


def clouds(root):
    """Three cloud shapes for the gameplay scene's cloud layers, shared by every level: soft
    blue-white, never pure white, so the white figure still reads in front of them."""
    shapes = [
        [(0.22, 0.62, 0.2), (0.42, 0.42, 0.26), (0.64, 0.5, 0.22), (0.8, 0.64, 0.16)],
        [(0.2, 0.6, 0.16), (0.38, 0.46, 0.2), (0.56, 0.36, 0.24), (0.74, 0.5, 0.2), (0.88, 0.64, 0.11)],
        [(0.3, 0.58, 0.2), (0.52, 0.44, 0.22), (0.72, 0.6, 0.17)],
    ]
    W, H = 360.0, 150.0
    for i, blobs in enumerate(shapes):
        body = "".join(f'<circle cx="{num(x * W)}" cy="{num(y * H * 1.1)}" r="{num(r * W * 0.55)}"/>' for x, y, r in blobs)
        base = f'<rect x="{num(0.12 * W)}" y="{num(0.6 * H)}" width="{num(0.76 * W)}" height="{num(0.26 * H)}" rx="{num(0.13 * H)}"/>'
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(W)}" height="{num(H)}" viewBox="0 0 {num(W)} {num(H)}">'
                f'<g fill="#c9dded">{base}{body}</g>'
                f'<g fill="#eef5fa" transform="translate(0 -7)">{base}{body}</g></svg>\n')
        with open(f"{root}/sprites/cloud_{i}.svg", "w") as f:
            f.write(text)


def write_levels(root, materials=None):
    for sub in ("levels", "sprites"):
        os.makedirs(f"{root}/{sub}", exist_ok=True)
    park_stairs(root, materials or DEFAULT_MATERIALS)
    __import__("level_1").write(root, materials or DEFAULT_MATERIALS)
    __import__("level_2").write(root, materials or DEFAULT_MATERIALS)
    __import__("level_3").write(root, materials or DEFAULT_MATERIALS)
    __import__("level_4").write(root, materials or DEFAULT_MATERIALS)
    __import__("level_5").write(root, materials or DEFAULT_MATERIALS)
    __import__("level_6").build(root, materials or DEFAULT_MATERIALS)
    __import__("level_7").build(root, materials or DEFAULT_MATERIALS)
    __import__("level_8").build(root, materials or DEFAULT_MATERIALS)
    __import__("level_9").build(root, materials or DEFAULT_MATERIALS)
    __import__("level_10").build(root, materials or DEFAULT_MATERIALS)
    clouds(root)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_levels(os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(here, ".."))
