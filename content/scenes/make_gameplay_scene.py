#!/usr/bin/env python3
"""Generates the gameplay scene (scenes/Gameplayandroidgame.json), the interface sprites it draws
(sprites/hud/*.svg) and the flying coin (fx/flying_coin.json).

Run from anywhere: python3 content/scenes/make_gameplay_scene.py [OUT]. It writes into the content
folder, or into OUT when given (a test regenerates into a fresh folder and expects the committed
files byte for byte). Edit the layout here and regenerate rather than editing the JSON by hand.

The interface is laid out on the 1280 x 720 canvas, every group anchored to a screen edge or the
centre: a child's position is measured from its anchor, a point of its parent's rectangle in
fractions of it, so the same numbers compose at any size the canvas is scaled to.
"""
import json, os, sys

import coin_shop
import shop_panels
from ui_art import ACCENTS, OUTLINE, button_svg, round_button_svg, svg, node, widget

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # the content folder

TEXT_OUTLINE = "#1B2230E6"
# The HUD's colours, the same on every level: slate panels, one accent per panel or button.
PANEL, PANEL_SHADE, PANEL_LIGHT = "#33435C", "#243247", "#4C6384"
CARD = "#2A384DD9"  # the see-through cards over the level
GOLD = "#F2B807"

# ---------------------------------------------------------------------------------------------
# Sprites

def panel_svg(w, h, r=26, fill=PANEL, light=PANEL_LIGHT, shade=PANEL_SHADE):
    return svg(w, h, [
        f'<rect x="3" y="9" width="{w-6}" height="{h-12}" rx="{r}" fill="{shade}"/>',
        f'<rect x="3" y="3" width="{w-6}" height="{h-12}" rx="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>',
        f'<rect x="{r*0.6:.0f}" y="10" width="{w-r*1.2:.0f}" height="8" rx="4" fill="{light}" opacity="0.55"/>',
    ])

def card_svg(w, h, r=20):
    return svg(w, h, [
        f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{r}" fill="{CARD}" stroke="{OUTLINE}" stroke-width="3"/>',
    ])

def icon(w, h, body):
    return svg(w, h, body)

S = f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

ICONS = {
    # Two bars.
    "icon_pause": icon(64, 64, [
        f'<rect x="16" y="14" width="12" height="36" rx="4" fill="#FFFFFF" {S}/>',
        f'<rect x="36" y="14" width="12" height="36" rx="4" fill="#FFFFFF" {S}/>']),
    "icon_plus": icon(48, 48, [
        f'<path d="M 24 10 V 38 M 10 24 H 38" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>',
        '<path d="M 24 10 V 38 M 10 24 H 38" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>']),
    "icon_arrow_left": icon(64, 64, [
        f'<path d="M 40 10 L 16 32 L 40 54 Z" fill="#FFFFFF" {S}/>']),
    "icon_arrow_right": icon(64, 64, [
        f'<path d="M 24 10 L 48 32 L 24 54 Z" fill="#FFFFFF" {S}/>']),
    # The stick figure, white with the dark outline, waving.
    "icon_character": icon(80, 80, [
        f'<path d="M 40 30 L 40 54 M 40 54 L 30 72 M 40 54 L 50 72 M 40 36 L 26 28 M 40 36 L 54 24" fill="none" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
        '<path d="M 40 30 L 40 54 M 40 54 L 30 72 M 40 54 L 50 72 M 40 36 L 26 28 M 40 36 L 54 24" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<circle cx="40" cy="17" r="11" fill="#FFFFFF" {S}/>']),
    # A shopping cart side-on with hubbed wheels.
    "icon_vehicle": icon(80, 80, [
        f'<path d="M 8 18 H 18 L 24 52 H 64 L 70 26 H 20" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>',
        '<path d="M 8 18 H 18 L 24 52 H 64 L 70 26 H 20" fill="none" stroke="#DDE6F0" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>',
        f'<path d="M 23 28 H 68 L 64 48 H 26 Z" fill="#7FB3E8" {S}/>',
        f'<circle cx="30" cy="64" r="8" fill="#4A5568" {S}/>', '<circle cx="30" cy="64" r="3" fill="#DDE6F0"/>',
        f'<circle cx="58" cy="64" r="8" fill="#4A5568" {S}/>', '<circle cx="58" cy="64" r="3" fill="#DDE6F0"/>']),
    # A ramp and a TNT crate in danger stripes.
    "icon_props": icon(80, 80, [
        f'<path d="M 6 66 L 46 66 L 46 40 Z" fill="#C98B4E" {S}/>',
        f'<rect x="46" y="34" width="28" height="32" rx="3" fill="#E5533F" {S}/>',
        f'<path d="M 46 44 H 74 M 46 56 H 74" stroke="#F2D027" stroke-width="5"/>',
        f'<rect x="46" y="34" width="28" height="32" rx="3" fill="none" {S}/>',
        f'<path d="M 60 34 Q 62 24 70 20" fill="none" stroke="{OUTLINE}" stroke-width="3"/>',
        '<circle cx="71" cy="19" r="4" fill="#FFB020"/>']),
    # A magnifier over hills.
    "icon_overview": icon(80, 80, [
        f'<path d="M 50 50 L 70 70" stroke="{OUTLINE}" stroke-width="12" stroke-linecap="round"/>',
        '<path d="M 50 50 L 69 69" stroke="#C98B4E" stroke-width="6" stroke-linecap="round"/>',
        f'<circle cx="34" cy="34" r="22" fill="#9FD3F5" {S}/>',
        '<path d="M 14 42 Q 24 30 34 38 Q 44 28 54 40 A 22 22 0 0 1 14 42 Z" fill="#5FB85A"/>',
        f'<circle cx="34" cy="34" r="22" fill="none" stroke="{OUTLINE}" stroke-width="5"/>']),
    # A turning arrow.
    "icon_reset": icon(64, 64, [
        f'<path d="M 50 34 A 18 18 0 1 1 40 17" fill="none" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>',
        '<path d="M 50 34 A 18 18 0 1 1 40 17" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>',
        f'<path d="M 34 6 L 50 16 L 34 26 Z" fill="#FFFFFF" {S}/>']),
    # The rider leaping up and away.
    "icon_eject": icon(64, 64, [
        f'<path d="M 32 8 L 50 28 H 40 V 40 H 24 V 28 H 14 Z" fill="#FFFFFF" {S}/>',
        f'<rect x="14" y="46" width="36" height="9" rx="3" fill="#FFFFFF" {S}/>']),
    "icon_check": icon(64, 64, [
        f'<path d="M 14 34 L 27 47 L 51 18" fill="none" stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>',
        '<path d="M 14 34 L 27 47 L 51 18" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>']),
    "icon_play": icon(64, 64, [
        f'<path d="M 22 12 L 52 32 L 22 52 Z" fill="#FFFFFF" {S}/>']),
    "icon_home": icon(64, 64, [
        f'<path d="M 10 32 L 32 12 L 54 32 M 17 28 V 52 H 47 V 28" fill="#FFFFFF" {S}/>',
        f'<rect x="27" y="38" width="10" height="14" fill="{ACCENTS["blue"][1]}" {S}/>']),
    # A padlock with the video mark: the reset waits for a video.
    "icon_lock_video": icon(64, 64, [
        f'<path d="M 20 30 V 22 A 12 12 0 0 1 44 22 V 30" fill="none" stroke="{OUTLINE}" stroke-width="10"/>',
        '<path d="M 20 30 V 22 A 12 12 0 0 1 44 22 V 30" fill="none" stroke="#C8D2DE" stroke-width="5"/>',
        f'<rect x="12" y="28" width="40" height="28" rx="6" fill="{GOLD}" {S}/>',
        f'<path d="M 28 35 L 38 42 L 28 49 Z" fill="{OUTLINE}"/>']),
    "icon_video": icon(64, 64, [
        f'<rect x="8" y="14" width="48" height="36" rx="8" fill="#FFFFFF" {S}/>',
        f'<path d="M 27 23 L 41 32 L 27 41 Z" fill="{ACCENTS["red"][0]}" {S}/>']),
    # Three coins stacked under a question mark: the lucky roll.
    "icon_lucky": icon(64, 64, [
        f'<ellipse cx="32" cy="50" rx="18" ry="7" fill="{ACCENTS["gold"][1]}" {S}/>',
        f'<ellipse cx="32" cy="42" rx="18" ry="7" fill="{GOLD}" {S}/>',
        f'<ellipse cx="32" cy="34" rx="18" ry="7" fill="{ACCENTS["gold"][2]}" {S}/>',
        f'<path d="M 25 16 Q 25 6 33 6 Q 41 6 41 13 Q 41 18 33 21 V 25" fill="none" stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"/>',
        '<path d="M 25 16 Q 25 6 33 6 Q 41 6 41 13 Q 41 18 33 21 V 25" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>']),
    # The goal's target.
    "icon_goal": icon(64, 64, [
        f'<circle cx="32" cy="32" r="26" fill="{ACCENTS["red"][0]}" {S}/>',
        '<circle cx="32" cy="32" r="17" fill="#FFFFFF"/>',
        f'<circle cx="32" cy="32" r="9" fill="{ACCENTS["red"][0]}"/>',
        f'<path d="M 32 32 L 56 8" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>',
        f'<path d="M 50 6 L 58 6 L 58 14" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>']),
    # A hand pressing down: hold to charge.
    "icon_hold": icon(64, 64, [
        f'<path d="M 26 30 V 12 A 5 5 0 0 1 36 12 V 28 L 48 31 A 6 6 0 0 1 52 38 L 48 56 H 28 L 16 42 A 5 5 0 0 1 24 36 L 26 38 Z" fill="#FFFFFF" {S}/>',
        f'<path d="M 18 8 A 14 14 0 0 1 44 8" fill="none" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>']),
    "star_gold": icon(48, 48, [
        f'<path d="M 24 4 L 30 17 L 44 18 L 33 28 L 37 42 L 24 34 L 11 42 L 15 28 L 4 18 L 18 17 Z" fill="{GOLD}" {S}/>']),
    "key_cap": svg(120, 44, [
        f'<rect x="2" y="6" width="116" height="36" rx="9" fill="#B7C3D2" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="2" y="2" width="116" height="34" rx="9" fill="#EEF2F7" stroke="{OUTLINE}" stroke-width="3"/>']),
}

# The power gauge: a dark ring with ticks, and the charge that rises in it and swells (the bar's
# image scales to 1.35 at full: the disc then meets the ring).
def power_frame_svg(d=210):
    c = d / 2
    ticks = []
    import math
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = c + math.cos(a) * (c - 10), c + math.sin(a) * (c - 10)
        x2, y2 = c + math.cos(a) * (c - 20), c + math.sin(a) * (c - 20)
        ticks.append(f'<path d="M {x1:.1f} {y1:.1f} L {x2:.1f} {y2:.1f}" stroke="{PANEL_LIGHT}" stroke-width="4" stroke-linecap="round"/>')
    return svg(d, d, [
        f'<circle cx="{c}" cy="{c+4}" r="{c-4}" fill="{PANEL_SHADE}"/>',
        f'<circle cx="{c}" cy="{c}" r="{c-4}" fill="{PANEL}" stroke="{OUTLINE}" stroke-width="4"/>',
        *ticks,
        f'<circle cx="{c}" cy="{c}" r="{c-26}" fill="#1B2533" stroke="{OUTLINE}" stroke-width="3"/>',
    ])

def power_fill_svg(d=150):
    c = d / 2
    return svg(d, d, [
        f'<circle cx="{c}" cy="{c}" r="{c-3}" fill="#FF6B2C" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<circle cx="{c}" cy="{c+10}" r="{c-22}" fill="#FF9A3C"/>',
        f'<path d="M {c-40} {c-30} A 50 50 0 0 1 {c+10} {c-52}" fill="none" stroke="#FFD9A0" stroke-width="8" stroke-linecap="round"/>',
    ])

def digit_box_svg(w=70, h=90):
    return svg(w, h, [
        f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="12" fill="#1B2533" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<rect x="8" y="{h/2-1:.0f}" width="{w-16}" height="2" fill="{PANEL_LIGHT}"/>',
    ])

def shade_svg():
    return svg(16, 16, ['<rect width="16" height="16" fill="#0B1420"/>'])

# ---------------------------------------------------------------------------------------------
# Scene nodes

def image(sprite, size, anchor=None, pivot=None, ray=False, color=None, **extra):
    c = {"type": "Image", "size": list(size)}
    if sprite: c["sprite"] = sprite
    if anchor: c["anchor"] = list(anchor)
    if pivot: c["pivot"] = list(pivot)
    if color: c["color"] = color
    c["raycastTarget"] = ray
    c.update(extra)
    return c

def label(text, size, font, anchor=None, pivot=None, align="Center", color="#FFFFFFFF", outline=True):
    c = {"type": "Label", "size": list(size), "fontSize": font, "alignment": align, "color": color, "text": text}
    if anchor: c["anchor"] = list(anchor)
    if pivot: c["pivot"] = list(pivot)
    if outline:
        c["outline"] = TEXT_OUTLINE
        c["outlineWidth"] = 2
    c["shrinkToFit"] = True
    return c

def handler(target, method, arg=None):
    h = {"target": target, "method": method}
    if arg is not None: h["arg"] = arg
    return h

def button(on_click=None, press=None, release=None):
    c = {"type": "Button"}
    if on_click: c["onClick"] = on_click
    if press: c["onPress"] = press
    if release: c["onRelease"] = release
    return c

def keyed(n, key):
    # The node's label shows that key of the language table.
    n["components"].append({"type": "LocalisedLabel", "key": key})
    return n

def shade(name="Shade"):
    # Takes the pointer so that nothing under a dialog can be pressed.
    return node(name, None, [image("hud/shade", (4000, 4000), ray=True, color="#FFFFFFB0")])

def wide_button(name, pos, size, accent, icon_name, text, clicks, anchor=None, label_name="Label", font=30):
    w, h = size
    need(f"button_{accent}_{w}x{h}", button_svg(w, h, accent))
    kids = []
    if icon_name:
        kids.append(node("Icon", (22 + 22, 2), [image(f"hud/{icon_name}", (48, 48), anchor=(0, 0.5))]))
        kids.append(node(label_name, (22 + 48 + 10, 3), [label(text, (w - 92, h - 16), font, anchor=(0, 0.5), pivot=(0, 0.5), align="Left")]))
    else:
        kids.append(node(label_name, (0, 3), [label(text, (w - 24, h - 16), font)]))
    return node(name, pos, [image(f"hud/button_{accent}_{w}x{h}", size, anchor=anchor, ray=True), button(clicks)], kids)

def tile_button(name, pos, icon_name, text, clicks, label_name):
    # A preparation tile: icon above its caption.
    return node(name, pos, [image("hud/tile", (150, 128), anchor=(0, 0), ray=True), button(clicks)], [
        node("Icon", (0, 14), [image(f"hud/{icon_name}", (72, 72))]),
        node(label_name, (0, -43), [label(text, (144, 34), 24)]),
    ])

SPRITES = {}

def language():
    # The fixed captions in the player's language, filled once at the scene's start.
    prep = "UI/GroupPrepare/GroupHideOverview"
    end = "UI/PanelEndGame/Panel"
    links = {
        "lbScore": "UI/IngameUI/ScoreCard/ScoreCaption", "lbBest": "UI/IngameUI/ScoreCard/BestCaption",
        "lbPrevPose": f"{prep}/Pose/PrevLabel", "lbNextPose": f"{prep}/Pose/NextLabel",
        "lbCharacters": f"{prep}/ButtonCharacter/Label", "lbVehicles": f"{prep}/ButtonVehicle/Label",
        "lbProps": f"{prep}/ButtonProps/Label", "lbStart": "UI/GroupBar/PowerBar/Start",
        "lbReset": "UI/GroupBar/PowerBar/Reset/Label", "lbEject": "UI/GroupSimulate/Eject/Label",
        "lbDone": "UI/GroupBar/PowerBar/Done/Label", "lbCoinsEarned": f"{end}/Coins/Caption",
        "lbDamageScore": f"{end}/Rows/Damage/Caption", "lbAirTimeScore": f"{end}/Rows/Air/Caption",
        "lbFlipScore": f"{end}/Rows/Flip/Caption", "lbBoneBreaking": f"{end}/Rows/Bone/Caption",
        "lbVehicleBreaking": f"{end}/Rows/Vehicle/Caption", "lbAgain": f"{end}/Again/Label",
        "lbToLevels": f"{end}/ToLevels/Label", "lbTitlePause": "UI/PauseGroup/Panel/Title",
        "lbResume": "UI/PauseGroup/Panel/Resume/Label", "lbToLevelsPause": "UI/PauseGroup/Panel/ToLevels/Label",
        "lbTryLuck": "UI/PanelLuckyCoins/Panel/Title", "lbWatch": "UI/PanelLuckyCoins/Panel/Watch/Label",
        "lbCancel": "UI/PanelLuckyCoins/Panel/Cancel/Label", "lbOverview": "UI/GroupPrepare/ButtonOverview/Label",
        "lbrateNow": f"{end}/RateDialog/RateNow/Label", "lbLater": f"{end}/RateDialog/Later/Label",
        "lbNever": f"{end}/RateDialog/Never/Label", "lbtitlelike": f"{end}/RateDialog/Title",
        "lblikedesc": f"{end}/RateDialog/Description",
        **shop_panels.LANGUAGE_LINKS,
    }
    return {"type": "IngameLanguage", **links}

def need(name, text):
    SPRITES[name] = text

def build_scene():
    need("shade", shade_svg())
    for k, v in ICONS.items():
        need(k, v)
    need("power_frame", power_frame_svg())
    need("power_fill", power_fill_svg())
    need("digit_box", digit_box_svg())
    need("tile", button_svg(150, 128, "slate", r=22))
    need("card_score", card_svg(330, 100))
    need("card_coins", card_svg(250, 64, r=18))
    need("goal_panel", card_svg(520, 100))
    need("goal_reward", svg(128, 52, [
        f'<rect x="2" y="2" width="124" height="48" rx="22" fill="#1B2533" stroke="{OUTLINE}" stroke-width="3"/>']))
    for accent, w, h in [("orange", 200, 76), ("green", 200, 76), ("red", 200, 80), ("green", 260, 84),
                         ("blue", 200, 64)]:
        need(f"button_{accent}_{w}x{h}", button_svg(w, h, accent))
    need("round_slate_72", round_button_svg(72, "slate"))
    need("round_gold_72", round_button_svg(72, "gold"))
    need("round_green_48", round_button_svg(48, "green"))
    need("round_blue_104", round_button_svg(104, "blue"))
    need("panel_520x380", panel_svg(520, 380))
    need("panel_640x480", panel_svg(640, 480))
    need("panel_400x400", panel_svg(400, 400, fill="#3A4D6A"))
    need("panel_560x360", panel_svg(560, 360))
    coin_shop.sprites(sys.modules[__name__], "hud")
    need("row", svg(540, 46, [f'<rect x="2" y="2" width="536" height="42" rx="13" fill="#26354A"/>']))
    need("lock_cover", svg(200, 76, [
        f'<rect x="3" y="3" width="194" height="65" rx="24" fill="#1B2533" fill-opacity="0.95" stroke="{OUTLINE}" stroke-width="3"/>']))

    gameplay = node("Gameplay", None, [{
        "type": "GameplayController",
        "OnlinePanel": "/OnlinePanel", "resetLock": "/ResetLock", "uiobjects": "/UI", "GroupBar": "/GroupBar",
        "ButtonPause": "/ButtonPause", "buttonAds": "/ButtonAds", "GroupPrepare": "/GroupPrepare",
        "GroupSimulate": "/GroupSimulate", "groupHideOverview": "/GroupHideOverview", "Camera": "/Camera",
        "pBar": "/PowerBar", "gameUI": "/IngameUI", "panelEnd": "/PanelEndGame",
        "particleCtrller": "/ParticleController", "charUI": "/CharacterList", "vehicleUI": "/VehicleList",
        "propsUI": "/PropList", "level0": "/Clouds0", "level1": "/Clouds1", "level2": "/Clouds2",
        "countText": "fx/count_text"}])
    # The camera rests at depth -10, where the follow's zoom doubles the base size: 2.5 frames 5.
    camera = {"name": "Camera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthoSize": 2.5}, {"type": "AudioListener"}, {"type": "CameraFollow"}]}
    particles = node("ParticleController", None, [{
        "type": "ParticleController", "smokeParticle": "fx/smoke", "gearParticle": "fx/gears",
        "bombParticle": "fx/bomb_blast", "meteorParticle": "fx/meteor_blast", "fireWorks": "fx/fireworks",
        "bloodTearParticle": "fx/blood_tear", "bloodTrailParticle": "fx/blood_trail"}])

    # ---- the HUD: score top left, coins and pause top right, the goal top centre ----
    score_card = node("ScoreCard", (16, -14), [image("hud/card_score", (330, 100), anchor=(0, 1), pivot=(0, 1))], [
        node("Score", (20, -10), [label("得分: 0", (300, 46), 34, anchor=(0, 1), pivot=(0, 1), align="Left")]),
        node("Best", (20, -56), [label("最高分: 0", (300, 34), 24, anchor=(0, 1), pivot=(0, 1), align="Left", color="#FFE7A3FF")]),
        # Captions of the language table; the labels above carry their own words.
        node("ScoreCaption", None, [label("得分", (10, 10), 10)], active=False),
        node("BestCaption", None, [label("最高分", (10, 10), 10)], active=False),
    ])
    coin_card = node("Coins", (-104, -18), [image("hud/card_coins", (250, 64), anchor=(1, 1), pivot=(1, 1))], [
        node("Icon", (34, 0), [image("coin (1)", (50, 50), anchor=(0, 0.5))]),
        node("Count", (66, 1), [label("0", (136, 44), 32, anchor=(0, 0.5), pivot=(0, 0.5), align="Left")]),
        node("ShopCoins", (-30, 0), [image("hud/round_green_48", (48, 48), anchor=(1, 0.5), ray=True),
                                     button([handler("/IngameUI", "ShopCoins")])],
             [node("Plus", (0, 1), [image("hud/icon_plus", (34, 34))])]),
    ])
    # Beside the coins: pause in the corner, the lucky coins under it (the controller shows and hides both).
    pause_button = node("ButtonPause", (-56, -54), [image("hud/round_slate_72", (72, 72), anchor=(1, 1), ray=True),
                                                   button([handler("/IngameUI", "PauseGame")])],
                        [node("Icon", (0, 1), [image("hud/icon_pause", (44, 44))])])
    ads_button = node("ButtonAds", (-56, -136), [image("hud/round_gold_72", (72, 72), anchor=(1, 1), ray=True),
                                                button([handler("/IngameUI", "ShowWatchAds")])],
                      [node("Icon", (0, 1), [image("hud/icon_lucky", (50, 50))])])
    # Children 3, 4 and 5 are the reward, description and progress labels.
    goal = node("Goal", (0, -14), [image("hud/goal_panel", (520, 100), anchor=(0.5, 1), pivot=(0.5, 1))], [
        node("Badge", (50, 0), [image("hud/icon_goal", (64, 64), anchor=(0, 0.5))]),
        node("RewardBack", (-76, 0), [image("hud/goal_reward", (128, 52), anchor=(1, 0.5))]),
        node("RewardCoin", (-116, 2), [image("coin (1)", (36, 36), anchor=(1, 0.5))]),
        node("Reward", (-54, 3), [label("10", (76, 40), 28, anchor=(1, 0.5), color="#FFD54AFF")]),
        node("Description", (94, -14), [label("", (280, 36), 25, anchor=(0, 1), pivot=(0, 1), align="Left")]),
        node("Progress", (94, 14), [label("", (280, 32), 24, anchor=(0, 0), pivot=(0, 0), align="Left", color="#CCCCCCFF")]),
    ], active=False)
    hud = node("IngameUI", None, [widget(), {
        "type": "IngameUI", "score": "UI/IngameUI/ScoreCard/Score", "bestScore": "UI/IngameUI/ScoreCard/Best",
        "coin": "UI/IngameUI/Coins/Count", "buttonProps": "/ButtonProps", "buttonOverview": "/ButtonOverview",
        "PauseGroup": "/PauseGroup", "Goal": "UI/IngameUI/Goal", "panelshopcoins": "/PanelShopCoins",
        "listInAppItem": "/Packs", "adsPanel": "/PanelLuckyCoins", "flyingCoinTemplate": "fx/flying_coin"},
        {"type": "HudControls"}, language()], [score_card, coin_card, goal])

    # ---- the power bar, bottom right: children fill, start, reset, done, tap-and-hold ----
    reset = node("Reset", (-236, 0), [image("hud/button_orange_200x76", (200, 76), ray=True),
                                      button([handler("/IngameUI", "OnClickResetPowerbar")])], [
        node("Icon", (44, 3), [image("hud/icon_reset", (46, 46), anchor=(0, 0.5))]),
        node("Label", (76, 4), [label("重置", (110, 50), 30, anchor=(0, 0.5), pivot=(0, 0.5), align="Left")]),
        # Over the reset once it was used: a video unlocks it again.
        node("ResetLock", None, [image("hud/lock_cover", (200, 76), ray=True), button([handler("/Gameplay", "ResetVideo")])], [
            node("Icon", (0, 4), [image("hud/icon_lock_video", (54, 54))])], active=False),
    ], active=False)
    done = node("Done", (-236, 0), [image("hud/button_green_200x76", (200, 76), ray=True),
                                    button([handler("/Gameplay", "DoneProp")])], [
        node("Icon", (44, 3), [image("hud/icon_check", (46, 46), anchor=(0, 0.5))]),
        node("Label", (76, 4), [label("完成", (110, 50), 30, anchor=(0, 0.5), pivot=(0, 0.5), align="Left")]),
    ], active=False)
    power_bar = node("PowerBar", (-142, 142), [
        image("hud/power_frame", (210, 210), anchor=(1, 0), ray=True),
        button(press=[handler("/IngameUI", "OnDownPowerBar")], release=[handler("/IngameUI", "OnUpPowerBar")]),
        {"type": "PowerBar"}], [
        node("Fill", None, [image("hud/power_fill", (116, 116), fillMethod="Vertical", fillAmount=0)]),
        node("Start", (0, 2), [label("开始", (150, 50), 38)]),
        reset,
        done,
        node("TapHold", (-6, 166), [widget((200, 100))], [
            node("Hand", (-52, 8), [image("hud/icon_hold", (64, 64))]),
            node("Key", (30, 8), [image("hud/key_cap", (110, 40))], [
                node("Label", (0, 3), [label("SPACE", (100, 32), 22, color="#2B2B33FF", outline=False)])]),
        ]),
    ])
    group_bar = node("GroupBar", None, [widget()], [power_bar])

    # ---- preparation: pose arrows and the tiles along the bottom; the overview stays in overview ----
    pose = node("Pose", (130, 75), [widget((240, 128), anchor=(0, 0))], [
        node("PosePrev", (-58, 8), [image("hud/round_blue_104", (104, 104), ray=True), button([handler("/IngameUI", "PrevPose")])], [
            node("Icon", (-3, 2), [image("hud/icon_arrow_left", (52, 52))])]),
        node("PoseNext", (58, 8), [image("hud/round_blue_104", (104, 104), ray=True), button([handler("/IngameUI", "NextPose")])], [
            node("Icon", (3, 2), [image("hud/icon_arrow_right", (52, 52))])]),
        node("PrevLabel", (-58, -56), [label("上个姿势", (120, 28), 20)]),
        node("NextLabel", (58, -56), [label("下个姿势", (120, 28), 20)]),
    ])
    hide_overview = node("GroupHideOverview", None, [widget()], [
        pose,
        tile_button("ButtonCharacter", (332.5, 75), "icon_character", "角色", [handler("/Gameplay", "StartCharacter")], "Label"),
        tile_button("ButtonVehicle", (500.1, 75), "icon_vehicle", "载具", [handler("/Gameplay", "StartVehicle")], "Label"),
        tile_button("ButtonProps", (667.7, 75), "icon_props", "道具", [handler("/Gameplay", "StartProp")], "Label"),
    ])
    group_prepare = node("GroupPrepare", None, [widget()], [
        hide_overview,
        tile_button("ButtonOverview", (835.3, 75), "icon_overview", "总览", [handler("/Gameplay", "Overview")], "Label"),
    ])
    group_simulate = node("GroupSimulate", None, [widget()], [
        node("Eject", (130, 80), [image("hud/button_red_200x80", (200, 80), anchor=(0, 0), ray=True),
                                  button([handler("/Gameplay", "Eject")])], [
            node("Icon", (44, 3), [image("hud/icon_eject", (46, 46), anchor=(0, 0.5))]),
            node("Label", (76, 4), [label("跳车", (110, 50), 30, anchor=(0, 0.5), pivot=(0, 0.5), align="Left")])]),
    ], active=False)

    # ---- pause ----
    pause = node("PauseGroup", None, [widget(depth=60)], [
        shade(),
        node("Panel", (0, 0), [image("hud/panel_520x380", (520, 380), ray=True)], [
            node("Title", (0, 122), [label("暂停", (460, 60), 46)]),
            wide_button("Resume", (0, 20), (300, 80), "green", "icon_play", "继续", [handler("/IngameUI", "ResumeGame")]),
            wide_button("ToLevels", (0, -90), (300, 80), "blue", "icon_home", "关卡", [handler("/IngameUI", "ToMenu")]),
        ]),
    ], active=False)

    # ---- the end panel: the coins, one row per kind of score, retry and the rate dialog ----
    def row(name, caption, value_name):
        # The row holds a cell that holds the value: the vehicle row is hidden by its value's grandparent.
        return node(name, None, [image("hud/row", (540, 46))], [
            node("Caption", (24, 2), [label(caption, (300, 40), 26, anchor=(0, 0.5), pivot=(0, 0.5), align="Left", color="#D8E2EEFF")]),
            node("Cell", (-24, 2), [widget((260, 44), anchor=(1, 0.5), pivot=(1, 0.5))], [
                node(value_name, None, [label("0", (260, 40), 28, anchor=(1, 0.5), pivot=(1, 0.5), align="Right")])]),
        ])
    rate = node("RateDialog", (540, 20), [image("hud/panel_400x400", (400, 400), ray=True)], [
        node("Title", (0, 150), [label("Like our game?", (370, 44), 30)]),
        node("Stars", (0, 100), [widget((260, 48))], [
            node(f"Star{i}", (-104 + 52 * i, 0), [image("hud/star_gold", (44, 44))]) for i in range(5)]),
        node("Description", (0, 48), [label("Rate us 5 stars to get 1000", (380, 34), 18)]),
        wide_button("RateNow", (0, -16), (240, 70), "gold", None, "Rate Now", [handler("/PanelEndGame", "Rate")]),
        wide_button("Later", (0, -96), (200, 64), "slate", None, "以后再说", [handler("/PanelEndGame", "Later")], font=26),
        wide_button("Never", (0, -164), (200, 64), "slate", None, "不再提醒", [handler("/PanelEndGame", "Never")], font=26),
    ])
    end_panel = node("PanelEndGame", (-180, -40), [widget((640, 480)), {
        "type": "PanelEndGame",
        "CoinText": "UI/PanelEndGame/Panel/Coins/CoinText",
        "DamageText": "UI/PanelEndGame/Panel/Rows/Damage/Cell/DamageText",
        "AirText": "UI/PanelEndGame/Panel/Rows/Air/Cell/AirText",
        "FlipText": "UI/PanelEndGame/Panel/Rows/Flip/Cell/FlipText",
        "BoneText": "UI/PanelEndGame/Panel/Rows/Bone/Cell/BoneText",
        "VehicleText": "UI/PanelEndGame/Panel/Rows/Vehicle/Cell/VehicleText",
        "dialog": "UI/PanelEndGame/Panel/RateDialog"}], [
        node("Panel", None, [image("hud/panel_640x480", (640, 480), ray=True)], [
            # The caption over the amount, so that a long caption never pushes the figure out.
            node("Coins", (0, 166), [widget((560, 110))], [
                node("Caption", (0, 32), [label("赢得金币:", (560, 40), 28, color="#FFE7A3FF")]),
                node("Icon", (-86, -20), [image("coin (1)", (54, 54))]),
                node("CoinText", (-50, -18), [label("0", (300, 60), 46, pivot=(0, 0.5), align="Left", color="#FFD54AFF")]),
            ]),
            # A hidden row gives up its place: the others close up around the middle.
            node("Rows", (0, -2), [widget((540, 250)),
                                  {"type": "Grid", "cellSize": [540, 46], "spacing": [0, 5], "columns": 1, "centered": True}], [
                row("Damage", "伤害", "DamageText"),
                row("Air", "空中时间", "AirText"),
                row("Flip", "翻转", "FlipText"),
                row("Bone", "断骨", "BoneText"),
                row("Vehicle", "载具破坏", "VehicleText"),
            ]),
            wide_button("Again", (-136, -182), (240, 80), "green", "icon_reset", "再来", [handler("/Gameplay", "ResetPose")]),
            wide_button("ToLevels", (136, -182), (240, 80), "blue", "icon_home", "关卡", [handler("/IngameUI", "ToMenu")]),
            rate,
        ]),
    ], active=False)

    # ---- the in-game coin shop: the coin packs, each a video ----
    shop = coin_shop.hud_shop(sys.modules[__name__])

    # ---- the lucky coins: three digits that roll ----
    lucky = node("PanelLuckyCoins", None, [widget(depth=70), coin_shop.hud_lucky_component()], [
        shade(),
        node("Panel", None, [image("hud/panel_560x360", (560, 360), ray=True)], [
            node("Title", (0, 128), [label("试试手气", (500, 56), 40)]),
            node("Digits", (0, 26), [widget((260, 100))], [
                node(n, (-84 + 84 * i, 0), [image("hud/digit_box", (70, 90))], [
                    node("Digit", (0, 2), [label("-", (64, 80), 52, color="#FFD54AFF")])]) for i, n in enumerate(["One", "Two", "Three"])]),
            wide_button("Watch", (-112, -110), (200, 64), "green", None, "观看", [handler("/PanelLuckyCoins", "WatchAds")]),
            wide_button("Cancel", (112, -110), (200, 64), "blue", None, "取消", [handler("/IngameUI", "HideWatchAds")]),
        ]),
    ], active=False)

    # ---- the online reward, over everything ----
    online = node("OnlinePanel", None, [widget(depth=100)], [
        shade(),
        node("Panel", None, [image("hud/panel_560x360", (560, 360), ray=True)], [
            keyed(node("Title", (0, 122), [label("在线奖励", (500, 56), 40)]), "ONLINE_REWARD"),
            node("Coin", (-70, 30), [image("coin (1)", (84, 84))]),
            node("Reward", (40, 32), [label("+500", (200, 70), 54, pivot=(0.5, 0.5), color="#FFD54AFF")]),
            node("Collect", (0, -104), [image("hud/button_green_260x84", (260, 84), ray=True),
                                        {"type": "Button", "key": "Enter", "onClick": [handler("/Gameplay", "OnlineClick")]}], [
                keyed(node("Label", (0, 3), [label("领取", (240, 60), 32)]), "COLLECT")]),
        ]),
    ], active=False)

    ui = node("UI", None, [{"type": "Canvas"}], [
        hud,
        group_bar,
        pause_button,
        ads_button,
        group_prepare,
        group_simulate,
        *shop_panels.build(sys.modules[__name__]),
        pause,
        end_panel,
        shop,
        lucky,
        online,
    ])
    return {"objects": [gameplay, camera, particles] + cloud_layers() + [ui]}

def cloud_layers():
    """Three layers of clouds between the sky and the far hills, each scattered over the level's cloud
    area at every preparation; the nearer layers are bigger and fewer."""
    layers = []
    for i, (width, count, order) in enumerate(((9, 8, -95), (13, 7, -94), (18, 6, -93))):
        size = [width, round(width * 150 / 360, 2)]
        clouds = [node(f"Cloud{k}", None, [{"type": "SpriteRenderer", "sprite": f"cloud_{(k + i) % 3}",
                                            "size": size, "sortingOrder": order}]) for k in range(count)]
        layers.append(node(f"Clouds{i}", None, [{"type": "CloudGene"}], clouds))
    return layers

def flying_coin():
    # From the middle of the screen to the coin counter (the HUD's child: canvas centre origin).
    return {"name": "FlyingCoin", "components": [
        {"type": "Image", "sprite": "coin (1)", "size": [56, 56], "raycastTarget": False},
        {"type": "TweenPosition", "from": [0, 80, 0], "to": [320, 310, 0], "duration": 0.8, "ease": "QuadIn",
         "onFinished": [{"target": ".", "method": "OnDoneTween"}]},
        # Credits the coin when the flight ends (or at once if it is cut short).
        {"type": "DeleteCoinAfterDone"}]}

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
    write(os.path.join(ROOT, "scenes", "Gameplayandroidgame.json"), dump(scene))
    for name, text in sorted(SPRITES.items()):
        write(os.path.join(ROOT, "sprites", "hud", name + ".svg"), text)
    write(os.path.join(ROOT, "fx", "flying_coin.json"), dump(flying_coin()))

if __name__ == "__main__":
    main()
