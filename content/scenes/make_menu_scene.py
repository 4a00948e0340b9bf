#!/usr/bin/env python3
"""Generates the menu scene (scenes/MenuGame.json), the sprites it draws (sprites/menu/*.svg) and
the vibration and slow-motion switch icons beside the sound ones (sprites/VibrateOn.svg, ...).

Run from anywhere: python3 content/scenes/make_menu_scene.py [OUT]. It writes into the content
folder, or into OUT when given (a test regenerates into a fresh folder and expects the committed
files byte for byte). Edit the layout here and regenerate rather than editing the JSON by hand.

The level list holds one tile for every map of the catalogue that has a level file
(levels/map_N.json), in the catalogue's order, priced from the catalogue: a level that arrives
arrives in the menu at the next run. The interface is laid out on the 1280 x 720 canvas, every
group anchored to a screen edge or the centre.
"""
import json, os, sys

import coin_shop, online_panel
from ui_art import ACCENTS, OUTLINE, button_svg, round_button_svg, svg, node, widget
import daily_panel, spin_panel

KIT = sys.modules[__name__]  # the helpers below, for the panels built in their own modules

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # the content folder read
ROOT = SOURCE                                                          # the folder written

PANEL, PANEL_SHADE, PANEL_LIGHT = "#33435C", "#243247", "#4C6384"
GOLD = "#F2B807"
S = f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

# ---------------------------------------------------------------------------------------------
# Sprites

def panel_svg(w, h, r=26, fill=PANEL):
    return svg(w, h, [
        f'<rect x="3" y="9" width="{w-6}" height="{h-12}" rx="{r}" fill="{PANEL_SHADE}"/>',
        f'<rect x="3" y="3" width="{w-6}" height="{h-12}" rx="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>',
        f'<rect x="{r*0.6:.0f}" y="10" width="{w-r*1.2:.0f}" height="8" rx="4" fill="{PANEL_LIGHT}" opacity="0.55"/>',
    ])

def backdrop_svg():
    # The park at dawn behind the menu: sky, far hills, stone stairs falling to the right, and the
    # figure in mid-flight over them. Low contrast, so panels and text stay in front.
    w, h = 1280, 720
    body = [
        '<rect width="1280" height="720" fill="url(#sky)"/>',
        '<circle cx="200" cy="150" r="70" fill="#FFE7A3" opacity="0.8"/>',
        '<path d="M 0 470 Q 200 380 420 450 T 860 430 T 1280 420 V 720 H 0 Z" fill="#7FA9B8" opacity="0.75"/>',
        '<path d="M 0 540 Q 260 470 520 530 T 1000 510 T 1280 520 V 720 H 0 Z" fill="#5E9A6A"/>',
    ]
    # The stairs: steps from the left edge down to the right.
    x, y = 640, 470
    pts = [f"{x} 720", f"{x} {y}"]
    for _ in range(10):
        pts += [f"{x+64} {y}", f"{x+64} {y+26}"]
        x, y = x + 64, y + 26
    pts += ["1280 720"]
    body.append(f'<path d="M {" L ".join(pts)} Z" fill="#9C988F" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
    x, y = 640, 470
    for _ in range(10):
        body.append(f'<path d="M {x+3} {y+3} H {x+61}" stroke="#D2CDC3" stroke-width="5" stroke-linecap="round"/>')
        x, y = x + 64, y + 26
    body.append(f'<path d="M 660 420 L 1280 660" stroke="#2F5D46" stroke-width="6" stroke-linecap="round"/>')
    for i in range(6):
        px = 680 + i * 110
        py = 420 + (px - 660) * 240 / 620
        body.append(f'<path d="M {px} {py:.0f} V {py+50:.0f}" stroke="#2F5D46" stroke-width="5"/>')
    body.append('<path d="M 0 610 Q 320 580 640 600 V 720 H 0 Z" fill="#4C8A3F"/>')
    # Trees on the left, the bench of the park.
    for tx, ty, r in [(120, 520, 56), (230, 545, 44), (520, 540, 50)]:
        body.append(f'<rect x="{tx-7}" y="{ty}" width="14" height="70" fill="#7A5634" stroke="{OUTLINE}" stroke-width="3"/>')
        body.append(f'<circle cx="{tx}" cy="{ty-r*0.6:.0f}" r="{r}" fill="#4E9A47" stroke="{OUTLINE}" stroke-width="3"/>')
    # The figure, white with the dark outline, tumbling through the air.
    fig = ("M 0 0 V 44 M 0 12 L -26 -8 M 0 12 L 28 2 M 0 44 L -18 72 M 0 44 L 22 66")
    tr = 'transform="translate(930 300) rotate(38)"'
    body.append(f'<path {tr} d="{fig}" stroke="{OUTLINE}" stroke-width="15" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
    body.append(f'<circle {tr} cx="0" cy="-18" r="17" fill="{OUTLINE}"/>')
    body.append(f'<path {tr} d="{fig}" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
    body.append(f'<circle {tr} cx="0" cy="-18" r="12.5" fill="#FFFFFF"/>')
    body.append('<path d="M 800 250 Q 850 270 880 300 M 790 290 Q 840 300 870 320" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" fill="none" opacity="0.7"/>')
    return svg(w, h, body, defs='<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#3E6FA8"/><stop offset="1" stop-color="#A9D3E8"/></linearGradient>')

def shade_svg():
    return svg(16, 16, ['<rect width="16" height="16" fill="#0B1420"/>'])

def switch_icon(on, figure):
    # The sound icons' look: a blue disc when on, a grey one with a red cross when off.
    fill, edge = ("#3FA7E0", "#174A6B") if on else ("#8C98A4", "#3A434C")
    body = [f'<circle cx="48" cy="48" r="44" fill="{fill}" stroke="{edge}" stroke-width="5"/>'] + figure(edge)
    if not on:
        body.append('<path d="M62 62l16 16M78 62L62 78" fill="none" stroke="#E03A3A" stroke-width="7" stroke-linecap="round"/>')
    return svg(96, 96, body)

def vibrate_figure(edge):
    # A phone between shaking marks.
    return [f'<rect x="34" y="22" width="28" height="50" rx="6" fill="#FFFFFF" stroke="{edge}" stroke-width="4"/>',
            f'<rect x="40" y="30" width="16" height="28" rx="2" fill="{edge}" opacity="0.35"/>',
            '<path d="M24 36 l-6 6 l6 6 l-6 6 M72 36 l6 6 l-6 6 l6 6" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>']

def slowmo_figure(edge):
    # A snail-slow clock: a dial with its hands.
    return [f'<circle cx="48" cy="48" r="26" fill="#FFFFFF" stroke="{edge}" stroke-width="4"/>',
            f'<path d="M48 48 V30 M48 48 L60 56" stroke="{edge}" stroke-width="5" stroke-linecap="round"/>',
            f'<path d="M40 18 H56" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>']

ICONS = {
    "icon_play": svg(64, 64, [f'<path d="M 22 12 L 52 32 L 22 52 Z" fill="#FFFFFF" {S}/>']),
    "icon_back": svg(64, 64, [f'<path d="M 38 12 L 16 32 L 38 52 M 18 32 H 50" fill="none" stroke="{OUTLINE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>',
                              '<path d="M 38 12 L 16 32 L 38 52 M 18 32 H 50" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>']),
    "icon_exit": svg(64, 64, [f'<rect x="12" y="10" width="26" height="44" rx="4" fill="#FFFFFF" {S}/>',
                              f'<path d="M 30 32 H 54 M 44 22 L 54 32 L 44 42" fill="none" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
                              f'<path d="M 30 32 H 54 M 44 22 L 54 32 L 44 42" fill="none" stroke="{ACCENTS["red"][0]}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>']),
    "icon_plus": svg(48, 48, [f'<path d="M 24 10 V 38 M 10 24 H 38" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>',
                              '<path d="M 24 10 V 38 M 10 24 H 38" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>']),
    "icon_close": svg(48, 48, [f'<path d="M 14 14 L 34 34 M 34 14 L 14 34" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>',
                               '<path d="M 14 14 L 34 34 M 34 14 L 14 34" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>']),
    "icon_more": svg(64, 64, [f'<rect x="{x}" y="{y}" width="18" height="18" rx="4" fill="#FFFFFF" {S}/>'
                              for x in (12, 34) for y in (12, 34)]),
    "icon_arrow_left": svg(64, 64, [f'<path d="M 40 10 L 16 32 L 40 54 Z" fill="#FFFFFF" {S}/>']),
    "icon_arrow_right": svg(64, 64, [f'<path d="M 24 10 L 48 32 L 24 54 Z" fill="#FFFFFF" {S}/>']),
    "icon_video": svg(64, 64, [f'<rect x="8" y="14" width="48" height="36" rx="8" fill="#FFFFFF" {S}/>',
                               f'<path d="M 27 23 L 41 32 L 27 41 Z" fill="{ACCENTS["red"][0]}" {S}/>']),
    # The padlock of a coin tile; it swings from its shackle.
    "lock": svg(96, 112, [f'<path d="M 26 50 V 34 A 22 22 0 0 1 70 34 V 50" fill="none" stroke="{OUTLINE}" stroke-width="16"/>',
                          '<path d="M 26 50 V 34 A 22 22 0 0 1 70 34 V 50" fill="none" stroke="#C8D2DE" stroke-width="8"/>',
                          f'<rect x="12" y="46" width="72" height="58" rx="10" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>',
                          f'<rect x="18" y="52" width="60" height="10" rx="5" fill="#FFE27A" opacity="0.8"/>',
                          f'<circle cx="48" cy="74" r="8" fill="{OUTLINE}"/>', f'<rect x="44" y="76" width="8" height="16" rx="3" fill="{OUTLINE}"/>']),
    "sale_badge": svg(96, 96, [f'<path d="M48 4 L58 16 L74 12 L76 28 L92 34 L84 48 L92 62 L76 68 L74 84 L58 80 L48 92 L38 80 L22 84 L20 68 L4 62 L12 48 L4 34 L20 28 L22 12 L38 16 Z" fill="{ACCENTS["red"][0]}" {S}/>']),
    "map_unknown": svg(256, 256, [f'<rect x="4" y="4" width="248" height="248" rx="28" fill="#4C6384" stroke="{OUTLINE}" stroke-width="6"/>',
                                  '<path d="M 98 96 Q 98 60 128 60 Q 158 60 158 90 Q 158 112 128 122 V 146" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>',
                                  '<circle cx="128" cy="184" r="11" fill="#FFFFFF"/>']),
}

SPRITES = {}

def need(name, text):
    SPRITES[name] = text

# ---------------------------------------------------------------------------------------------
# Scene nodes

def image(sprite, size, anchor=None, pivot=None, ray=False, color=None, depth=None):
    c = {"type": "Image", "size": list(size)}
    if sprite: c["sprite"] = sprite
    if anchor: c["anchor"] = list(anchor)
    if pivot: c["pivot"] = list(pivot)
    if color: c["color"] = color
    if depth is not None: c["depth"] = depth
    c["raycastTarget"] = ray
    return c

def label(text, size, font, anchor=None, pivot=None, align="Center", color="#FFFFFFFF", depth=None):
    c = {"type": "Label", "size": list(size), "fontSize": font, "alignment": align, "color": color, "text": text}
    if anchor: c["anchor"] = list(anchor)
    if pivot: c["pivot"] = list(pivot)
    if depth is not None: c["depth"] = depth
    return c

def shadowed(name, pos, text, size, font, color="#FFFFFFFF", drop=3, anchor=None):
    # White text over a dark copy a few pixels down, so it reads over the sky: the copy is drawn
    # first. Only for texts that are the same in every language (the copy is never refilled).
    return node(name, pos, [widget(size, anchor=anchor)], [
        node("Shadow", (0, -drop), [label(text, size, font, color="#1B2230CC")]),
        node("Text", None, [label(text, size, font, color=color)])])

def card_title(name, pos, text, size, font, anchor=None):
    # A caption on a dark card: legible over the sky in any language.
    w, h = size
    need(f"card_{w}x{h}", svg(w, h, [f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{h//2-4}" fill="#2A384DD9" stroke="{OUTLINE}" stroke-width="3"/>']))
    return node(name, pos, [image(f"menu/card_{w}x{h}", size, anchor=anchor)], [
        node("Label", (0, 2), [label(text, (w - 40, h - 12), font)])])

def handler(target, method):
    return {"target": target, "method": method}

def button(clicks, key=None):
    c = {"type": "Button", "onClick": clicks}
    if key: c["key"] = key
    return c

def wide_button(name, pos, size, accent, icon_name, text, clicks, anchor=None, font=32, key=None):
    w, h = size
    need(f"button_{accent}_{w}x{h}", button_svg(w, h, accent))
    kids = []
    if icon_name:
        kids.append(node("Icon", (22 + 24, 3), [image(f"menu/{icon_name}", (48, 48), anchor=(0, 0.5))]))
        kids.append(node("Label", (22 + 52 + 8, 4), [label(text, (w - 100, h - 16), font, anchor=(0, 0.5), pivot=(0, 0.5), align="Left")]))
    else:
        kids.append(node("Label", (0, 4), [label(text, (w - 24, h - 16), font)]))
    return node(name, pos, [image(f"menu/button_{accent}_{w}x{h}", size, anchor=anchor, ray=True), button(clicks, key)], kids)

def round_button(name, pos, d, accent, icon_sprite, icon_size, clicks, anchor=None):
    need(f"round_{accent}_{d}", round_button_svg(d, accent))
    return node(name, pos, [image(f"menu/round_{accent}_{d}", (d, d), anchor=anchor, ray=True), button(clicks)], [
        node("Icon", (0, 1), [image(icon_sprite, (icon_size, icon_size))])])

def shade(name="Shade"):
    # Takes the pointer so that nothing under a dialog can be pressed.
    return node(name, None, [image("menu/shade", (4000, 4000), ray=True, color="#FFFFFFB0", depth=-10)])

MENU = "/Menu"
# This module as the reward panels' builders see it: its node helpers and its sprite list.
KIT = sys.modules[__name__]

# ---------------------------------------------------------------------------------------------
# The level list

TILE_W, TILE_H = 250, 262
LIST = "UI/PanelMaps/List"

def catalogue_maps():
    with open(os.path.join(SOURCE, "catalogue", "maps.json"), encoding="utf-8") as f:
        items = json.load(f)["items"]
    return [m for m in items if os.path.exists(os.path.join(SOURCE, "levels", f"map_{m['id']}.json"))]

def has_sprite(name):
    return os.path.exists(os.path.join(SOURCE, "sprites", name + ".svg"))

def tile(m):
    # Children by position: 0 the map's picture, 1 its name, 2 the coin lock (its first child holds
    # the price, the parent of the lock icons holds the sale badge third), 3 the video lock.
    path = f"{LIST}/Map{m['id']}"
    icon = m["icon"] if has_sprite(m["icon"]) else "menu/map_unknown"
    veil = lambda: node("Veil", (0, 40), [image(None, (196, 150), color="#101826A0", depth=-1)])
    lock1 = node("Lock1", None, [widget((TILE_W, TILE_H))], [
        node("PricePill", (0, -100), [image("menu/price_pill", (170, 44))], [
            node("Price", (14, 1), [label(str(m["price"]), (120, 38), 28, color="#323232FF")]),
            node("Coin", (-60, 0), [image("coin (1)", (34, 34))])]),
        node("LockIcons", (0, 78), [image("menu/lock", (78, 91), pivot=(0.5, 0.88))]),
        node("Sale", (88, 104), [image("menu/sale_badge", (86, 86))], [
            node("Amount", (0, 0), [label("", (76, 60), 18)])], active=False),
        veil(),
    ], active=False)
    inapp = m["buyType"] == "INAPP"
    if inapp:
        # Sold by the host's store, which this edition has not: locked as drawn, and no list
        # drawing changes it.
        lock2 = node("Lock2", None, [widget((TILE_W, TILE_H))], [
            veil(), node("Lock", (0, 42), [image("menu/lock", (78, 91))])])
    else:
        lock2 = node("Lock2", None, [widget((TILE_W, TILE_H))], [
            veil(),
            node("Video", (0, 46), [image("menu/icon_video", (80, 80))]),
            node("CountPill", (0, -100), [image("menu/price_pill", (170, 44))], [
                node("Count", (0, 1), [label(f"0/{m['price']}", (150, 38), 28)])]),
        ], active=False)
    return node(f"Map{m['id']}", None, [
        image("menu/tile", (TILE_W, TILE_H), ray=True),
        button([handler(".", "OpenMap")]),
        {"type": "MapItem", "mapID": m["id"], "mapPrice": m["price"], "buyType": m["buyType"],
         "lock1Gr": f"{path}/Lock1", "lock2Gr": f"{path}/Lock2", "lbcount": "" if inapp else f"{path}/Lock2/CountPill/Count",
         "lockIcons": f"{path}/Lock1/LockIcons"},
    ], [
        node("Icon", (0, 40), [image(icon, (196, 150))]),
        node("Name", (0, -58), [label(m["name"], (230, 34), 24)]),
        lock1,
        lock2,
    ])

def panel_maps(maps):
    return node("PanelMaps", None, [widget()], [
        card_title("Title", (0, -56), "选择关卡", (420, 76), 44, anchor=(0.5, 1)),
        wide_button("Back", (130, -52), (200, 72), "blue", "icon_back", "返回", [handler(MENU, "Back")], anchor=(0, 1)),
        node("List", (0, -18), [widget((4 * TILE_W + 3 * 26, 2 * TILE_H + 22)),
                                {"type": "Grid", "cellSize": [TILE_W, TILE_H], "spacing": [26, 22], "columns": 4, "centered": True},
                                {"type": "MapPages", "pageSize": 8, "prevButton": "UI/PanelMaps/Prev",
                                 "nextButton": "UI/PanelMaps/Next", "pageLabel": "UI/PanelMaps/Page"}],
             [tile(m) for m in maps]),
        round_button("Prev", (70, -18), 96, "slate", "menu/icon_arrow_left", 52, [handler(f"/List", "PrevPage")], anchor=(0, 0.5)),
        round_button("Next", (-70, -18), 96, "slate", "menu/icon_arrow_right", 52, [handler(f"/List", "NextPage")], anchor=(1, 0.5)),
        node("Page", (0, 32), [label("1 / 1", (200, 36), 26, anchor=(0.5, 0))]),
    ], active=False)

def confirm_map():
    # The dialog's first child is the question, filled with the map's name when it opens.
    return node("ConfirmDialog", None, [widget(depth=50)], [
        node("Question", (0, 50), [label("确定要购买 {0} ?", (500, 110), 34, depth=2)]),
        shade(),
        node("Panel", (0, 0), [image("menu/panel_560x340", (560, 340), ray=True)]),
        wide_button("Yes", (-120, -96), (220, 76), "green", None, "是", [handler(MENU, "ConfirmUnlockMap")], key="Enter"),
        wide_button("No", (120, -96), (220, 76), "slate", None, "取消", [handler(MENU, "HideConfirmUnlockmap")]),
    ], active=False)

def confirm_quit():
    return node("ConfirmQuit", None, [widget(depth=60)], [
        shade(),
        node("Panel", (0, 0), [image("menu/panel_560x340", (560, 340), ray=True)], [
            node("Question", (0, 50), [label("Do you really want to quit?", (500, 110), 34)]),
            wide_button("Yes", (-120, -96), (220, 76), "red", None, "是", [handler(MENU, "YesExit")]),
            wide_button("No", (120, -96), (220, 76), "slate", None, "否", [handler(MENU, "NoExit")], key="Escape"),
        ]),
    ], active=False)

def panel_menu():
    switches = node("Switches", (40, 40), [widget((3 * 100, 96), anchor=(0, 0), pivot=(0, 0))], [
        round_button(n, (48 + 100 * i, 48), 92, "slate", icon, 70, [handler(MENU, method)], anchor=(0, 0))
        for i, (n, icon, method) in enumerate([("Sound", "SoundOn", "Sound"), ("Vibrate", "VibrateOn", "Vibrate"),
                                               ("SlowMo", "SlowmoOff", "SlowMo")])])
    return node("PanelMenu", None, [widget()], [
        node("TitleGroup", (0, -150), [widget((900, 200), anchor=(0.5, 1))], [
            shadowed("Title", (0, 10), "BRONDIX", (900, 150), 132, drop=6),
            node("Underline", (0, -74), [image(None, (420, 8), color="#F2B807FF")]),
        ]),
        wide_button("Play", (0, -60), (340, 110), "green", "icon_play", "开始", [handler(MENU, "Play")], font=46, key="Enter"),
        switches,
        round_button("MoreGames", (-150, 88), 92, "blue", "menu/icon_more", 56, [handler(MENU, "MoreGames")], anchor=(1, 0)),
        round_button("Exit", (-50, 88), 92, "red", "menu/icon_exit", 56, [handler(MENU, "Exit")], anchor=(1, 0)),
        online_panel.gift_box(KIT),
        coin_shop.menu_lucky_button(KIT),
        spin_panel.menu_button(KIT),
    ])

def coin_card():
    return node("Coins", (-24, -22), [image("menu/card_coins", (270, 68), anchor=(1, 1), pivot=(1, 1), depth=40)], [
        node("Icon", (36, 0), [image("coin (1)", (52, 52), anchor=(0, 0.5))]),
        node("Count", (70, 2), [label("0", (150, 46), 34, anchor=(0, 0.5), pivot=(0, 0.5), align="Left", color="#FFE066FF")]),
        round_button("ShopCoins", (-32, 0), 52, "green", "menu/icon_plus", 36, [handler(MENU, "ShopCoins")], anchor=(1, 0.5)),
    ])

def build_scene():
    need("shade", shade_svg())
    need("backdrop", backdrop_svg())
    for k, v in ICONS.items():
        need(k, v)
    need("tile", button_svg(TILE_W, TILE_H, "slate", r=24))
    need("price_pill", svg(170, 44, [f'<rect x="2" y="2" width="166" height="40" rx="20" fill="#F4EEDC" stroke="{OUTLINE}" stroke-width="3"/>']))
    need("card_coins", svg(270, 68, [f'<rect x="2" y="2" width="266" height="64" rx="20" fill="#2A384DD9" stroke="{OUTLINE}" stroke-width="3"/>']))
    need("panel_560x340", panel_svg(560, 340))
    online_panel.sprites(KIT)
    coin_shop.sprites(KIT, "menu")

    maps = catalogue_maps()
    language = {"type": "MenugameLanguage",
                "lbTitleGame": "UI/PanelMenu/TitleGroup/Title/Text", "lbPlay": "UI/PanelMenu/Play/Label",
                "lbTitleConfirmQuit": "UI/ConfirmQuit/Panel/Question", "lbYesQuit": "UI/ConfirmQuit/Panel/Yes/Label",
                "lbNoQuit": "UI/ConfirmQuit/Panel/No/Label", "lbTitleMap": "UI/PanelMaps/Title/Label",
                "lbConfirmBuyMap": "UI/ConfirmDialog/Question", "lbYesMap": "UI/ConfirmDialog/Yes/Label",
                "lbNoMap": "UI/ConfirmDialog/No/Label", "lbBackMap": "UI/PanelMaps/Back/Label",
                "lbTitleShopCoin": "UI/PanelShopCoins/Panel/Title"}
    menu = node("Menu", None, [
        {"type": "MenuGame", "panelMenu": "UI/PanelMenu", "panelMaps": "UI/PanelMaps",
         "soundIcon": "UI/PanelMenu/Switches/Sound/Icon", "vibrateIcon": "UI/PanelMenu/Switches/Vibrate/Icon",
         "slowMoIcon": "UI/PanelMenu/Switches/SlowMo/Icon", "confirmQuit": "UI/ConfirmQuit",
         "panelshopcoins": "UI/PanelShopCoins", "cointextmenu": "UI/Coins/Count", "mapList": LIST,
         "confirmDialog": "UI/ConfirmDialog"},
        {"type": "AudioSource", "clip": "menu_music", "loop": True, "volume": 0.6},
        language,
    ])
    ui = node("UI", None, [{"type": "Canvas"}], [
        node("Backdrop", None, [image("menu/backdrop", (1280, 720), depth=-100)]),
        panel_menu(),
        panel_maps(maps),
        coin_card(),
        confirm_map(),
        confirm_quit(),
        coin_shop.menu_shop(KIT),
        online_panel.dialog(KIT),
        coin_shop.menu_lucky(KIT),
        spin_panel.lucky_spin(KIT),
        daily_panel.daily_bonus(KIT),
    ])
    # The settings object lives from the first scene on; the copy a later load of the menu makes
    # removes itself.
    config = node("GameConfig", None, [{"type": "GameConfig"}])
    return {"objects": [config, menu, ui]}

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)

def dump(doc):
    return json.dumps(doc, ensure_ascii=False, indent=1) + "\n"

def main():
    global ROOT
    if len(sys.argv) > 1:
        ROOT = os.path.abspath(sys.argv[1])
    scene = build_scene()
    write(os.path.join(ROOT, "scenes", "MenuGame.json"), dump(scene))
    for name, text in sorted(SPRITES.items()):
        write(os.path.join(ROOT, "sprites", "menu", name + ".svg"), text)
    for name, text in sorted(spin_panel.sprites().items()):
        write(os.path.join(ROOT, "sprites", name + ".svg"), text)
    for on in (True, False):
        suffix = "On" if on else "Off"
        write(os.path.join(ROOT, "sprites", "Vibrate" + suffix + ".svg"), switch_icon(on, vibrate_figure))
        write(os.path.join(ROOT, "sprites", "Slowmo" + suffix + ".svg"), switch_icon(on, slowmo_figure))

if __name__ == "__main__":
    main()
