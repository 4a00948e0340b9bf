"""SLIDE BOXING (map 1): a playground slide from the throw tower down to a sandpit, lined with
boxing gloves that punch a body sliding past back up the slope. BIG SLIDE BOXING (map 4) builds
on the same slide with its own figures."""
import math

import outdoor as O
from make_levels import INK, PX, Level, num

PLAY = dict(
    sky_top="#58aee6", sky_low="#c6e6f3",
    far1="#a9cfb6", far2="#91c19e", far1_dots="#99c4a6", far2_dots="#80b38c",
    earth="#8a6a48", earth_dark="#735638", grass="#66b24f", grass_dark="#4c9139",
    stone="#aaa59c", stone_top="#d2cdc3", stone_dark="#8f8a81",
    trunk="#7a5634", leaf="#4e9a47", leaf_dark="#3f8440", leaf_light="#62ad55",
    iron="#3a4048", lamp="#ffe9a8", brick="#c0744f", brick_dark="#9a5539",
    slide="#e8483a", slide_dark="#b8332a", slide_top="#ffb43c", post="#3d6fb6", post_dark="#2d5690",
    sand="#edd39a", sand_dark="#d3b676",
)

SLIDE_1 = dict(
    map_id=1, prefix="slide_", icon="Slide Down", palette=PLAY,
    # Runs of the slide: (length, degrees below level); a glove stands on each level run.
    runs=[(28.0, 24.0), (9.0, 0.0), (26.0, 24.0), (9.0, 0.0), (24.0, 24.0), (9.0, 0.0), (14.0, 8.0)],
    drop=0.0, floor=70.0, presets={}, punch=800.0, runout_gloves=2,
)

TOWER = (-14.0, 7.0)  # the throw platform, top at y = 0
DECK = 0.8  # thickness of the slide's planks
GLOVE_UP = 1.6  # glove centre over a landing


def slide_level(root, materials, c):
    P = c["palette"]
    L = Level(root, materials, c["prefix"])

    # ---------------- the slide: straight runs from the tower's lip, then an optional drop
    pts = [(TOWER[1], 0.0)]
    for length, deg in c["runs"]:
        x, y = pts[-1]
        a = math.radians(deg)
        pts.append((x + length * math.cos(a), y - length * math.sin(a)))
    end_x, end_y = pts[-1]
    floor_y = end_y - c["drop"] - 0.6
    floor_x1 = end_x + c["floor"]
    ground_depth = 4.0

    deck = L.svg("deck", 8.0, DECK,
                 f'<rect x="1.5" y="1.5" width="{num(8 * PX - 3)}" height="{num(DECK * PX - 3)}" fill="{P["slide"]}" stroke="{INK}" stroke-width="3"/>'
                 f'<rect x="1.5" y="1.5" width="{num(8 * PX - 3)}" height="14" fill="{P["slide_top"]}" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M3 {num(DECK * PX - 12)} H{num(8 * PX - 3)}" stroke="{P["slide_dark"]}" stroke-width="6"/>')
    k = 0
    for a, b in zip(pts, pts[1:]):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, round(length / 8.0))
        for i in range(n):  # planks about 8 m long, each drawn by the one deck sprite
            t0, t1 = i / n, (i + 1) / n
            O.slab(L, f"Slide{k}", (a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0),
                   (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1), DECK, deck, True, order=1)
            k += 1

    def slide_y(x):
        for a, b in zip(pts, pts[1:]):
            if a[0] <= x <= b[0]:
                return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
        return 0.0 if x < pts[0][0] else end_y

    # A glove on every flat landing of the slide, at its right end, punching back up the slide. It
    # hangs high enough for a body sliding flat to pass under it, and its slide to the left after the
    # punch stays over the level landing, so nothing is ever caught between it and the deck.
    for g, (a, b) in enumerate([(a, b) for a, b in zip(pts, pts[1:]) if abs(a[1] - b[1]) < 1e-6]):
        assert b[0] - a[0] >= 3.2 + 3.8 + 0.6 + 0.3, "a landing holds its glove's whole travel"
        O.glove(L, f"Glove{g}", b[0] - 0.3, a[1] + GLOVE_UP, 0.0, c["punch"])

    # Gloves on the flat beyond the slide's foot, at body height, punching back toward the slide.
    for i in range(c["runout_gloves"]):
        O.glove(L, f"YardGlove{i}", end_x + 14 + 12 * i + 3.2, (end_y - c["drop"] - 0.6 if c["drop"] else end_y) + 1.0, 0.0,
                c["punch"])

    # ---------------- ground: the yard under the slide, the sandpit past its foot, walls at both ends
    ground_top = floor_y if c["drop"] > 0 else end_y
    yard_y = ground_top
    L.box("Yard", -60.0, yard_y, floor_x1 + 70.0, ground_depth, O.ground_art(L, P, "yard", floor_x1 + 70.0, ground_depth), True)
    O.soil(L, P, -200.0, floor_x1 + 200, yard_y - ground_depth + 0.5)
    pit_x = end_x + 4
    pit_w = min(26.0, c["floor"] * 0.45)
    L.sprite_child("Sandpit", (pit_x + pit_w / 2, yard_y - 0.2), (pit_w, 0.7), L.svg(
        "sandpit", pit_w / 4, 0.7,
        f'<rect x="0" y="1.5" width="{num(pit_w / 4 * PX)}" height="{num(0.7 * PX - 3)}" rx="10" fill="{P["sand"]}" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M10 {num(0.45 * PX)} H{num(pit_w / 4 * PX - 10)}" stroke="{P["sand_dark"]}" stroke-width="5" stroke-dasharray="14 18"/>'), 2)
    # Far taller than the tower: the strongest throws fly a long way over the yard.
    wall_top = 80.0
    wall_h = wall_top - yard_y + 4
    L.box("EndWall", floor_x1, wall_top, 3.0, wall_h, O.brick_art(L, P, "end_wall", 3.0, wall_h), False, order=1)
    L.box("BackWall", TOWER[0] - 3.0, wall_top, 3.0, wall_h, O.brick_art(L, P, "back_wall", 3.0, wall_h), False)

    # The throw tower: a deck on blue posts with a ladder, the slide leaving from its right edge.
    tw = TOWER[1] - TOWER[0]
    L.box("Tower", TOWER[0], 0.0, tw, 1.2, L.svg(
        "tower_deck", tw, 1.2,
        f'<rect x="1.5" y="1.5" width="{num(tw * PX - 3)}" height="{num(1.2 * PX - 3)}" fill="{P["post"]}" stroke="{INK}" stroke-width="3"/>'
        f'<rect x="1.5" y="1.5" width="{num(tw * PX - 3)}" height="16" fill="{P["slide_top"]}" stroke="{INK}" stroke-width="3"/>'), True, order=1)

    def trestles(X, Y):
        out = ""
        xs = [TOWER[0] + 1.0, TOWER[1] - 1.0] + [x for x in range(int(TOWER[1]) + 8, int(end_x) - 2, 9)]
        for x in xs:
            top = -0.6 if x <= TOWER[1] else slide_y(x) - DECK
            for w, col in ((20, INK), (13, P["post"])):
                out += f'<path d="M{X(x)} {Y(top)} V{Y(yard_y)}" stroke="{col}" stroke-width="{w}" stroke-linecap="round"/>'
        for x in xs[2:]:  # cross braces between neighbouring posts
            y0 = slide_y(x) - DECK
            out += (f'<path d="M{X(x - 4.5)} {Y((y0 + yard_y) / 2 + 1)} L{X(x)} {Y(yard_y + 0.5)}" stroke="{P["post_dark"]}" '
                    f'stroke-width="7" stroke-linecap="round"/>')
        lx = TOWER[0] + 3.0  # the ladder up the tower
        out += "".join(f'<path d="M{X(lx + dx)} {Y(-0.3)} V{Y(yard_y)}" stroke="{P["iron"]}" stroke-width="8"/>' for dx in (0, 1.4))
        out += "".join(f'<path d="M{X(lx)} {Y(yy)} H{X(lx + 1.4)}" stroke="{P["iron"]}" stroke-width="6"/>'
                       for yy in [yard_y + 0.8 + 0.9 * i for i in range(int(-yard_y / 0.9))])
        return out
    L.tiles("trestles", TOWER[0], end_x + 2, yard_y, 0.0, trestles, -8, tile=32)

    # ---------------- far and middle layers
    x0, x1 = -120.0, floor_x1 + 120
    O.sky(L, P, (x0 + x1) / 2, 40, x1 - x0 + 200, 300)
    O.ridges(L, P, x0, x1, yard_y, 30, c["map_id"] * 7)
    O.birds(L, x0 + 60, x1 - 60, 6, 80, int((x1 - x0) / 8), seed=c["map_id"])
    rows = [(x, yard_y, 8 + (i * 5) % 6, i % 2) for i, x in enumerate(range(int(-30), int(floor_x1), 17))]
    O.trees(L, P, rows)
    for i, x in enumerate(range(int(end_x) + 10, int(floor_x1) - 4, 22)):
        O.fixture(L, P, f"Lamp{i}", "lamp", x, yard_y, 1.2, 5.4, O.lamp, -28)
    for i, x in enumerate([-24.0, end_x - 20, floor_x1 - 8]):
        O.fixture(L, P, f"Bush{i}", "bush", x, yard_y, 3.2, 1.8, lambda X, Y, x, y, P: O.bush(X, Y, x, y, 2.4, P), -24)

    # ---------------- prop places, coins, framings
    mid = (pts[0][0] + pts[1][0]) / 2
    places = [(mid, slide_y(mid)), (end_x + 6, yard_y), (end_x + 20, yard_y), (floor_x1 - 12, yard_y)]
    O.prop_places(L, places, c["presets"])
    pc = [(5, 3.2), (11, 6.5)]
    pc += [(x, slide_y(x) + 1.0) for x in range(int(TOWER[1]) + 10, int(end_x), 10)]
    pc += [(end_x + 8, yard_y + 1.0), (end_x + 28, yard_y + 1.0), (floor_x1 - 6, yard_y + 1.0)]
    O.coins(L, pc)
    span = floor_x1 - TOWER[0]
    cx = (TOWER[0] + floor_x1) / 2
    cy = (yard_y + 6) / 2
    O.write_map(L, root, c["map_id"], round(span * 0.33), (round(cx), round(cy)), (round(span * 0.6), 30),
                round(span * 0.3 + 6), (round(cx), round(cy + 16)))
    slide_icon(root, c["icon"], P, c["drop"] > 0)


def slide_icon(root, name, P, drop):
    slope = "M20 70 L200 200 L200 214 L20 84 Z"
    gloves = "".join(f'<g transform="translate({x} {y}) rotate(36)"><rect x="0" y="-9" width="34" height="18" rx="8" fill="{P["slide_top"]}" '
                     f'stroke="{INK}" stroke-width="4"/><circle cx="-4" cy="0" r="16" fill="#d9382c" stroke="{INK}" stroke-width="4"/></g>'
                     for x, y in ((96, 92), (160, 138)))
    posts = "".join(f'<path d="M{x} {70 + (x - 20) * 0.72 + 12} V250" stroke="{INK}" stroke-width="12"/>'
                    f'<path d="M{x} {70 + (x - 20) * 0.72 + 12} V250" stroke="{P["post"]}" stroke-width="6"/>' for x in (40, 110, 180))
    end = ('<path d="M200 200 V250" stroke="#2b2b33" stroke-width="6"/>' if drop else "")
    body = (f'<path d="M4 170 Q90 120 160 160 T256 150 V256 H4 Z" fill="{P["far2"]}"/>'
            f'<rect x="4" y="222" width="252" height="34" fill="{P["grass"]}" stroke="{INK}" stroke-width="4"/>'
            + posts + f'<path d="{slope}" fill="{P["slide"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            + end + gloves + O.icon_figure(70, 52, 60))
    O.write_icon(root, name, P, body)


def write(root, materials):
    slide_level(root, materials, SLIDE_1)
