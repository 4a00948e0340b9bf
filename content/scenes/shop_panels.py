"""The three shop panels of the gameplay scene: characters, vehicles and props, one tile for every
catalogue item that has a template (and the "none" tile of the vehicles and the props), in the
catalogue's order, priced from the catalogue. make_gameplay_scene.py calls build() with itself as
the kit of drawing helpers and puts the panels under the interface's canvas.

A tile's children by position: 0 the name, 1 the picture, 2 the price group (pill, coin, price
text), then the coin lock (the swinging padlock), the video lock (camera and counter), the
sale badge and the mark of the item in use. A tile that is never sold for coins (the "none" tile, a video tile) starts with its
price group hidden: nothing shows it again.
"""
import json, math, os

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # the content folder read

TILE_W, TILE_H, GAP = 156, 180, 12
MAX_COLUMNS = 7
BAND = 52      # the bottom of the name band, from the top of the tile
PRICE_Y = -64  # the price pill and the video counter, from the middle of the tile
TITLE_H, PAD = 84, 30

# (object name, ShopUI type, shop type number, catalogue file, template pattern, title key, yes/no fields)
PANELS = [
    ("CharacterList", "ShopUI", "Charater", 0, "characters", "characters/stickman_{id}.json", "PANEL_CHARACTER",
     "lbPanelCharacter", "lbYesChar", "lbNoChar"),
    ("VehicleList", "ShopUI", "Vehicle", 1, "vehicles", "vehicles/vehicle_{id}.json", "PANEL_VEHICLE",
     "lbPanelVehicle", "lbYesVe", "lbNoVe"),
    ("PropList", "PropsUI", "Prop", 2, "props", "props/prop_{id}.json", "PANEL_PROP",
     "lbPanelProp", "lbYesProp", "lbNoProp"),
]

# The panels' captions for the scene's language component: title, yes and no of each panel.
LANGUAGE_LINKS = {}
for _name, *_rest in PANELS:
    _title, _yes, _no = _rest[-3:]
    LANGUAGE_LINKS[_title] = f"UI/{_name}/Panel/Board/Title"
    LANGUAGE_LINKS[_yes] = f"UI/{_name}/Panel/ConfirmDialog/Yes/Label"
    LANGUAGE_LINKS[_no] = f"UI/{_name}/Panel/ConfirmDialog/No/Label"


def _read(rel):
    with open(os.path.join(SOURCE, rel), encoding="utf-8") as f:
        return json.load(f)


def _texts():
    return _read(os.path.join("lang", "LanguageData.json"))


def _items(catalogue, pattern):
    items = _read(os.path.join("catalogue", catalogue + ".json"))["items"]
    return [i for i in items if i["id"] == -1 or os.path.exists(os.path.join(SOURCE, pattern.format(id=i["id"])))]


def _has_sprite(name):
    return bool(name) and os.path.exists(os.path.join(SOURCE, "sprites", name + ".svg"))


def _sprites(k):
    S = f'stroke="{k.OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
    gold = k.ACCENTS["gold"]
    # The tile: a slate card with a darker band under the name, so the name reads on any picture.
    fill, shade, _light = k.ACCENTS["slate"]
    w, h, r = TILE_W, TILE_H, 18
    k.need("shop_tile", k.svg(w, h, [
        f'<rect x="3" y="8" width="{w-6}" height="{h-11}" rx="{r}" fill="{shade}" stroke="{k.OUTLINE}" stroke-width="3"/>',
        f'<rect x="3" y="3" width="{w-6}" height="{h-11}" rx="{r}" fill="{fill}" stroke="{k.OUTLINE}" stroke-width="3"/>',
        f'<path d="M 4.5 {BAND} V {3+r} A {r-1.5} {r-1.5} 0 0 1 {3+r} 4.5 H {w-3-r} A {r-1.5} {r-1.5} 0 0 1 {w-4.5} {3+r} V {BAND} Z" fill="{shade}"/>',
        f'<path d="M 4.5 {BAND} H {w-4.5}" stroke="{k.OUTLINE}" stroke-width="2" opacity="0.5"/>']))
    k.need("shop_pill", k.svg(132, 38, [
        f'<rect x="2" y="2" width="128" height="34" rx="17" fill="#F4EEDC" stroke="{k.OUTLINE}" stroke-width="3"/>']))
    # Riding without a vehicle, placing no prop: an empty ring with a bar through it.
    k.need("shop_none", k.svg(256, 256, [
        f'<circle cx="128" cy="128" r="82" fill="none" stroke="{k.OUTLINE}" stroke-width="34"/>',
        '<circle cx="128" cy="128" r="82" fill="none" stroke="#FFFFFF" stroke-width="20"/>',
        f'<path d="M 70 186 L 186 70" stroke="{k.OUTLINE}" stroke-width="34" stroke-linecap="round"/>',
        '<path d="M 70 186 L 186 70" stroke="#FFFFFF" stroke-width="20" stroke-linecap="round"/>']))
    k.need("shop_unknown", k.svg(256, 256, [
        f'<path d="M 98 96 Q 98 60 128 60 Q 158 60 158 90 Q 158 112 128 122 V 146" fill="none" stroke="{k.OUTLINE}" stroke-width="28" stroke-linecap="round"/>',
        '<path d="M 98 96 Q 98 60 128 60 Q 158 60 158 90 Q 158 112 128 122 V 146" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>',
        f'<circle cx="128" cy="188" r="15" fill="#FFFFFF" {S}/>']))
    # The padlock of a coin tile; it swings from its shackle.
    k.need("shop_lock", k.svg(48, 56, [
        f'<path d="M 13 25 V 17 A 11 11 0 0 1 35 17 V 25" fill="none" stroke="{k.OUTLINE}" stroke-width="9"/>',
        '<path d="M 13 25 V 17 A 11 11 0 0 1 35 17 V 25" fill="none" stroke="#C8D2DE" stroke-width="4"/>',
        f'<rect x="5" y="23" width="38" height="29" rx="6" fill="{gold[0]}" {S}/>',
        f'<rect x="9" y="27" width="30" height="5" rx="2.5" fill="{gold[2]}" opacity="0.8"/>',
        f'<circle cx="24" cy="37" r="4" fill="{k.OUTLINE}"/>', f'<rect x="22" y="38" width="4" height="8" rx="2" fill="{k.OUTLINE}"/>']))
    k.need("shop_video", k.svg(56, 44, [
        f'<rect x="3" y="3" width="50" height="38" rx="9" fill="#FFFFFF" {S}/>',
        f'<path d="M 22 12 L 37 22 L 22 32 Z" fill="{k.ACCENTS["red"][0]}" {S}/>']))
    pts = []
    for i in range(24):
        r = 36 if i % 2 == 0 else 30
        a = math.radians(i * 15)
        pts.append(f"{38 + r * math.sin(a):.1f} {38 - r * math.cos(a):.1f}")
    k.need("shop_sale", k.svg(76, 76, [f'<path d="M {" L ".join(pts)} Z" fill="{k.ACCENTS["red"][0]}" {S}/>']))
    k.need("shop_close", k.svg(48, 48, [
        f'<path d="M 14 14 L 34 34 M 34 14 L 14 34" stroke="{k.OUTLINE}" stroke-width="11" stroke-linecap="round"/>',
        '<path d="M 14 14 L 34 34 M 34 14 L 14 34" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>']))
    k.need("round_red_60", k.round_button_svg(60, "red"))
    # The item in use: a green frame round the tile and a tick where an open tile has no price.
    green = k.ACCENTS["green"]
    fw, fh = TILE_W + 10, TILE_H + 10
    k.need("shop_chosen", k.svg(fw, fh, [
        f'<rect x="4" y="4" width="{fw-8}" height="{fh-8}" rx="22" fill="none" stroke="{k.OUTLINE}" stroke-width="8"/>',
        f'<rect x="4" y="4" width="{fw-8}" height="{fh-8}" rx="22" fill="none" stroke="{green[0]}" stroke-width="4"/>']))
    k.need("shop_tick", k.svg(48, 48, [
        f'<circle cx="24" cy="24" r="21" fill="{green[0]}" {S}/>',
        f'<path d="M 13 25 L 21 33 L 35 16" fill="none" stroke="{k.OUTLINE}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
        '<path d="M 13 25 L 21 33 L 35 16" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>']))


def _tile(k, list_name, item, shop_type, texts):
    i = item["id"]
    name = f"Tile{'None' if i == -1 else i}"
    path = f"UI/{list_name}/Panel/Board/Tiles/{name}"
    coin = item["buyType"] == "COIN" and i != -1
    video = item["buyType"] != "COIN"
    inapp = item["buyType"] == "INAPP"
    icon = "hud/shop_none" if i == -1 else (item["icon"] if _has_sprite(item["icon"]) else "hud/shop_unknown")
    title = texts.get(item["name"], ["", ""])[0]
    price = _price_group(k, item["price"], active=coin)
    lock1 = k.node("Lock1", None, [k.widget((TILE_W, TILE_H))], [
        k.node("LockIcon", (50, 18), [k.image("hud/shop_lock", (40, 47), pivot=(0.5, 0.86))]),
    ], active=False)
    lock2_kids = [k.node("Video", (50, 20), [k.image("hud/shop_video", (44, 35))])]
    if not inapp:
        lock2_kids.append(k.node("CountPill", (0, PRICE_Y), [k.image("hud/shop_pill", (132, 38))], [
            k.node("Count", (0, 1), [k.label(f"0/{item['price']}", (116, 32), 24, outline=False)])]))
    lock2 = k.node("Lock2", None, [k.widget((TILE_W, TILE_H))], lock2_kids, active=False)
    # Over the picture's left, clear of the name and the lock.
    sale = k.node("Sale", (-44, 0), [k.image("hud/shop_sale", (76, 76))], [
        k.node("Amount", (0, 1), [k.label("", (64, 56), 20)])], active=False)
    # "type" names the component in a template: the tile's list type is read as "kind".
    component = {"type": "ShopItem", "kind": shop_type, "id": i, "price": item["price"], "buyType": item["buyType"],
                 "lbItemName": f"{path}/Name", "sale": f"{path}/Sale", "saleAmount": f"{path}/Sale/Amount",
                 "lock1Gr": f"{path}/Lock1", "lock2Gr": f"{path}/Lock2",
                 "lbcount": "" if inapp or not video else f"{path}/Lock2/CountPill/Count",
                 "lockIcon": f"{path}/Lock1/LockIcon", "controller": f"UI/{list_name}", "chosenMark": f"{path}/Chosen"}
    return k.node(name, None, [k.image("hud/shop_tile", (TILE_W, TILE_H), ray=True),
                               k.button([k.handler(".", "SelectItems")]), component], [
        # Two lines high: a long name is broken in two rather than shrunk.
        k.node("Name", (0, 62), [k.label(title, (146, 46), 20)]),
        k.node("Icon", (0, -3), [k.image(icon, (80, 80))]),
        price,
        lock1,
        lock2,
        sale,
        k.node("Chosen", None, [k.image("hud/shop_chosen", (TILE_W + 10, TILE_H + 10))], [
            k.node("Tick", (0, PRICE_Y), [k.image("hud/shop_tick", (44, 44))])], active=False),
    ])


def _price_group(k, amount, active):
    # Children by position: the pill, the coin, the price text third.
    return k.node("Price", (0, PRICE_Y), [k.widget((132, 38))], [
        k.node("Pill", None, [k.image("hud/shop_pill", (132, 38))]),
        k.node("Coin", (-44, 0), [k.image("coin (1)", (28, 28))]),
        k.node("Amount", (12, 1), [k.label(str(amount), (92, 32), 24, color="#000000FF", outline=False)]),
    ], active=active)


def _confirm(k, list_name):
    # The question is the dialog's second child; the board under it the first.
    target = f"/{list_name}"
    yes = k.wide_button("Yes", (-120, -84), (220, 76), "green", None, "是", [k.handler(target, "ConfirmUnlock")])
    yes["components"][1]["key"] = "Enter"
    return k.node("ConfirmDialog", None, [k.image("hud/shade", (4000, 4000), ray=True, color="#FFFFFF90"),
                                          k.widget(depth=10)], [
        k.node("Board", None, [k.image("hud/panel_560x300", (560, 300), ray=True)]),
        k.node("Question", (0, 52), [k.label("你想要解锁 {0} ?", (500, 110), 34)]),
        yes,
        k.wide_button("No", (120, -84), (220, 76), "slate", None, "否", [k.handler(target, "HideConfirmUnlock")]),
    ], active=False)


def _panel(k, row, texts):
    list_name, component_type, shop_type_name, shop_type, catalogue, pattern, title_key = row[:7]
    items = _items(catalogue, pattern)
    # As few rows as the width allows, the tiles shared out evenly between them.
    rows = math.ceil(len(items) / MAX_COLUMNS)
    cols = math.ceil(len(items) / rows)
    grid_w = cols * TILE_W + (cols - 1) * GAP
    grid_h = rows * TILE_H + (rows - 1) * GAP
    w, h = grid_w + 2 * PAD + 12, TITLE_H + grid_h + PAD
    k.need(f"panel_{w}x{h}", k.panel_svg(w, h))
    target = f"/{list_name}"
    board = k.node("Board", None, [k.image(f"hud/panel_{w}x{h}", (w, h), ray=True)], [
        k.node("Title", (0, -42), [k.label(texts[title_key][0], (w - 200, 56), 38, anchor=(0.5, 1))]),
        k.node("Close", (-42, -42), [k.image("hud/round_red_60", (60, 60), anchor=(1, 1), ray=True),
                                     k.button([k.handler(target, "HideUI")])],
               [k.node("Icon", (0, 1), [k.image("hud/shop_close", (34, 34))])]),
        k.node("Tiles", (0, -(TITLE_H - PAD) / 2), [
            k.widget((grid_w, grid_h)),
            {"type": "Grid", "cellSize": [TILE_W, TILE_H], "spacing": [GAP, GAP], "columns": cols, "centered": True}],
            [_tile(k, list_name, item, shop_type, texts) for item in items]),
    ])
    panel = k.node("Panel", None, [k.image("hud/shade", (4000, 4000), ray=True, color="#FFFFFF90")],
                   [board, _confirm(k, list_name)], active=False)
    return k.node(list_name, None, [k.widget(depth=65), {
        "type": component_type, "kind": shop_type_name, "panel": f"UI/{list_name}/Panel",
        "list": f"UI/{list_name}/Panel/Board/Tiles", "confirmDialog": f"UI/{list_name}/Panel/ConfirmDialog"}], [panel])


def build(k):
    """The three panels, each an object that stays active (the controller's list) holding the panel
    that shows and hides."""
    _sprites(k)
    k.need("panel_560x300", k.panel_svg(560, 300))
    texts = _texts()
    return [_panel(k, row, texts) for row in PANELS]
