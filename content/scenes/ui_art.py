"""The drawing pieces both scene generators share: the outline, the accent colours, and the SVG
buttons built from them, so the menu and the HUD stay one style."""

OUTLINE = "#2b2b33"
ACCENTS = {
    "green": ("#4CC94A", "#2F8F36", "#8FE58A"),
    "orange": ("#F59A2E", "#B8651A", "#FFC97A"),
    "red": ("#E5533F", "#A3302A", "#FF9A88"),
    "blue": ("#3F8FE0", "#28609E", "#8CC4FF"),
    "gold": ("#F2B807", "#B88400", "#FFE27A"),
    "slate": ("#56708F", "#3B4F69", "#88A2C2"),
}


def svg(w, h, body, defs=None):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs:
        head += f"  <defs>{defs}</defs>\n"
    return head + "".join(f"  {line}\n" for line in body) + "</svg>\n"

def button_svg(w, h, accent, r=None):
    fill, shade, light = ACCENTS[accent]
    r = r if r is not None else min(h // 2 - 4, 24)
    return svg(w, h, [
        f'<rect x="3" y="8" width="{w-6}" height="{h-11}" rx="{r}" fill="{shade}" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="3" y="3" width="{w-6}" height="{h-11}" rx="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>',
        f'<rect x="{r*0.8:.0f}" y="9" width="{w-r*1.6:.0f}" height="{max(6, h//8)}" rx="{max(3, h//16)}" fill="{light}" opacity="0.7"/>',
    ])


def round_button_svg(d, accent):
    fill, shade, light = ACCENTS[accent]
    c = d / 2
    return svg(d, d, [
        f'<circle cx="{c}" cy="{c+3}" r="{c-3}" fill="{shade}" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<circle cx="{c}" cy="{c-1}" r="{c-5}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<path d="M {c-(c-14):.0f} {c-6:.0f} A {c-14} {c-14} 0 0 1 {c+(c-14):.0f} {c-6:.0f}" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>',
    ])


# Scene nodes, as both scene generators write them.

def node(name, pos=None, components=None, children=None, active=True):
    n = {"name": name}
    if pos is not None:
        n["position"] = [pos[0], pos[1], 0]
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def widget(size=(1280, 720), anchor=None, pivot=None, depth=None):
    c = {"type": "Widget", "size": list(size)}
    if anchor: c["anchor"] = list(anchor)
    if pivot: c["pivot"] = list(pivot)
    if depth is not None: c["depth"] = depth
    return c
