"""BLACK HOLE (map 10): a space station's deck under a sky that drains into a black hole. Fans on the
deck blow the figure along into wrecking balls that swing from the station's truss, fan after
pendulum, up to the airlock bulkhead at the end."""
import math
import random

from make_levels import INK, PX, Level, num
import outdoor_kit as K

P = dict(
    sky_top="#0c0a1e", sky_low="#3a2a6a", far1="#2a2350", far2="#211b40",
    stone="#7f8aa0", stone_top="#b5bfd2", stone_dark="#5f6a80", wall="#4d5670",
    metal="#6f7b92", metal_dark="#525d74", stripe="#f2c12e", soil="#1a1830", truss="#8a95ab",
    disk="#b06adf", disk_light="#f0b0ff", star="#e8e4ff", lamp="#7ff0e0",
    trunk="#7a5634", leaf="#4e9a47", leaf_dark="#3f8440", leaf_light="#62ad55",
)
DECK = -4.0
END = 170.0
TRUSS = DECK + 9.2  # the pivots hang from the truss's lower chord
FANS = [18, 42, 66, 90, 114, 138]
PENDULUMS = [(29, 1.8), (53, 2.2), (77, 1.6), (101, 2.0), (125, 2.4), (149, 1.9)]  # x, seconds of a swing


def black_hole(X, Y, cx, cy):
    rings = "".join(f'<ellipse cx="{X(cx)}" cy="{Y(cy)}" rx="{num(r * PX)}" ry="{num(r * 0.34 * PX)}" fill="none" '
                    f'stroke="{c}" stroke-width="{num(w * PX)}" opacity="{o}" transform="rotate(-12 {X(cx)} {Y(cy)})"/>'
                    for r, w, c, o in ((26, 4, P["disk"], 0.35), (20, 3, P["disk"], 0.6), (14, 2.2, P["disk_light"], 0.8)))
    return (rings + f'<circle cx="{X(cx)}" cy="{Y(cy)}" r="{num(9 * PX)}" fill="#000000" stroke="{P["disk_light"]}" stroke-width="12"/>'
            f'<ellipse cx="{X(cx)}" cy="{Y(cy)}" rx="{num(12 * PX)}" ry="{num(1.6 * PX)}" fill="{P["disk_light"]}" opacity="0.9" '
            f'transform="rotate(-12 {X(cx)} {Y(cy)})"/>')


def stars(X, Y, x0, x1, y0, y1, seed):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{X(rnd.uniform(x0, x1))}" cy="{Y(rnd.uniform(y0, y1))}" r="{num(rnd.uniform(0.08, 0.22) * PX)}" '
                   f'fill="{P["star"]}"/>' for _ in range(int((x1 - x0) * (y1 - y0) / 40)))


def truss(X, Y, x0, x1):
    """The station's truss over the deck: two chords and zigzag struts, on pylons."""
    top, low = TRUSS + 1.2, TRUSS
    zig = "M" + " L".join(f"{X(x0 + k * 1.5)} {Y(low if k % 2 == 0 else top)}" for k in range(int((x1 - x0) / 1.5) + 1))
    pylons = "".join(f'M{X(x)} {Y(DECK)} V{Y(top)} ' for x in range(int(x0) + 2, int(x1), 24))
    out = ""
    for c, w in ((INK, 14), (P["truss"], 8)):
        out += (f'<path d="{pylons}" stroke="{c}" stroke-width="{w + 6}"/>'
                f'<path d="{zig}" stroke="{c}" stroke-width="{w - 2}" fill="none" stroke-linejoin="round"/>'
                f'<path d="M{X(x0)} {Y(top)} H{X(x1)} M{X(x0)} {Y(low)} H{X(x1)}" stroke="{c}" stroke-width="{w}"/>')
    return out


def build(root, materials):
    L = Level(root, materials, "hole_")
    K.sky(L, P["sky_top"], P["sky_low"])
    L.sprite_child("Stars", (90, 50), (320, 110), L.svg("stars", 64, 22, stars(
        lambda v: num(v * PX), lambda v: num((22 - v) * PX), 0, 64, 0, 22, 101)), -98)
    K.fixture(L, "BlackHole", "black_hole", 100, 26, 60, 24, lambda X, Y: black_hole(X, Y, 100, 38), -95)

    def planets(X, Y):
        return (f'<circle cx="{X(10)}" cy="{Y(30)}" r="{num(5 * PX)}" fill="#5a7fd0" {K.O3}/>'
                f'<path d="M{X(5.5)} {Y(31)} Q{X(10)} {Y(28)} {X(14.5)} {Y(31)}" stroke="#7fa2e8" stroke-width="18" fill="none"/>'
                f'<circle cx="{X(160)}" cy="{Y(54)}" r="{num(3 * PX)}" fill="#d07a5a" {K.O3}/>')
    K.fixture(L, "Planets", "planets", 85, 20, 170, 40, planets, -94)
    K.ridges(L, "far", (P["far1"], P["far2"]), -2, 4, 103)
    K.fixture(L, "Truss", "truss", (12 + END) / 2, DECK, END - 12, TRUSS + 1.6 - DECK,
              lambda X, Y: truss(X, Y, 12, END), -14)
    lamp = L.svg("lamp", 0.8, 0.5, f'<rect x="3" y="3" width="{num(0.8 * PX - 6)}" height="{num(0.5 * PX - 6)}" rx="8" '
                 f'fill="{P["lamp"]}" {K.O3}/>')
    for i, x in enumerate(range(20, int(END), 12)):
        L.sprite_child(f"Lamp{i}", (x, DECK + 0.25), (0.8, 0.5), lamp, -6)

    K.terrace(L, P, depth=-DECK)
    K.soil(L, DECK - 4, P["soil"])
    dw = END + 20
    sw = dw / 8
    L.box("Deck", -20, DECK, dw, 4.0, L.svg(
        "deck", sw, 4.0, f'<rect width="{num(sw * PX)}" height="{num(4 * PX)}" fill="{P["metal_dark"]}"/>'
        f'<rect x="0" y="1.5" width="{num(sw * PX)}" height="26" fill="{P["metal"]}" stroke="{INK}" stroke-width="3"/>'
        + "".join(f'<path d="M{num(x * PX)} 29 l22 26" stroke="{P["stripe"]}" stroke-width="12"/>' for x in range(0, int(sw), 1))),
        True)
    bw = 8.0
    K.end_wall(L, "Bulkhead", END, DECK - 4, bw, f'<rect x="1.5" y="1.5" width="{num(bw * PX - 3)}" height="{num(K.WALL_H * PX - 3)}" '
               f'fill="{P["wall"]}" {K.O3}/>' + "".join(
                   f'<path d="M3 {num(y * PX)} H{num(bw * PX - 3)}" stroke="{P["metal_dark"]}" stroke-width="6"/>'
                   for y in range(4, int(K.WALL_H), 4))
               + f'<rect x="{num(1.5 * PX)}" y="{num((K.WALL_H - 9) * PX)}" width="{num(5 * PX)}" height="{num(8 * PX)}" rx="20" '
               f'fill="{P["metal_dark"]}" stroke="{P["stripe"]}" stroke-width="10"/>')

    for i, x in enumerate(FANS):
        K.hazard(L, f"Fan{i}", "fan", x, DECK)
    for i, (x, t) in enumerate(PENDULUMS):
        K.hazard(L, f"Pendulum{i}", "pendulum", x, TRUSS, tune={"Arm": {"Pendulum": {"Time": t}}})

    K.prop_places(L, [(35, DECK), (60, DECK), (84, DECK), (131, DECK), (158, DECK)], {4: 0})
    K.coin_placers(L, [(6, 3.7), (11.3, 8.4), (15.8, 11.4), (21, 16.2), (24, DECK + 2.2), (48, DECK + 3),
                       (72, DECK + 2.2), (96, DECK + 3), (120, DECK + 12), (144, DECK + 2.2)])
    K.write_map(L, root, 10, 44, (80, 14), (140, 30), 60, (82, 48))
    hole_icon(root)


def hole_icon(root):
    rings = "".join(f'<ellipse cx="150" cy="96" rx="{r}" ry="{r * 0.34:.1f}" fill="none" stroke="{P["disk"]}" stroke-width="{w}" '
                    f'opacity="{o}" transform="rotate(-12 150 96)"/>' for r, w, o in ((92, 14, 0.4), (70, 10, 0.7)))
    body = (rings + '<circle cx="150" cy="96" r="36" fill="#000" stroke="#f0b0ff" stroke-width="6"/>'
            f'<path d="M40 40 V120" stroke="{P["truss"]}" stroke-width="6"/>'
            f'<circle cx="40" cy="132" r="18" fill="#4a4f5a" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="0" y="214" width="256" height="42" fill="{P["metal"]}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="210" cy="184" r="26" fill="none" stroke="{P["truss"]}" stroke-width="8"/>'
            f'<path d="M196 170 L224 198 M224 170 L196 198" stroke="{P["truss"]}" stroke-width="7"/>'
            + K.icon_figure(112, 160, 100))
    K.icon(root, "Pendulums vs Fans", P["sky_top"], P["sky_low"], body)
