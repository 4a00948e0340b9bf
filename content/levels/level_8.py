"""FUN BALLOONS (map 8): a fairground where bumper balloons hang on their strings over the lawn at
every height a throw passes, and heavy fit balls hop about on the ground below, up to the big top's
striped wall at the far end."""
import math

from make_levels import INK, PX, Level, num
import outdoor_kit as K

P = dict(
    sky_top="#7cc6f0", sky_low="#e4f3f7", far1="#a9d6b4", far2="#8cc79a",
    stone="#c9b7d8", stone_top="#ebe0f3", stone_dark="#a995bb", wall="#7d5aa3",
    earth="#8a6a48", band="#735638", grass="#6fc25a", soil="#6e5236",
    trunk="#7a5634", leaf="#4e9a47", leaf_dark="#3f8440", leaf_light="#62ad55",
    red="#e5533f", yellow="#f2c12e", blue="#3f8fe0", white="#f7f3ea", pole="#5a5f6a",
)
LAWN = -4.0
END = 184.0
# x, height over the lawn. Most hang just under the ways the throws take (a gentle lob, a middling and a
# full throw, one above another where they part), so a body coming over one is kicked up and flies on;
# the rest hang low over the landings for what bounces there.
BALLOONS = [(26, 5.0), (30, 22.1), (42, 32.7), (62, 40.8), (64, 21.4), (78, 13.8), (96, 42.5), (118, 35.3),
            (138, 22.8), (42, 5.5), (100, 6.0), (152, 7.0)]
FIT_BALLS = [34, 40, 93, 104, 115, 160, 170]  # where the throws come down


def tent(X, Y, x, w, h, a, b):
    """A striped fair tent, its peak h over the lawn."""
    n = 6
    out = ""
    for k in range(n):
        x0, x1 = x + w * k / n, x + w * (k + 1) / n
        out += (f'<path d="M{X(x0)} {Y(LAWN)} L{X(x + w / 2)} {Y(LAWN + h)} L{X(x1)} {Y(LAWN)} Z" '
                f'fill="{a if k % 2 == 0 else b}" {K.O3}/>')
    flag = (f'<path d="M{X(x + w / 2)} {Y(LAWN + h)} V{Y(LAWN + h + 2)}" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M{X(x + w / 2)} {Y(LAWN + h + 2)} L{X(x + w / 2 + 1.2)} {Y(LAWN + h + 1.6)} L{X(x + w / 2)} {Y(LAWN + h + 1.2)} Z" '
            f'fill="{P["red"]}" {K.O3}/>')
    door = (f'<path d="M{X(x + w / 2 - 1.2)} {Y(LAWN)} L{X(x + w / 2)} {Y(LAWN + 2.8)} L{X(x + w / 2 + 1.2)} {Y(LAWN)} Z" '
            f'fill="{INK}" opacity="0.7"/>')
    return out + flag + door


def wheel(X, Y, cx, cy, r):
    """The big wheel: rim, spokes and hanging cars."""
    spokes = "".join(f'M{X(cx)} {Y(cy)} L{X(cx + r * math.cos(k * 0.5236))} '
                     f'{Y(cy + r * math.sin(k * 0.5236))} ' for k in range(12))
    cars = "".join(f'<rect x="{X(cx + r * math.cos(k * 0.7854) - 0.8)}" y="{Y(cy + r * math.sin(k * 0.7854))}" '
                   f'width="{num(1.6 * PX)}" height="{num(1.2 * PX)}" rx="8" fill="{(P["red"], P["yellow"], P["blue"])[k % 3]}" {K.O3}/>'
                   for k in range(8))
    legs = f'M{X(cx - r * 0.6)} {Y(LAWN)} L{X(cx)} {Y(cy)} L{X(cx + r * 0.6)} {Y(LAWN)}'
    return (f'<path d="{legs}" stroke="{P["pole"]}" stroke-width="16" fill="none" stroke-linejoin="round"/>'
            f'<circle cx="{X(cx)}" cy="{Y(cy)}" r="{num(r * PX)}" fill="none" stroke="{P["pole"]}" stroke-width="10"/>'
            f'<path d="{spokes}" stroke="{P["pole"]}" stroke-width="5"/>' + cars)


def bunting(X, Y, x0, x1, y):
    flags = ""
    n = int((x1 - x0) / 1.2)
    for k in range(n):
        fx = x0 + k * 1.2
        sag = y - 1.2 * math.sin((k + 0.5) / n * 3.1416)
        flags += (f'<path d="M{X(fx)} {Y(sag)} L{X(fx + 0.5)} {Y(sag - 0.9)} L{X(fx + 1.0)} {Y(sag)} Z" '
                  f'fill="{(P["red"], P["yellow"], P["blue"], P["white"])[k % 4]}" {K.O3}/>')
    return flags


def build(root, materials):
    L = Level(root, materials, "fair_")
    K.sky(L, P["sky_top"], P["sky_low"])
    K.ridges(L, "far", (P["far1"], P["far2"]), 3, 5, 81)
    K.fixture(L, "BigWheel", "big_wheel", 150, LAWN, 34, 38, lambda X, Y: wheel(X, Y, 150, LAWN + 19, 15), -70)
    for i, (x, w, h, a, b) in enumerate([(20, 12, 9, P["red"], P["white"]), (74, 14, 11, P["blue"], P["yellow"]),
                                         (118, 12, 8, P["yellow"], P["red"])]):
        K.fixture(L, f"Tent{i}", f"tent_{i}", x + w / 2, LAWN, w + 2, h + 2.4,
                  lambda X, Y, x=x, w=w, h=h, a=a, b=b: tent(X, Y, x, w, h, a, b), -44)
    K.trees(L, P, [(-24, 0, 8, 0), (6, 0, 7, 1), (54, LAWN, 9, 0), (102, LAWN, 10, 1), (176, LAWN, 11, 0)], order=-48)
    for i, x0 in enumerate(range(14, 170, 26)):
        K.fixture(L, f"Bunting{i}", "bunting", x0 + 13, LAWN + 9.6, 27, 3.0,
                  lambda X, Y, x0=x0: bunting(X, Y, x0, x0 + 26, LAWN + 12.4), -20)
    # Each balloon's string, from its stake on the lawn up to the bumper.
    for i, (x, h) in enumerate(BALLOONS):
        L.sprite_child(f"String{i}", (x, LAWN + h / 2), (0.5, h), L.svg(
            f"string_{i}", 0.5, h, f'<path d="M18 0 Q6 {num(h * PX / 3)} 18 {num(h * PX / 2)} T18 {num(h * PX)}" '
            f'stroke="{INK}" stroke-width="3" fill="none"/>'), -5)

    K.terrace(L, P, depth=-LAWN)
    K.soil(L, LAWN - 4, P["soil"])
    K.ground(L, "Lawn", -20, END, LAWN, 4.0, P["earth"], P["band"], P["grass"])
    ww = 8.0
    stripes = "".join(f'<rect x="{num(k * ww * PX / 4)}" y="0" width="{num(ww * PX / 8)}" height="{num(K.WALL_H * PX)}" '
                      f'fill="{P["white"]}"/>' for k in range(4))
    K.end_wall(L, "BigTop", END, LAWN - 4, ww, f'<rect x="1.5" y="1.5" width="{num(ww * PX - 3)}" height="{num(K.WALL_H * PX - 3)}" '
               f'fill="{P["red"]}" {K.O3}/>' + stripes)

    for i, (x, h) in enumerate(BALLOONS):
        K.hazard(L, f"Balloon{i}", "bumper", x, LAWN + h)
    for i, x in enumerate(FIT_BALLS):
        K.hazard(L, f"FitBall{i}", "fit_ball", x, LAWN)

    K.prop_places(L, [(20, LAWN), (51, LAWN), (76, LAWN), (126, LAWN), (176, LAWN)], {3: 1})
    K.coin_placers(L, [(6, 3.7), (11.3, 8.4), (15.8, 11.4), (21, 16.2), (21, 7.6), (31, 26.6), (42, 32), (56, 25),
                       (74, 43.5), (98, 46), (117, LAWN + 1), (146, LAWN + 1.5), (165, LAWN + 1)])
    K.write_map(L, root, 8, 46, (86, 16), (140, 30), 62, (86, 50))
    fair_icon(root)


def fair_icon(root):
    balloons = "".join(f'<path d="M{x} {y + 30} Q{x - 8} {y + 70} {x + 4} 250" stroke="{INK}" stroke-width="3" fill="none"/>'
                       f'<circle cx="{x}" cy="{y}" r="30" fill="{c}" stroke="{INK}" stroke-width="5"/>'
                       f'<circle cx="{x - 10}" cy="{y - 10}" r="8" fill="#ffffff" opacity="0.7"/>'
                       for x, y, c in ((64, 90, P["red"]), (190, 70, P["blue"]), (150, 150, P["yellow"])))
    body = (f'<rect x="0" y="212" width="256" height="44" fill="{P["grass"]}" stroke="{INK}" stroke-width="5"/>'
            + balloons + K.icon_figure(104, 130, 40))
    K.icon(root, "Pinball", P["sky_top"], P["sky_low"], body)
