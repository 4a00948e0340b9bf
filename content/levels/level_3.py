"""BIG STAIRS (map 3): a monumental stone flight down a hillside, twice as steep and much taller than
PARK STAIRS, in four flights with narrow landings, and a square with a fountain wall at its foot."""
import math

import outdoor as O
from make_levels import INK, PX, Level, num, path

HILLS = dict(
    sky_top="#4fa3e0", sky_low="#d2ecf6",
    far1="#9fc0c9", far2="#86b09c", far1_dots="#92b5bf", far2_dots="#78a38d",
    earth="#8d7150", earth_dark="#755b3d", grass="#63ad4e",
    stone="#b9b2a6", stone_top="#e0dace", stone_dark="#978f83",
    trunk="#7a5634", leaf="#4e9a47", leaf_dark="#3f8440", leaf_light="#62ad55",
    iron="#3a4048", rail="#7a3f2e", lamp="#ffe9a8", brick="#a8a092", brick_dark="#8a8275",
    banner="#c8443a", banner_dark="#9a2f28",
)
FLIGHTS = [(20, 1.15, 0.9), (20, 1.15, 0.9), (18, 1.15, 0.9), (16, 1.15, 0.9)]  # steps, tread, riser
LANDING = 4.0
TERRACE = (-14.0, 10.0)
DEPTH = 3.2


def layout():
    x, y = TERRACE[1], 0.0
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


def write(root, materials):
    P = HILLS
    L = Level(root, materials, "bigstairs_")
    steps, landings, (sq_x, sq_y) = layout()
    sq_w, sq_d = 130.0, 4.0
    end_x = sq_x + sq_w
    o = f'stroke="{INK}" stroke-linejoin="round"'
    tread = FLIGHTS[0][1]
    W, H = tread * PX, DEPTH * PX
    step_art = L.svg("step", tread, DEPTH,
                     f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" fill="{P["stone"]}" {o} stroke-width="3"/>'
                     f'<rect x="{num(W - 12)}" y="14" width="9" height="{num(H - 16)}" fill="{P["stone_dark"]}"/>'
                     f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="13" fill="{P["stone_top"]}" {o} stroke-width="3"/>'
                     f'<path d="M8 {num(0.9 * PX)} H{num(W - 14)} M8 {num(1.8 * PX)} H{num(W - 14)}" stroke="{P["stone_dark"]}" stroke-width="3"/>')

    def slabart(name, wm):
        Wm = wm * PX
        return L.svg(name, wm, DEPTH,
                     f'<rect x="1.5" y="1.5" width="{num(Wm - 3)}" height="{num(H - 3)}" fill="{P["stone"]}" {o} stroke-width="3"/>'
                     f'<rect x="3" y="{num(H * 0.4)}" width="{num(Wm - 6)}" height="{num(H * 0.6 - 3)}" fill="{P["stone_dark"]}"/>'
                     f'<rect x="1.5" y="1.5" width="{num(Wm - 3)}" height="14" fill="{P["stone_top"]}" {o} stroke-width="3"/>')
    L.box("Terrace", TERRACE[0], 0.0, TERRACE[1] - TERRACE[0], DEPTH, slabart("terrace", TERRACE[1] - TERRACE[0]), True)
    for i, (x, y, t) in enumerate(steps):
        L.box(f"Step{i}", x, y, t, DEPTH, step_art, True)
    for i, (x, y) in enumerate(landings):
        L.box(f"Landing{i}", x, y, LANDING, DEPTH, slabart("landing", LANDING), True)
    L.box("Square", sq_x, sq_y, sq_w, sq_d, O.ground_art(L, P, "square", sq_w, sq_d), True)
    O.soil(L, P, -200.0, end_x + 200, sq_y - sq_d + 0.5)
    # Far above the terrace: the strongest throws clear the whole flight.
    wall_top = 60.0
    wall_h = wall_top - sq_y + sq_d
    L.box("EndWall", end_x, wall_top, 4.0, wall_h, O.brick_art(L, P, "end_wall", 4.0, wall_h), False, order=1)
    L.box("BackWall", TERRACE[0] - 3.0, 40.0, 3.0, 44.0, O.brick_art(L, P, "back_wall", 3.0, 44.0), False)

    # The bank the flights are set into, steep and rocky.
    def bank(X, Y):
        pts = [(-150, 0.0), (TERRACE[0], 0.0), (TERRACE[0], -1.2), (TERRACE[1], -1.2)]
        for x, y, t in sorted(steps + [(lx, ly, LANDING) for lx, ly in landings]):
            pts += [(x, y - 1.2), (x + t, y - 1.2)]
        pts += [(sq_x + 1, sq_y - 1), (sq_x + 1, sq_y - sq_d - 1), (-150, sq_y - sq_d - 1)]
        rocks = "".join(f'<ellipse cx="{X(x + 0.5)}" cy="{Y(y - 4 - (i % 5) * 2.2)}" rx="{num(0.7 * PX)}" ry="{num(0.4 * PX)}" '
                        f'fill="{P["earth_dark"]}"/>' for i, (x, y, t) in enumerate(steps) if i % 2 == 0)
        return f'<path d="{path(pts, X, Y)}" fill="{P["earth"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>' + rocks
    L.tiles("bank", -150, sq_x + 1, sq_y - sq_d - 1, 0, bank, 1, tile=32)

    # Railings with pennants beside each flight.
    start = 0
    for k, (n, tr, riser) in enumerate(FLIGHTS):
        fl = steps[start:start + n]
        start += n
        x0, y0 = fl[0][0], fl[0][1] + riser
        x1, y1 = fl[-1][0] + tr, fl[-1][1]

        def railing(X, Y, fl=fl, x0=x0, y0=y0, x1=x1, y1=y1, tr=tr):
            a, b = (x0 + 0.2, y0 + 1.0), (x1 - 0.2, y1 + 1.0)
            posts = ""
            flags = ""
            for j in range(0, len(fl), 4):
                px, py = fl[j][0] + tr / 2, fl[j][1]
                ry = a[1] + (b[1] - a[1]) * (px - a[0]) / (b[0] - a[0])
                posts += f'M{X(px)} {Y(py)} V{Y(ry + 1.6)} '
                flags += (f'<path d="M{X(px)} {Y(ry + 1.6)} L{X(px + 0.9)} {Y(ry + 1.3)} L{X(px)} {Y(ry + 1.0)} Z" '
                          f'fill="{P["banner"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
            out = ""
            for width, colour in ((14, INK), (8, P["rail"])):
                out += f'<path d="{posts}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'
                out += (f'<path d="M{X(a[0])} {Y(a[1])} L{X(b[0])} {Y(b[1])}" stroke="{colour}" stroke-width="{width + 2}" '
                        f'stroke-linecap="round"/>')
            return out + flags
        L.tiles(f"railing{k}", x0 - 0.5, x1 + 1.5, y1 - 0.2, y0 + 3.0, railing, -20, tile=32)

    # ---------------- far and middle layers
    x0, x1 = -120.0, end_x + 120
    O.sky(L, P, (x0 + x1) / 2, 30, x1 - x0 + 200, 320)
    O.ridges(L, P, x0, x1, sq_y + 20, 40, 31, back_h=14, front_h=9, bottom=sq_y - 2)
    O.birds(L, x0 + 60, x1 - 60, sq_y + 10, 60, 40, seed=3)

    def hill_y(x):
        if x <= TERRACE[1]:
            return 0.3
        if x >= sq_x:
            return sq_y
        t = (x - TERRACE[1]) / (sq_x - TERRACE[1])
        return 0.3 + (sq_y - 0.3) * t * t * (3 - 2 * t) + 6 * math.sin(t * math.pi)

    def hillside(X, Y):
        pts = [(-150, sq_y - 10), (-150, 0.3)] + [(TERRACE[1] + (sq_x - TERRACE[1]) * i / 16, hill_y(TERRACE[1] + (sq_x - TERRACE[1]) * i / 16))
                                                  for i in range(17)] + [(x1, sq_y), (x1, sq_y - 10)]
        return f'<path d="{O.smooth(pts, X, Y)}" fill="{P["far2"]}" stroke="{P["earth_dark"]}" stroke-width="4" opacity="0.9"/>'
    L.tiles("hillside", -150, x1, sq_y - 2, 7, hillside, -60, tile=40)
    items = [(-30, 0.3, 9, 0), (-20, 0.3, 7, 1)] + [(x, hill_y(x) + 0.3, 8 + (i * 3) % 6, i % 2)
                                                     for i, x in enumerate(range(20, int(sq_x), 11))]
    items += [(x, sq_y, 10 + (i * 5) % 5, (i + 1) % 2) for i, x in enumerate(range(int(sq_x) + 12, int(end_x), 19))]
    O.trees(L, P, items)
    lamps = [(lx + 1.0, ly) for lx, ly in landings] + [(lx + LANDING - 1.0, ly) for lx, ly in landings] + [(sq_x + 6, sq_y), (sq_x + 60, sq_y)]
    for i, (x, y) in enumerate(lamps):
        O.fixture(L, P, f"Lamp{i}", "lamp", x, y, 1.2, 5.4, O.lamp, -28)

    # A low fountain wall on the square: something to tumble over on the long roll out.
    fw_x = sq_x + 40
    L.box("Basin", fw_x, sq_y + 1.2, 10.0, 1.2, L.svg(
        "basin", 10.0, 1.2,
        f'<rect x="1.5" y="1.5" width="{num(10 * PX - 3)}" height="{num(1.2 * PX - 3)}" rx="8" fill="{P["stone"]}" {o} stroke-width="3"/>'
        f'<rect x="1.5" y="1.5" width="{num(10 * PX - 3)}" height="16" rx="6" fill="{P["stone_top"]}" {o} stroke-width="3"/>'), True, order=1)

    # ---------------- props, coins and framings
    places = [(landings[0][0] + 2.0, landings[0][1]), (landings[1][0] + 2.0, landings[1][1]), (landings[2][0] + 2.0, landings[2][1]),
              (sq_x + 14, sq_y), (sq_x + 70, sq_y)]
    O.prop_places(L, places, {3: 0})

    def surface(x):
        for sx, sy, t in steps + [(lx, ly, LANDING) for lx, ly in landings]:
            if sx <= x < sx + t:
                return sy
        return 0.0 if x < TERRACE[1] else sq_y
    pc = [(5, 3.5), (11, 7.5), (17, 9.0)]
    pc += [(x, surface(x) + 1.2) for x in (13, 22, 30, 40, 52, 62, 74, 86)]
    pc += [(sq_x + 20, sq_y + 1.0), (sq_x + 80, sq_y + 1.0)]
    O.coins(L, pc)
    span = end_x - TERRACE[0]
    O.write_map(L, root, 3, 58, (round(sq_x / 2 + 8), round(sq_y / 2)), (round(span * 0.55), 40),
                round(span * 0.28 + 6), (round((TERRACE[0] + end_x) / 2), round(sq_y / 2 + 4)))
    icon(root, P)


def icon(root, P):
    n, x0, y0, tw, rh = 7, 16, 56, 26, 26
    prof = f"M{x0} 256 V{y0}"
    for k in range(n):
        prof += f" H{x0 + (k + 1) * tw} V{y0 + (k + 1) * rh}"
    prof += " V256 Z"
    treads = "".join(f'<path d="M{x0 + k * tw + 2} {y0 + k * rh + 3} H{x0 + (k + 1) * tw - 2}" stroke="{P["stone_top"]}" '
                     f'stroke-width="6" stroke-linecap="round"/>' for k in range(n))
    body = (f'<path d="M4 140 Q80 70 150 120 T256 90 V256 H4 Z" fill="{P["far1"]}"/>'
            f'<path d="{prof}" fill="{P["stone"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>' + treads
            + f'<path d="M{x0 + 14} {y0 - 30} L{x0 + n * tw - 6} {y0 + (n - 1) * rh - 28}" stroke="{P["rail"]}" stroke-width="7" stroke-linecap="round"/>'
            + O.icon_figure(150, 60, 40))
    O.write_icon(root, "Big Stairs", P, body)
