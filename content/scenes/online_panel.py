"""The online-time reward of the menu scene: the gift box with its running clock and its marker
on the title panel, and the dialog with one tile per stage over the clock or the collect button.

The builders take the generator module (`k`) for its node helpers and sprite list, so the menu
scene keeps one style. The stages and their coins are the game's own (six stages, 10 to 60
minutes); the tiles are only drawn here and filled by the game when the dialog opens.
"""
from ui_art import ACCENTS, OUTLINE, svg

UI = "UI/OnlineReward"  # the reward's object: always active, so the clock runs behind every panel
DIALOG = f"{UI}/Dialog"
GIFT = "UI/PanelMenu/GiftBox"
STAGES = [(10, 100), (20, 200), (30, 300), (40, 500), (50, 800), (60, 1300)]
TILE_W, TILE_H = 200, 150
GOLD, GOLD_SHADE, GOLD_LIGHT = ACCENTS["gold"]
RED, RED_SHADE, _ = ACCENTS["red"]
GREEN, GREEN_SHADE, _ = ACCENTS["green"]
S = f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'


def gift_svg():
    # A red box with a gold ribbon and bow; the lid overhangs the box.
    return svg(128, 128, [
        f'<rect x="18" y="56" width="92" height="62" rx="8" fill="{RED_SHADE}" {S}/>',
        f'<rect x="18" y="56" width="92" height="22" fill="{RED}" opacity="0.5"/>',
        f'<rect x="10" y="40" width="108" height="26" rx="8" fill="{RED}" {S}/>',
        f'<rect x="54" y="40" width="20" height="78" fill="{GOLD}" {S}/>',
        f'<path d="M 64 40 C 44 14 22 22 34 36 C 40 42 54 42 64 40 Z" fill="{GOLD}" {S}/>',
        f'<path d="M 64 40 C 84 14 106 22 94 36 C 88 42 74 42 64 40 Z" fill="{GOLD}" {S}/>',
        f'<circle cx="64" cy="40" r="8" fill="{GOLD_LIGHT}" {S}/>',
        f'<path d="M 18 46 H 52" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.45"/>',
    ])


def marker_svg():
    return svg(44, 44, [f'<circle cx="22" cy="22" r="19" fill="{RED}" stroke="#FFFFFF" stroke-width="3"/>'])


def clock_pill_svg(w, h):
    return svg(w, h, [f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{h//2-2}" fill="#1B2533E6" stroke="{OUTLINE}" stroke-width="3"/>'])


def clock_icon_svg():
    return svg(40, 40, [
        f'<circle cx="20" cy="21" r="15" fill="#FFFFFF" {S}/>',
        f'<path d="M 20 21 V 12 M 20 21 L 27 25" stroke="{OUTLINE}" stroke-width="3.5" stroke-linecap="round"/>',
        f'<path d="M 14 4 H 26" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>',
    ])



def stage_tile_svg():
    w, h = TILE_W, TILE_H
    return svg(w, h, [
        f'<rect x="3" y="7" width="{w-6}" height="{h-10}" rx="18" fill="#243247" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="3" y="3" width="{w-6}" height="{h-10}" rx="18" fill="#4C6384" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="12" y="{h-48}" width="{w-24}" height="34" rx="12" fill="#1B2533" opacity="0.55"/>',
    ])


def sprites(k):
    k.need("gift_box", gift_svg())
    k.need("marker", marker_svg())
    k.need("clock_pill_150x48", clock_pill_svg(150, 48))
    k.need("clock_pill_200x52", clock_pill_svg(200, 52))
    k.need("icon_clock", clock_icon_svg())
    k.need("stage_tile", stage_tile_svg())
    k.need("panel_800x540", k.panel_svg(800, 540))
    k.need("button_green_300x84", k.button_svg(300, 84, "green"))


def clock(k, name, pos, pill, size, font, mins, secs):
    # Minutes and seconds as two labels about a colon, on a dark pill.
    w, h = size
    return k.node(name, pos, [k.image(f"menu/{pill}", size)], [
        k.node("Icon", (-w / 2 + 28, 1), [k.image("menu/icon_clock", (h - 14, h - 14))]),
        k.node(mins, (6, 2), [k.label("00", (58, h - 8), font, pivot=(1, 0.5), align="Right")]),
        k.node("Colon", (14, 4), [k.label(":", (16, h - 8), font)]),
        k.node(secs, (22, 2), [k.label("00", (58, h - 8), font, pivot=(0, 0.5), align="Left")]),
    ])


def gift_box(k):
    """The gift box on the title panel, left of the play button: it opens the dialog, shakes and
    shows its marker while a stage waits, and its clock runs below it."""
    box = k.node("Box", None, [k.image("menu/gift_box", (128, 128), ray=True, pivot=(0.5, 0.2)),
                               {"type": "Button", "onClick": [k.handler("/OnlineReward", "ShowDiaglog")]}], [
        k.node("Marker", (46, 92), [k.image("menu/marker", (44, 44))], [
            k.node("Mark", (0, 2), [k.label("!", (30, 36), 30)])], active=False),
    ])
    return k.node("GiftBox", (130, 60), [k.widget((180, 200), anchor=(0, 0.5))], [
        k.node("BoxPlace", (0, -38), [k.widget((128, 128))], [box]),
        clock(k, "Clock", (0, -84), "clock_pill_150x48", (150, 48), 28, "Min", "Sec"),
    ])


def stage_tile(k, i, minutes, coins):
    # Children: the background, the coin, the prize, the time, the tick of a reached stage.
    path = f"{DIALOG}/Panel/Stages/Stage{i}"
    return k.node(f"Stage{i}", None, [k.widget((TILE_W, TILE_H)),
                                      {"type": "OnlineItem", "lbPrize": f"{path}/Prize", "lbTime": f"{path}/Time",
                                       "tick": f"{path}/Tick", "nen": f"{path}/Back"}], [
        k.node("Back", None, [k.image("menu/stage_tile", (TILE_W, TILE_H))]),
        k.node("Coin", (-50, 28), [k.image("coin (1)", (56, 56))]),
        k.node("Prize", (26, 28), [k.label(str(coins), (110, 48), 36, color="#FFD54AFF")]),
        k.node("Time", (0, -42), [k.label(f"{minutes:02}:00", (160, 34), 26)]),
        k.node("Tick", (0, -42), [k.image("menu/tick", (48, 48))], active=False),
    ])


def dialog(k):
    """The reward's object and its dialog, above the menu's panels: six stage tiles, the clock
    while the next stage is on its way and collect in its place once one is reached. The menu's
    coin counter, drawn above every dialog, is the one a collection refreshes."""
    stages = k.node("Stages", (0, 18), [k.widget((3 * TILE_W + 2 * 24, 2 * TILE_H + 20)),
                                        {"type": "Grid", "cellSize": [TILE_W, TILE_H], "spacing": [24, 20],
                                         "columns": 3, "centered": True}],
                    [stage_tile(k, i, m, c) for i, (m, c) in enumerate(STAGES)])
    collect = k.node("Collect", (0, -202), [k.image("menu/button_green_300x84", (300, 84), ray=True),
                                            {"type": "Button", "onClick": [k.handler("/OnlineReward", "Collect")]}], [
        k.node("Label", (0, 4), [k.label("领取", (270, 60), 36)])])
    run = clock(k, "TimeRun", (0, -198), "clock_pill_200x52", (200, 52), 32, "Min", "Sec")
    panel = k.node("Panel", None, [k.image("menu/panel_800x540", (800, 540), ray=True)], [
        k.node("Title", (0, 222), [k.label("在线奖励", (460, 60), 42)]),
        stages,
        collect,
        run,
        k.round_button("Close", (-26, -26), 64, "red", "menu/icon_close", 36, [k.handler("/OnlineReward", "Hide")], anchor=(1, 1)),
    ])
    # Escape closes it as the close button does.
    panel["children"][-1]["components"][1]["key"] = "Escape"
    d = k.node("Dialog", None, [k.widget(depth=80)], [k.shade(), panel], active=False)
    p = f"{DIALOG}/Panel"
    reward = {"type": "OnlineReward", "dialog": DIALOG, "listItem": f"{p}/Stages", "tingObject": f"{GIFT}/BoxPlace/Box/Marker",
              "collectBox": f"{p}/Collect", "title": f"{p}/Title", "collectLabel": f"{p}/Collect/Label",
              "minLabel": f"{p}/TimeRun/Min", "secLabel": f"{p}/TimeRun/Sec",
              "minLabelOut": f"{GIFT}/Clock/Min", "secLabelOut": f"{GIFT}/Clock/Sec",
              "timeRunOBJ": f"{p}/TimeRun", "lbCoin": "UI/Coins/Count", "giftBox": f"{GIFT}/BoxPlace/Box",
              "coinCounter": "/Menu"}
    return k.node("OnlineReward", None, [k.widget(), reward], [d])
