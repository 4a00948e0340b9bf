"""The lucky-spin wheel of the menu scene: the wheel with its slots (read from rewards/lucky_spin.json,
so the wedges always match the slots the game draws from), the lamp ring and its three lamp
sprites, the pointer, the countdown tab, the pay, video and free buttons, the prize display, and
the menu's button that opens it. The coin piles the prizes show are drawn here too.

make_menu_scene.py calls it with itself as `kit`, the module holding the node and sprite helpers.
"""
import json, math, os

from ui_art import ACCENTS, OUTLINE, svg

WHEEL_R = 200        # the wheel's radius, canvas pixels
SLOT_R = 140         # where a slot's centre sits
CENTRE = (-215, -22)  # the wheel's centre on the board
RIGHT = 255          # the x of the right-hand column on the board
TIMER_COUNTING, TIMER_READY = (RIGHT, 92), (RIGHT, 30)
PANEL = "UI/LuckySpin/Panel"
SPIN = "/LuckySpin"

KIND_FILL = {
    "CHARACTER": ("#3F8FE0", "#2D6FB5"),
    "VEHICLE": ("#E5533F", "#BA3C2C"),
    "PROP": ("#4CC94A", "#379A36"),
    "MAP": ("#8E6FD8", "#6B50B0"),
}
COIN_FILLS = [("#FFD75E", "#E9B93A"), ("#FFC93C", "#E0A521")]


def coin_icon(coins):
    # The pile a coin prize shows, by its amount (the game picks the same one for the prize display).
    if coins > 1350: return "coin (1)"
    if coins > 1000: return "coin (5)"
    if coins > 800: return "coin (4)"
    if coins > 450: return "coin (3)"
    if coins < 226: return "CoinIcon"
    return "coin (2)"


def wheel_slots(source):
    with open(os.path.join(source, "rewards", "lucky_spin.json"), encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------------------------------------
# Sprites

def coin_side(cx, cy, rx=22, ry=8, h=8):
    # One coin seen from a little above, lying in a stack.
    return [f'<path d="M {cx-rx} {cy} V {cy+h} A {rx} {ry} 0 0 0 {cx+rx} {cy+h} V {cy} Z" fill="#C98A00" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>',
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#F2B807" stroke="{OUTLINE}" stroke-width="2.5"/>',
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx*0.62:.1f}" ry="{ry*0.55:.1f}" fill="#FFD43B"/>']


def coin_face(cx, cy, r):
    return [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#F2B807" stroke="{OUTLINE}" stroke-width="3"/>',
            f'<circle cx="{cx}" cy="{cy}" r="{r*0.72:.1f}" fill="#FFD43B" stroke="#C98A00" stroke-width="2.5"/>',
            f'<rect x="{cx-r*0.17:.1f}" y="{cy-r*0.4:.1f}" width="{r*0.34:.1f}" height="{r*0.8:.1f}" rx="2" fill="#F2B807" stroke="#C98A00" stroke-width="2"/>',
            f'<path d="M {cx-r*0.6:.1f} {cy-r*0.3:.1f} A {r*0.66:.1f} {r*0.66:.1f} 0 0 1 {cx-r*0.2:.1f} {cy-r*0.62:.1f}" fill="none" stroke="#FFF3B0" stroke-width="3" stroke-linecap="round"/>']


def stack(cx, base, n):
    body = []
    for i in range(n):
        body += coin_side(cx, base - i * 9)
    return body


def coin_piles():
    # From a single coin to a heap: more coins, more metal.
    return {
        "CoinIcon": svg(128, 128, coin_face(64, 64, 40)),
        "coin (2)": svg(128, 128, stack(50, 96, 2) + coin_face(80, 62, 30)),
        "coin (3)": svg(128, 128, stack(40, 100, 3) + stack(86, 100, 2) + coin_face(66, 52, 26)),
        "coin (4)": svg(128, 128, stack(30, 104, 3) + stack(64, 104, 5) + stack(98, 104, 3)),
        "coin (5)": svg(128, 128, stack(28, 108, 4) + stack(64, 108, 6) + stack(100, 108, 4)
                        + coin_face(46, 40, 20) + coin_face(88, 34, 20)),
    }


def lamp_ring(lit):
    # The rim round the wheel with its bulbs; `lit` is "all", "even" or "odd".
    s, c, n = 480, 240, 16
    body = [f'<circle cx="{c}" cy="{c}" r="{c-6}" fill="#B3322A" stroke="{OUTLINE}" stroke-width="4"/>',
            f'<circle cx="{c}" cy="{c}" r="{c-20}" fill="none" stroke="#E5533F" stroke-width="6"/>',
            f'<circle cx="{c}" cy="{c}" r="{WHEEL_R+4}" fill="{OUTLINE}"/>']
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = c + 222 * math.sin(a), c - 222 * math.cos(a)
        on = lit == "all" or (lit == "even") == (i % 2 == 0)
        if on:
            body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="14" fill="#FFF3B0" opacity="0.55"/>')
            body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="8.5" fill="#FFF8D6" stroke="{OUTLINE}" stroke-width="2"/>')
        else:
            body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="8.5" fill="#8A5A00" stroke="{OUTLINE}" stroke-width="2"/>')
    return svg(s, s, body)


def wedge_path(c, r, a0, a1):
    # Angles clockwise from the top, in degrees.
    p = lambda a: (c + r * math.sin(math.radians(a)), c - r * math.cos(math.radians(a)))
    x0, y0 = p(a0)
    x1, y1 = p(a1)
    return f"M {c} {c} L {x0:.1f} {y0:.1f} A {r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z"


def wheel_svg(slots):
    n, c, r = len(slots), WHEEL_R, WHEEL_R - 2
    body, coin_i = [], 0
    for k, s in enumerate(slots):
        if s["sType"] == "COIN":
            fill, shade = COIN_FILLS[coin_i % 2]
            coin_i += 1
        else:
            fill, shade = KIND_FILL[s["sType"]]
        a0, a1 = 360 * k / n - 180 / n, 360 * k / n + 180 / n
        body.append(f'<path d="{wedge_path(c, r, a0, a1)}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
        body.append(f'<path d="{wedge_path(c, r * 0.42, a0, a1)}" fill="{shade}"/>')
    for k in range(n):
        a = math.radians(360 * k / n + 180 / n)
        body.append(f'<path d="M {c} {c} L {c + r*math.sin(a):.1f} {c - r*math.cos(a):.1f}" stroke="#FFFFFF" stroke-width="4" opacity="0.85"/>')
    body.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{OUTLINE}" stroke-width="4"/>')
    return svg(2 * c, 2 * c, body)


def hub_svg():
    return svg(96, 96, [f'<circle cx="48" cy="50" r="40" fill="#B88400" stroke="{OUTLINE}" stroke-width="3"/>',
                        f'<circle cx="48" cy="46" r="36" fill="#F2B807" stroke="{OUTLINE}" stroke-width="3"/>',
                        '<circle cx="48" cy="46" r="22" fill="#FFD43B"/>',
                        '<path d="M 34 36 A 18 18 0 0 1 56 30" fill="none" stroke="#FFF3B0" stroke-width="5" stroke-linecap="round"/>'])


def pointer_svg():
    # Points down at the slot under it; its tip is the bottom centre of the picture.
    return svg(72, 92, [f'<path d="M 36 88 L 8 34 A 30 30 0 1 1 64 34 Z" fill="{ACCENTS["red"][0]}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>',
                        f'<circle cx="36" cy="30" r="12" fill="#FFF3B0" stroke="{OUTLINE}" stroke-width="3"/>',
                        '<path d="M 16 26 A 22 22 0 0 1 30 10" fill="none" stroke="#FF9A88" stroke-width="5" stroke-linecap="round"/>'])


def glow_svg():
    # Soft rays behind the wheel; they turn slowly.
    body = []
    for i in range(12):
        body.append(f'<path d="{wedge_path(300, 296, 30 * i - 6, 30 * i + 6)}" fill="#FFFFFF" opacity="0.14"/>')
    return svg(600, 600, body)


def slot_light_svg():
    return svg(120, 120, ['<circle cx="60" cy="60" r="56" fill="#FFFFFF" opacity="0.35"/>',
                          '<circle cx="60" cy="60" r="44" fill="#FFF8D6" opacity="0.6"/>'])


def mark(body):
    # An item slot's mark: the kind's outline on a disc, with the "?" of a prize still to come.
    return svg(96, 96, [f'<circle cx="48" cy="48" r="42" fill="#FFFFFF" opacity="0.25"/>'] + body + [
        f'<circle cx="74" cy="22" r="15" fill="#F2B807" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<path d="M 69 18 Q 69 12 74 12 Q 80 12 80 17 Q 80 21 74 23 V 26" fill="none" stroke="{OUTLINE}" stroke-width="3.5" stroke-linecap="round"/>',
        f'<circle cx="74" cy="31" r="2.2" fill="{OUTLINE}"/>'])


def figure(stroke, width):
    return [f'<path d="M 48 40 V 62 M 48 46 L 34 56 M 48 46 L 62 56 M 48 62 L 38 80 M 48 62 L 58 80" fill="none" stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>',
            f'<circle cx="48" cy="30" r="{9 + width / 4:.1f}" fill="{stroke}"/>']


KIND_MARKS = {
    "spin_character": mark(figure(OUTLINE, 11) + figure("#FFFFFF", 5)),
    "spin_vehicle": mark([f'<path d="M 16 56 H 70 L 78 44 M 22 56 V 40 H 64 V 56" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>',
                          f'<circle cx="30" cy="66" r="9" fill="#56708F" stroke="{OUTLINE}" stroke-width="4"/>',
                          f'<circle cx="62" cy="66" r="9" fill="#56708F" stroke="{OUTLINE}" stroke-width="4"/>',
                          '<circle cx="30" cy="66" r="3" fill="#FFFFFF"/>', '<circle cx="62" cy="66" r="3" fill="#FFFFFF"/>']),
    "spin_prop": mark([f'<rect x="24" y="36" width="44" height="40" rx="4" fill="#E5533F" stroke="{OUTLINE}" stroke-width="4"/>',
                       f'<path d="M 24 48 H 68 M 24 64 H 68" stroke="#FFD43B" stroke-width="6"/>',
                       f'<path d="M 46 36 Q 46 24 56 20" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>',
                       '<circle cx="58" cy="19" r="5" fill="#FFD43B"/>']),
    "spin_map": mark([f'<path d="M 18 70 L 40 40 L 52 56 L 62 46 L 80 70 Z" fill="#5E9A6A" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>',
                      f'<path d="M 40 40 V 20 L 54 26 L 40 32" fill="#E5533F" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>']),
}


def wheel_icon_svg(slots):
    # The menu button's picture: the wheel in small under its pointer.
    n, c, r = len(slots), 40, 34
    body, coin_i = [], 0
    for k, s in enumerate(slots):
        if s["sType"] == "COIN":
            fill = COIN_FILLS[coin_i % 2][0]
            coin_i += 1
        else:
            fill = KIND_FILL[s["sType"]][0]
        body.append(f'<path transform="translate(0 4)" d="{wedge_path(c, r, 360*k/n - 180/n, 360*k/n + 180/n)}" fill="{fill}" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
    body.append(f'<circle cx="{c}" cy="{c+4}" r="{r}" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    body.append(f'<circle cx="{c}" cy="{c+4}" r="8" fill="#F2B807" stroke="{OUTLINE}" stroke-width="2.5"/>')
    body.append(f'<path d="M {c} 16 L {c-8} 2 H {c+8} Z" fill="{ACCENTS["red"][0]}" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>')
    return svg(80, 80, body)


def tick_svg():
    return svg(56, 56, [f'<circle cx="28" cy="28" r="24" fill="#4CC94A" stroke="{OUTLINE}" stroke-width="3"/>',
                        f'<path d="M 16 29 L 25 38 L 41 19" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
                        '<path d="M 16 29 L 25 38 L 41 19" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>'])


def tab_svg(w, h):
    return svg(w, h, [f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{h//2-3}" fill="#243247" stroke="{OUTLINE}" stroke-width="3"/>'])


# ---------------------------------------------------------------------------------------------
# Nodes

def slot_node(k, s):
    # Placed and turned by the panel; its up points out of the wheel.
    kids = [None, None, None]
    kids[0] = {"name": "LightUp", "active": False, "components": [
        {"type": "Image", "size": [116, 116], "sprite": "menu/spin_light", "raycastTarget": False}]}
    if s["sType"] == "COIN":
        icon = coin_icon(s["num"])
        amount = str(s["num"])
    else:
        icon = "menu/" + {"CHARACTER": "spin_character", "VEHICLE": "spin_vehicle", "PROP": "spin_prop", "MAP": "spin_map"}[s["sType"]]
        amount = ""
    kids[1] = {"name": "Icon", "position": [0, 22, 0], "components": [
        {"type": "Image", "size": [70, 70], "sprite": icon, "raycastTarget": False}]}
    kids[2] = {"name": "Amount", "position": [0, -36, 0], "components": [
        {"type": "Label", "size": [110, 34], "fontSize": 28, "alignment": "Center", "color": "#FFFFFFFF",
         "text": amount, "outline": "#2B2B33FF", "outlineWidth": 3}]}
    return {"name": f"Slot{k}", "components": [{"type": "Widget", "size": [120, 130]}], "children": kids}


def board(kit, wheel):
    n = kit.node
    cx, cy = CENTRE
    slots = wheel["slots"]
    price = wheel["spinPrice"]
    wheel_node = n("Wheel", (cx, cy), [kit.image("menu/spin_wheel", (2 * WHEEL_R, 2 * WHEEL_R))],
                   [slot_node(k, s) for k, s in enumerate(slots)])

    kit.need("button_green_320x100", kit.button_svg(320, 100, "green"))
    kit.need("button_blue_320x84", kit.button_svg(320, 84, "blue"))
    kit.need("button_orange_320x120", kit.button_svg(320, 120, "orange"))
    pay = n("PayToSpin", (RIGHT, -40), [kit.widget((340, 240))], [
        n("Pay", (0, 58), [kit.image("menu/button_green_320x100", (320, 100), ray=True),
                           kit.button([kit.handler(SPIN, "SpinWithCoin")], key="Space")], [
            n("Caption", (-70, 4), [kit.label("旋转", (120, 60), 36)]),
            n("Price", (38, 4), [kit.label(str(price), (120, 56), 36, align="Right", color="#FFE066FF")]),
            n("Coin", (126, 2), [kit.image("coin (1)", (42, 42))]),
        ]),
        n("Video", (0, -60), [kit.image("menu/button_blue_320x84", (320, 84), ray=True),
                              kit.button([kit.handler(SPIN, "SpinWithVideo")])], [
            n("Icon", (-104, 3), [kit.image("menu/icon_video", (52, 52))]),
            n("Label", (28, 4), [kit.label("看视频旋转", (220, 52), 30)]),
        ]),
    ])
    free = n("FreeSpin", (RIGHT, -40), [kit.widget((340, 240))], [
        n("Free", (0, 10), [kit.image("menu/button_orange_320x120", (320, 120), ray=True),
                            kit.button([kit.handler(SPIN, "SpinWithFree")], key="Space")], [
            n("Label", (0, 5), [kit.label("免费旋转", (280, 70), 44)]),
        ]),
    ], active=False)
    prize = n("Prize", (RIGHT, -36), [kit.image("menu/prize_card", (360, 420), ray=True, depth=5)], [
        n("Title", (0, 162), [kit.label("恭喜!", (300, 56), 40, color="#FFE066FF")]),
        n("Glow", (0, 34), [kit.image("menu/spin_light", (200, 200))]),
        n("Icon", (0, 34), [kit.image("CoinIcon", (160, 160))]),
        n("Name", (0, -88), [dict(kit.label("", (320, 50), 32), shrinkToFit=True)]),
        kit.wide_button("Ok", (0, -156), (220, 76), "green", None, "确定", [kit.handler(SPIN, "HideTraThuong")]),
    ], active=False)
    close = kit.round_button("Close", (-26, -26), 64, "red", "menu/icon_close", 36, [kit.handler(SPIN, "HideLuckySpin")], anchor=(1, 1))
    close["components"][1]["key"] = "Escape"
    return n("Board", None, [kit.image("menu/panel_1000x600", (1000, 600), ray=True)], [
        n("Glow", (cx, cy), [kit.image("menu/spin_glow", (600, 600))]),
        n("Lamps", (cx, cy), [kit.image("spindenled", (480, 480))]),
        wheel_node,
        n("Hub", (cx, cy), [kit.image("menu/spin_hub", (96, 96))]),
        n("Pointer", (cx, cy + WHEEL_R + 4), [kit.image("menu/spin_pointer", (72, 92), pivot=(0.5, 0))]),
        n("Title", (RIGHT, 222), [kit.label("幸运转盘", (400, 70), 52)]),
        n("Hint", (RIGHT, 160), [kit.label("每次旋转必中奖", (400, 40), 26, color="#C8D6E8FF")]),
        # The countdown to the next free spin; it slides down behind the free button and fades
        # while a free spin waits.
        n("TimeLeft", TIMER_COUNTING, [kit.image("menu/spin_tab", (300, 60))], [
            n("Caption", (-58, 2), [kit.label("下次免费", (150, 44), 26, color="#C8D6E8FF")]),
            n("Label", (76, 2), [kit.label("20:00", (120, 44), 32, color="#FFE066FF")])]),
        pay, free, prize, close,
    ])


def lucky_spin(kit):
    """The wheel's panel, a child of the menu's canvas."""
    wheel = wheel_slots(kit.SOURCE)
    slots = wheel["slots"]
    kit.need("spin_wheel", wheel_svg(slots))
    kit.need("spin_hub", hub_svg())
    kit.need("spin_pointer", pointer_svg())
    kit.need("spin_glow", glow_svg())
    kit.need("spin_light", slot_light_svg())
    kit.need("spin_tab", tab_svg(300, 60))
    kit.need("prize_card", kit.panel_svg(360, 420, r=24, fill="#3D5070"))
    kit.need("panel_1000x600", kit.panel_svg(1000, 600))
    for name, text in KIND_MARKS.items():
        kit.need(name, text)
    n = kit.node
    panel = n("Panel", None, [kit.widget()], [kit.shade(), board(kit, wheel)], active=False)
    b = f"{PANEL}/Board"
    return n("LuckySpin", None, [kit.widget(depth=75), {
        "type": "LuckySpinPanel", "panel": PANEL, "wheel": f"{b}/Wheel", "tickicon": "UI/PanelMenu/SpinButton/Ready",
        "groupPayToSpin": f"{b}/PayToSpin", "groupFreeSpin": f"{b}/FreeSpin", "trathuong": f"{b}/Prize",
        "phatsang": f"{b}/Glow", "lbTimeLeft": f"{b}/TimeLeft/Label", "lbName": f"{b}/Prize/Name",
        "lbPrice": f"{b}/PayToSpin/Pay/Price", "sprsang": f"{b}/Lamps", "sprIcon": f"{b}/Prize/Icon",
        "backButton": f"{b}/Close", "cointextmenu": "UI/Coins/Count",
        "timerCounting": [*TIMER_COUNTING, 0], "timerReady": [*TIMER_READY, 0],
        "slotRadius": SLOT_R, "prizeIconSide": 160}], [panel])


def menu_button(kit):
    """The title panel's way to the wheel, with the mark of a free spin waiting."""
    wheel = wheel_slots(kit.SOURCE)
    kit.need("icon_wheel", wheel_icon_svg(wheel["slots"]))
    kit.need("tick", tick_svg())
    b = kit.round_button("SpinButton", (-130, 60), 120, "orange", "menu/icon_wheel", 88,
                         [kit.handler(SPIN, "ShowLuckySpin")], anchor=(1, 0.5))
    b["children"] += [
        kit.node("Caption", (0, -82), [dict(kit.label("幸运转盘", (200, 40), 28), outline="#2B2B33FF", outlineWidth=3)]),
        kit.node("Ready", (40, 40), [kit.image("menu/tick", (48, 48))], active=False),
    ]
    return b


def sprites():
    """The root sprites the wheel's logic names: the coin piles and the three lamp rings."""
    out = dict(coin_piles())
    out["spindenled"] = lamp_ring("all")
    out["sadd"] = lamp_ring("even")
    out["sadd3"] = lamp_ring("odd")
    return out
