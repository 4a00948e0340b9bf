"""FARMING (map 6): a farmyard below the terrace where belts carry the figure to and fro between
hay sacks swinging from wooden gantries, up to the barn's silo at the far end."""
from make_levels import INK, PX, Level, num
import outdoor_kit as K

P = dict(
    sky_top="#6cbfe8", sky_low="#d6eef2", far1="#b5d38f", far2="#9cc470",
    stone="#b9a27d", stone_top="#dccaa3", stone_dark="#9c855f", wall="#a8433a",
    earth="#8a6a48", band="#735638", grass="#79b94a", soil="#6e5236",
    trunk="#7a5634", leaf="#4e9a47", leaf_dark="#3f8440", leaf_light="#62ad55",
    barn="#b8402f", barn_dark="#8f2f24", trim="#f3ead8", roof="#5b4a44", wood="#b07a45", wood_dark="#8d5f33",
    hay="#e9c35a", hay_dark="#c99a35", silo="#c9ccd1", silo_dark="#a3a8b0",
)
FIELD = -5.0
END = 186.0
# The belts lie where the throws come down (a lob, a middling and a full throw), each run carrying what
# lands on it away from the walls and off its far end onto the field, under sacks that sweep the belt.
CONVEYORS = [(30.4, 1), (36.8, 1), (43.2, 1), (91, 1), (97.4, 1), (103.8, 1), (110.2, 1), (116.6, 1),
             (158.6, -1), (165, -1), (171.4, -1), (177.8, -1)]
SWINGERS = [(34, 0), (42, 6), (94, 0), (104, -6), (114, 0), (162, 6), (174, 0)]  # x, mount tilt
BALES = [(64.0, 2.2, 1.2), (68.0, 2.2, 2.4), (132.0, 2.4, 1.6)]  # left, width, height


def gantry(X, Y, x, h):
    """A timber frame whose beam carries a swinger's mount at (x, FIELD + h)."""
    posts = "".join(f'<rect x="{X(x + dx - 0.18)}" y="{Y(FIELD + h + 0.3)}" width="{num(0.36 * PX)}" height="{num((h + 0.3) * PX)}" '
                    f'fill="{P["wood"]}" {K.O3}/>' for dx in (-2.2, 2.2))
    braces = "".join(f'<path d="M{X(x + dx * 2.2)} {Y(FIELD + h - 1.4)} L{X(x + dx * 0.8)} {Y(FIELD + h)}" stroke="{P["wood_dark"]}" '
                     f'stroke-width="10" stroke-linecap="round"/>' for dx in (-1, 1))
    beam = (f'<rect x="{X(x - 2.6)}" y="{Y(FIELD + h + 0.35)}" width="{num(5.2 * PX)}" height="{num(0.4 * PX)}" '
            f'fill="{P["wood_dark"]}" {K.O3}/>')
    return posts + braces + beam


def barn(X, Y, x, w, h):
    """The red barn with its white trim, doors crossed by braces and a hay loft."""
    roof = [(x - 0.6, FIELD + h), (x + w / 2, FIELD + h + w * 0.36), (x + w + 0.6, FIELD + h)]
    d = "M" + " L".join(f"{X(a)} {Y(b)}" for a, b in roof) + " Z"
    door_w = w * 0.36
    dx = x + (w - door_w) / 2
    return (f'<rect x="{X(x)}" y="{Y(FIELD + h)}" width="{num(w * PX)}" height="{num(h * PX)}" fill="{P["barn"]}" {K.O3}/>'
            + "".join(f'<path d="M{X(x + k * 1.2)} {Y(FIELD + h)} V{Y(FIELD)}" stroke="{P["barn_dark"]}" stroke-width="5"/>'
                      for k in range(1, int(w / 1.2)))
            + f'<path d="{d}" fill="{P["roof"]}" {K.O3}/>'
            f'<rect x="{X(dx)}" y="{Y(FIELD + h * 0.62)}" width="{num(door_w * PX)}" height="{num(h * 0.62 * PX)}" fill="{P["barn_dark"]}" '
            f'stroke="{P["trim"]}" stroke-width="10"/>'
            f'<path d="M{X(dx)} {Y(FIELD + h * 0.62)} L{X(dx + door_w)} {Y(FIELD)} M{X(dx + door_w)} {Y(FIELD + h * 0.62)} L{X(dx)} {Y(FIELD)}" '
            f'stroke="{P["trim"]}" stroke-width="8"/>'
            f'<rect x="{X(x + w / 2 - 1.2)}" y="{Y(FIELD + h + w * 0.2)}" width="{num(2.4 * PX)}" height="{num(2.0 * PX)}" fill="{P["hay"]}" '
            f'stroke="{P["trim"]}" stroke-width="8"/>')


def fence(X, Y, x0, x1):
    posts = "".join(f'M{X(x)} {Y(FIELD)} V{Y(FIELD + 1.5)} ' for x in range(int(x0), int(x1) + 1, 3))
    rails = f'M{X(x0)} {Y(FIELD + 1.2)} H{X(x1)} M{X(x0)} {Y(FIELD + 0.6)} H{X(x1)}'
    return "".join(f'<path d="{posts}{rails}" stroke="{c}" stroke-width="{w}" stroke-linecap="round"/>'
                   for c, w in ((INK, 16), (P["trim"], 10)))


def build(root, materials):
    L = Level(root, materials, "farm_")
    K.sky(L, P["sky_top"], P["sky_low"])
    K.ridges(L, "far", (P["far1"], P["far2"]), 4, 6, 61)
    # Fields on the far slopes in strips, and the sun.
    fixture_sun = L.svg("sun", 8, 8, f'<circle cx="{num(4 * PX)}" cy="{num(4 * PX)}" r="{num(3.2 * PX)}" fill="#ffe58a" {K.O3}/>')
    L.sprite_child("Sun", (150, 62), (8, 8), fixture_sun, -95)
    K.trees(L, P, [(-24, 0, 8, 0), (4, 0, 9, 1), (44, FIELD, 10, 0), (70, FIELD, 12, 1), (100, FIELD, 9, 0),
                   (128, FIELD, 11, 0), (176, FIELD, 13, 1), (196, FIELD, 10, 0)], order=-46)
    K.fixture(L, "Barn", "barn", 154, FIELD, 26, 21, lambda X, Y: barn(X, Y, 143, 22, 11.5), -44)
    K.fixture(L, "Fence", "fence", 86, FIELD, 150, 1.8, lambda X, Y: fence(X, Y, 12, 160), -30)
    for i, (x, tilt) in enumerate(SWINGERS):
        K.fixture(L, f"Gantry{i}", "gantry", x, FIELD, 5.6, 7.5, lambda X, Y, x=x: gantry(X, Y, x, 6.8), -12)
    K.bushes(L, P, [(-8, 0, 2.4), (20, FIELD, 2.6), (112, FIELD, 3.0), (181, FIELD, 2.8)])

    # Play layer.
    K.terrace(L, P, depth=-FIELD)
    K.soil(L, FIELD - 4, P["soil"])
    K.ground(L, "Field", -20, END, FIELD, 4.0, P["earth"], P["band"], P["grass"])
    for i, (left, w, h) in enumerate(BALES):
        W, H = w * PX, h * PX
        K.block(L, f"Bale{i}", left, FIELD + h, w, h,
                f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" rx="10" fill="{P["hay"]}" {K.O3}/>'
                + "".join(f'<path d="M{num(W * k / 4)} 6 V{num(H - 6)}" stroke="{P["hay_dark"]}" stroke-width="5"/>' for k in (1, 2, 3)))
    sw = 9.0
    K.end_wall(L, "Silo", END, FIELD - 4, sw, f'<rect x="1.5" y="1.5" width="{num(sw * PX - 3)}" height="{num(K.WALL_H * PX - 3)}" '
               f'fill="{P["silo"]}" {K.O3}/><rect x="{num(sw * PX * 0.7)}" y="3" width="{num(sw * PX * 0.3 - 3)}" '
               f'height="{num(K.WALL_H * PX - 6)}" fill="{P["silo_dark"]}"/>'
               + "".join(f'<path d="M3 {num(y * PX)} H{num(sw * PX - 3)}" stroke="{P["silo_dark"]}" stroke-width="5"/>'
                         for y in range(2, int(K.WALL_H), 3)))

    # Hazards: the belts on their legs, their tops 1.9 over the field; the sacks hung a gantry high.
    for i, (x, side) in enumerate(CONVEYORS):
        K.hazard(L, f"Conveyor{i}", "conveyor", x, FIELD + 1.6, sets={"BangChuyen": {"side": side}})
    for i, (x, tilt) in enumerate(SWINGERS):
        K.hazard(L, f"Swinger{i}", "swinger", x, FIELD + 6.8, rot=tilt or None,
                 tune={"Arm": {"Swinger": {"Time": 1.3 + 0.2 * (i % 3), "zAmount": 30}}})

    K.prop_places(L, [(19, FIELD), (54, FIELD), (76, FIELD), (125, FIELD), (146, FIELD)], {4: 0})
    K.coin_placers(L, [(6, 3.7), (11.3, 8.4), (15.8, 11.4), (21, 16.2), (33, FIELD + 3.4), (40, FIELD + 3.4),
                       (58, FIELD + 1.0), (97, FIELD + 3.4), (109, FIELD + 3.4), (122, FIELD + 1.0), (168, FIELD + 3.4),
                       (150, FIELD + 9)])
    K.write_map(L, root, 6, 46, (84, 14), (140, 30), 62, (86, 50))
    farm_icon(root)


def farm_icon(root):
    body = (f'<path d="M0 170 Q90 130 256 160 V256 H0 Z" fill="{P["far2"]}"/>'
            f'<rect x="120" y="96" width="110" height="110" fill="{P["barn"]}" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M112 100 L175 52 L238 100 Z" fill="{P["roof"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="152" y="140" width="46" height="66" fill="{P["barn_dark"]}" stroke="{P["trim"]}" stroke-width="6"/>'
            f'<path d="M152 140 L198 206 M198 140 L152 206" stroke="{P["trim"]}" stroke-width="5"/>'
            f'<rect x="0" y="200" width="256" height="56" fill="{P["grass"]}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="20" y="176" width="96" height="16" rx="8" fill="#55606b" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M60 20 V80" stroke="{P["wood_dark"]}" stroke-width="6"/>'
            f'<rect x="44" y="78" width="32" height="38" rx="8" fill="{P["hay"]}" stroke="{INK}" stroke-width="5" '
            f'transform="rotate(-14 60 20)"/>'
            + K.icon_figure(92, 128, -30))
    K.icon(root, "Let's Dance", P["sky_top"], P["sky_low"], body)
