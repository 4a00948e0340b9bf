"""STERN PINBALL (map 2): a giant pinball cabinet at night. The body is thrown from the plunger deck
into a field of bumpers that kick it about, fit balls jump in cups on the slopes, and everything
rolls down to the hole between the two slopes."""
import random

import outdoor as O
from make_levels import INK, PX, Level, num, path

NIGHT = dict(
    sky_top="#141b3d", sky_low="#3b3475",
    far1="#2b2f5e", far2="#23264d", far1_dots="#f2c14e", far2_dots="#ff7ab6",
    table="#2a1f4f", table_dark="#1f1740", lane="#4b3a8c", glow="#7fd3ff", star="#ffe27a",
    rail="#c9ced8", rail_dark="#8a93a3", apron="#d9382c", apron_dark="#a82a20",
    felt="#3c2d70",
)
LEFT, RIGHT, TOP = -17.0, 78.0, 36.0
HOLE = (34.0, 46.0, -32.0)  # the hole's left and right edge and its floor
# The floor: (x, y) points from the left wall down to the hole, and from the hole up to the right wall.
FLOOR_L = [(LEFT, -14.0), (0.0, -14.0), (HOLE[0], -26.0)]
FLOOR_R = [(HOLE[1], -26.0), (64.0, -17.0), (RIGHT, -17.0)]
DECK = (-14.0, 6.0)


def floor_y(x):
    for run in (FLOOR_L, FLOOR_R):
        for a, b in zip(run, run[1:]):
            if a[0] <= x <= b[0]:
                return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
    return HOLE[2]


def bumper_field():
    """Offset rows of bumpers over the slopes, clear of the floor by a body's height."""
    rnd = random.Random(2)
    out = []
    for r, y in enumerate([-20.0, -14.0, -8.0, -1.0, 6.0, 13.0, 20.0, 27.0]):
        x = 12.0 + (r % 2) * 3.5
        while x < RIGHT - 3:
            if y > floor_y(x) + 3.5 and not (HOLE[0] - 2 < x < HOLE[1] + 2 and y < -16) and not (y > 4 and x < 16):
                out.append((round(x + rnd.uniform(-0.8, 0.8), 2), round(y + rnd.uniform(-0.6, 0.6), 2)))
            x += 7.0 + rnd.uniform(0, 2.5)
    return out


def write(root, materials):
    P = NIGHT
    L = Level(root, materials, "pinball_")
    o = f'stroke="{INK}" stroke-linejoin="round"'

    def chrome(name, w, h):
        W, H = w * PX, h * PX
        return L.svg(name, w, h,
                     f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" rx="10" fill="{P["rail"]}" {o} stroke-width="3"/>'
                     f'<rect x="{num(min(W, H) * 0.3)}" y="{num(min(W, H) * 0.3)}" width="{num(max(W - min(W, H) * 0.6, 1))}" '
                     f'height="{num(max(H - min(W, H) * 0.6, 1))}" rx="6" fill="{P["rail_dark"]}"/>')
    L.box("Deck", DECK[0], 0.0, DECK[1] - DECK[0], 1.2, L.svg(
        "deck", DECK[1] - DECK[0], 1.2,
        f'<rect x="1.5" y="1.5" width="{num(20 * PX - 3)}" height="{num(1.2 * PX - 3)}" fill="{P["apron"]}" {o} stroke-width="3"/>'
        f'<rect x="1.5" y="1.5" width="{num(20 * PX - 3)}" height="14" fill="{P["star"]}" {o} stroke-width="3"/>'), True, order=1)
    # The plunger under the deck, for the look of the launch lane.
    L.sprite_child("Plunger", (DECK[0] + 3, -6.0), (1.2, 10.0), L.svg(
        "plunger", 1.2, 10.0,
        f'<rect x="{num(0.35 * PX)}" y="10" width="{num(0.5 * PX)}" height="{num(9.4 * PX)}" fill="{P["rail"]}" {o} stroke-width="3"/>'
        + "".join(f'<path d="M6 {num((1.0 + k * 0.5) * PX)} H{num(1.2 * PX - 6)}" stroke="{P["rail_dark"]}" stroke-width="7" stroke-linecap="round"/>'
                  for k in range(10))
        + f'<rect x="3" y="3" width="{num(1.2 * PX - 6)}" height="{num(0.6 * PX)}" rx="8" fill="{P["apron"]}" {o} stroke-width="3"/>'), 2)

    floor_art = chrome("floor", 6.0, 1.0)
    k = 0
    for run in (FLOOR_L, FLOOR_R):
        for a, b in zip(run, run[1:]):
            O.slab(L, f"Floor{k}", a, b, 1.0, floor_art, True, order=1)
            k += 1
    L.box("HoleFloor", HOLE[0] - 1, HOLE[2], HOLE[1] - HOLE[0] + 2, 2.0, chrome("hole_floor", HOLE[1] - HOLE[0] + 2, 2.0), True, order=1)
    for i, x in enumerate((HOLE[0] - 1, HOLE[1])):
        L.box(f"HoleSide{i}", x, -26.0, 1.0, -26.0 - HOLE[2] + 2, chrome("hole_side", 1.0, -26.0 - HOLE[2] + 2), False, order=1)
    L.box("LeftWall", LEFT - 2.5, TOP + 2, 2.5, TOP + 2 - HOLE[2] + 4, chrome("side_wall", 2.5, TOP + 2 - HOLE[2] + 4), False, order=1)
    L.box("RightWall", RIGHT, TOP + 2, 2.5, TOP + 2 - HOLE[2] + 4, chrome("side_wall", 2.5, TOP + 2 - HOLE[2] + 4), False, order=1)
    L.box("Glass", LEFT - 2.5, TOP + 2, RIGHT - LEFT + 5, 2.0, chrome("top_rail", RIGHT - LEFT + 5, 2.0), False, order=1)

    for i, (x, y) in enumerate(bumper_field()):
        O.hazard(L, f"Bumper{i}", "bumper", x, y)
    # Fit balls jumping in cups: one on each slope's flat and two part way down.
    cups = [(-8.0, -14.0), (70.0, -17.0), (12.0, -18.0 + 0.0), (56.0, -21.0)]
    cup_art = chrome("cup_lip", 0.6, 1.4)
    for i, (x, y) in enumerate(cups):
        if i >= 2:  # a level shelf set into the slope for the cup to stand on
            L.box(f"Shelf{i}", x - 2.0, y, 4.0, 2.5, chrome("shelf", 4.0, 2.5), True, order=1)
        for j, dx in enumerate((-1.6, 1.0)):
            L.box(f"Cup{i}_{j}", x + dx, y + 1.4, 0.6, 1.4, cup_art, False, order=2)
        O.hazard(L, f"FitBall{i}", "fit_ball", x, y + 0.95)  # its centre, a radius up

    # ---------------- far and middle layers: the night city, the cabinet's lit playfield
    x0, x1 = -140.0, 200.0
    O.sky(L, P, 30, 20, 600, 300)

    def city(X, Y):
        rnd = random.Random(8)
        out = ""
        x = x0
        while x < x1:
            w, h = rnd.uniform(6, 14), rnd.uniform(18, 60)
            out += f'<rect x="{X(x)}" y="{Y(-40 + h)}" width="{num(w * PX)}" height="{num(h * PX)}" fill="{P["far1"] if rnd.random() < 0.5 else P["far2"]}"/>'
            for wy in range(2, int(h) - 2, 4):
                for wx in range(1, int(w) - 1, 3):
                    if rnd.random() < 0.35:
                        out += (f'<rect x="{X(x + wx)}" y="{Y(-40 + h - wy)}" width="{num(1.2 * PX)}" height="{num(1.4 * PX)}" '
                                f'fill="{P["far1_dots"] if rnd.random() < 0.7 else P["far2_dots"]}"/>')
            x += w + rnd.uniform(1, 4)
        return out
    L.tiles("city", x0, x1, -40, 24, city, -90, tile=60)
    stars = L.svg("stars", 20.0, 10.0, "".join(
        f'<circle cx="{num(x * PX)}" cy="{num(y * PX)}" r="{num(r)}" fill="#fff6d6"/>'
        for x, y, r in [(1.2, 2.0, 5), (5.5, 6.4, 4), (8.2, 1.4, 6), (12.5, 4.4, 4), (16.0, 8.0, 5), (18.4, 2.6, 4), (3.4, 8.6, 3)]))
    for i in range(16):
        L.sprite_child(f"Stars{i}", (x0 + 20 + (i % 8) * 42, 40 + (i // 8) * 24 + (i % 3) * 5), (20, 10), stars, -95)

    def playfield(X, Y):
        pts = [(LEFT, TOP)] + [(RIGHT, TOP)] + list(reversed(FLOOR_R)) + [(HOLE[1], HOLE[2]), (HOLE[0], HOLE[2])] + \
            list(reversed(FLOOR_L))
        out = f'<path d="{path(pts, X, Y)}" fill="{P["table"]}" stroke="{INK}" stroke-width="4"/>'
        for k in range(6):  # lanes fanning down toward the hole
            x = LEFT + 8 + k * 15
            out += (f'<path d="M{X(x)} {Y(TOP - 3)} L{X(40 + (x - 40) * 0.35)} {Y(-12)}" stroke="{P["lane"]}" '
                    f'stroke-width="{num(1.6 * PX)}" stroke-linecap="round"/>')
        for k in range(9):  # arrows of lights pointing at the bumpers
            cx, cy = 20 + (k % 3) * 20, -4 + (k // 3) * 12
            out += (f'<path d="M{X(cx - 1.2)} {Y(cy - 0.8)} L{X(cx)} {Y(cy + 0.8)} L{X(cx + 1.2)} {Y(cy - 0.8)}" stroke="{P["glow"]}" '
                    f'stroke-width="10" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.7"/>')
        for k in range(5):
            cx, cy = 4 + k * 16, 31
            out += f'<circle cx="{X(cx)}" cy="{Y(cy)}" r="{num(1.2 * PX)}" fill="{P["star"]}" {o} stroke-width="3"/>'
        return out
    L.tiles("playfield", LEFT, RIGHT, HOLE[2], TOP, playfield, -60, tile=32)

    # A rabbit peeking out of the hole: the table's name and its icon.
    def rabbit(X, Y, x, y, P):
        return (f'<ellipse cx="{X(x - 0.7)}" cy="{Y(y + 3.3)}" rx="{num(0.35 * PX)}" ry="{num(1.2 * PX)}" fill="#f2eee6" {o} stroke-width="3"/>'
                f'<ellipse cx="{X(x + 0.7)}" cy="{Y(y + 3.3)}" rx="{num(0.35 * PX)}" ry="{num(1.2 * PX)}" fill="#f2eee6" {o} stroke-width="3"/>'
                f'<circle cx="{X(x)}" cy="{Y(y + 1.4)}" r="{num(1.3 * PX)}" fill="#f2eee6" {o} stroke-width="3"/>'
                f'<circle cx="{X(x - 0.45)}" cy="{Y(y + 1.6)}" r="6" fill="{INK}"/><circle cx="{X(x + 0.45)}" cy="{Y(y + 1.6)}" r="6" fill="{INK}"/>'
                f'<circle cx="{X(x)}" cy="{Y(y + 1.1)}" r="7" fill="#ff7ab6"/>')
    O.fixture(L, P, "Rabbit", "rabbit", (HOLE[0] + HOLE[1]) / 2, HOLE[2], 3.0, 4.6, rabbit, -30)

    # ---------------- props, coins and framings
    O.prop_places(L, [(-4.0, -14.0), (40.0, HOLE[2]), (74.0, -17.0)], {})
    pc = [(6, 3.5), (11, 7.0), (20, 16.5), (30, 23.5), (44, 9.5), (58, 2.5), (26, -5.0), (66, -10.0), (40, -22.0)]
    O.coins(L, pc)
    O.write_map(L, root, 2, 40, (30, 2), (60, 30), 42, (30, 2))
    icon(root, P)


def icon(root, P):
    bump = "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="#D9382C" stroke="{INK}" stroke-width="4"/>'
                   f'<circle cx="{x}" cy="{y}" r="12" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'
                   for x, y in ((70, 90), (150, 70), (190, 140)))
    body = (f'<rect x="4" y="4" width="248" height="248" fill="{P["table"]}"/>'
            f'<path d="M4 190 L100 226 H156 L252 190 V256 H4 Z" fill="{P["rail"]}" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="128" cy="232" rx="30" ry="12" fill="{INK}"/>'
            f'<ellipse cx="116" cy="206" rx="7" ry="20" fill="#f2eee6" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="140" cy="206" rx="7" ry="20" fill="#f2eee6" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="128" cy="226" r="15" fill="#f2eee6" stroke="{INK}" stroke-width="3"/>' + bump
            + O.icon_figure(100, 140, -30))
    O.write_icon(root, "Rabbit's Hole", P, body)
