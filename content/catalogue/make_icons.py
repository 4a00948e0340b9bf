#!/usr/bin/env python3
"""Shop and prize icons of the characters: each figure standing alone, centred on a transparent
256 x 256 canvas, in its own colours and with its own head (hat, hair, beard, wounds).

Usage: make_icons.py [CONTENT_DIR]   (default: the content folder this script lies in)
Writes sprites/<icon>.svg for every character icon the catalogue names."""
import json
import os
import sys

OUTLINE = "#2b2b33"
SIZE = 256

# Per icon: trunk, limb and head sizes (pixels), and the colours of trunk and arms, legs and skin.
FIGURES = {
    "Simple": dict(trunk=17, limb=10, head=30, body="#f5f5f0", legs="#f5f5f0", skin="#f5f5f0", head_kind="plain"),
    "noel": dict(trunk=27, limb=14, head=33, body="#ff9e40", legs="#8c5933", skin="#ffd19e", head_kind="beard"),
    "Zombie": dict(trunk=15, limb=9, head=31, body="#739e8c", legs="#615473", skin="#99d973", head_kind="zombie"),
    "22": dict(trunk=22, limb=12, head=31, body="#b8804d", legs="#d99e6b", skin="#d99e6b", head_kind="hair"),
    "11": dict(trunk=19, limb=10, head=30, body="#cc4738", legs="#4d6bb8", skin="#ffd6ad", head_kind="hat"),
}


def shade(colour, f=0.78):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def limb(x0, y0, x1, y1, w, fill):
    # A rounded limb: a thick outlined line with a lighter core, round caps.
    return (f'<path d="M{x0},{y0} L{x1},{y1}" stroke="{OUTLINE}" stroke-width="{w + 5}" stroke-linecap="round"/>'
            f'<path d="M{x0},{y0} L{x1},{y1}" stroke="{fill}" stroke-width="{w}" stroke-linecap="round"/>')


def head(cx, cy, r, f):
    kind, skin = f["head_kind"], f["skin"]
    out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{skin}" stroke="{OUTLINE}" stroke-width="5"/>']
    ex, ey = cx + r * 0.42, cy - r * 0.15
    if kind == "zombie":
        e = r * 0.13
        out.append(f'<path d="M{ex - e:.1f},{ey - e:.1f} l{2 * e:.1f},{2 * e:.1f} M{ex + e:.1f},{ey - e:.1f} '
                   f'l{-2 * e:.1f},{2 * e:.1f}" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>')
        out.append(f'<path d="M{cx + r * 0.1:.1f},{cy + r * 0.45:.1f} l{r * 0.15:.1f},{-r * 0.12:.1f} '
                   f'l{r * 0.15:.1f},{r * 0.12:.1f} l{r * 0.15:.1f},{-r * 0.12:.1f}" stroke="{OUTLINE}" '
                   f'stroke-width="3.5" fill="none" stroke-linejoin="round"/>')
        out.append(f'<path d="M{cx - r * 0.55:.1f},{cy - r * 0.55:.1f} l{r * 0.3:.1f},{r * 0.35:.1f}" '
                   f'stroke="#7a2b2b" stroke-width="4" stroke-linecap="round"/>')
        return "".join(out)
    out.append(f'<circle cx="{ex:.1f}" cy="{ey:.1f}" r="{r * 0.11:.1f}" fill="{OUTLINE}"/>')
    if kind == "beard":
        out.append(f'<path d="M{cx - r * 0.35:.1f},{cy + r * 0.2:.1f} Q{cx + r * 0.1:.1f},{cy + r * 1.5:.1f} '
                   f'{cx + r * 0.98:.1f},{cy + r * 0.15:.1f} Q{cx + r * 0.4:.1f},{cy + r * 0.55:.1f} '
                   f'{cx - r * 0.35:.1f},{cy + r * 0.2:.1f} Z" fill="#6b4226" stroke="{OUTLINE}" stroke-width="3" '
                   f'stroke-linejoin="round"/>')
    else:
        out.append(f'<path d="M{cx + r * 0.2:.1f},{cy + r * 0.42:.1f} q{r * 0.25:.1f},{r * 0.16:.1f} '
                   f'{r * 0.5:.1f},{-r * 0.1:.1f}" stroke="{OUTLINE}" stroke-width="3.5" fill="none" '
                   f'stroke-linecap="round"/>')
    if kind == "hair":
        out.append(f'<path d="M{cx - r * 1.1:.1f},{cy + r * 0.25:.1f} Q{cx - r * 1.25:.1f},{cy - r * 1.3:.1f} '
                   f'{cx + r * 0.2:.1f},{cy - r * 1.15:.1f} Q{cx + r * 0.95:.1f},{cy - r * 1.05:.1f} '
                   f'{cx + r * 0.98:.1f},{cy - r * 0.45:.1f} Q{cx + r * 0.3:.1f},{cy - r * 0.78:.1f} '
                   f'{cx - r * 0.3:.1f},{cy - r * 0.55:.1f} Q{cx - r * 0.6:.1f},{cy:.1f} {cx - r * 1.1:.1f},'
                   f'{cy + r * 0.25:.1f} Z" fill="#4a3020" stroke="{OUTLINE}" stroke-width="3" '
                   f'stroke-linejoin="round"/>')
    if kind == "hat":
        out.append(f'<ellipse cx="{cx}" cy="{cy - r * 0.72:.1f}" rx="{r * 1.35:.1f}" ry="{r * 0.18:.1f}" '
                   f'fill="#7b4a22" stroke="{OUTLINE}" stroke-width="3.5"/>')
        out.append(f'<path d="M{cx - r * 0.7:.1f},{cy - r * 0.78:.1f} Q{cx - r * 0.72:.1f},{cy - r * 1.6:.1f} '
                   f'{cx},{cy - r * 1.38:.1f} Q{cx + r * 0.72:.1f},{cy - r * 1.6:.1f} {cx + r * 0.7:.1f},'
                   f'{cy - r * 0.78:.1f} Z" fill="#8b5a2b" stroke="{OUTLINE}" stroke-width="3.5" '
                   f'stroke-linejoin="round"/>')
        out.append(f'<rect x="{cx - r * 0.68:.1f}" y="{cy - r * 0.98:.1f}" width="{r * 1.36:.1f}" '
                   f'height="{r * 0.16:.1f}" fill="#3b2410"/>')
    return "".join(out)


def figure(f):
    # Standing side-on and facing right, as in play: the far arm and leg a shade darker, the near
    # arm raised in a wave so the icon reads as a figure at a glance.
    cx = 128
    hy = 58 if f["head_kind"] != "hat" else 66
    r = f["head"]
    neck = hy + r + 2
    hip = 176
    t, w = f["trunk"], f["limb"]
    far = shade(f["body"]), shade(f["legs"])
    parts = [
        limb(cx, hip, cx - 22, 206, w + 2, far[1]), limb(cx - 22, 206, cx - 16, 240, w, far[1]),
        limb(cx, neck + 12, cx - 30, neck + 52, w, far[0]), limb(cx - 30, neck + 52, cx - 22, neck + 88, w - 1, far[0]),
        limb(cx, neck + 8, cx, hip, t * 2, f["body"]),
        limb(cx, hip, cx + 20, 208, w + 2, f["legs"]), limb(cx + 20, 208, cx + 14, 240, w, f["legs"]),
        limb(cx, neck + 12, cx + 34, neck + 40, w, f["body"]), limb(cx + 34, neck + 40, cx + 52, neck + 4, w - 1, f["body"]),
        head(cx + 2, hy, r, f),
    ]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            + "".join(parts) + "</svg>\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "characters.json"), encoding="utf-8") as fh:
        icons = [item["icon"] for item in json.load(fh)["items"]]
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    for icon in icons:
        with open(os.path.join(root, "sprites", icon + ".svg"), "w", encoding="utf-8", newline="\n") as out:
            out.write(figure(FIGURES[icon]))


if __name__ == "__main__":
    main()
