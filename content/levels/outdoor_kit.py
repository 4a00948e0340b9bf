"""Shared building blocks of the outdoor levels 6 to 10: the throw terrace, a ground run, end walls,
hazards, prop places, coin placers, far ridges and the map's root. Built on make_levels.py's Level,
so the sprites stay at its 72 px a metre with the one ink outline.

Every level here keeps the figure's terrace at the origin (top y = 0, x -14 to 14) with a tall wall
behind it and a wall at the far end that no throw clears, so a blast or a bumper never sends the body
out of the level.
"""
import json
import math
import random

from make_levels import INK, PX, Level, num, r3, smooth, tree, bush

TERRACE = (-14.0, 14.0)
WALL_H = 140.0  # the end walls stand this high: more than the strongest throw or blast reaches
O3 = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'


def sky(L, top, low, cx=120, w=600, h=300, cy=70):
    """A vertical gradient drawn small and stretched."""
    sw, sh = w / 20, h / 20
    L.kids.append({"name": "Sky", "position": [cx, cy, 0], "components": [
        {"type": "SpriteRenderer", "size": [w, h], "sortingOrder": -100, "sprite": L.svg(
            "sky", sw, sh,
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="0.62" stop-color="{low}"/><stop offset="1" stop-color="{low}"/></linearGradient></defs>'
            f'<rect width="{num(sw * PX)}" height="{num(sh * PX)}" fill="url(#g)"/>')}]})


def ridges(L, name, colours, base, amp, seed, x0=-150, x1=400, bottom=-40, order=-90, extra=None):
    """Two far ridges (back and front), each a smooth line of sines; `extra(X, Y)` adds markup
    between them (a town, ruins)."""
    rnd = random.Random(seed)
    ph = [rnd.uniform(0, 6) for _ in range(4)]

    def back(x):
        return base + amp * (0.9 * math.sin(x / 37.0 + ph[0]) + 0.45 * math.sin(x / 13.0 + ph[1]))

    def front(x):
        return base - amp * 1.4 + amp * (0.7 * math.sin(x / 29.0 + ph[2]) + 0.3 * math.sin(x / 11.0 + ph[3]))
    top = base + amp * 1.5 + 2

    def art(X, Y):
        b = [(x0, bottom), (x0, back(x0))] + [(x, back(x)) for x in range(int(x0), int(x1) + 1, 10)] + [(x1, bottom)]
        f = [(x0, bottom), (x0, front(x0))] + [(x, front(x)) for x in range(int(x0), int(x1) + 1, 10)] + [(x1, bottom)]
        return (f'<path d="{smooth(b, X, Y)}" fill="{colours[0]}"/>' + (extra(X, Y) if extra else "") +
                f'<path d="{smooth(f, X, Y)}" fill="{colours[1]}"/>')
    L.tiles(name, x0, x1, bottom, top + (30 if extra else 0), art, order, tile=70)


def fixture(L, name, sprite, x, y, w, h, draw, order):
    """A piece of scenery standing at (x, y), w x h metres; pieces drawn alike share `sprite`."""
    art = L.svg(sprite, w, h, draw(lambda v: num((v - (x - w / 2)) * PX), lambda v: num((y + h - v) * PX)))
    L.sprite_child(name, (x, y + h / 2), (w, h), art, order)


def trees(L, P, spots, order=-40):
    """Trees of make_levels' park kinds at (x, ground y, size, kind)."""
    for i, (x, y, size, kind) in enumerate(spots):
        w, h = size * 0.9, size * 1.04
        sprite = L.svg(f"tree_{i}", w, h, tree(lambda v, c=x - w / 2: num((v - c) * PX),
                                                lambda v, b=y, hh=h: num((b + hh - v) * PX), x, y, size, P, kind))
        L.sprite_child(f"Tree{i}", (x, y + h / 2), (w, h), sprite, order - (i % 3))


def bushes(L, P, spots, order=-24):
    for i, (x, y, w) in enumerate(spots):
        fixture(L, f"Bush{i}", f"bush_{i}", x, y, w * 1.3, w * 0.7, lambda X, Y, x=x, y=y, w=w: bush(X, Y, x, y, w, P), order)


def slab(w, h, face, top, shade=None, lines=None):
    """A block's sprite: a face with a lighter top band, an optional shaded lower part and courses."""
    W, H = w * PX, h * PX
    out = f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="{num(H - 3)}" fill="{face}" {O3}/>'
    if shade:
        out += f'<rect x="3" y="{num(min(H * 0.45, 60))}" width="{num(W - 6)}" height="{num(H - min(H * 0.45, 60) - 3)}" fill="{shade}"/>'
    for y in (lines or []):
        out += f'<path d="M3 {num(y * PX)} H{num(W - 3)}" stroke="{shade or INK}" stroke-width="4"/>'
    return out + f'<rect x="1.5" y="1.5" width="{num(W - 3)}" height="16" fill="{top}" {O3}/>'


def terrace(L, P, depth=3.0, wall_top=WALL_H):
    """The throw terrace, `depth` down to the ground in front of it, and the wall behind it, as tall
    as the far wall: a blast or a crusher can fling the body back over the terrace."""
    w = TERRACE[1] - TERRACE[0]
    L.box("Terrace", TERRACE[0], 0.0, w, depth,
          L.svg("terrace", w, depth, slab(w, depth, P["stone"], P["stone_top"], P["stone_dark"])), True)
    L.box("BackWall", TERRACE[0] - 1.0, wall_top, 3.0, wall_top + 3.0, L.svg(
        "back_wall", 3.0, wall_top + 3.0,
        slab(3.0, wall_top + 3.0, P["wall"], P["stone_top"], None, [0.6 + 0.9 * i for i in range(int(wall_top + 2))])), False)


def ground(L, name, x0, x1, top, depth, earth, band, surface, order=0):
    """A run of ground from x0 to x1, its top at `top`: drawn an eighth as long and stretched, so a
    long run stays one small sprite (its look is even along its length)."""
    w = x1 - x0
    sw = max(1.0, w / 8)
    L.box(name, x0, top, w, depth, L.svg(
        name.lower(), sw, depth,
        f'<rect x="0" y="0" width="{num(sw * PX)}" height="{num(depth * PX)}" fill="{earth}"/>'
        f'<rect x="0" y="{num(0.5 * PX)}" width="{num(sw * PX)}" height="{num(0.45 * PX)}" fill="{band}"/>'
        f'<rect x="0" y="1.5" width="{num(sw * PX)}" height="22" fill="{surface}" stroke="{INK}" stroke-width="3"/>'),
        True, order)


def soil(L, top, colour, cx=120, w=600, h=120):
    """Plain earth under the ground runs, for the framings that look below them."""
    L.kids.append({"name": "Soil", "position": [cx, r3(top - h / 2), 0], "components": [
        {"type": "SpriteRenderer", "size": [w, h], "sortingOrder": -7, "sprite": L.svg(
            "soil", w / 20, h / 20, f'<rect width="{num(w / 20 * PX)}" height="{num(h / 20 * PX)}" fill="{colour}"/>')}]})


def block(L, name, left, top, w, h, art, ground_=True, order=1):
    L.box(name, left, top, w, h, L.svg(name[0].lower() + name[1:], w, h, art), ground_, order)


def end_wall(L, name, left, bottom, w, art):
    """The far wall: WALL_H high from `bottom`, so nothing leaves the level to the right."""
    L.box(name, left, bottom + WALL_H, w, WALL_H, L.svg(name[0].lower() + name[1:], w, WALL_H, art), False, 1)
    # A lid from the back wall to this one, far above every framing, for the pieces a blast sends
    # straight up: they come down again inside the level.
    x0 = TERRACE[0] - 1.0
    L.box("Lid", x0, bottom + WALL_H + 2.0, left + w - x0, 2.0, None, False)


def hazard(L, name, template, x, y, rot=None, sets=None, scale=None, tune=None):
    """A mechanism of content/hazards/ placed by its template; `sets` ({type: {field: v}}) tunes its
    root's components and `tune` ({child: {type: {field: v}}}) those of a child below it."""
    kid = {"name": name, "template": f"hazards/{template}", "position": [r3(x), r3(y), 0]}
    if rot:
        kid["rotation"] = [0, 0, rot]
    if scale:
        kid["scale"] = scale
    sets = dict(sets or {})
    for child, types in (tune or {}).items():
        for type_, fields in types.items():
            sets[f"{child}/{type_}"] = fields
    if sets:
        kid["set"] = sets
    L.kids.append(kid)


def prop_places(L, places, presets=None):
    """Prop places on the ground (drawn twice their size, so the wide prop view shows them); a preset
    prop stands on its place from the start."""
    presets = presets or {}
    for i, (x, y) in enumerate(places):
        place = {"tapSize": [2.4, 4.4]}
        if i in presets:
            L.kids.append({"name": f"PresetProp{i}", "template": f"props/prop_{presets[i]}", "position": [r3(x), r3(y), 0]})
            place["currentProp"] = f"PresetProp{i}"
        L.kids.append({"name": f"PropPlace{i}", "template": "fx/prop_place", "position": [r3(x), r3(y), 0],
                       "scale": [2, 2, 1], "set": {"PropPlace": place}})


def coin_placers(L, spots):
    assert len(set(spots)) == len(spots) >= 5
    L.kids.append({"name": "CoinPlacers", "position": [0, 0, 0],
                   "children": [{"name": f"Coin{i}", "position": [r3(x), r3(y), 0]} for i, (x, y) in enumerate(spots)]})


def write_map(L, root, map_id, prop_cam, center, bound, overview, overview_center):
    doc = {"name": f"Map{map_id}", "components": [{
        "type": "Map", "MapID": map_id,
        "PropCameraOrtho": prop_cam, "centerMap": [center[0], center[1], 0], "mapBound": list(bound),
        "groupPlacer": "CoinPlacers", "coinTemplate": "fx/coin_map",
        "OverviewCameraOrtho": overview, "centerMapOverview": [overview_center[0], overview_center[1], 0]}],
        "children": L.kids}
    L.write_sprites()
    with open(f"{root}/levels/map_{map_id}.json", "w") as f:
        json.dump(doc, f, indent=1)


def icon(root, name, sky_top, sky_low, body):
    """A level's 256 x 256 icon: a rounded frame over a sky, `body` drawn inside it."""
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_top}"/>'
            f'<stop offset="1" stop-color="{sky_low}"/></linearGradient>'
            '<clipPath id="c"><rect x="4" y="4" width="248" height="248" rx="28"/></clipPath></defs>'
            f'<rect x="4" y="4" width="248" height="248" rx="28" fill="url(#s)"/>'
            f'<g clip-path="url(#c)">{body}</g>'
            f'<rect x="4" y="4" width="248" height="248" rx="28" fill="none" stroke="{INK}" stroke-width="6"/></svg>\n')
    with open(f"{root}/sprites/{name}.svg", "w") as f:
        f.write(text)


FIGURE = "M0 0 V30 M0 8 L-16 -6 M0 8 L18 2 M0 30 L-12 48 M0 30 L14 44"


def icon_figure(x, y, rot):
    """The tumbling stick figure of the icons."""
    return "".join(f'<path transform="translate({x} {y}) rotate({rot})" d="{FIGURE}" stroke="{c}" stroke-width="{w}" '
                   f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                   f'<circle transform="translate({x} {y}) rotate({rot})" cx="0" cy="-12" r="{r}" fill="{c}"/>'
                   for c, w, r in ((INK, 10, 12), ("#ffffff", 4, 8.5)))
