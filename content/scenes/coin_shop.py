"""Coins for videos, in both scenes: the coin shop's packs (the menu's with their first-time
badges, the HUD's) and the lucky-coins panels whose three digits roll after a video.

The builders take the generator module (`k`) for its node helpers and sprite list and the sprite
folder it writes (`menu` or `hud`), so each scene keeps its own style. The packs come from
rewards/coin_packs.json: the shop shows what the game pays.
"""
import json, os

from ui_art import ACCENTS, OUTLINE, svg

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLD, GOLD_SHADE, GOLD_LIGHT = ACCENTS["gold"]
RED, RED_SHADE, RED_LIGHT = ACCENTS["red"]
S = f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
PACK_W, PACK_H = 230, 210
VIDEO_COINS = 10000  # what every pack's video pays, beside the pack's own coins


def packs():
    with open(os.path.join(CONTENT, "rewards", "coin_packs.json"), encoding="utf-8") as f:
        return json.load(f)["packs"]


def spaced(n):
    return f"{n:,}".replace(",", " ")


def coin_pile_svg(n):
    # n gold coins: stacks side by side, the dearer packs taller.
    w, h = 150, 110
    body = []
    stacks = [(75, n)] if n <= 2 else [(45, (n + 1) // 2), (105, n // 2)]
    for cx, count in stacks:
        for j in range(count + 1):
            y = 92 - j * 14
            body.append(f'<ellipse cx="{cx}" cy="{y+4}" rx="32" ry="11" fill="{GOLD_SHADE}" {S}/>')
            body.append(f'<ellipse cx="{cx}" cy="{y}" rx="32" ry="11" fill="{GOLD}" {S}/>')
        top = 92 - count * 14
        body.append(f'<ellipse cx="{cx}" cy="{top}" rx="20" ry="6" fill="none" stroke="{GOLD_LIGHT}" stroke-width="3"/>')
    return svg(w, h, body)


def badge_svg():
    # A red ribbon across the pack's corner.
    return svg(150, 44, [
        f'<path d="M 4 6 H 146 L 136 22 L 146 38 H 4 Z" fill="{RED}" {S}/>',
        f'<path d="M 10 12 H 128" stroke="{RED_LIGHT}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>',
    ])


def pack_tile_svg():
    w, h = PACK_W, PACK_H
    return svg(w, h, [
        f'<rect x="3" y="8" width="{w-6}" height="{h-11}" rx="20" fill="#243247" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="3" y="3" width="{w-6}" height="{h-11}" rx="20" fill="#4C6384" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="14" y="{h-62}" width="{w-28}" height="44" rx="16" fill="{ACCENTS["green"][0]}" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="26" y="{h-56}" width="{w-52}" height="7" rx="3" fill="{ACCENTS["green"][2]}" opacity="0.7"/>',
    ])


def digit_box_svg(w=76, h=96):
    return svg(w, h, [
        f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="12" fill="#1B2533" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="8" y="{h/2-1:.0f}" width="{w-16}" height="2" fill="#4C6384"/>',
    ])


def sprites(k, folder):
    for p in packs():
        k.need(f"pack_coins_{pile(p)}", coin_pile_svg(pile(p)))
    k.need("pack_tile", pack_tile_svg())
    k.need("first_badge", badge_svg())
    if folder == "menu":
        k.need("digit_box", digit_box_svg())
        k.need("panel_820x560", k.panel_svg(820, 560))
        k.need("panel_600x400", k.panel_svg(600, 400))
        k.need("icon_lucky", lucky_icon_svg())
    else:
        k.need("panel_820x560", k.panel_svg(820, 560))
        k.need("round_red_64", k.round_button_svg(64, "red"))
        k.need("icon_close", svg(48, 48, [
            f'<path d="M 14 14 L 34 34 M 34 14 L 14 34" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>',
            '<path d="M 14 14 L 34 34 M 34 14 L 14 34" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>']))


def lucky_icon_svg():
    # Three coins stacked under a question mark, as on the HUD's lucky-coins button.
    return svg(64, 64, [
        f'<ellipse cx="32" cy="50" rx="18" ry="7" fill="{GOLD_SHADE}" {S}/>',
        f'<ellipse cx="32" cy="42" rx="18" ry="7" fill="{GOLD}" {S}/>',
        f'<ellipse cx="32" cy="34" rx="18" ry="7" fill="{GOLD_LIGHT}" {S}/>',
        f'<path d="M 25 16 Q 25 6 33 6 Q 41 6 41 13 Q 41 18 33 21 V 25" fill="none" stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"/>',
        '<path d="M 25 16 Q 25 6 33 6 Q 41 6 41 13 Q 41 18 33 21 V 25" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>'])


def pile(p):
    # One to six coins on the pack's picture, by its place among the packs.
    amounts = sorted(q["coins"] for q in packs())
    return 1 + min(5, amounts.index(p["coins"]) * 6 // max(1, len(amounts)))


def pack_tile(k, folder, p, kind, list_path, counter):
    # Children: the picture, the amount, the video strip, the first-time badge (menu packs: its
    # second child is the caption the game fills).
    path = f"{list_path}/Pack{p['id']}"
    kids = [
        k.node("Coins", (0, 56), [k.image(f"{folder}/pack_coins_{pile(p)}", (150, 110))]),
        k.node("Amount", (0, -22), [k.label(spaced(p["coins"]), (200, 44), 36, color="#FFD54AFF")]),
        k.node("Watch", (0, -65), [k.widget((200, 44))], [
            k.node("Icon", (-62, 3), [k.image(f"{folder}/icon_video", (40, 40))]),
            k.node("Label", (18, 3), [k.label(f"+{spaced(VIDEO_COINS)}", (130, 34), 26)]),
        ]),
    ]
    fields = {"type": kind, "id": p["id"], "coins": p["coins"], "lbCoins": f"{path}/Amount", "coinCounter": counter}
    if kind == "ItemInapp":
        kids.append(k.node("FirstTime", (-30, 98), [k.widget((150, 44))], [
            k.node("Ribbon", None, [k.image(f"{folder}/first_badge", (150, 44))]),
            k.node("Label", (-6, 1), [k.label("首次双倍", (126, 34), 22)]),
        ], active=False))
        fields["firstTimeicon"] = f"{path}/FirstTime"
    return k.node(f"Pack{p['id']}", None, [
        k.image(f"{folder}/pack_tile", (PACK_W, PACK_H), ray=True),
        {"type": "Button", "onClick": [k.handler(".", "callpurchase")]},
        fields,
    ], kids)


def pack_grid(k, folder, kind, list_path, counter, pos):
    return k.node("Packs", pos, [k.widget((3 * PACK_W + 2 * 22, 2 * PACK_H + 18)),
                                 {"type": "Grid", "cellSize": [PACK_W, PACK_H], "spacing": [22, 18],
                                  "columns": 3, "centered": True}],
                  [pack_tile(k, folder, p, kind, list_path, counter) for p in packs()])


def menu_shop(k):
    """The menu's coin shop: six packs, each a video that pays 10 000 coins and then the pack's
    own coins, doubled the first time. The menu's coin counter stays drawn above it."""
    root = "UI/PanelShopCoins"
    close = k.round_button("Close", (-26, -26), 64, "red", "menu/icon_close", 36,
                           [k.handler("/PanelShopCoins", "callclose")], anchor=(1, 1))
    close["components"][1]["key"] = "Escape"
    return k.node("PanelShopCoins", None, [
        k.widget(depth=70),
        {"type": "ShopCoins", "listInAppItem": f"{root}/Panel/Packs", "coinCounter": "/Menu",
},
    ], [
        k.shade(),
        k.node("Panel", None, [k.image("menu/panel_820x560", (820, 560), ray=True)], [
            k.node("Title", (0, 230), [k.label("金币商店", (420, 60), 42)]),
            pack_grid(k, "menu", "ItemInapp", f"{root}/Panel/Packs", "/Menu", (0, -36)),
            close,
        ]),
    ], active=False)


def digits(k, folder, box, font):
    return k.node("Digits", (0, 30), [k.widget((270, 100))], [
        k.node(n, (-88 + 88 * i, 0), [k.image(f"{folder}/digit_box", box)], [
            k.node("Digit", (0, 2), [k.label("-", (box[0] - 6, box[1] - 10), font, color="#FFD54AFF")])])
        for i, n in enumerate(["One", "Two", "Three"])])


def menu_lucky_button(k):
    # On the title panel under the gift box: opens the lucky coins.
    b = k.round_button("FreeCoins", (130, -120), 92, "gold", "menu/icon_lucky", 62,
                       [k.handler("/PanelWatchAds", "ShowPanel")], anchor=(0, 0.5))
    return b


def menu_lucky(k):
    """The menu's lucky coins: a video, then the three digits roll for two seconds and stop on
    the coins won (100 to 998)."""
    root = "UI/PanelWatchAds"
    p = f"{root}/Panel/Box"
    watch = k.wide_button("Watch", (-120, -126), (220, 76), "green", "icon_video", "观看",
                          [k.handler("/PanelWatchAds", "WatchAds")])
    cancel = k.wide_button("Cancel", (120, -126), (220, 76), "slate", None, "取消",
                           [k.handler("/PanelWatchAds", "HidePanel")])
    cancel["components"][1]["key"] = "Escape"
    panel = k.node("Panel", None, [k.widget(depth=75)], [
        k.shade(),
        k.node("Box", None, [k.image("menu/panel_600x400", (600, 400), ray=True)], [
            k.node("Title", (0, 142), [k.label("试试手气", (500, 56), 40)]),
            digits(k, "menu", (76, 96), 60),
            k.node("Range", (0, -50), [k.label("100 - 998", (300, 34), 26, color="#FFE7A3FF")]),
            watch,
            cancel,
        ]),
    ], active=False)
    return k.node("PanelWatchAds", None, [
        k.widget(),
        {"type": "PanelWatchAdsMenu", "panel": f"{root}/Panel", "one": f"{p}/Digits/One/Digit",
         "two": f"{p}/Digits/Two/Digit", "three": f"{p}/Digits/Three/Digit", "coinCounter": "/Menu",
         "lbTitle": f"{p}/Title", "lbWatch": f"{p}/Watch/Label", "lbCancel": f"{p}/Cancel/Label"},
    ], [panel])


def hud_shop(k):
    """The HUD's coin shop: the same packs; a pack's video pays 10 000 coins and the pack's own
    coins, doubled the first time (the HUD keeps the first-time markers as the menu does)."""
    return k.node("PanelShopCoins", None, [k.widget(depth=70)], [
        k.shade(),
        k.node("Panel", None, [k.image("hud/panel_820x560", (820, 560), ray=True)], [
            k.keyed(k.node("Title", (0, 236), [k.label("金币商店", (600, 56), 40)]), "SHOP_COIN"),
            pack_grid(k, "hud", "ItemInappCanvas", "UI/PanelShopCoins/Panel/Packs", "/IngameUI", (0, -30)),
            k.node("Close", (-26, -26), [k.image("hud/round_red_64", (64, 64), anchor=(1, 1), ray=True),
                                         {"type": "Button", "onClick": [k.handler("/IngameUI", "CloseShopCoins")]}], [
                k.node("Icon", (0, 1), [k.image("hud/icon_close", (36, 36))])]),
        ]),
    ], active=False)


def hud_lucky_component():
    """The HUD lucky-coins panel's component: its digits and the counter it refreshes."""
    p = "UI/PanelLuckyCoins/Panel/Digits"
    return {"type": "WatchAdsTryLuck", "one": f"{p}/One/Digit", "two": f"{p}/Two/Digit",
            "three": f"{p}/Three/Digit", "coinCounter": "/IngameUI"}
