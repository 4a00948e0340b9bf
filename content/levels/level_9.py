"""DOOMSDAY (map 9): a ruined street under a burning sky. From half a second after the throw rocks
rain on the ruins and burst where they land; broken walls and rubble heaps catch the figure between
the blasts, and the standing tower at the end of the street closes the level."""
import random

from make_levels import INK, PX, Level, num
import outdoor_kit as K

P = dict(
    sky_top="#3a2340", sky_low="#e0733e", far1="#5a3440", far2="#432632",
    stone="#9a938c", stone_top="#c4bcb2", stone_dark="#7b746d", wall="#6d5f57",
    earth="#5c4a40", band="#4a3a32", ash="#7a6f66", soil="#3e312b",
    concrete="#a39a90", concrete_dark="#847b72", rebar="#4a3b36", glow="#ffb347", fire="#ff6a2a",
    window="#2f2630",
)
STREET = -3.0
END = 146.0  # the rain falls over x 20 to 119: the street runs a little past it
WALLS = [(26, 1.6, 3.4), (41, 2.4, 5.2), (58, 1.4, 2.2), (74, 3.0, 6.0), (90, 1.6, 3.0), (104, 2.2, 4.6),
         (124, 1.8, 2.6)]  # left, width, height of the broken walls


def broken(w, h, seed):
    """A broken concrete wall: a jagged top, courses, a window hole and bent rebar."""
    rnd = random.Random(seed)
    W, H = w * PX, h * PX
    top = [(0, rnd.uniform(0.0, 0.25) * H)]
    for k in range(1, 5):
        top.append((W * k / 5, rnd.uniform(0.0, 0.3) * H))
    top.append((W, rnd.uniform(0.0, 0.2) * H))
    d = f"M1.5 {num(H - 1.5)} " + " ".join(f"L{num(max(1.5, min(W - 1.5, x)))} {num(y + 1.5)}" for x, y in top) + \
        f" L{num(W - 1.5)} {num(H - 1.5)} Z"
    rebar = "".join(f'<path d="M{num(W * f)} {num(top[k][1] + 4)} q{num(8 + 6 * k)} -{num(30 + 8 * k)} {num(22 - 4 * k)} -{num(46 + 6 * k)}" '
                    f'stroke="{P["rebar"]}" stroke-width="5" fill="none" stroke-linecap="round"/>' for k, f in ((1, 0.25), (3, 0.7)))
    courses = "".join(f'<path d="M3 {num(H * f)} H{num(W - 3)}" stroke="{P["concrete_dark"]}" stroke-width="4"/>'
                      for f in (0.45, 0.7, 0.9))
    hole = (f'<rect x="{num(W * 0.3)}" y="{num(H * 0.5)}" width="{num(W * 0.4)}" height="{num(H * 0.18)}" fill="{P["window"]}"/>'
            if h > 4 else "")
    return rebar + f'<path d="{d}" fill="{P["concrete"]}" {K.O3}/>' + courses + hole


def skyline(X, Y):
    """Burnt-out towers on the horizon with fires glowing in their windows."""
    rnd = random.Random(91)
    out = ""
    for k in range(26):
        bx = -120 + k * 20 + rnd.uniform(0, 8)
        bw, bh = rnd.uniform(8, 14), rnd.uniform(14, 44)
        cut = rnd.uniform(1, 5)
        out += (f'<path d="M{X(bx)} {Y(-20)} V{Y(bh)} L{X(bx + bw * 0.4)} {Y(bh - cut)} L{X(bx + bw * 0.7)} {Y(bh + 1)} '
                f'L{X(bx + bw)} {Y(bh - cut * 1.5)} V{Y(-20)} Z" fill="{P["far1"]}"/>')
        for r in range(3, int(bh) - 4, 5):
            for c in range(int(bw // 3)):
                if rnd.random() < 0.16:
                    out += (f'<rect x="{X(bx + 1 + c * 3)}" y="{Y(r + 1.4)}" width="{num(1.4 * PX)}" height="{num(1.4 * PX)}" '
                            f'fill="{P["glow"]}" opacity="0.8"/>')
    return out


def build(root, materials):
    L = Level(root, materials, "doom_")
    K.sky(L, P["sky_top"], P["sky_low"])
    L.sprite_child("Moon", (40, 70), (14, 14), L.svg(
        "moon", 14, 14, f'<circle cx="{num(7 * PX)}" cy="{num(7 * PX)}" r="{num(6.4 * PX)}" fill="#f6a35a" opacity="0.85"/>'
        f'<circle cx="{num(5 * PX)}" cy="{num(5.6 * PX)}" r="{num(1.2 * PX)}" fill="#d98446"/>'
        f'<circle cx="{num(9 * PX)}" cy="{num(8.6 * PX)}" r="{num(0.9 * PX)}" fill="#d98446"/>'), -96)
    K.ridges(L, "far", (P["far1"], P["far2"]), -2, 4, 93, extra=skyline)
    # Smoke columns over the far fires.
    for i, x in enumerate((8, 66, 118, 170)):
        L.sprite_child(f"Smoke{i}", (x, 26), (16, 40), L.svg(
            "smoke", 16, 40, "".join(f'<circle cx="{num((8 + dx) * PX)}" cy="{num(cy * PX)}" r="{num(r * PX)}" fill="#5d4650" opacity="0.55"/>'
                                     for dx, cy, r in ((0, 36, 3.2), (1.5, 29, 4.0), (-1, 21, 4.8), (2, 12, 5.6), (0, 5, 5.0)))), -80)
    # Rubble heaps and burning barrels in the street's middle ground.
    for i, (x, w) in enumerate([(16, 5), (35, 4), (66, 6), (97, 4.5), (114, 5.5), (136, 4)]):
        rnd = random.Random(900 + i)
        stones = "".join(f'<ellipse cx="{num(rnd.uniform(0.15, 0.85) * w * PX)}" cy="{num(rnd.uniform(0.4, 0.9) * 1.8 * PX)}" '
                         f'rx="{num(rnd.uniform(0.3, 0.7) * PX)}" ry="{num(rnd.uniform(0.2, 0.4) * PX)}" fill="{P["concrete_dark"]}" {K.O3}/>'
                         for _ in range(6))
        L.sprite_child(f"Rubble{i}", (x, STREET + 0.8), (w, 1.8), L.svg(f"rubble_{i}", w, 1.8, stones), -10)
    flame = L.svg("barrel", 1.2, 2.4, f'<rect x="6" y="{num(1.1 * PX)}" width="{num(1.2 * PX - 12)}" height="{num(1.3 * PX - 4)}" rx="6" '
                  f'fill="{P["rebar"]}" {K.O3}/><path d="M14 {num(1.1 * PX)} Q20 30 44 6 Q52 40 74 {num(1.1 * PX)} Z" fill="{P["fire"]}" '
                  f'{K.O3}/><path d="M28 {num(1.1 * PX)} Q36 46 44 30 Q50 50 60 {num(1.1 * PX)} Z" fill="{P["glow"]}"/>')
    for i, x in enumerate((12, 52, 84, 131)):
        L.sprite_child(f"Barrel{i}", (x, STREET + 1.2), (1.2, 2.4), flame, -9)

    K.terrace(L, P, depth=-STREET)
    K.soil(L, STREET - 4, P["soil"])
    K.ground(L, "Street", -20, END, STREET, 4.0, P["earth"], P["band"], P["ash"])
    for i, (left, w, h) in enumerate(WALLS):
        K.block(L, f"Ruin{i}", left, STREET + h, w, h, broken(w, h, 70 + i))
    tw = 12.0

    def tower(W, H):
        wins = "".join(f'<rect x="{num((1.2 + c * 3.6) * PX)}" y="{num((2 + r * 3.4) * PX)}" width="{num(2.2 * PX)}" '
                       f'height="{num(1.8 * PX)}" fill="{P["glow"] if (r * 5 + c * 3) % 13 == 0 else P["window"]}" {K.O3}/>'
                       for r in range(int(K.WALL_H // 3.4) - 1) for c in range(3))
        return f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" fill="{P["wall"]}" {K.O3}/>' + wins
    K.end_wall(L, "Tower", END, STREET - 4, tw, tower(tw * PX, K.WALL_H * PX))

    K.hazard(L, "MeteorRain", "meteor_rain", 0, 0)
    K.prop_places(L, [(20, STREET), (48, STREET), (66, STREET), (96, STREET), (116, STREET)], {2: 7, 4: 5})
    K.coin_placers(L, [(6, 3.7), (11.3, 8.4), (15.8, 11.4), (21, 16.2), (42.2, STREET + 6.4), (75.5, STREET + 7.2),
                       (105, STREET + 5.8), (60, STREET + 1), (86, STREET + 1), (138, STREET + 1)])
    K.write_map(L, root, 9, 40, (70, 14), (120, 30), 50, (72, 40))
    doom_icon(root)


def doom_icon(root):
    rocks = "".join(f'<path d="M{x + 40} {y - 60} L{x} {y}" stroke="{P["glow"]}" stroke-width="14" stroke-linecap="round" opacity="0.8"/>'
                    f'<circle cx="{x}" cy="{y}" r="{r}" fill="{P["rebar"]}" stroke="{INK}" stroke-width="4"/>'
                    f'<circle cx="{x - 3}" cy="{y + 3}" r="{r * 0.4}" fill="{P["fire"]}"/>'
                    for x, y, r in ((60, 80, 16), (150, 60, 20), (210, 120, 13), (120, 140, 11)))
    body = (f'<path d="M0 200 L30 170 L60 188 L60 150 L96 150 L100 200 L150 176 L170 140 L204 140 L210 190 L256 180 V256 H0 Z" '
            f'fill="{P["far1"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="0" y="214" width="256" height="42" fill="{P["ash"]}" stroke="{INK}" stroke-width="5"/>'
            + rocks + K.icon_figure(92, 176, -60))
    K.icon(root, "Meteor Shower", P["sky_top"], P["sky_low"], body)
