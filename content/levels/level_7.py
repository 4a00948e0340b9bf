"""DINOSAUIR JAWS (map 7): a fossil canyon where great skulls lie open along the floor; in each, a
crusher rises from the jaw bone and another drops from the skull's roof, so the pair bites shut and
opens again, each skull at its own pace. The canyon ends at a cliff."""
import math

from make_levels import INK, PX, Level, num
import outdoor_kit as K

P = dict(
    sky_top="#f0a35e", sky_low="#fbe0b0", far1="#d9925c", far2="#c27a48",
    stone="#b48a62", stone_top="#d9b68a", stone_dark="#946c48", wall="#8c5a3c",
    earth="#9b6b44", band="#7e5434", sand="#d8b07a", soil="#6f4a2e",
    trunk="#7a5634", leaf="#5f9a3e", leaf_dark="#4a7f30", leaf_light="#79b052",
    bone="#efe4cc", bone_dark="#cdbd9c", rock="#8a5f42", rock_dark="#6e4a33", lava="#ff7a3a",
)
FLOOR = -6.0
END = 176.0
GAP = 6.2  # floor to skull roof: the two crushers (2.8 each at full height) leave 0.6 between them
# x, seconds of one leg; two of them where the middling and the full throws come down. The mouths open
# away from the throw under their roofs, so a landing meets a roof and a bite takes only what slides in:
# a body landing on a sunk crusher is flung apart as the block grows into it.
JAWS = [(30, 0.55), (56, 0.8), (82, 0.45), (96, 0.6), (108, 0.7), (134, 0.6), (168, 0.5)]
ROOF_W = 4.0
TILT = 18.0  # degrees the bites lean back from upright


def skull(X, Y, x):
    """A fossil skull around the jaw at x: the cranium over the roof, the lower jaw bone under the
    floor crusher and big teeth at both edges."""
    top = FLOOR + GAP
    cran = [(x - 3.2, top + 0.6), (x - 2.6, top + 3.0), (x + 0.4, top + 4.2), (x + 4.4, top + 3.4), (x + 6.2, top + 1.0),
            (x + 5.4, top - 0.4), (x + 2.2, top - 0.2)]
    jaw = [(x - 2.8, FLOOR), (x - 3.0, FLOOR + 1.2), (x + 2.0, FLOOR + 0.9), (x + 5.8, FLOOR + 1.6), (x + 6.0, FLOOR)]
    d = "M" + " L".join(f"{X(a)} {Y(b)}" for a, b in cran) + " Z"
    j = "M" + " L".join(f"{X(a)} {Y(b)}" for a, b in jaw) + " Z"
    teeth = ""
    for k in range(4):
        tx = x + 2.6 + k * 0.8
        teeth += (f'<path d="M{X(tx)} {Y(top - 0.2)} L{X(tx + 0.3)} {Y(top - 1.3 + 0.2 * (k % 2))} L{X(tx + 0.6)} {Y(top - 0.2)} Z" '
                  f'fill="{P["bone"]}" {K.O3}/>'
                  f'<path d="M{X(tx - 0.3)} {Y(FLOOR + 1.1)} L{X(tx)} {Y(FLOOR + 2.1 - 0.2 * (k % 2))} L{X(tx + 0.3)} {Y(FLOOR + 1.1)} Z" '
                  f'fill="{P["bone"]}" {K.O3}/>')
    eye = f'<ellipse cx="{X(x + 3.4)}" cy="{Y(top + 2.2)}" rx="{num(0.8 * PX)}" ry="{num(0.6 * PX)}" fill="{P["rock_dark"]}" {K.O3}/>'
    nostril = f'<ellipse cx="{X(x + 5.3)}" cy="{Y(top + 0.9)}" rx="{num(0.25 * PX)}" ry="{num(0.18 * PX)}" fill="{P["rock_dark"]}"/>'
    return (f'<path d="{d}" fill="{P["bone"]}" {K.O3}/><path d="{j}" fill="{P["bone"]}" {K.O3}/>' + teeth + eye + nostril +
            f'<path d="M{X(x - 2.4)} {Y(top + 2.4)} Q{X(x)} {Y(top + 3.2)} {X(x + 2.2)} {Y(top + 3.4)}" stroke="{P["bone_dark"]}" '
            f'stroke-width="8" fill="none" stroke-linecap="round"/>')


def volcano(X, Y):
    pts = [(60, -10), (88, 40), (96, 41), (124, -10)]
    smoke = "".join(f'<circle cx="{X(92 + dx)}" cy="{Y(44 + dy)}" r="{num(r * PX)}" fill="#b9a69a" opacity="0.8"/>'
                    for dx, dy, r in ((0, 0, 3), (2.5, 4, 3.6), (-1, 8, 4.2), (3, 12, 4.6)))
    return (smoke + f'<path d="M{" L".join(f"{X(a)} {Y(b)}" for a, b in pts)} Z" fill="{P["rock"]}"/>'
            f'<path d="M{X(88)} {Y(40)} L{X(86)} {Y(30)} L{X(90)} {Y(33)} L{X(92)} {Y(22)} L{X(95)} {Y(34)} L{X(96)} {Y(41)} Z" '
            f'fill="{P["lava"]}"/>')


def palm(X, Y, x, y, h):
    trunk = f'<path d="M{X(x)} {Y(y)} Q{X(x + 0.8)} {Y(y + h / 2)} {X(x + 0.3)} {Y(y + h)}" stroke="{INK}" stroke-width="22" fill="none"/>' \
            f'<path d="M{X(x)} {Y(y)} Q{X(x + 0.8)} {Y(y + h / 2)} {X(x + 0.3)} {Y(y + h)}" stroke="{P["trunk"]}" stroke-width="15" fill="none"/>'
    fronds = "".join(f'<path d="M{X(x + 0.3)} {Y(y + h)} Q{X(x + 0.3 + dx * 0.6)} {Y(y + h + 1.4)} {X(x + 0.3 + dx)} {Y(y + h - 0.6 + dy)}" '
                     f'stroke="{P["leaf_dark"]}" stroke-width="18" fill="none" stroke-linecap="round"/>'
                     for dx, dy in ((-3, -0.6), (3, -0.4), (-2, 0.6), (2.2, 0.8), (0.4, 1.2)))
    return trunk + fronds


def build(root, materials):
    L = Level(root, materials, "jaws_")
    K.sky(L, P["sky_top"], P["sky_low"])
    K.fixture(L, "Volcano", "volcano", 92, -10, 64, 66, volcano, -95)
    K.ridges(L, "far", (P["far1"], P["far2"]), 2, 7, 71)
    for i, (x, h) in enumerate([(-22, 8), (8, 7), (44, 9), (70, 7.5), (96, 8.5), (122, 9.5), (150, 8), (168, 10)]):
        y = 0.0 if x < 14 else FLOOR
        K.fixture(L, f"Palm{i}", f"palm_{i}", x, y, 8, h + 2.2, lambda X, Y, x=x, y=y, h=h: palm(X, Y, x, y, h), -40)
    c, s_ = math.cos(math.radians(TILT)), math.sin(math.radians(TILT))
    for i, (x, _) in enumerate(JAWS):
        h = GAP + 4.6
        K.fixture(L, f"Skull{i}", "skull", x + 1.4, FLOOR, 10, h, lambda X, Y, x=x: skull(X, Y, x), -8)
        # Leant back with its bite, about the lower crusher's base.
        L.kids[-1]["position"] = [round(x + 1.4 * c - h / 2 * s_, 3), round(FLOOR + 1.4 * s_ + h / 2 * c, 3), 0]
        L.kids[-1]["rotation"] = [0, 0, TILT]
    bones = L.svg("bones", 3.0, 1.0, f'<path d="M18 54 L196 18" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
                  f'<path d="M18 54 L196 18" stroke="{P["bone"]}" stroke-width="14" stroke-linecap="round"/>')
    for i, x in enumerate((20, 68, 89, 122, 150)):
        L.sprite_child(f"Bones{i}", (x, FLOOR + 0.45), (3.0, 1.0), bones, -6)

    K.terrace(L, P, depth=-FLOOR)
    K.soil(L, FLOOR - 4, P["soil"])
    K.ground(L, "Floor", -20, END, FLOOR, 4.0, P["earth"], P["band"], P["sand"])
    rw = 10.0
    K.end_wall(L, "Cliff", END, FLOOR - 4, rw, f'<rect x="1.5" y="1.5" width="{num(rw * PX - 3)}" height="{num(K.WALL_H * PX - 3)}" '
               f'fill="{P["rock"]}" {K.O3}/>' + "".join(
                   f'<path d="M{num((1 + (k % 3) * 2.8) * PX)} {num(y * PX)} l{num(2.2 * PX)} {num(0.6 * PX)}" stroke="{P["rock_dark"]}" '
                   f'stroke-width="8" stroke-linecap="round"/>' for k, y in enumerate(range(3, int(K.WALL_H), 4))))

    # Each jaw: the skull's roof as a slab, a crusher hung under it (turned over) and one on the floor,
    # both on the same clock so they meet. The bite is tilted and the blocks slippery, so a body caught
    # between them is squeezed out to the side instead of being pounded where it lies.
    u = (math.sin(math.radians(-TILT)), math.cos(math.radians(-TILT)))  # the jaw's closing line
    for i, (x, t) in enumerate(JAWS):
        ux, uy = u
        top = (x + ux * GAP, FLOOR + uy * GAP)
        K.block(L, f"Roof{i}", 0, 0, ROOF_W, 1.0, K.slab(ROOF_W, 1.0, P["bone_dark"], P["bone"]))
        L.kids[-1]["position"] = [round(top[0] + ux * 0.5, 3), round(top[1] + uy * 0.5, 3), 0]
        L.kids[-1]["rotation"] = [0, 0, TILT]
        clock = {"Piston": {"Time": t, "Delay": 0.2 + 0.15 * i}, "BoxCollider": {"friction": 0.15}}
        K.hazard(L, f"UpperJaw{i}", "piston", top[0], top[1], rot=180 + TILT, tune={"Block": clock})
        K.hazard(L, f"LowerJaw{i}", "piston", x, FLOOR, rot=TILT, tune={"Block": clock})

    K.prop_places(L, [(18, FLOOR), (43, FLOOR), (69, FLOOR), (121, FLOOR), (160, FLOOR)], {4: 5})
    K.coin_placers(L, [(6, 3.7), (11.3, 8.4), (15.8, 11.4), (21, 16.2), (30, FLOOR + 3.1), (56, FLOOR + 3.1),
                       (82, FLOOR + 9.0), (108, FLOOR + 3.1), (134, FLOOR + 9.0), (95, FLOOR + 1), (150, FLOOR + 1)])
    K.write_map(L, root, 7, 44, (80, 14), (140, 30), 60, (84, 48))
    jaws_icon(root)


def jaws_icon(root):
    teeth_u = "".join(f'<path d="M{x} 112 L{x + 12} 146 L{x + 24} 112 Z" fill="{P["bone"]}" stroke="{INK}" stroke-width="4" '
                      f'stroke-linejoin="round"/>' for x in range(40, 230, 30))
    teeth_l = "".join(f'<path d="M{x} 196 L{x + 12} 164 L{x + 24} 196 Z" fill="{P["bone"]}" stroke="{INK}" stroke-width="4" '
                      f'stroke-linejoin="round"/>' for x in range(52, 230, 30))
    body = (f'<path d="M0 210 Q128 150 256 200 V256 H0 Z" fill="{P["far2"]}"/>'
            f'<path d="M20 112 Q40 30 140 34 Q236 40 246 112 Z" fill="{P["bone"]}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="170" cy="76" rx="20" ry="14" fill="{P["rock_dark"]}" stroke="{INK}" stroke-width="4"/>'
            + teeth_u +
            f'<path d="M30 196 Q128 232 246 196 V220 Q128 252 30 220 Z" fill="{P["bone"]}" stroke="{INK}" stroke-width="5"/>'
            + teeth_l + K.icon_figure(110, 150, 70))
    K.icon(root, "Monster's Jaw", P["sky_top"], P["sky_low"], body)
