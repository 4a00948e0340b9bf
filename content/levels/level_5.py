"""FANS (map 5): a windy meadow of fans. Floor fans throw a falling body up and on to the next, fans
on pylons blow it along the ground, and windmills turn on the hills behind."""
import math

import outdoor as O
from make_levels import INK, PX, Level, num

MEADOW = dict(
    sky_top="#6cb8ea", sky_low="#dff1f7",
    far1="#b4d3a9", far2="#9cc68f", far1_dots="#a6ca9b", far2_dots="#8cb87f",
    earth="#8a6a48", earth_dark="#735638", grass="#7bbf4e",
    stone="#aaa59c", stone_top="#d2cdc3", stone_dark="#8f8a81",
    trunk="#7a5634", leaf="#58a347", leaf_dark="#458a3b", leaf_light="#6fb85a",
    iron="#3a4048", lamp="#ffe9a8", brick="#c98d4f", brick_dark="#a8713a",
    housing="#4a83c7", housing_dark="#3767a3", mill="#f2ead8", mill_dark="#cbbf9f", sail="#c8443a",
)
FLOOR = -4.0
END_X = 150.0
HUB = 2.0  # floor fans' hub over their base

# Floor fans blowing up: x, reach (m), push per segment at the hub (N, x and y). The small sideways
# part carries a lofted body out of the column, so none hovers in one for ever.
UP_FANS = [(16, 13, (34, 78)), (27, 11, (30, 72)), (39, 14, (36, 80)), (52, 12, (32, 74)), (66, 15, (38, 82))]
# Fans on pylons blowing along the ground: x, hub height over the floor, reach.
SIDE_FANS = [(80, 3.0, 8), (95, 9.0, 9), (110, 3.0, 8), (122, 6.0, 8)]


def write(root, materials):
    P = MEADOW
    L = Level(root, materials, "fans_")
    o = f'stroke="{INK}" stroke-linejoin="round"'

    L.box("Terrace", -14.0, 0.0, 22.0, 4.0, L.svg(
        "terrace", 22.0, 4.0,
        f'<rect x="1.5" y="1.5" width="{num(22 * PX - 3)}" height="{num(4 * PX - 3)}" fill="{P["stone"]}" {o} stroke-width="3"/>'
        f'<rect x="1.5" y="1.5" width="{num(22 * PX - 3)}" height="16" fill="{P["stone_top"]}" {o} stroke-width="3"/>'), True, order=1)
    L.box("Meadow", -40.0, FLOOR, END_X + 40, 4.0, O.ground_art(L, P, "meadow", END_X + 40, 4.0), True)
    O.soil(L, P, -200.0, END_X + 200, FLOOR - 3.5)
    # Taller than the strongest throw flies at this distance.
    L.box("EndWall", END_X, 100.0, 3.0, 104.0 - FLOOR, O.brick_art(L, P, "end_wall", 3.0, 104.0 - FLOOR), False, order=1)
    L.box("BackWall", -17.0, 40.0, 3.0, 48.0, O.brick_art(L, P, "back_wall", 3.0, 48.0), False)

    up_air = L.svg("air_up", 1.0, 1.0,
                   f'<path d="M{num(0.46 * PX)} 4V{num(PX - 4)}" stroke="#FFFFFF" stroke-width="{num(0.09 * PX)}" stroke-linecap="round" stroke-opacity="0.9"/>'
                   f'<path d="M{num(0.62 * PX)} {num(0.2 * PX)}V{num(0.7 * PX)}" stroke="#FFFFFF" stroke-width="{num(0.05 * PX)}" stroke-linecap="round" stroke-opacity="0.6"/>')
    housing = L.svg("housing", 2.0, 1.0,  # drawn at 2 x 1, shown 2.6 x 1.3
                    f'<path d="M4 {num(PX - 2)} L{num(0.3 * PX)} 3 H{num(1.7 * PX)} L{num(2 * PX - 4)} {num(PX - 2)} Z" fill="{P["housing"]}" {o} stroke-width="3"/>'
                    f'<path d="M{num(0.5 * PX)} {num(0.55 * PX)} H{num(1.5 * PX)}" stroke="{P["housing_dark"]}" stroke-width="8" stroke-linecap="round"/>')

    def fan(name, x, y, hub, up, reach, force, seed):
        width = 3.6 if up else reach
        air = {"type": "BoxCollider", "isTrigger": True, "size": [width if up else reach, reach if up else width, 1.0],
               "center": [0, reach / 2, 0] if up else [reach / 2, 0, 0]}
        streaks = {"type": "ParticleEmitter", "rate": 24, "loop": True, "duration": 1, "maxParticles": 60,
                   "lifetime": [0.5, 0.8] if up else [0.4, 0.6], "speed": [9, 12] if up else [7, 9],
                   "direction": 90 if up else 0, "spread": 8, "startSize": [0.7, 1.0], "endSizeFactor": 1.3,
                   "startColor": [1, 1, 1, 0.7], "endColor": [0.85, 0.95, 1, 0],
                   "emitRadius": [0.9, 0.1] if up else [0.1, 0.8], "sprite": up_air if up else "hz_air_streak",
                   "sortingOrder": 7, "seed": seed}
        L.kids.append({"name": name, "position": [x, y, 0], "components": [
            {"type": "BoxCollider", "size": [2.6, 1.3, 4.0], "center": [0, 0.65, 0], **L.materials["wall"]},
            {"type": "SpriteRenderer", "sprite": housing, "size": [2.6, 1.3], "pivot": [0.5, 0], "sortingOrder": 3}],
            "children": [
                {"name": "Blades", "position": [0, hub, 0], "components": [
                    {"type": "Fan", "RotateSpeed": 480 if up else -420},
                    {"type": "SpriteRenderer", "sprite": "hz_fan_blades", "size": [3.2, 3.2], "sortingOrder": 5}]},
                {"name": "Cage", "position": [0, hub, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": "hz_fan_cage", "size": [3.5, 3.5], "sortingOrder": 6}]},
                {"name": "Air", "position": [0, hub, 0], "components": [
                    {"type": "Wind", "_force": list(force), "_damage": 20}, air],
                 "children": [{"name": "Streaks", "position": [0, 0.8, 0] if up else [0.8, 0, 0], "components": [streaks]}]}]})

    for i, (x, reach, force) in enumerate(UP_FANS):
        fan(f"FloorFan{i}", x, FLOOR, HUB, True, reach, force, 20 + i)
    for i, (x, h, reach) in enumerate(SIDE_FANS):
        # A lattice pylon up to the fan; its top is a ledge a body can land on.
        top = FLOOR + h - 2.0
        if h > 3:
            L.box(f"Pylon{i}", x - 0.9, top, 1.8, top - FLOOR, L.svg(
                f"pylon_{i}", 1.8, top - FLOOR,
                f'<rect x="1.5" y="1.5" width="{num(1.8 * PX - 3)}" height="{num((top - FLOOR) * PX - 3)}" fill="{P["iron"]}" {o} stroke-width="3"/>'
                + "".join(f'<path d="M6 {num(k * 1.8 * PX + 6)} L{num(1.8 * PX - 6)} {num((k + 1) * 1.8 * PX)} M{num(1.8 * PX - 6)} {num(k * 1.8 * PX + 6)} '
                          f'L6 {num((k + 1) * 1.8 * PX)}" stroke="#59616c" stroke-width="6"/>' for k in range(int((top - FLOOR) / 1.8)))),
                False, order=2)
        else:
            top = FLOOR
        fan(f"SideFan{i}", x, top, h - (top - FLOOR), False, reach, (150, 18), 40 + i)

    # ---------------- far and middle layers: hills with windmills, hedgerows, trees
    x0, x1 = -120.0, END_X + 120
    O.sky(L, P, (x0 + x1) / 2, 40, x1 - x0 + 200, 300)
    O.ridges(L, P, x0, x1, FLOOR, 32, 55)
    O.birds(L, x0 + 60, x1 - 60, 10, 80, 38, seed=9)

    def windmill(X, Y, x, y, P):
        body = (f'<path d="M{X(x - 2.2)} {Y(y)} L{X(x - 1.2)} {Y(y + 12)} L{X(x + 1.2)} {Y(y + 12)} L{X(x + 2.2)} {Y(y)} Z" '
                f'fill="{P["mill"]}" {o} stroke-width="3"/>'
                f'<path d="M{X(x - 1.6)} {Y(y + 12)} L{X(x)} {Y(y + 14.2)} L{X(x + 1.6)} {Y(y + 12)} Z" fill="{P["sail"]}" {o} stroke-width="3"/>'
                f'<rect x="{X(x - 0.5)}" y="{Y(y + 2)}" width="{num(PX)}" height="{num(2 * PX)}" rx="20" fill="{P["mill_dark"]}" {o} stroke-width="3"/>')
        sails = ""
        for k in range(4):
            a = math.radians(20 + 90 * k)
            ex, ey = x + 7 * math.cos(a), y + 12.5 + 7 * math.sin(a)
            nx, ny = -math.sin(a) * 1.1, math.cos(a) * 1.1
            sails += (f'<path d="M{X(x)} {Y(y + 12.5)} L{X(ex)} {Y(ey)}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                      f'<path d="M{X(x + (ex - x) * 0.3)} {Y(y + 12.5 + (ey - y - 12.5) * 0.3)} L{X(ex)} {Y(ey)} L{X(ex + nx)} {Y(ey + ny)} '
                      f'L{X(x + (ex - x) * 0.3 + nx)} {Y(y + 12.5 + (ey - y - 12.5) * 0.3 + ny)} Z" fill="{P["mill"]}" {o} stroke-width="3"/>')
        return body + sails + f'<circle cx="{X(x)}" cy="{Y(y + 12.5)}" r="{num(0.5 * PX)}" fill="{P["sail"]}" {o} stroke-width="3"/>'
    for i, (x, y) in enumerate([(-40, FLOOR + 6), (30, FLOOR + 9), (88, FLOOR + 7), (140, FLOOR + 10), (200, FLOOR + 6)]):
        O.fixture(L, P, f"Windmill{i}", "windmill", x, y, 16.0, 20.5, windmill, -70)
    O.trees(L, P, [(x, FLOOR, 7 + (i * 3) % 5, (i + 1) % 2) for i, x in enumerate(range(-30, int(END_X), 23))])
    for i, x in enumerate([-6.0, 59, 104, 132]):
        O.fixture(L, P, f"Bush{i}", "bush", x, FLOOR if x > 8 else 0.0, 3.2, 1.8, lambda X, Y, x, y, P: O.bush(X, Y, x, y, 2.4, P), -24)

    # ---------------- props, coins and framings
    O.prop_places(L, [(33, FLOOR), (59, FLOOR), (88, FLOOR), (132, FLOOR), (142, FLOOR)], {})
    pc = [(x, FLOOR + 8 + (i % 3) * 3) for i, (x, _, _) in enumerate(UP_FANS)]
    pc += [(x + 4, FLOOR + h + 0.2) for x, h, _ in SIDE_FANS]
    pc += [(6, 3.5), (12, 7.5), (136, FLOOR + 1.0), (145, FLOOR + 1.0)]
    O.coins(L, pc)
    O.write_map(L, root, 5, 44, (68, 8), (90, 34), 48, (70, 22))
    icon(root, P)


def icon(root, P):
    c = 128
    blades = "".join(f'<path transform="rotate({a} {c} {c - 14})" d="M{c} {c - 14} Q{c - 40} {c - 60} {c - 8} {c - 86} Q{c + 20} {c - 50} {c} {c - 14} Z" '
                     f'fill="#7FD3FF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>' for a in (0, 120, 240))
    gusts = "".join(f'<path d="M{x} {y} h{w}" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.9"/>'
                    for x, y, w in ((150, 70, 70), (170, 96, 60), (160, 150, 64)))
    body = (f'<path d="M4 200 Q90 170 160 190 T256 180 V256 H4 Z" fill="{P["grass"]}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{c} {c - 14} V220" stroke="{INK}" stroke-width="14"/><path d="M{c} {c - 14} V220" stroke="#59616C" stroke-width="8"/>'
            f'<circle cx="{c}" cy="{c - 14}" r="70" fill="none" stroke="{INK}" stroke-width="6"/>' + blades
            + f'<circle cx="{c}" cy="{c - 14}" r="12" fill="#D9382C" stroke="{INK}" stroke-width="4"/>' + gusts
            + O.icon_figure(206, 40, 70))
    O.write_icon(root, "Fun Fans", P, body)
