#!/usr/bin/env python3
"""Generates the ten prop templates, their sprites and shop icons, the prop place, and the coins.

Run from anywhere: python3 content/props/make_props.py [OUT]. It writes into the content folder,
or into OUT when given (a test regenerates into a fresh folder and expects the committed files
byte for byte). Edit the tables here and regenerate rather than editing the JSON by hand.

Every prop stands with its base on its root's origin (the prop place's point on the ground) and
faces the oncoming figure, which is thrown from the left. The figure is about 1.8 units tall.
"""
import json, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # the content folder
OUTLINE = "#2b2b33"
PX = 100          # sprite pixels per world unit
DEPTH = 1.0       # collider depth across the plane of play
SORT = 4          # props draw in front of the level's blocks, behind the figure

PROP_NAMES = ["BRICK_WALL", "SMALL_RAMP", "CINDER_BRICK_WALL", "MEDIUM_RAMP", "BIG_RAMP", "TNT", "STEAM",
              "TNT3", "SAW", "ARROW_TURRET"]
ICONS = ["Brick Wall", "Small Ramp", "Cinder Brick Wall", "Medium Ramp", "Big Ramp", "TNT", "Steam", "3 TNT",
         "Saw", "Arrow Turrel"]


# ---------------------------------------------------------------- sprites (SVG bodies, pixel units)

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def stroke(width=2.5):
    return f'stroke="{OUTLINE}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def brick(w, h):
    return (f'  <rect x="1.5" y="1.5" width="{w-3}" height="{h-3}" rx="3" fill="#B9553C"/>\n'
            f'  <rect x="1.5" y="{h*0.62:.1f}" width="{w-3}" height="{h*0.38-1.5:.1f}" rx="2" fill="#93412D"/>\n'
            f'  <path d="M6 6H{w-8}" stroke="#DB8264" stroke-width="2.5" stroke-linecap="round"/>\n'
            f'  <rect x="1.5" y="1.5" width="{w-3}" height="{h-3}" rx="3" fill="none" {stroke(2.5)}/>\n')


def cinder(w, h):
    centres = (w * 0.28, w * 0.72) if w > h * 1.5 else (w * 0.5,)
    hole_w, hole_h = w * 0.3 * (2 if len(centres) == 1 else 1) * 0.6, h * 0.42
    holes = "".join(
        f'  <rect x="{cx - hole_w/2:.1f}" y="{h*0.24:.1f}" width="{hole_w:.1f}" height="{hole_h:.1f}" rx="3" '
        f'fill="#5C6066" {stroke(2)}/>\n' for cx in centres)
    return (f'  <rect x="1.5" y="1.5" width="{w-3}" height="{h-3}" rx="3" fill="#979BA1"/>\n'
            f'  <rect x="1.5" y="{h*0.74:.1f}" width="{w-3}" height="{h*0.26-1.5:.1f}" rx="2" fill="#767A80"/>\n'
            f'{holes}'
            f'  <path d="M6 6H{w-8}" stroke="#B9BDC2" stroke-width="2.5" stroke-linecap="round"/>\n'
            f'  <rect x="1.5" y="1.5" width="{w-3}" height="{h-3}" rx="3" fill="none" {stroke(3)}/>\n')


def ramp(w, h):
    """A wooden launch ramp rising to the right: a plank on a braced frame."""
    plank = max(10, h * 0.14)
    # Struts from the ground up to the plank's underside, which runs from (1.2 plank, h) to (w, plank).
    x0, y0, x1, y1 = plank * 1.2, h - 2, w - 2, plank
    struts = ""
    for f in (0.4, 0.65, 0.88):
        x = w * f
        under = y0 + (x - x0) / (x1 - x0) * (y1 - y0)
        struts += (f'  <path d="M{x:.1f} {h-4:.1f}V{under + 2:.1f}" stroke="#7A4A22" '
                   f'stroke-width="{max(5, w*0.018):.1f}" stroke-linecap="round"/>\n')
    return (f'  <path d="M3 {h-3}L{w-3} {h-3}L{w-3} {plank:.1f}Z" fill="#A86B38" {stroke(3)}/>\n'
            f'{struts}'
            f'  <path d="M3 {h-3}L{w-3} {h-3}" stroke="#5E3A1C" stroke-width="6" stroke-linecap="round"/>\n'
            f'  <path d="M2 {h-2}L{w-2} 2L{w-2} {plank:.1f}L{plank*1.2:.1f} {h-2}Z" fill="#D69A5C" {stroke(3)}/>\n'
            f'  <path d="M{w*0.2:.1f} {h - h*0.2 + 4:.1f}L{w-10:.1f} {10 + (plank-8)*0.1:.1f}" stroke="#F0C08A" '
            f'stroke-width="3" stroke-linecap="round"/>\n')


def stripes(x, y, w, h, a="#F2C12E", b="#2b2b33", step=14):
    """Danger stripes clipped to a rectangle."""
    cid = f"s{int(x)}_{int(y)}_{int(w)}_{int(h)}"
    lines = "".join(f'<path d="M{x + i:.1f} {y + h:.1f}l{h:.1f} {-h:.1f}" stroke="{b}" stroke-width="{step/2:.1f}"/>'
                    for i in range(-int(h), int(w) + step, step))
    return (f'  <clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath>\n'
            f'  <g clip-path="url(#{cid})"><rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{a}"/>{lines}</g>\n')


def letters_tnt(x, y, s, fill="#FFF1D6"):
    """The word TNT as block letters (the game draws no fonts into sprites)."""
    t = s * 0.22
    def T(x0):
        return f'<path d="M{x0:.1f} {y:.1f}h{s*0.7:.1f}v{t:.1f}h{-(s*0.7-t)/2:.1f}v{s-t:.1f}h{-t:.1f}v{-(s-t):.1f}h{-(s*0.7-t)/2:.1f}z"/>'
    def N(x0):
        w = s * 0.7
        return (f'<path d="M{x0:.1f} {y+s:.1f}v{-s:.1f}h{t:.1f}l{w-2*t:.1f} {s*0.62:.1f}v{-s*0.62:.1f}h{t:.1f}'
                f'v{s:.1f}h{-t:.1f}l{-(w-2*t):.1f} {-s*0.62:.1f}v{s*0.62:.1f}z"/>')
    return (f'  <g fill="{fill}" {stroke(2)}>{T(x)}{N(x + s*0.8)}{T(x + s*1.6)}</g>\n')


def tnt(w, h):
    return (f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="5" fill="#D9382C"/>\n'
            f'  <rect x="2" y="{h*0.7:.1f}" width="{w-4}" height="{h*0.3-2:.1f}" fill="#A82A21"/>\n'
            + stripes(2, h * 0.08, w - 4, h * 0.14) + stripes(2, h * 0.78, w - 4, h * 0.14) +
            letters_tnt((w - h * 0.3 * 2.3) / 2, h * 0.35, h * 0.3) +
            f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="5" fill="none" {stroke(3)}/>\n')


def steam(w, h):
    """A steam vent: a riveted metal box with a slatted grate on top and danger stripes."""
    slats = "".join(f'<rect x="{x:.1f}" y="{h*0.1:.1f}" width="{w*0.06:.1f}" height="{h*0.22:.1f}" rx="2" fill="#2F353D"/>'
                    for x in [w * (0.14 + 0.1 * i) for i in range(8)])
    rivets = "".join(f'<circle cx="{x:.1f}" cy="{h*0.62:.1f}" r="3.5" fill="#4B535E"/>' for x in (w * 0.08, w * 0.92))
    return (f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="5" fill="#6F7B8A"/>\n'
            f'  <rect x="2" y="{h*0.75:.1f}" width="{w-4}" height="{h*0.25-2:.1f}" fill="#56616E"/>\n'
            f'  <rect x="{w*0.1:.1f}" y="{h*0.06:.1f}" width="{w*0.8:.1f}" height="{h*0.3:.1f}" rx="4" fill="#3C434C"/>\n'
            f'  {slats}\n' + stripes(w * 0.18, h * 0.48, w * 0.64, h * 0.22) + f'  {rivets}\n'
            f'  <rect x="2" y="2" width="{w-4}" height="{h-4}" rx="5" fill="none" {stroke(3)}/>\n')


def saw_post(w, h):
    return (f'  <rect x="{w*0.3:.1f}" y="2" width="{w*0.4:.1f}" height="{h-20}" rx="4" fill="#59616C" {stroke(2.5)}/>\n'
            + stripes(w * 0.3 + 1.5, h * 0.3, w * 0.4 - 3, h * 0.3, a="#F2C12E", b="#D9382C", step=16) +
            f'  <rect x="3" y="{h-22}" width="{w-6}" height="20" rx="4" fill="#434A53" {stroke(2.5)}/>\n')


def saw_blade(d):
    import math
    r, cx = d / 2 - 2, d / 2
    teeth = 18
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.84
        pts.append(f"{cx + rr*math.cos(a):.1f},{cx + rr*math.sin(a):.1f}")
    return (f'  <polygon points="{" ".join(pts)}" fill="#C7CDD6" {stroke(2.5)}/>\n'
            f'  <circle cx="{cx}" cy="{cx}" r="{r*0.66:.1f}" fill="#DDE2E8" stroke="#A3ABB6" stroke-width="3"/>\n'
            f'  <path d="M{cx - r*0.5:.1f} {cx - r*0.2:.1f}a{r*0.55:.1f} {r*0.55:.1f} 0 0 1 {r*0.45:.1f} {-r*0.35:.1f}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <circle cx="{cx}" cy="{cx}" r="{r*0.2:.1f}" fill="#D9382C" {stroke(2.5)}/>\n'
            f'  <circle cx="{cx}" cy="{cx}" r="{r*0.07:.1f}" fill="{OUTLINE}"/>\n')


def steam_puff(w, h):
    """One puff of steam: a soft round cloud, drawn light so puffs pile up into a plume."""
    return (f'  <circle cx="{w*0.5}" cy="{h*0.5}" r="{w*0.42:.1f}" fill="#FFFFFF" fill-opacity="0.55"/>\n'
            f'  <circle cx="{w*0.38}" cy="{h*0.42}" r="{w*0.24:.1f}" fill="#FFFFFF" fill-opacity="0.7"/>\n'
            f'  <circle cx="{w*0.62}" cy="{h*0.56}" r="{w*0.2:.1f}" fill="#EAF4FF" fill-opacity="0.7"/>\n')


def turret_base(w, h):
    return (f'  <path d="M4 {h-3}L{w*0.3:.1f} {h*0.45:.1f}H{w*0.7:.1f}L{w-4} {h-3}Z" fill="#4B535E" {stroke(3)}/>\n'
            + stripes(w * 0.1, h * 0.78, w * 0.8, h * 0.16) +
            f'  <rect x="{w*0.38:.1f}" y="3" width="{w*0.24:.1f}" height="{h*0.48:.1f}" rx="4" fill="#6F7B8A" {stroke(2.5)}/>\n'
            f'  <path d="M4 {h-3}L{w*0.3:.1f} {h*0.45:.1f}H{w*0.7:.1f}L{w-4} {h-3}Z" fill="none" {stroke(3)}/>\n')


def turret_head(w, h):
    """The launcher: a box with a barrel pointing left, towards the oncoming figure."""
    return (f'  <rect x="{w*0.02:.1f}" y="{h*0.3:.1f}" width="{w*0.5:.1f}" height="{h*0.3:.1f}" rx="4" fill="#2F353D" {stroke(2.5)}/>\n'
            f'  <path d="M{w*0.02+3:.1f} {h*0.45:.1f}h{w*0.12:.1f}" stroke="#C9A227" stroke-width="5" stroke-linecap="round"/>\n'
            f'  <rect x="{w*0.36:.1f}" y="3" width="{w*0.62:.1f}" height="{h-6}" rx="8" fill="#6F7B8A" {stroke(3)}/>\n'
            f'  <rect x="{w*0.36+1.5:.1f}" y="{h*0.68:.1f}" width="{w*0.62-3:.1f}" height="{h*0.32-4.5:.1f}" rx="6" fill="#56616E"/>\n'
            f'  <circle cx="{w*0.72:.1f}" cy="{h*0.4:.1f}" r="{h*0.16:.1f}" fill="#D9382C" {stroke(2.5)}/>\n'
            f'  <rect x="{w*0.36:.1f}" y="3" width="{w*0.62:.1f}" height="{h-6}" rx="8" fill="none" {stroke(3)}/>\n')


def arrow_sprite(w, h):
    """An arrow pointing left: a steel head, a wooden shaft, red fletching at the tail."""
    m = h / 2
    return (f'  <path d="M{w*0.2:.1f} {m}H{w*0.8:.1f}" stroke="{OUTLINE}" stroke-width="{h*0.36:.1f}" stroke-linecap="round"/>\n'
            f'  <path d="M{w*0.2:.1f} {m}H{w*0.8:.1f}" stroke="#B07A45" stroke-width="{h*0.2:.1f}" stroke-linecap="round"/>\n'
            f'  <path d="M{w*0.74:.1f} {m}L{w*0.86:.1f} 2H{w-3:.1f}L{w*0.9:.1f} {m}L{w-3:.1f} {h-2}H{w*0.86:.1f}Z" '
            f'fill="#D9382C" {stroke(1.5)}/>\n'
            f'  <path d="M2 {m}L{w*0.22:.1f} 2.5V{h-2.5:.1f}Z" fill="#C7CDD6" {stroke(1.5)}/>\n'
            f'  <path d="M5 {m}L{w*0.2:.1f} {m-2:.1f}" stroke="#FFFFFF" stroke-width="1.2" stroke-linecap="round"/>\n')


def meteor_sprite(w, h):
    """A glowing rock at the bottom of the canvas with its flame trailing upwards."""
    cx, r = w / 2, w * 0.36
    cy = h - r - 4
    flame = (f'M{cx - r*0.95:.1f} {cy:.1f}C{cx - r:.1f} {cy - r*2:.1f} {cx - r*0.3:.1f} {h*0.2:.1f} {cx:.1f} 3'
             f'C{cx + r*0.3:.1f} {h*0.2:.1f} {cx + r:.1f} {cy - r*2:.1f} {cx + r*0.95:.1f} {cy:.1f}Z')
    inner = (f'M{cx - r*0.6:.1f} {cy:.1f}C{cx - r*0.6:.1f} {cy - r*1.6:.1f} {cx - r*0.15:.1f} {h*0.35:.1f} {cx:.1f} {h*0.22:.1f}'
             f'C{cx + r*0.15:.1f} {h*0.35:.1f} {cx + r*0.6:.1f} {cy - r*1.6:.1f} {cx + r*0.6:.1f} {cy:.1f}Z')
    return (f'  <path d="{flame}" fill="#E8572A" fill-opacity="0.85" {stroke(2.5)}/>\n'
            f'  <path d="{inner}" fill="#FFC23D"/>\n'
            f'  <circle cx="{cx}" cy="{cy:.1f}" r="{r:.1f}" fill="#5A3B35" {stroke(3)}/>\n'
            f'  <path d="M{cx - r*0.7:.1f} {cy + r*0.2:.1f}A{r:.1f} {r:.1f} 0 0 0 {cx + r*0.7:.1f} {cy + r*0.2:.1f}" '
            f'fill="none" stroke="#3A2622" stroke-width="{r*0.35:.1f}" stroke-linecap="round"/>\n'
            f'  <circle cx="{cx - r*0.3:.1f}" cy="{cy - r*0.25:.1f}" r="{r*0.22:.1f}" fill="#FF8A3D"/>\n'
            f'  <circle cx="{cx + r*0.35:.1f}" cy="{cy + r*0.1:.1f}" r="{r*0.14:.1f}" fill="#FF8A3D"/>\n'
            f'  <path d="M{cx - r*0.6:.1f} {cy - r*0.55:.1f}A{r*0.8:.1f} {r*0.8:.1f} 0 0 1 {cx:.1f} {cy - r*0.85:.1f}" '
            f'fill="none" stroke="#FFD27A" stroke-width="3" stroke-linecap="round"/>\n')


def shower_post(w, h):
    """The arrow shower's post: a tall dark pillar with a column of arrow slits facing left."""
    slits = "".join(f'<rect x="{w*0.18:.1f}" y="{y:.1f}" width="{w*0.3:.1f}" height="{h*0.018:.1f}" rx="3" fill="#1E1F24"/>'
                    for y in [h * (0.06 + 0.09 * i) for i in range(10)])
    return (f'  <rect x="3" y="3" width="{w-6}" height="{h-6}" rx="8" fill="#5C5F6B" {stroke(3)}/>\n'
            f'  <rect x="{w*0.62:.1f}" y="5" width="{w*0.3:.1f}" height="{h-10}" rx="5" fill="#474A55"/>\n'
            f'  {slits}\n'
            + stripes(4.5, h - h * 0.05 - 4, w - 9, h * 0.05, a="#F2C12E", b="#2b2b33", step=16) +
            f'  <rect x="3" y="3" width="{w-6}" height="{h-6}" rx="8" fill="none" {stroke(3)}/>\n')


def place_marker(w, h):
    """Where a prop may stand: a dashed frame with a plus over a glowing pad on the ground."""
    return (f'  <ellipse cx="{w/2}" cy="{h-14}" rx="{w*0.44:.1f}" ry="11" fill="#7FD3FF" fill-opacity="0.55" {stroke(3)}/>\n'
            f'  <rect x="{w*0.14:.1f}" y="{h*0.1:.1f}" width="{w*0.72:.1f}" height="{h*0.72:.1f}" rx="18" fill="#7FD3FF" '
            f'fill-opacity="0.22" stroke="#FFFFFF" stroke-width="6" stroke-dasharray="22 14" stroke-linecap="round"/>\n'
            f'  <path d="M{w/2} {h*0.28:.1f}V{h*0.64:.1f}M{w*0.32:.1f} {h*0.46:.1f}H{w*0.68:.1f}" stroke="{OUTLINE}" '
            f'stroke-width="20" stroke-linecap="round"/>\n'
            f'  <path d="M{w/2} {h*0.28:.1f}V{h*0.64:.1f}M{w*0.32:.1f} {h*0.46:.1f}H{w*0.68:.1f}" stroke="#FFFFFF" '
            f'stroke-width="11" stroke-linecap="round"/>\n')


# ---------------------------------------------------------------- props (world units)

def part(name, sprite, cx, cy, w, h, collider, body=None, extra=(), order=SORT):
    """One object of a prop: its sprite over a w x h rectangle centred on (cx, cy)."""
    comps = []
    if body:
        comps.append(body)
    comps.extend(collider if isinstance(collider, list) else [collider])
    comps.append({"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "sortingOrder": order})
    comps.extend(extra)
    return {"name": name, "position": [round(cx, 4), round(cy, 4), 0], "components": comps}


def box(w, h, friction=0.7, bounciness=0.15):
    return {"type": "BoxCollider", "size": [w, h, DEPTH], "friction": friction, "bounciness": bounciness}


def dynamic(mass):
    return {"type": "RigidBody", "mass": mass, "angularDrag": 0.5}


SOUND = {"name": "BrickSound",
         "components": [{"type": "AudioSource", "clip": "brick"}, {"type": "RandomAudio", "Clips": ["brick"]}]}


def wall(sprite_full, sprite_half, bw, bh, cols, rows, mass):
    """Loose bricks in running bond: every other row starts and ends with a half brick."""
    gap = 0.004  # the bricks settle onto each other instead of starting pressed together
    parts, n = [], 0
    for r in range(rows):
        y = bh / 2 + r * (bh + gap) + gap
        if r % 2 == 0:
            row = [(-bw * cols / 2 + bw * (i + 0.5), bw, sprite_full) for i in range(cols)]
        else:
            row = [(-bw * cols / 2 + bw / 4, bw / 2, sprite_half)]
            row += [(-bw * cols / 2 + bw * (i + 1), bw, sprite_full) for i in range(cols - 1)]
            row += [(bw * cols / 2 - bw / 4, bw / 2, sprite_half)]
        for x, w, sprite in row:
            n += 1
            # A full brick is two square halves: each is swept on its own, so a brick rocking on one
            # end still meets the ground with the other instead of swinging it in (a single box
            # already touching is not swept against what it touches).
            halves = 1 if w < bw else 2
            cols_ = [dict(box((w - gap) / halves, bh, 0.8, 0.1), center=[round((k - (halves - 1) / 2) * (w - gap) / halves, 4), 0, 0])
                     for k in range(halves)] if halves > 1 else box(w - gap, bh, 0.8, 0.1)
            parts.append(part(f"brick{n}", sprite, x, y, w - gap, bh, cols_, dynamic(mass * w / bw),
                              [{"type": "Bricks", "brickSound": "BrickSound"}]))
    return parts + [SOUND]


def ramp_parts(sprite, w, h):
    outline = [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2]]
    collider = {"type": "PrismCollider", "points": outline, "depth": DEPTH, "friction": 0.6, "bounciness": 0.2}
    return [part("ramp", sprite, 0, h / 2, w, h, collider, extra=[{"type": "Ground"}])]


def crate(name, cx, cy):
    """A TNT crate: a bomb whose first child is its bang."""
    c = part(name, "prop_tnt", cx, cy, 0.9, 0.9, box(0.9, 0.9, 0.7, 0.2), dynamic(1.5), [{"type": "Bomb"}])
    c["children"] = [{"name": "Bang", "components": [{"type": "AudioSource", "clip": "explosion"}]}]
    return c


def saw_parts():
    """The post stands on a body of its own, so only the blade (the root's collider) cuts; the
    blade's sprite turns."""
    post = part("post", "prop_saw_post", 0, 0.8, 0.9, 1.6, box(0.36, 1.6, 0.6, 0.2),
                body={"type": "RigidBody", "mass": 20, "isKinematic": True}, order=SORT - 1)
    blade = {"name": "blade", "position": [0, 1.75, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "prop_saw_blade", "size": [1.5, 1.5],
                             "sortingOrder": SORT}]}
    return [post, blade]


STEAM_JET = {
    "name": "Jet", "position": [0, 0.45, 0],
    "components": [{"type": "ParticleEmitter", "rate": 36, "loop": True, "duration": 1, "maxParticles": 120,
                    "lifetime": [0.7, 1.1], "speed": [4.5, 6.5], "direction": 90, "spread": 16,
                    "startSize": [0.35, 0.5], "endSizeFactor": 3.2, "startColor": [1, 1, 1, 0.75],
                    "endColor": [0.85, 0.92, 1, 0], "spin": [-60, 60], "emitRadius": [0.5, 0.05],
                    "sprite": "steam_puff", "sortingOrder": SORT + 1, "seed": 6}],
}


def steam_parts():
    vent = part("vent", "prop_steam", 0, 0.25, 1.4, 0.5, box(1.4, 0.5, 0.7, 0.2), extra=[{"type": "Ground"}])
    return [vent, STEAM_JET]


def arrow(name, x=0.0, y=0.0, angle=0.0, order=5):
    """One arrow, flying along its own -x axis: a trigger over its front half while it flies, a body
    that only its own flight moves until it sticks, and its two sounds (shoot, hit)."""
    doc = {"name": name, "position": [x, y, 0],
           "components": [
               {"type": "RigidBody", "mass": 0.5, "isKinematic": True},
               {"type": "BoxCollider", "isTrigger": True, "size": [0.55, 0.1, 0.3], "center": [-0.27, 0, 0]},
               {"type": "SpriteRenderer", "sprite": "hazard_arrow", "size": [1.1, 0.2], "sortingOrder": order},
               {"type": "Arrow"}],
           "children": [
               {"name": "ShootSound", "components": [{"type": "AudioSource", "clip": "arrow_shoot"}]},
               {"name": "HitSound", "components": [{"type": "AudioSource", "clip": "arrow_hit"}]}]}
    if angle:
        doc["rotation"] = [0, 0, angle]
    return doc


# The turret's pack: arrows in its barrel, fanned upwards so that a figure flying in high is met too.
TURRET_FAN = [0, -10, -20, -5, -15]


def turret_parts():
    pack = [arrow(f"Arrow{i + 1}", -1.3, 1.38, a, order=SORT - 1) for i, a in enumerate(TURRET_FAN)]
    return [part("stand", "prop_turret_base", 0, 0.55, 1.1, 1.1, box(0.7, 1.1, 0.7, 0.2)),
            part("launcher", "prop_turret_head", -0.1, 1.35, 1.3, 0.6, box(1.3, 0.5, 0.6, 0.2))] + pack


# What sets the turret off: a ragdoll segment anywhere in this box in front of it (root space).
TURRET_ZONE = {"type": "BoxCollider", "isTrigger": True, "size": [14, 9, DEPTH], "center": [-8.5, 4, 0]}


def steam_root():
    """A column of air 6 units high over the vent: full push at the vent, none at the top. The push
    is gentler than the hazard's default, which throws a light figure out of sight."""
    return [{"type": "Wind", "propID": 6, "_force": [0, 140], "_damage": 50},
            {"type": "BoxCollider", "isTrigger": True, "size": [1.3, 6.0, DEPTH], "center": [0, 3.5, 0]}]


def saw_root():
    """The saw with the blade's collider beside it, so whatever meets the blade meets the saw, and
    its hum, heard near it."""
    return [{"type": "Saw", "propID": 8, "_rotate": "blade"},
            {"type": "RigidBody", "mass": 5, "isKinematic": True},
            {"type": "SphereCollider", "radius": 0.7, "center": [0, 1.75, 0], "friction": 0.4, "bounciness": 0.3},
            {"type": "AudioSource", "clip": "saw_idle", "loop": True, "playOnStart": True, "volume": 0.45,
             "spatial": True, "minDistance": 6, "maxDistance": 30}]


PROPS = [
    dict(id=0, name="BrickWall", parts=lambda: wall("prop_brick", "prop_brick_half", 0.6, 0.3, 3, 7, 6.0)),
    dict(id=1, name="SmallRamp", parts=lambda: ramp_parts("prop_ramp_small", 3.0, 1.0)),
    dict(id=2, name="CinderBrickWall", parts=lambda: wall("prop_cinder", "prop_cinder_half", 0.8, 0.4, 2, 6, 1.2)),
    dict(id=3, name="MediumRamp", parts=lambda: ramp_parts("prop_ramp_medium", 4.5, 1.8)),
    dict(id=4, name="BigRamp", parts=lambda: ramp_parts("prop_ramp_big", 6.5, 3.0)),
    dict(id=5, name="TNT", parts=lambda: [crate("crate", 0, 0.452)]),
    dict(id=6, name="Steam", parts=steam_parts, root=steam_root),
    dict(id=7, name="TNT3", parts=lambda: [crate("crate1", -0.46, 0.452), crate("crate2", 0.46, 0.452),
                                           crate("crate3", 0, 1.356)]),
    dict(id=8, name="Saw", parts=saw_parts, root=saw_root),
    dict(id=9, name="ArrowTurret", parts=turret_parts,
         root=lambda: [TURRET_ZONE, {"type": "ArrowsLauncher", "propID": 9,
                                     "_pack": [f"Arrow{i + 1}" for i in range(len(TURRET_FAN))]}]),
]

SPRITES = {
    "prop_brick": (60, 30, brick),
    "prop_brick_half": (30, 30, brick),
    "prop_cinder": (80, 40, cinder),
    "prop_cinder_half": (40, 40, cinder),
    "prop_ramp_small": (300, 100, ramp),
    "prop_ramp_medium": (450, 180, ramp),
    "prop_ramp_big": (650, 300, ramp),
    "prop_tnt": (90, 90, tnt),
    "prop_steam": (140, 50, steam),
    "prop_saw_post": (90, 160, saw_post),
    "prop_saw_blade": (150, 150, lambda w, h: saw_blade(w)),
    "prop_turret_base": (110, 110, turret_base),
    "prop_turret_head": (130, 60, turret_head),
    "prop_place_marker": (200, 200, place_marker),
    "steam_puff": (64, 64, steam_puff),
    "hazard_arrow": (110, 20, arrow_sprite),
    "hazard_meteor": (120, 260, meteor_sprite),
    "hazard_shower_post": (100, 2000, shower_post),
}


def template(p):
    comps = p.get("root", lambda: [{"type": "Props", "propID": p["id"]}])()
    return {"name": p["name"], "components": comps, "children": p["parts"]()}


def icon(p):
    """The shop icon: the prop's sprites where they stand, scaled to fit a 256 x 256 canvas."""
    # One arrow of a pack is enough to show what the turret shoots.
    parts = [c for c in p["parts"]() if any(k["type"] == "SpriteRenderer" for k in c["components"])
             and not (c["name"].startswith("Arrow") and c["name"] != "Arrow1")]
    rects = []
    for c in parts:
        sr = next(k for k in c["components"] if k["type"] == "SpriteRenderer")
        (x, y, _), (w, h) = c["position"], sr["size"]
        rects.append((sr["sprite"], x - w / 2, y - h / 2, w, h, sr["sortingOrder"]))
    x0, y0 = min(r[1] for r in rects), min(r[2] for r in rects)
    x1, y1 = max(r[1] + r[3] for r in rects), max(r[2] + r[4] for r in rects)
    scale = 224 / max(x1 - x0, y1 - y0)
    ox, oy = (256 - (x1 - x0) * scale) / 2, (256 - (y1 - y0) * scale) / 2
    body = ""
    for sprite, x, y, w, h, _ in sorted(rects, key=lambda r: r[5]):
        sw, sh, draw = SPRITES[sprite]
        # World y points up, SVG y down.
        tx, ty = ox + (x - x0) * scale, oy + (y1 - (y + h)) * scale
        inner = draw(sw, sh).replace('id="s', f'id="i{len(body)}s').replace('url(#s', f'url(#i{len(body)}s')
        body += (f'  <svg x="{tx:.1f}" y="{ty:.1f}" width="{w*scale:.1f}" height="{h*scale:.1f}" '
                 f'viewBox="0 0 {sw} {sh}" preserveAspectRatio="none">\n{inner}  </svg>\n')
    return svg(256, 256, body)


# ---------------------------------------------------------------- the pick-up coin

COIN = {
    "name": "CoinMap",
    "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.55},
        {"type": "CoinMap"},
    ],
    "children": [
        {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "coin (1)", "size": [0.9, 0.9],
                                           "sortingOrder": 6}]},
    ],
}

# A prop place: hidden until the player places props; its tap area covers the marker above the
# place's point on the ground. A level puts one on its root per place ({"template": "fx/prop_place"}).
PROP_PLACE = {
    "name": "PropPlace",
    "active": False,
    "components": [{"type": "PropPlace", "tapSize": [1.2, 2.2]}],
    "children": [
        {"name": "Marker", "position": [0, 1.0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "prop_place_marker", "size": [2.0, 2.0],
                         "sortingOrder": SORT - 1}]},
    ],
}


# ---------------------------------------------------------------- hazards a level builds in

# The rock of the meteor rain; the generator scales it by 0.5 to 1.5. Its flame trails above it.
METEOR = {
    "name": "Meteor",
    "components": [
        {"type": "RigidBody", "mass": 10, "angularDrag": 0.5},
        {"type": "SphereCollider", "radius": 0.42, "friction": 0.5},
        {"type": "Meteor"},
    ],
    "children": [
        {"name": "Sprite", "position": [0, 0.85, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "hazard_meteor", "size": [1.2, 2.6], "sortingOrder": 7}]},
    ],
}

METEOR_RAIN = {"name": "MeteorRain", "components": [{"type": "MeteorGenerator", "MeteorTemplate": "hazards/meteor"}]}

# A post that showers arrows to its left over a column 20 high when the figure or its ride runs
# into the zone in front of it. The post is only drawn: the arrows start inside it.
ARROW_SHOWER = {
    "name": "ArrowShower",
    "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [14, 20, DEPTH], "center": [-10, 0, 0]},
        {"type": "ArrowShowerLauncher", "ArrowTemplate": "hazards/arrow"},
    ],
    "children": [
        {"name": "Post", "position": [0.5, 0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "hazard_shower_post", "size": [1.0, 20.0],
                         "sortingOrder": 2}]},
    ],
}


def write(out, rel, text):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    dump = lambda doc: json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    for p in PROPS:
        write(out, f"props/prop_{p['id']}.json", dump(template(p)))
        write(out, f"sprites/{ICONS[p['id']]}.svg", icon(p))
    for name, (w, h, draw) in SPRITES.items():
        write(out, f"sprites/{name}.svg", svg(w, h, draw(w, h)))
    write(out, "fx/coin_map.json", dump(COIN))
    write(out, "fx/prop_place.json", dump(PROP_PLACE))
    write(out, "hazards/arrow.json", dump(arrow("Arrow")))
    write(out, "hazards/meteor.json", dump(METEOR))
    write(out, "hazards/meteor_rain.json", dump(METEOR_RAIN))
    write(out, "hazards/arrow_shower.json", dump(ARROW_SHOWER))


if __name__ == "__main__":
    main()
