"""Pieces the outdoor levels share: sky, distant ridges, birds, trees, ground blocks, slabs at an
angle, walls, coins, prop places, the map document and the icon frame. Built on make_levels' Level
and drawing helpers, so every level keeps the park's ink, stroke weights and layering."""
import json
import math
import random

from make_levels import INK, PX, Level, bush, lamp, num, r3, smooth, tree  # noqa: F401 (re-exported)


def sky(L, P, cx, cy, w, h):
    L.kids.append({"name": "Sky", "position": [cx, cy, 0], "components": [
        {"type": "SpriteRenderer", "size": [w, h], "sortingOrder": -100, "sprite": L.svg(
            "sky", w / 20, h / 20,  # a gradient: drawn small and stretched, it stays smooth
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P["sky_top"]}"/>'
            f'<stop offset="0.62" stop-color="{P["sky_low"]}"/><stop offset="1" stop-color="{P["sky_low"]}"/></linearGradient></defs>'
            f'<rect width="{num(w / 20 * PX)}" height="{num(h / 20 * PX)}" fill="url(#g)"/>')}]})


def ridges(L, P, x0, x1, base, top, seed, back_h=9.0, front_h=6.0, bottom=None):
    """Two far ridges with copses of distant trees on them, tiled behind the play."""
    rnd = random.Random(seed)
    ph = [rnd.uniform(0, 6) for _ in range(4)]

    def back(x):
        return base + 20 + back_h * math.sin(x / 37.0 + ph[0]) + 4 * math.sin(x / 13.0 + ph[1])

    def front(x):
        return base + 8 + front_h * math.sin(x / 29.0 + ph[2]) + 3 * math.sin(x / 11.0 + ph[3])

    def draw(X, Y):
        out = ""
        for ridge, fill, dots, s in ((back, P["far1"], P["far1_dots"], seed + 1), (front, P["far2"], P["far2_dots"], seed + 2)):
            pts = [(x0, base - 40), (x0, ridge(x0))] + [(x, ridge(x)) for x in range(int(x0), int(x1) + 1, 10)] + [(x1, base - 40)]
            out += f'<path d="{smooth(pts, X, Y)}" fill="{fill}"/>'
            r = random.Random(s)
            g = ""
            for x in range(int(x0), int(x1), 6):
                if r.random() < 0.5:
                    continue
                cx = x + r.uniform(0, 6)
                rr = r.uniform(0.9, 1.8)
                cy = ridge(cx) - 2 * rr - r.uniform(0.5, 18)
                for dx, dy in ((-0.7, 0), (0.7, 0), (0, 0.6)):
                    g += f'<circle cx="{X(cx + dx * rr)}" cy="{Y(cy + dy * rr)}" r="{num(0.8 * rr * PX)}"/>'
            out += f'<g fill="{dots}">{g}</g>'
        return out
    L.tiles("far", x0, x1, base - 2 if bottom is None else bottom, top, draw, -90, tile=70)


def birds(L, x0, x1, y0, y1, n, seed=5):
    art = L.svg("birds", 4.0, 1.6, "".join(
        f'<path d="M{num(x * PX)} {num(y * PX)} q{num(0.3 * PX)} -{num(0.32 * PX)} {num(0.6 * PX)} 0 '
        f'q{num(0.3 * PX)} -{num(0.32 * PX)} {num(0.6 * PX)} 0" stroke="#44505e" stroke-width="5" fill="none" '
        f'stroke-linecap="round" stroke-linejoin="round"/>' for x, y in [(0.2, 0.7), (1.6, 0.45), (2.5, 1.2)]))
    rnd = random.Random(seed)
    for i in range(n):
        x = x0 + (x1 - x0) * i / n + rnd.uniform(0, (x1 - x0) / n)
        L.sprite_child(f"Birds{i}", (x, rnd.uniform(y0, y1)), (4.0, 1.6), art, -85)


def fixture(L, P, name, sprite, x, y, w, h, draw, order):
    """A piece of scenery standing at (x, y); pieces drawn alike share `sprite`."""
    art = L.svg(sprite, w, h, draw(lambda v: num((v - (x - w / 2)) * PX), lambda v: num((y + h - v) * PX), x, y, P))
    L.sprite_child(name, (x, y + h / 2), (w, h), art, order)


def trees(L, P, items, order=-40):
    """items: (x, ground y, size, kind)."""
    for i, (x, y, size, kind) in enumerate(items):
        w, h = size * 0.9, size * 1.04
        art = L.svg(f"tree_{i}", w, h, tree(lambda v, c=x - w / 2: num((v - c) * PX),
                                             lambda v, b=y - 0.5, hh=h: num((b + hh - v) * PX), x, y - 0.5, size, P, kind))
        L.sprite_child(f"Tree{i}", (x, y - 0.5 + h / 2), (w, h), art, order - (i % 3))


def ground_art(L, P, name, w, h, stretch=8):
    """Earth under a strip of grass, even along its length: drawn a part as long and stretched."""
    sw = max(w / stretch, 1.0)
    return L.svg(name, sw, h,
                 f'<rect x="0" y="0" width="{num(sw * PX)}" height="{num(h * PX)}" fill="{P["earth"]}"/>'
                 f'<rect x="0" y="{num(0.5 * PX)}" width="{num(sw * PX)}" height="{num(0.5 * PX)}" fill="{P["earth_dark"]}"/>'
                 f'<rect x="0" y="1.5" width="{num(sw * PX)}" height="22" fill="{P["grass"]}" stroke="{INK}" stroke-width="3"/>')


def soil(L, P, x0, x1, top):
    """Plain earth below the play's ground, down past any framing's bottom edge."""
    w = x1 - x0
    L.kids.append({"name": "Soil", "position": [r3((x0 + x1) / 2), r3(top - 60), 0], "components": [
        {"type": "SpriteRenderer", "size": [r3(w), 120], "sortingOrder": -7, "sprite": L.svg(
            "soil", 28, 6, f'<rect width="{num(28 * PX)}" height="{num(6 * PX)}" fill="{P["earth_dark"]}"/>')}]})


def brick_art(L, P, name, w, h):
    W, H = w * PX, h * PX
    return L.svg(name, w, h,
                 f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" fill="{P["brick"]}" stroke="{INK}" stroke-width="3"/>'
                 + "".join(f'<path d="M3 {num(y * PX)} H{num(W - 3)}" stroke="{P["brick_dark"]}" stroke-width="4"/>'
                           for y in [0.5 + 0.9 * i for i in range(int(h / 0.9))])
                 + f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="22" fill="{P["stone_top"]}" stroke="{INK}" stroke-width="3"/>')


def slab(L, name, a, b, thick, sprite, ground, order=0):
    """A static plank from a to b (its top face), `thick` deep, turned to the slope between them."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ang = math.atan2(dy, dx)
    cx = (a[0] + b[0]) / 2 + math.sin(ang) * thick / 2
    cy = (a[1] + b[1]) / 2 - math.cos(ang) * thick / 2
    comps = [dict({"type": "BoxCollider", "size": [r3(length), r3(thick), 4.0]}, **L.materials["ground" if ground else "wall"])]
    if sprite:
        comps.append({"type": "SpriteRenderer", "sprite": sprite, "size": [r3(length), r3(thick)], "sortingOrder": order})
    if ground:
        comps.append({"type": "Ground"})
    L.kids.append({"name": name, "position": [r3(cx), r3(cy), 0], "rotation": [0, 0, r3(math.degrees(ang))],
                   "components": comps})
    return length, math.degrees(ang)


def hazard(L, name, template, x, y, rot=0.0, set_=None):
    node = {"name": name, "template": f"hazards/{template}", "position": [r3(x), r3(y), 0]}
    if rot:
        node["rotation"] = [0, 0, r3(rot)]
    if set_:
        node["set"] = set_
    L.kids.append(node)


def glove(L, name, x, y, rot, push):
    """A boxing glove on its mount at (x, y), turned by `rot` degrees, punching toward its left with
    an impulse of `push`. Built here rather than placed from the hazard template so the punch can be
    sized to the figure's light segments: the template's full punch sends a segment out of any level."""
    L.kids.append({"name": name, "position": [r3(x), r3(y), 0], "rotation": [0, 0, r3(rot)], "components": [
        {"type": "BoxCollider", "size": [0.6, 1.4, 1.0], "friction": 0.7, "bounciness": 0.1},
        {"type": "SpriteRenderer", "sprite": "hz_glove_mount", "size": [0.6, 1.4], "sortingOrder": 5}], "children": [
        {"name": "Rod", "position": [-3.5, 0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "hz_glove_rod", "size": [7.0, 0.18], "sortingOrder": 3}]},
        {"name": "Glove", "position": [-3.2, 0, 0], "components": [
            {"type": "RigidBody", "mass": 10, "isKinematic": True}, {"type": "Boxing", "_pushForce": push},
            {"type": "BoxCollider", "size": [1.1, 0.9, 1.0], "friction": 0.7, "bounciness": 0.3},
            {"type": "SpriteRenderer", "sprite": "hz_glove", "size": [1.3, 1.0], "sortingOrder": 5}]}]})


def prop_places(L, places, presets=None):
    presets = presets or {}
    for i, (x, y) in enumerate(places):
        place = {"tapSize": [2.4, 4.4]}
        if i in presets:
            L.kids.append({"name": f"PresetProp{i}", "template": f"props/prop_{presets[i]}", "position": [r3(x), r3(y), 0]})
            place["currentProp"] = f"PresetProp{i}"
        L.kids.append({"name": f"PropPlace{i}", "template": "fx/prop_place", "position": [r3(x), r3(y), 0],
                       "scale": [2, 2, 1], "set": {"PropPlace": place}})


def coins(L, points):
    L.kids.append({"name": "CoinPlacers", "position": [0, 0, 0],
                   "children": [{"name": f"Coin{i}", "position": [r3(x), r3(y), 0]} for i, (x, y) in enumerate(points)]})


def write_map(L, root, map_id, prop_ortho, center, bound, over_ortho, over_center):
    doc = {"name": f"Map{map_id}", "components": [{
        "type": "Map", "MapID": map_id,
        "PropCameraOrtho": prop_ortho, "centerMap": [center[0], center[1], 0], "mapBound": list(bound),
        "groupPlacer": "CoinPlacers", "coinTemplate": "fx/coin_map",
        "OverviewCameraOrtho": over_ortho, "centerMapOverview": [over_center[0], over_center[1], 0]}], "children": L.kids}
    L.write_sprites()
    with open(f"{root}/levels/map_{map_id}.json", "w") as f:
        json.dump(doc, f, indent=1)


def write_icon(root, name, P, body):
    """A level's 256 x 256 icon: `body` drawn over its sky inside the rounded frame."""
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P["sky_top"]}"/>'
            f'<stop offset="1" stop-color="{P["sky_low"]}"/></linearGradient>'
            '<clipPath id="f"><rect x="4" y="4" width="248" height="248" rx="28"/></clipPath></defs>'
            f'<rect x="4" y="4" width="248" height="248" rx="28" fill="url(#s)"/><g clip-path="url(#f)">{body}</g>'
            f'<rect x="4" y="4" width="248" height="248" rx="28" fill="none" stroke="{INK}" stroke-width="6"/></svg>\n')
    with open(f"{root}/sprites/{name}.svg", "w") as f:
        f.write(text)


def icon_figure(x, y, rot):
    limbs = "M0 0 V30 M0 8 L-16 -6 M0 8 L18 2 M0 30 L-12 48 M0 30 L14 44"
    return "".join(f'<path transform="translate({x} {y}) rotate({rot})" d="{limbs}" stroke="{c}" stroke-width="{w}" '
                   f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                   f'<circle transform="translate({x} {y}) rotate({rot})" cx="0" cy="-12" r="{r}" fill="{c}"/>'
                   for c, w, r in ((INK, 10, 12), ("#ffffff", 4, 8.5)))
