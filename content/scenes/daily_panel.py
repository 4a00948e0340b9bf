"""The daily-bonus dialog of the menu scene: six tiles of the ladder (amounts from
rewards/daily_bonus.json), today's tile framed, and the claim button. make_menu_scene.py calls it
with itself as `kit`, the module holding the node and sprite helpers.
"""
import json, os

from ui_art import OUTLINE, svg

DIALOG = "UI/DailyBonus/Dialog"
DAILY = "/DailyBonus"
TILE_W, TILE_H, GAP = 132, 176, 14
# Each rung's picture: the pile grows with the ladder, the last rung is a chest.
RUNG_ICONS = ["CoinIcon", "coin (2)", "coin (3)", "coin (4)", "coin (5)", "menu/coin_chest"]


def prizes(source):
    with open(os.path.join(source, "rewards", "daily_bonus.json"), encoding="utf-8") as f:
        return json.load(f)["dailyPrizes"]


def tile_svg():
    # Light tiles: the dark and grey captions the dialog colours them with read on them.
    w, h = TILE_W, TILE_H
    return svg(w, h, [f'<rect x="3" y="7" width="{w-6}" height="{h-10}" rx="18" fill="#C9BFA6" stroke="{OUTLINE}" stroke-width="3"/>',
                      f'<rect x="3" y="3" width="{w-6}" height="{h-10}" rx="18" fill="#F4EEDC" stroke="{OUTLINE}" stroke-width="3"/>',
                      f'<rect x="12" y="10" width="{w-24}" height="34" rx="10" fill="#E6DDC4"/>'])


def today_svg():
    w, h = TILE_W + 20, TILE_H + 20
    return svg(w, h, [f'<rect x="4" y="4" width="{w-8}" height="{h-8}" rx="24" fill="#FFE27A" opacity="0.45"/>',
                      f'<rect x="6" y="6" width="{w-12}" height="{h-12}" rx="22" fill="none" stroke="#F2B807" stroke-width="7"/>'])


def chest_svg():
    return svg(128, 128, [
        f'<path d="M 22 58 Q 22 26 64 26 Q 106 26 106 58 Z" fill="#A0642E" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>',
        f'<ellipse cx="64" cy="58" rx="40" ry="10" fill="#F2B807" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<circle cx="48" cy="52" r="9" fill="#FFD43B" stroke="{OUTLINE}" stroke-width="2"/>',
        f'<circle cx="74" cy="50" r="9" fill="#FFD43B" stroke="{OUTLINE}" stroke-width="2"/>',
        f'<rect x="20" y="60" width="88" height="48" rx="6" fill="#B8733A" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<path d="M 20 76 H 108" stroke="#7A4A22" stroke-width="5"/>',
        f'<rect x="56" y="66" width="16" height="22" rx="3" fill="#F2B807" stroke="{OUTLINE}" stroke-width="2.5"/>',
    ])


def item(kit, k, amount):
    n = kit.node
    x = (k - 2.5) * (TILE_W + GAP)
    return n(f"Item{k}", (x, -6), [kit.widget((TILE_W, TILE_H))], [
        n("Today", None, [kit.image("menu/daily_today", (TILE_W + 20, TILE_H + 20))], active=False),
        n("Tile", None, [kit.image("menu/daily_tile", (TILE_W, TILE_H))]),
        n("Day", (0, 58), [kit.label(f"第 {k + 1}", (TILE_W - 16, 32), 24, color="#808080FF")]),
        n("Icon", (0, 6), [kit.image(RUNG_ICONS[k], (78, 78))]),
        n("Amount", (0, -58), [kit.label(str(amount), (TILE_W - 16, 38), 32, color="#808080FF")]),
        n("Tick", (54, 78), [kit.image("menu/tick", (40, 40))], active=False),
        n("Locker", (0, 6), [kit.image("menu/lock", (48, 56))], active=False),
    ])


def daily_bonus(kit):
    """The daily dialog, a child of the menu's canvas, over everything but the quit question."""
    kit.need("daily_tile", tile_svg())
    kit.need("daily_today", today_svg())
    kit.need("coin_chest", chest_svg())
    kit.need("panel_960x500", kit.panel_svg(960, 500))
    n = kit.node
    amounts = prizes(kit.SOURCE)
    dialog = n("Dialog", None, [kit.widget()], [
        kit.shade(),
        n("Board", None, [kit.image("menu/panel_960x500", (960, 500), ray=True)], [
            n("Title", (0, 190), [kit.label("每日奖励", (600, 64), 46, color="#FFE066FF")]),
            n("Items", (0, 10), [kit.widget((900, 200))], [item(kit, k, a) for k, a in enumerate(amounts)]),
            kit.wide_button("Claim", (0, -178), (280, 88), "green", None, "领取", [kit.handler(DAILY, "TakePrize")],
                            font=38),
        ]),
    ], active=False)
    return n("DailyBonus", None, [kit.widget(depth=80), {
        "type": "DailyBonusPanel", "dialog": DIALOG, "items": f"{DIALOG}/Board/Items",
        "cointextmenu": "UI/Coins/Count"}], [dialog])
