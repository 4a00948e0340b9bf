"""Vehicle templates, their sprites and shop icons, and the seated poses of their riders.

Called by content/characters/make_content.py (which owns the skeleton and the pose records), so
that one run regenerates every generated file. Each vehicle is a table of parts: a chassis that
carries the wheel hinges and is the push body, breakable pieces held by fixed joints, and wheels
on hinges. Sizes are in metres; sprites are drawn at 100 px per metre, side-on, facing +x.
"""
import json, math

OUTLINE = "#2b2b33"
PPU = 100
# Depth of colliders that everything riding on the vehicle rests on; the figure's limbs sit at
# depths from -1 to 1, the trunk at 0.
FULL_DEPTH = 2.4
# Depth of a body the rider's legs pass either side of (the legs are at depths -0.5 and 0.5, at
# most 0.055 thick): a frame, tank or floor as deep as the figure would start inside the shins and
# throw them out against the held feet at launch. The trunk still rests on it.
STRADDLE_DEPTH = 0.8


def r4(x):
    return round(x, 4)


def v3(x, y, z=0.0):
    return [r4(x), r4(y), r4(z)]


# ---------------- sprites ----------------

def svg(path, w, h, body):
    W, H = w * PPU, h * PPU
    open(path, "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W:.0f}" height="{H:.0f}" viewBox="0 0 {W:.0f} {H:.0f}">'
        f'{body}</svg>\n')


def wheel_svgs(root, name, r, tyre="#3a3a44", hub="#d9dee5", rim="#9aa5b1"):
    """A sharp wheel (tyre, rim, hub, four spokes) and its blurred twin (rings, no spokes)."""
    W = 2 * r * PPU
    c = W / 2
    sw = max(2.0, W * 0.05)
    tyre_r = c - sw / 2
    rim_r = tyre_r * 0.68
    hub_r = tyre_r * 0.22
    spokes = "".join(
        f'<line x1="{c:.1f}" y1="{c:.1f}" x2="{c + rim_r * math.cos(math.radians(a)):.1f}" '
        f'y2="{c + rim_r * math.sin(math.radians(a)):.1f}" stroke="{OUTLINE}" stroke-width="{sw * 0.8:.1f}" '
        f'stroke-linecap="round"/>' for a in (0, 90, 180, 270))
    notch = f'<circle cx="{c:.1f}" cy="{c - (tyre_r + rim_r) / 2:.1f}" r="{sw * 0.7:.1f}" fill="{hub}"/>'
    sharp = (f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{tyre_r:.1f}" fill="{tyre}" stroke="{OUTLINE}" stroke-width="{sw:.1f}"/>'
             f'{notch}<circle cx="{c:.1f}" cy="{c:.1f}" r="{rim_r:.1f}" fill="{rim}" stroke="{OUTLINE}" '
             f'stroke-width="{sw * 0.8:.1f}"/>{spokes}'
             f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{hub_r:.1f}" fill="{hub}" stroke="{OUTLINE}" stroke-width="{sw * 0.8:.1f}"/>')
    blur = (f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{tyre_r:.1f}" fill="{tyre}" stroke="{OUTLINE}" stroke-width="{sw:.1f}"/>'
            f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{rim_r:.1f}" fill="{rim}" fill-opacity="0.75" stroke="{OUTLINE}" '
            f'stroke-opacity="0.5" stroke-width="{sw * 0.8:.1f}"/>'
            f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{rim_r * 0.7:.1f}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.25" '
            f'stroke-width="{sw * 1.6:.1f}"/>'
            f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{rim_r * 0.4:.1f}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.3" '
            f'stroke-width="{sw * 1.2:.1f}"/>'
            f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{hub_r:.1f}" fill="{hub}" stroke="{OUTLINE}" stroke-width="{sw * 0.8:.1f}"/>')
    svg(f"{root}/sprites/{name}.svg", 2 * r, 2 * r, sharp)
    svg(f"{root}/sprites/{name}_blur.svg", 2 * r, 2 * r, blur)
    return name, name + "_blur"


def poly(points, w, h, fill, stroke_w=3, extra="", opacity=1.0):
    """A closed polygon given in metres with y up, inside a w x h sprite whose centre is (0, 0)."""
    pts = " ".join(f"{(x + w / 2) * PPU:.1f},{(h / 2 - y) * PPU:.1f}" for x, y in points)
    op = f' fill-opacity="{opacity}"' if opacity < 1 else ""
    return (f'<polygon points="{pts}" fill="{fill}"{op} stroke="{OUTLINE}" stroke-width="{stroke_w}" '
            f'stroke-linejoin="round"/>{extra}')


def to_px(x, y, w, h):
    return (x + w / 2) * PPU, (h / 2 - y) * PPU


def line(a, b, w, h, colour=OUTLINE, width=3, opacity=1.0):
    (x1, y1), (x2, y2) = to_px(*a, w, h), to_px(*b, w, h)
    op = f' stroke-opacity="{opacity}"' if opacity < 1 else ""
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" stroke-width="{width}"'
            f'{op} stroke-linecap="round"/>')


def rrect(cx, cy, bw, bh, w, h, fill, rad=0.02, stroke_w=3):
    x, y = to_px(cx - bw / 2, cy + bh / 2, w, h)
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{bw * PPU:.1f}" height="{bh * PPU:.1f}" rx="{rad * PPU:.1f}" '
            f'fill="{fill}" stroke="{OUTLINE}" stroke-width="{stroke_w}" stroke-linejoin="round"/>')


def circle(cx, cy, rad, w, h, fill, stroke_w=3):
    x, y = to_px(cx, cy, w, h)
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rad * PPU:.1f}" fill="{fill}" stroke="{OUTLINE}" stroke-width="{stroke_w}"/>'


# ---------------- template pieces ----------------

def box(size, center=(0, 0), depth=FULL_DEPTH, z=0.0, friction=0.7):
    return {"type": "BoxCollider", "size": v3(size[0], size[1], depth), "center": v3(center[0], center[1], z),
            "friction": friction, "bounciness": 0.05}


def strip(b, longest=0.6):
    """A long box as a row of shorter ones along its length, the same outline: a multi-shape body
    is swept against scenery piece by piece, so a long body's end, turning onto the ground while
    its centre hardly moves, is stopped where it touches instead of landing deep in it."""
    sx, sy, sz = b["size"]
    cx, cy, cz = b["center"]
    along = 0 if sx >= sy else 1
    n = math.ceil(max(sx, sy) / longest - 1e-9)
    if n <= 1:
        return [b]
    out = []
    for i in range(n):
        piece = dict(b, size=list(b["size"]), center=list(b["center"]))
        length = (sx, sy)[along] / n
        offset = -(sx, sy)[along] / 2 + length * (i + 0.5)
        piece["size"][along] = r4(length)
        piece["center"][along] = r4((cx, cy)[along] + offset)
        out.append(piece)
    return out


def part(name, pos, mass, colliders, sprite, size, order, joint_to=None, engine=False, z=0.0, pivot=None):
    comps = [{"type": "RigidBody", "mass": mass, "isKinematic": True, "interpolate": True, "angularDrag": 0.3,
              "drag": 0.02}]
    comps += colliders
    sr = {"type": "SpriteRenderer", "sprite": sprite, "size": [r4(size[0]), r4(size[1])], "sortingOrder": order}
    if pivot:
        sr["pivot"] = [r4(pivot[0]), r4(pivot[1])]
    comps.append(sr)
    vp = {"type": "VehiclePart"}
    if engine:
        vp["IsEngine"] = True
    comps.append(vp)
    if joint_to:
        comps.append({"type": "FixedJoint", "connectedBody": joint_to})
    return {"name": name, "position": v3(pos[0], pos[1], z), "components": comps, "children": [{"name": "crash"}]}


def wheel(name, pos, r, mass, sprites, chassis, order, z=0.0, friction=1.0):
    comps = [
        {"type": "RigidBody", "mass": mass, "isKinematic": True, "interpolate": True, "angularDrag": 0.05, "drag": 0.0},
        {"type": "SphereCollider", "radius": r4(r), "friction": friction, "bounciness": 0.1},
        {"type": "SpriteRenderer", "sprite": sprites[0], "size": [r4(2 * r), r4(2 * r)], "sortingOrder": order},
        {"type": "VehicleWheel", "_normal": sprites[0], "_blured": sprites[1]},
        {"type": "HingeJoint", "connectedBody": chassis, "anchor": [0, 0, 0]},
    ]
    return {"name": name, "position": v3(pos[0], pos[1], z), "components": comps, "children": [{"name": "crash"}]}


# Where vehicles stand on the level: further back than the figure alone, for a longer run-up, but
# never into the back wall of the first level (its face is at x = -11).
START_X = -10.0
REAR_LIMIT = -10.9


def rear_of(parts):
    """The lowest x any collider of the parts reaches, in the template's frame."""
    rear = 0.0
    for p in parts:
        px = p["position"][0]
        for c in p["components"]:
            if c["type"] == "BoxCollider":
                rear = min(rear, px + c["center"][0] - c["size"][0] / 2)
            elif c["type"] == "SphereCollider":
                rear = min(rear, px - c["radius"])
    return rear


def castor(name, pos, r, mass, sprites, chassis, order, z=0.0):
    """A free-rolling wheel: a part on a hinge with no motor (the drive wheels do the work)."""
    w = wheel(name, pos, r, mass, sprites, chassis, order, z)
    w["components"] = [c for c in w["components"] if c["type"] != "VehicleWheel"] + [{"type": "VehiclePart"}]
    w["components"][2]["sprite"] = sprites[0]
    return w


def vehicle_root(name, vid, push, stick_pos, parts, force_multiple=1.0, engine_volume=0.45):
    # The torque factor keeps a light, tall vehicle from rearing over backwards as it pulls away.
    shift = max(START_X, REAR_LIMIT - rear_of(parts))
    for p in parts:
        p["position"][0] = r4(p["position"][0] + shift)
    stick_pos = [(x + shift, y, z) for x, y, z in stick_pos]
    return {
        "name": name,
        "components": [
            {"type": "Vehicle", "_pushBody": push, "vehicleID": vid, "stickPos": [v3(*p) for p in stick_pos],
             "VehicleHitTemplate": "vehicle_hit", "forceMultiple": force_multiple},
            {"type": "AudioSource", "clip": "engine", "loop": True, "playOnStart": True, "volume": engine_volume},
        ],
        "children": parts,
    }


# ---------------- seated poses ----------------

def seated_pose(fk, hip, ang):
    """The root position that puts the hip joint at `hip`, and the joint pivots for checks."""
    piv, org = fk(ang)
    return (hip[0], hip[1], 0.0), piv


def hands(fk, ang):
    piv, _ = fk(ang)
    out = []
    for s in "LR":
        a = math.radians(ang[f"arm{s}L"])
        base = piv[f"arm{s}L"]
        out.append((base[0] - 0.32 * math.sin(a), base[1] + 0.32 * math.cos(a)))
    return out


def hand_rails(fk, ang, hip, part_pos, length=0.4):
    """Grip rails under the hands of a pose, in a part's local space, at the depth of each arm only
    (left arm at z 1, right at -1), so that the trunk and the legs pass between them. Each rail's
    top sits just below the forearm's surface and well inside the holder's reach."""
    rails = []
    for (hx, hy), z in zip(hands(fk, ang), (1.0, -1.0)):
        x = hx + hip[0] - part_pos[0]
        y = hy + hip[1] - part_pos[1]
        rails.append(box((length, 0.04), (x - length * 0.3, y - 0.075), depth=0.3, z=z))
    return rails


# The slimmest legs of the five characters (shin and foot radii). One seat serves them all, so a
# rest under the shins is set for these, a few millimetres below (still touching, as contacts
# count): a wider leg starts a little inside it, and every rider touches the vehicle from the
# throw on, which is what makes it count as on the ground.
SLIM_SHIN_R = 0.0405
SLIM_FOOT_R = 0.0338
REST_OVERLAP = -0.003


def leg_low(fk, ang):
    """How far below the hip the slimmest legs of a pose reach."""
    piv, org = fk(ang)
    low = 0.0
    for s in "LR":
        knee, ank = piv[f"leg{s}L"], piv[f"foot{s}"]
        toe = (2 * org[f"foot{s}"][0] - ank[0], 2 * org[f"foot{s}"][1] - ank[1])
        low = min(low, knee[1] - SLIM_SHIN_R, ank[1] - SLIM_SHIN_R, toe[1] - SLIM_FOOT_R)
    return low


def heel_stops(fk, ang, hip, part_pos, y, width=0.04, height=0.06, depth=0.16):
    """A small box behind each shin of a pose at height `y` (from the hip), its front face a few
    millimetres behind the slimmest shin: for riders standing with their feet beside a narrow deck.
    The drive presses the shins back against them."""
    piv, _ = fk(ang)
    stops = []
    for s, z in (("L", 0.5), ("R", -0.5)):
        knee, ank = piv[f"leg{s}L"], piv[f"foot{s}"]
        dx, dy = ank[0] - knee[0], ank[1] - knee[1]
        x = knee[0] + (y - knee[1]) / dy * dx - SLIM_SHIN_R * math.hypot(dx, dy) / abs(dy) + REST_OVERLAP
        stops.append(box((width, height), (x - width / 2 + hip[0] - part_pos[0], y + hip[1] - part_pos[1]),
                         depth=depth, z=z, friction=0.9))
    return stops


def leg_rests(fk, ang, hip, part_pos, shin_x=None, width=0.06, height=0.05, depth=0.16):
    """A small box under each leg of a pose, in a part's local space, at the depth of that leg
    (left at z 0.5, right at -0.5): under its lowest point, or under the shin where it crosses
    `shin_x` (from the hip) when the feet hang clear of the vehicle."""
    piv, _ = fk(ang)
    rests = []
    for s, z in (("L", 0.5), ("R", -0.5)):
        knee, ank = piv[f"leg{s}L"], piv[f"foot{s}"]
        if shin_x is None:
            # Under the shin's lower end: the foot grips the part it stands on, and a grip's joint
            # keeps its segment from touching that part, so the shin is what rests on it.
            x, y = min((knee, ank), key=lambda p: p[1])
            top = y - SLIM_SHIN_R
        else:
            x = shin_x
            dx, dy = ank[0] - knee[0], ank[1] - knee[1]
            y = knee[1] + (x - knee[0]) / dx * dy
            top = y - SLIM_SHIN_R * math.hypot(dx, dy) / abs(dx)
        top += REST_OVERLAP
        rests.append(box((width, height), (x + hip[0] - part_pos[0], top - height / 2 + hip[1] - part_pos[1]),
                         depth=depth, z=z, friction=0.9))
    return rests


# ---------------- vehicle 0: the shopping cart ----------------
# A wire basket on a low frame with four castors (two seen from the side), a push handle at the
# back and a battery motor strapped under the basket. The rider sits in the basket, leaning
# back, legs over the front rim, hands on the rim.

CART_SIT = dict(spine1=18, spine2=12, spine3=6, head=-4, armLU=-128, armLL=-104, armRU=-138, armRL=-110,
                legLU=128, legLL=48, footL=48 - 90 + 10, legRU=122, legRL=42, footR=42 - 90 + 10)
# The second pose of a vehicle waves one arm only: the other hand keeps its grip, so that the
# rider is held at the throw. In the cart the right hand holds the rim: holding with the left
# alone, the throws scored about half as much.
CART_CHEER = dict(CART_SIT, head=6, armLU=-14, armLL=4)


def shopping_cart(root, fk):
    floor_y = 0.52     # top of the basket floor
    wheel_r = 0.11
    hip = (-0.04, floor_y + SEAT_CLEARANCE)
    # Basket: floor, back wall, low front lip (thighs pass over it), rails for the hands.
    bw, bh = 1.16, 0.62
    basket_pos = (0.08, floor_y)
    # No front wall: in a crash only the grips hold the rider back, and when they give he goes
    # over the front as riders do.
    basket_cols = [
        box((0.92, 0.05), (0.0, -0.025)),
        box((0.05, 0.6), (-0.5, 0.3)),
    ] + hand_rails(fk, CART_SIT, hip, basket_pos) + leg_rests(fk, CART_SIT, hip, basket_pos, shin_x=0.54)
    W, H = bw, bh
    top = 0.58
    mesh = []
    for i in range(1, 8):
        t = i / 8
        xb, xt = -0.46 + 0.92 * t, -0.5 + 1.06 * t
        mesh.append(line((xb, -H / 2 + 0.02), (xt, -H / 2 + 0.02 + top), W, H, width=2, opacity=0.55))
    for j in range(1, 5):
        yy = -H / 2 + 0.02 + top * j / 5
        xl = -0.46 - 0.04 * j / 5
        xr = 0.46 + 0.1 * j / 5
        mesh.append(line((xl, yy), (xr, yy), W, H, width=2, opacity=0.55))
    outline = [(-0.46, -H / 2 + 0.02), (0.46, -H / 2 + 0.02), (0.56, -H / 2 + 0.02 + top), (-0.5, -H / 2 + 0.02 + top)]
    body = poly(outline, W, H, "#cfe0ef", 3, "".join(mesh), opacity=0.28)
    body += line((-0.5, -H / 2 + 0.02 + top), (0.56, -H / 2 + 0.02 + top), W, H, colour="#e04848", width=7)
    body += line((-0.5, -H / 2 + 0.02 + top), (0.56, -H / 2 + 0.02 + top), W, H, colour=OUTLINE, width=2, opacity=0.6)
    svg(f"{root}/sprites/vehicle_0_basket.svg", W, H, body)
    # The sprite's origin sits at the floor: its centre is H/2 - 0.02 above.
    basket = part("basket", basket_pos, 5.0, basket_cols, "vehicle_0_basket", (W, H), 15, joint_to="frame",
                  pivot=(0.5, 0.02 / H))

    # Frame: the bar that carries the castors, with struts up to the basket.
    fw, fh = 1.6, 0.42
    frame_y = wheel_r + 0.09
    fb = rrect(0.0, -fh / 2 + 0.06, 1.1, 0.05, fw, fh, "#8d99a6", 0.02, 3)
    for sx in (-0.45, 0.45):
        fb += rrect(sx, -fh / 2 + 0.03, 0.08, 0.06, fw, fh, "#6b7682", 0.01, 2)
    fb += line((-0.42, -fh / 2 + 0.08), (-0.34, fh / 2 - 0.02), fw, fh, colour="#8d99a6", width=7)
    fb += line((0.47, -fh / 2 + 0.08), (0.5, fh / 2 - 0.02), fw, fh, colour="#8d99a6", width=7)
    fb += line((-0.42, -fh / 2 + 0.08), (0.5, fh / 2 - 0.02), fw, fh, colour="#8d99a6", width=5)
    svg(f"{root}/sprites/vehicle_0_frame.svg", fw, fh, fb)
    frame = part("frame", (0.0, frame_y), 9.0, [box((1.06, 0.06), (0.0, 0))], "vehicle_0_frame", (fw, fh), 14,
                 pivot=(0.5, 0.06 / fh))

    # Handle at the back, angled up and out.
    hw, hh = 0.36, 0.5
    hb = line((0.12, -0.2), (-0.1, 0.18), hw, hh, colour="#8d99a6", width=8)
    hb += rrect(-0.11, 0.19, 0.1, 0.07, hw, hh, "#e04848", 0.03, 3)
    svg(f"{root}/sprites/vehicle_0_handle.svg", hw, hh, hb)
    handle = part("handle", (-0.58, floor_y + 0.52), 1.5, [box((0.1, 0.36), (0.0, 0.0), depth=FULL_DEPTH)],
                  "vehicle_0_handle", (hw, hh), 9, joint_to="basket")

    # Battery motor under the basket: the engine.
    mw, mh = 0.34, 0.2
    mb = rrect(0, 0, 0.3, 0.16, mw, mh, "#4a90d9", 0.03, 3)
    mb += rrect(0.06, 0.0, 0.1, 0.08, mw, mh, "#ff8c42", 0.01, 2)
    mb += line((-0.15, 0.04), (-0.08, 0.04), mw, mh, colour=OUTLINE, width=3)
    svg(f"{root}/sprites/vehicle_0_motor.svg", mw, mh, mb)
    motor = part("motor", (-0.1, frame_y + 0.14), 2.0, [box((0.3, 0.16), (0, 0))], "vehicle_0_motor", (mw, mh), 13,
                 joint_to="frame", engine=True)

    sprites = wheel_svgs(root, "vehicle_0_wheel", wheel_r)
    wheels = [wheel("wheelBack", (-0.45, wheel_r), wheel_r, 0.8, sprites, "frame", 16),
              wheel("wheelFront", (0.45, wheel_r), wheel_r, 0.8, sprites, "frame", 16)]

    icon_body = (poly([(-0.46, -0.2), (0.46, -0.2), (0.56, 0.38), (-0.5, 0.38)], 1.6, 1.6, "#cfe0ef", 5,
                      "", opacity=0.6)
                 + "".join(line((-0.46 + 0.92 * t / 6, -0.2), (-0.5 + 1.06 * t / 6, 0.38), 1.6, 1.6, width=3)
                           for t in range(1, 6))
                 + line((-0.5, 0.38), (0.56, 0.38), 1.6, 1.6, colour="#e04848", width=10)
                 + line((-0.5, 0.38), (-0.72, 0.6), 1.6, 1.6, colour="#8d99a6", width=10)
                 + rrect(-0.74, 0.6, 0.14, 0.08, 1.6, 1.6, "#e04848", 0.03, 4)
                 + rrect(0, -0.32, 1.0, 0.06, 1.6, 1.6, "#8d99a6", 0.02, 4)
                 + circle(-0.38, -0.46, 0.11, 1.6, 1.6, "#3a3a44", 5) + circle(0.38, -0.46, 0.11, 1.6, 1.6, "#3a3a44", 5)
                 + circle(-0.38, -0.46, 0.04, 1.6, 1.6, "#d9dee5", 3) + circle(0.38, -0.46, 0.04, 1.6, 1.6, "#d9dee5", 3))
    icon(root, "Shop Cart", icon_body, 1.6)

    poses = [CART_SIT, CART_CHEER]
    stick = [hip, hip]
    doc = vehicle_root("VehicleShopCart", 0, "frame", [(x, y, 0) for x, y in stick],
                       [frame, basket, handle, motor] + wheels, force_multiple=0.5)
    return doc, poses


# The rider's hip joint above a seat's top: room for the widest trunk of the five characters, so
# that none starts inside the seat; the seat grip holds a slimmer one where it sits.
SEAT_CLEARANCE = 0.16


def sprite_part(root, sprite, w, h, body):
    svg(f"{root}/sprites/{sprite}.svg", w, h, body)
    return sprite


def icon_of(root, name, parts_body, extent):
    icon(root, name, parts_body, extent)


# Seated upright, thighs level, shins down, hands forward on armrests or handlebars.
UPRIGHT = dict(spine1=2, spine2=0, spine3=-2, head=-4, armLU=-150, armLL=-95, armRU=-160, armRL=-100,
               legLU=88, legLL=4, footL=4 - 90 + 5, legRU=84, legRL=-2, footR=-2 - 90 + 5)
UPRIGHT_WAVE = dict(UPRIGHT, spine1=4, spine2=2, spine3=0, head=8, armLU=30, armLL=50, armRU=-150, armRL=-95)
# Low seat, knees high, feet ahead on the deck; hands on the knees or up.
SQUAT = dict(spine1=0, spine2=-12, spine3=-14, head=-10, armLU=-120, armLL=-70, armRU=-128, armRL=-78,
             legLU=128, legLL=8, footL=8 - 90 + 5, legRU=122, legRL=2, footR=2 - 90 + 5)
SQUAT_CHEER = dict(spine1=0, spine2=-12, spine3=-14, head=6, armLU=-120, armLL=-70, armRU=-20, armRL=-5,
                   legLU=128, legLL=8, footL=8 - 90 + 5, legRU=122, legRL=2, footR=2 - 90 + 5)
# Sitting up on a bed, legs straight out along the mattress.
LONG_SIT = dict(spine1=8, spine2=4, spine3=0, head=-6, armLU=-160, armLL=-120, armRU=-170, armRL=-125,
                legLU=90, legLL=90, footL=90 - 90 + 25, legRU=86, legRL=86, footR=86 - 90 + 25)
LONG_SIT_CHEER = dict(LONG_SIT, head=10, armRU=-15, armRL=0)


# ---------------- vehicle 18: the wheelchair ----------------
# Big push rims at the back, small castors in front, a sling seat with a backrest, footrests, and
# a battery box under the seat: an electric chair.

def wheelchair(root, fk):
    seat_top = 0.52
    hip = (-0.05, seat_top + SEAT_CLEARANCE)
    W, H = 0.9, 0.7  # the seat sprite, centred on the seat's origin
    fr = (line((-0.3, -0.05), (0.28, -0.05), W, H, colour="#5b6b7a", width=6)
          + line((-0.26, -0.05), (-0.42, -0.27), W, H, colour="#5b6b7a", width=4)
          + line((0.28, -0.05), (0.36, -0.33), W, H, colour="#5b6b7a", width=6)
          + line((-0.22, -0.05), (-0.22, -0.3), W, H, colour="#5b6b7a", width=5)
          + rrect(0.0, -0.02, 0.62, 0.05, W, H, "#3f7fbf", 0.02, 3)
          + line((-0.28, 0.2), (0.2, 0.2), W, H, colour="#5b6b7a", width=5)
          + rrect(-0.04, 0.2, 0.36, 0.05, W, H, "#2f2f38", 0.02, 2)
          + line((0.2, 0.2), (0.2, -0.02), W, H, colour="#5b6b7a", width=5))
    frame = part("seat", (0.0, seat_top - 0.02), 8.0,
                 [box((0.62, 0.05), (0.0, -0.005)), box((0.4, 0.04), (0.05, 0.2), depth=0.3, z=1.0),
                  box((0.4, 0.04), (0.05, 0.2), depth=0.3, z=-1.0)],
                 sprite_part(root, "vehicle_18_seat", W, H, fr), (W, H), 15)
    bw, bh = 0.24, 0.7
    back = part("backrest", (-0.36, seat_top + 0.3), 2.0, [box((0.05, 0.5), (0.0, 0.0))],
                sprite_part(root, "vehicle_18_backrest", bw, bh,
                            line((0.05, -0.3), (-0.02, 0.3), bw, bh, colour="#5b6b7a", width=6)
                            + rrect(0.02, 0.02, 0.07, 0.5, bw, bh, "#3f7fbf", 0.03, 3)
                            + rrect(-0.05, 0.3, 0.12, 0.05, bw, bh, "#2f2f38", 0.02, 3)),
                (bw, bh), 9, joint_to="seat")
    fw, fh = 0.3, 0.2
    foot = part("footrest", (0.42, 0.16), 1.0, [box((0.18, 0.03), (0.02, -0.03))],
                sprite_part(root, "vehicle_18_footrest", fw, fh,
                            line((-0.08, 0.08), (0.0, -0.04), fw, fh, colour="#5b6b7a", width=5)
                            + rrect(0.03, -0.05, 0.18, 0.035, fw, fh, "#2f2f38", 0.01, 3)),
                (fw, fh), 16, joint_to="seat")
    mw, mh = 0.34, 0.2
    motor = part("battery", (-0.08, 0.3), 4.0, [box((0.3, 0.14), (0.0, 0.0), depth=1.6)],  # between the big wheels
                 sprite_part(root, "vehicle_18_battery", mw, mh,
                             rrect(0, 0, 0.3, 0.14, mw, mh, "#4a4a55", 0.02, 3)
                             + rrect(0.07, 0.0, 0.08, 0.06, mw, mh, "#7ac943", 0.01, 2)),
                 (mw, mh), 12, joint_to="seat", engine=True)
    big = wheel_svgs(root, "vehicle_18_wheel", 0.3, tyre="#2f2f38", hub="#d9dee5", rim="#b8c2cc")
    small = wheel_svgs(root, "vehicle_18_castor", 0.055)
    # The big wheels run beside the seat, clear of the rider in depth.
    wheels = [wheel("wheelBack", (-0.2, 0.3), 0.3, 2.5, big, "seat", 17, z=1.4),
              castor("castorFront", (0.4, 0.055), 0.055, 0.5, small, "seat", 17),  # clear of the footrest
              # Anti-tip wheel behind: it catches the chair before the drive rears it over.
              castor("antiTip", (-0.58, 0.1), 0.05, 0.3, wheel_svgs(root, "vehicle_18_antitip", 0.05), "seat", 17)]
    ib = ("".join(f'<g transform="translate({40 * 1.0:.0f},0)"></g>' for _ in []) + fr)
    icon(root, "xe-lan", circle(-0.2, -0.25, 0.3, 1.3, 1.3, "#2f2f38", 6) + circle(-0.2, -0.25, 0.2, 1.3, 1.3, "#b8c2cc", 4)
         + circle(-0.2, -0.25, 0.05, 1.3, 1.3, "#d9dee5", 3)
         + line((-0.3, 0.05), (0.3, 0.05), 1.3, 1.3, colour="#5b6b7a", width=9)
         + rrect(0.0, 0.08, 0.62, 0.07, 1.3, 1.3, "#3f7fbf", 0.02, 5)
         + rrect(-0.34, 0.35, 0.08, 0.55, 1.3, 1.3, "#3f7fbf", 0.03, 5)
         + line((0.28, 0.05), (0.38, -0.35), 1.3, 1.3, colour="#5b6b7a", width=8)
         + circle(0.36, -0.48, 0.07, 1.3, 1.3, "#3a3a44", 5), 1.3)
    poses = [UPRIGHT, UPRIGHT_WAVE]
    doc = vehicle_root("VehicleWheelChair", 18, "seat", [(hip[0], hip[1], 0)] * 2,
                       [frame, back, foot, motor] + wheels, force_multiple=2.0)
    return doc, poses


# ---------------- vehicle 4: the skateboard ----------------
# A deck on two trucks with a motor pod under the tail; the rider squats on it, knees up.

def skateboard(root, fk):
    wheel_r = 0.05
    deck_top = 0.17
    hip = (-0.05, deck_top + SEAT_CLEARANCE)
    W, H = 1.0, 0.14
    deck = part("deck", (0.0, deck_top - 0.02), 3.0, [box((0.9, 0.04), (0.0, 0.0), depth=STRADDLE_DEPTH, friction=0.9)],
                sprite_part(root, "vehicle_4_deck", W, H,
                            f'<path d="M{to_px(-0.47, 0.05, W, H)[0]:.1f},{to_px(-0.47, 0.05, W, H)[1]:.1f} '
                            f'Q{to_px(-0.42, -0.02, W, H)[0]:.1f},{to_px(-0.42, -0.02, W, H)[1]:.1f} '
                            f'{to_px(-0.32, -0.02, W, H)[0]:.1f},{to_px(-0.32, -0.02, W, H)[1]:.1f} '
                            f'L{to_px(0.32, -0.02, W, H)[0]:.1f},{to_px(0.32, -0.02, W, H)[1]:.1f} '
                            f'Q{to_px(0.42, -0.02, W, H)[0]:.1f},{to_px(0.42, -0.02, W, H)[1]:.1f} '
                            f'{to_px(0.47, 0.05, W, H)[0]:.1f},{to_px(0.47, 0.05, W, H)[1]:.1f}" fill="none" '
                            f'stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round"/>'
                            + line((-0.45, 0.035), (-0.33, -0.02), W, H, colour="#e85d3a", width=5)
                            + line((-0.33, -0.02), (0.33, -0.02), W, H, colour="#e85d3a", width=5)
                            + line((0.33, -0.02), (0.45, 0.035), W, H, colour="#e85d3a", width=5)),
                (W, H), 15)
    tw, th = 0.2, 0.1
    trucks = []
    # A long wheelbase under the squatting rider: the drive cannot lift the nose.
    for nm, x in (("truckBack", -0.36), ("truckFront", 0.36)):
        sp = sprite_part(root, "vehicle_4_truck", tw, th,
                         poly([(-0.06, 0.04), (0.06, 0.04), (0.03, -0.02), (-0.03, -0.02)], tw, th, "#b8c2cc", 3))
        # The truck's box stops above the wheel: one rubbing its wheel brakes the board to a crawl.
        trucks.append(part(nm, (x, deck_top - 0.06), 0.6, [box((0.12, 0.025), (0.0, 0.01), depth=0.6)], sp, (tw, th),
                           14, joint_to="deck"))
    mw, mh = 0.24, 0.1
    motor = part("motor", (-0.05, deck_top - 0.065), 1.5, [box((0.2, 0.05), (0.0, 0.0), depth=0.6)],
                 sprite_part(root, "vehicle_4_motor", mw, mh,
                             rrect(0, 0, 0.2, 0.05, mw, mh, "#4a4a55", 0.02, 3)
                             + rrect(0.04, 0, 0.05, 0.025, mw, mh, "#ff8c42", 0.01, 2)),
                 (mw, mh), 13, joint_to="deck", engine=True)
    sprites = wheel_svgs(root, "vehicle_4_wheel", wheel_r, tyre="#f4e9c8", hub="#e85d3a", rim="#f4e9c8")
    wheels = [wheel("wheelBack", (-0.36, wheel_r), wheel_r, 0.3, sprites, "deck", 16),
              wheel("wheelFront", (0.36, wheel_r), wheel_r, 0.3, sprites, "deck", 16)]
    icon(root, "Skate", line((-0.6, 0.06), (0.6, 0.06), 1.4, 1.4, colour=OUTLINE, width=16)
         + line((-0.58, 0.06), (0.58, 0.06), 1.4, 1.4, colour="#e85d3a", width=8)
         + line((-0.62, 0.16), (-0.56, 0.07), 1.4, 1.4, colour="#e85d3a", width=8)
         + line((0.62, 0.16), (0.56, 0.07), 1.4, 1.4, colour="#e85d3a", width=8)
         + circle(-0.36, -0.08, 0.08, 1.4, 1.4, "#f4e9c8", 5) + circle(0.36, -0.08, 0.08, 1.4, 1.4, "#f4e9c8", 5)
         + circle(-0.36, -0.08, 0.03, 1.4, 1.4, "#e85d3a", 3) + circle(0.36, -0.08, 0.03, 1.4, 1.4, "#e85d3a", 3), 1.4)
    doc = vehicle_root("VehicleSkate", 4, "deck", [(hip[0], hip[1], 0)] * 2, [deck] + trucks + [motor] + wheels,
                       force_multiple=0.15)
    return doc, [SQUAT, SQUAT_CHEER]


# ---------------- vehicle 3: the bed ----------------
# A bed on castors: a mattress on a frame, head- and footboards, a motor box under it. The rider
# sits up against the headboard, legs out along the mattress.

def bed(root, fk, vid=3, wood="#8b5a2b", cover="#5b9bd5", icon_name="bed"):
    frame_y = 0.22
    top = 0.5
    hip = (-0.45, top + SEAT_CLEARANCE)
    W, H = 2.0, 0.36
    body = (rrect(0.0, -0.1, 1.9, 0.1, W, H, wood, 0.02, 3)
            + rrect(0.0, 0.04, 1.86, 0.18, W, H, "#f2f4f7", 0.06, 3)
            + line((-0.85, 0.09), (0.85, 0.09), W, H, colour="#9fb4c8", width=3)
            + rrect(-0.72, 0.12, 0.34, 0.1, W, H, "#cfe0ef", 0.05, 3)
            + rrect(0.35, 0.06, 0.9, 0.12, W, H, cover, 0.04, 3))
    mattress = part("mattress", (0.0, frame_y + 0.1), 14.0,
                    [box((1.9, 0.1), (0.0, -0.1)), box((1.86, 0.18), (0.0, 0.04), friction=0.9)]
                    + hand_rails(fk, LONG_SIT, hip, (0.0, frame_y + 0.1))
                    + leg_rests(fk, LONG_SIT, hip, (0.0, frame_y + 0.1), height=0.14),
                    sprite_part(root, f"vehicle_{vid}_mattress", W, H, body), (W, H), 8)
    hw, hh = 0.14, 0.9
    head = part("headboard", (-0.99, frame_y + 0.3), 4.0, [box((0.08, 0.8), (0.0, 0.0))],
                sprite_part(root, f"vehicle_{vid}_headboard", hw, hh,
                            rrect(0, 0, 0.08, 0.84, hw, hh, wood, 0.04, 3)
                            + line((0.0, 0.3), (0.0, -0.3), hw, hh, colour="#6b4226", width=3)),
                (hw, hh), 7, joint_to="mattress")
    fw, fh = 0.14, 0.6
    foot = part("footboard", (0.99, frame_y + 0.16), 2.5, [box((0.08, 0.52), (0.0, 0.0))],
                sprite_part(root, f"vehicle_{vid}_footboard", fw, fh,
                            rrect(0, 0, 0.08, 0.54, fw, fh, wood, 0.04, 3)),
                (fw, fh), 16, joint_to="mattress")
    mw, mh = 0.4, 0.16
    motor = part("motor", (0.1, frame_y - 0.04), 3.0, [box((0.36, 0.1), (0.0, 0.0), depth=0.6)],
                 sprite_part(root, f"vehicle_{vid}_motor", mw, mh,
                             rrect(0, 0, 0.36, 0.1, mw, mh, "#4a4a55", 0.02, 3)
                             + rrect(0.08, 0, 0.1, 0.05, mw, mh, "#ff8c42", 0.01, 2)),
                 (mw, mh), 6, joint_to="mattress", engine=True)
    sprites = wheel_svgs(root, f"vehicle_{vid}_wheel", 0.08)
    wheels = [wheel("wheelBack", (-0.8, 0.08), 0.08, 0.6, sprites, "mattress", 17),
              wheel("wheelFront", (0.8, 0.08), 0.08, 0.6, sprites, "mattress", 17)]
    icon(root, icon_name, rrect(0.0, -0.1, 1.9, 0.1, 2.2, 2.2, wood, 0.02, 5)
         + rrect(0.0, 0.04, 1.86, 0.18, 2.2, 2.2, "#f2f4f7", 0.06, 5)
         + rrect(0.35, 0.06, 0.9, 0.12, 2.2, 2.2, cover, 0.04, 5)
         + rrect(-0.99, 0.25, 0.08, 0.84, 2.2, 2.2, wood, 0.04, 5)
         + rrect(0.99, 0.1, 0.08, 0.54, 2.2, 2.2, wood, 0.04, 5)
         + circle(-0.8, -0.25, 0.08, 2.2, 2.2, "#3a3a44", 5) + circle(0.8, -0.25, 0.08, 2.2, 2.2, "#3a3a44", 5), 2.2)
    doc = vehicle_root("VehicleBed" if vid == 3 else "VehicleBed1", vid, "mattress", [(hip[0], hip[1], 0)] * 2, [mattress, head, foot, motor] + wheels,
                       force_multiple=0.6)
    return doc, [LONG_SIT, LONG_SIT_CHEER]


def hospital_bed(root, fk):
    # The second bed: a metal hospital bed with a green cover.
    return bed(root, fk, vid=12, wood="#9aa5b1", cover="#5bbf8a", icon_name="bed1")


# ---------------- vehicle 1: the office chair ----------------
# A padded seat on a gas column over a five-star base on castors; the base hides the motor.

def office_chair(root, fk):
    seat_top = 0.55
    hip = (0.0, seat_top + SEAT_CLEARANCE)
    W, H = 0.6, 0.16
    seat = part("seat", (0.02, seat_top - 0.05), 5.0,
                [box((0.5, 0.1), (0.0, 0.0))] + hand_rails(fk, UPRIGHT, hip, (0.02, seat_top - 0.05), 0.3),
                sprite_part(root, "vehicle_1_seat", W, H, rrect(0, 0, 0.52, 0.1, W, H, "#3c3c46", 0.05, 3)
                            + line((-0.2, 0.0), (0.2, 0.0), W, H, colour="#55555f", width=3)),
                (W, H), 15)
    bw, bh = 0.2, 0.8
    back = part("backrest", (-0.3, seat_top + 0.32), 2.5, [box((0.08, 0.6), (0.0, 0.05))],
                sprite_part(root, "vehicle_1_backrest", bw, bh,
                            line((0.06, -0.36), (0.0, -0.1), bw, bh, colour="#8d99a6", width=6)
                            + rrect(-0.01, 0.08, 0.1, 0.6, bw, bh, "#3c3c46", 0.05, 3)),
                (bw, bh), 9, joint_to="seat")
    aw, ah = 0.5, 0.3
    arm = part("armrest", (0.0, seat_top + 0.16), 1.0, [box((0.3, 0.04), (0.06, 0.0), depth=0.3, z=1.0)],
               sprite_part(root, "vehicle_1_armrest", aw, ah,
                           line((-0.06, -0.14), (-0.06, 0.0), aw, ah, colour="#8d99a6", width=6)
                           + rrect(0.06, 0.0, 0.3, 0.05, aw, ah, "#3c3c46", 0.025, 3)),
               (aw, ah), 16, joint_to="seat")
    cw, ch = 0.8, 0.5
    base = part("base", (0.02, 0.17), 8.0, [box((0.72, 0.05), (0.0, -0.05)), box((0.06, 0.3), (0.0, 0.12), depth=0.3)]
                + leg_rests(fk, UPRIGHT, hip, (0.02, 0.17)),
                sprite_part(root, "vehicle_1_base", cw, ch,
                            rrect(0, 0.1, 0.06, 0.34, cw, ch, "#8d99a6", 0.02, 3)
                            + poly([(-0.36, -0.06), (0.34, -0.06), (0.04, -0.02), (-0.04, -0.02)], cw, ch, "#3c3c46", 3)
                            + rrect(0, -0.1, 0.14, 0.06, cw, ch, "#ff8c42", 0.01, 2)),
                (cw, ch), 14, joint_to="seat", engine=True)
    sprites = wheel_svgs(root, "vehicle_1_wheel", 0.06, tyre="#2f2f38", hub="#8d99a6", rim="#55555f")
    wheels = [wheel("wheelBack", (-0.34, 0.06), 0.06, 0.4, sprites, "base", 17),
              wheel("wheelFront", (0.36, 0.06), 0.06, 0.4, sprites, "base", 17)]
    icon(root, "Chair", rrect(0, 0.1, 0.52, 0.1, 1.3, 1.3, "#3c3c46", 0.05, 5)
         + rrect(-0.3, 0.42, 0.1, 0.6, 1.3, 1.3, "#3c3c46", 0.05, 5)
         + rrect(0.02, -0.15, 0.06, 0.36, 1.3, 1.3, "#8d99a6", 0.02, 4)
         + poly([(-0.3, -0.36), (0.34, -0.36), (0.06, -0.3), (-0.02, -0.3)], 1.3, 1.3, "#3c3c46", 4)
         + circle(-0.26, -0.42, 0.06, 1.3, 1.3, "#2f2f38", 4) + circle(0.3, -0.42, 0.06, 1.3, 1.3, "#2f2f38", 4), 1.3)
    # A short wheelbase under a tall load: a gentle drive, or the chair tips over backwards.
    doc = vehicle_root("VehicleChair", 1, "seat", [(hip[0], hip[1], 0)] * 2, [seat, back, arm, base] + wheels,
                       force_multiple=0.3)
    return doc, [UPRIGHT, UPRIGHT_WAVE]


# ---------------- vehicle 2: the scooter ----------------
# A kick scooter with a hub motor: deck, steering column and handlebar, two small wheels. The
# rider crouches on the deck and holds the bar.

SCOOT = dict(spine1=-16, spine2=-20, spine3=-22, head=-12, armLU=-112, armLL=-88, armRU=-118, armRL=-92,
             legLU=122, legLL=10, footL=10 - 90 + 5, legRU=116, legRL=4, footR=4 - 90 + 5)
SCOOT_CHEER = dict(SCOOT, spine1=-14, spine2=-16, spine3=-16, head=4, armRU=-10, armRL=10)


# The rider stands over the middle of a long deck, leaning into the bar, on a heavy deck and a soft
# drive: a light scooter under a heavy rider, standing upright over the back wheel, reared over
# backwards as it pulled away.
HIP_X, DECK_M, FRONT_X, BACK_X, FM = -0.12, 5.0, 0.45, -0.5, 1.0


def scooter(root, fk):
    deck_top = 0.16
    hip = (HIP_X, deck_top + SEAT_CLEARANCE)
    length = FRONT_X - BACK_X
    dpos = ((FRONT_X + BACK_X) / 2 - 0.03, deck_top - 0.025)
    W, H = length + 0.1, 0.1
    # The feet stand beside the narrow deck, low: thin rests under them.
    deck = part("deck", dpos, DECK_M, [box((length, 0.05), (0.0, 0.0), depth=STRADDLE_DEPTH, friction=0.9)]
                + leg_rests(fk, SCOOT, hip, dpos, height=0.025, width=0.1),
                sprite_part(root, "vehicle_2_deck", W, H, rrect(0, 0, length, 0.05, W, H, "#2fb3a5", 0.02, 3)
                            + rrect(-0.05, 0.0, length - 0.2, 0.015, W, H, "#1d6f66", 0.005, 1)),
                (W, H), 15)
    hands_at = hands(fk, SCOOT)
    bar_x = max(x for x, _ in hands_at) + hip[0] + 0.04
    bar_y = max(y for _, y in hands_at) + hip[1] - 0.075
    sw, sh = 0.5, 1.2
    stem_pos = (FRONT_X, 0.6)
    st = (line((0.0, -0.5), (bar_x - stem_pos[0] - 0.05, bar_y - stem_pos[1]), sw, sh, colour="#8d99a6", width=7)
          + line((bar_x - stem_pos[0] - 0.2, bar_y - stem_pos[1]), (bar_x - stem_pos[0] + 0.05, bar_y - stem_pos[1]),
                 sw, sh, colour=OUTLINE, width=9)
          + line((bar_x - stem_pos[0] - 0.18, bar_y - stem_pos[1]), (bar_x - stem_pos[0] - 0.06, bar_y - stem_pos[1]),
                 sw, sh, colour="#e04848", width=5))
    stem = part("handlebar", stem_pos, 2.0,
                [box((0.04, 0.71), (0.0, -0.055), depth=0.2)] + hand_rails(fk, SCOOT, hip, stem_pos, 0.25),
                sprite_part(root, "vehicle_2_handlebar", sw, sh, st), (sw, sh), 16, joint_to="deck")
    mw, mh = 0.16, 0.16
    motor = part("hubMotor", (FRONT_X, 0.07), 1.5, [box((0.1, 0.06), (0.0, 0.04), depth=0.24, z=0.3)],  # beside the wheel, not inside it
                 sprite_part(root, "vehicle_2_motor", mw, mh, rrect(0, 0.03, 0.1, 0.06, mw, mh, "#4a4a55", 0.02, 3)),
                 (mw, mh), 14, joint_to="deck", engine=True)
    sprites = wheel_svgs(root, "vehicle_2_wheel", 0.09, tyre="#2f2f38", hub="#2fb3a5", rim="#b8c2cc")
    wheels = [wheel("wheelBack", (BACK_X, 0.09), 0.09, 0.5, sprites, "deck", 17),
              wheel("wheelFront", (FRONT_X, 0.09), 0.09, 0.5, sprites, "deck", 17)]
    icon(root, "Scooter 1", rrect(-0.05, -0.2, 0.8, 0.06, 1.3, 1.3, "#2fb3a5", 0.02, 5)
         + line((0.38, -0.2), (0.3, 0.45), 1.3, 1.3, colour="#8d99a6", width=10)
         + line((0.15, 0.45), (0.42, 0.45), 1.3, 1.3, colour="#e04848", width=10)
         + circle(-0.42, -0.3, 0.09, 1.3, 1.3, "#2f2f38", 5) + circle(0.38, -0.3, 0.09, 1.3, 1.3, "#2f2f38", 5), 1.3)
    doc = vehicle_root("VehicleScooter", 2, "deck", [(hip[0], hip[1], 0)] * 2, [deck, stem, motor] + wheels,
                       force_multiple=FM)
    return doc, [SCOOT, SCOOT_CHEER]


# ---------------- vehicle 14: the table ----------------
# A wooden table on castors with a motor under the top; the rider sits on it, legs out.

def table(root, fk):
    top_y = 0.78
    hip = (-0.35, top_y + SEAT_CLEARANCE)
    W, H = 1.5, 0.12
    top = part("top", (0.0, top_y - 0.04), 10.0,
               [box((1.4, 0.08), (0.0, 0.0), friction=0.9)] + hand_rails(fk, LONG_SIT, hip, (0.0, top_y - 0.04))
               + leg_rests(fk, LONG_SIT, hip, (0.0, top_y - 0.04), height=0.14),
               sprite_part(root, "vehicle_14_top", W, H, rrect(0, 0, 1.44, 0.08, W, H, "#c68642", 0.02, 3)
                           + line((-0.68, -0.01), (0.68, -0.01), W, H, colour="#a0692f", width=2)),
               (W, H), 8)
    lw, lh = 0.12, 0.7
    legs = []
    for nm, x in (("legBack", -0.6), ("legFront", 0.6)):
        legs.append(part(nm, (x, 0.42), 2.0, [box((0.06, 0.6), (0.0, 0.0), depth=2.0)],
                         sprite_part(root, "vehicle_14_leg", lw, lh, rrect(0, 0, 0.06, 0.62, lw, lh, "#a0692f", 0.02, 3)),
                         (lw, lh), 9, joint_to="top"))
    mw, mh = 0.5, 0.16
    motor = part("motor", (0.0, top_y - 0.14), 3.0, [box((0.44, 0.1), (0.0, 0.0), depth=0.6)],
                 sprite_part(root, "vehicle_14_motor", mw, mh, rrect(0, 0, 0.44, 0.1, mw, mh, "#4a4a55", 0.02, 3)
                             + rrect(0.1, 0, 0.1, 0.05, mw, mh, "#ff8c42", 0.01, 2)),
                 (mw, mh), 7, joint_to="top", engine=True)
    sprites = wheel_svgs(root, "vehicle_14_wheel", 0.08)
    # Not too light under a loaded leg: at 0.5 a landing pulled a wheel's hinge 0.05-0.08 apart.
    wheels = [wheel("wheelBack", (-0.6, 0.08), 0.08, 1.5, sprites, "legBack", 17),
              wheel("wheelFront", (0.6, 0.08), 0.08, 1.5, sprites, "legFront", 17)]
    icon(root, "table", rrect(0, 0.25, 1.44, 0.08, 1.7, 1.7, "#c68642", 0.02, 5)
         + rrect(-0.6, -0.1, 0.06, 0.62, 1.7, 1.7, "#a0692f", 0.02, 5) + rrect(0.6, -0.1, 0.06, 0.62, 1.7, 1.7, "#a0692f", 0.02, 5)
         + circle(-0.6, -0.45, 0.08, 1.7, 1.7, "#3a3a44", 5) + circle(0.6, -0.45, 0.08, 1.7, 1.7, "#3a3a44", 5), 1.7)
    doc = vehicle_root("VehicleTable", 14, "top", [(hip[0], hip[1], 0)] * 2, [top] + legs + [motor] + wheels,
                       force_multiple=0.4)
    return doc, [LONG_SIT, LONG_SIT_CHEER]


# ---------------- vehicle 15: the trolley ----------------
# A flat platform trolley with a push handle and a battery box; the rider sits on the platform.

def trolley(root, fk):
    deck_top = 0.26
    hip = (-0.2, deck_top - leg_low(fk, SQUAT) - REST_OVERLAP)
    W, H = 1.3, 0.1
    deck = part("platform", (0.1, deck_top - 0.03), 12.0,
                [box((1.2, 0.06), (0.0, 0.0), depth=STRADDLE_DEPTH, friction=0.9)]
                + leg_rests(fk, SQUAT, hip, (0.1, deck_top - 0.03), height=0.06),
                sprite_part(root, "vehicle_15_platform", W, H, rrect(0, 0, 1.2, 0.06, W, H, "#3f7fbf", 0.01, 3)
                            + line((-0.55, 0.0), (0.55, 0.0), W, H, colour="#2d5f91", width=2)),
                (W, H), 15)
    hw, hh = 0.3, 1.1
    hpos = (-0.5, deck_top + 0.45)
    handle = part("handle", hpos, 3.0,
                  [box((0.05, 0.9), (0.0, 0.0), depth=2.4)] + hand_rails(fk, SQUAT, hip, hpos, 0.2),
                  sprite_part(root, "vehicle_15_handle", hw, hh,
                              line((0.0, -0.45), (0.0, 0.42), hw, hh, colour="#2d5f91", width=8)
                              + line((0.0, 0.42), (0.1, 0.48), hw, hh, colour="#2d5f91", width=8)
                              + rrect(0.08, 0.48, 0.1, 0.05, hw, hh, OUTLINE, 0.02, 2)),
                  (hw, hh), 9, joint_to="platform")
    mw, mh = 0.4, 0.14
    motor = part("battery", (0.1, deck_top - 0.11), 4.0, [box((0.36, 0.08), (0.0, 0.0), depth=0.6)],
                 sprite_part(root, "vehicle_15_battery", mw, mh, rrect(0, 0, 0.36, 0.08, mw, mh, "#4a4a55", 0.02, 3)
                             + rrect(0.08, 0, 0.08, 0.04, mw, mh, "#7ac943", 0.01, 2)),
                 (mw, mh), 14, joint_to="platform", engine=True)
    sprites = wheel_svgs(root, "vehicle_15_wheel", 0.1, tyre="#2f2f38", hub="#d9dee5", rim="#e04848")
    wheels = [wheel("wheelBack", (-0.35, 0.1), 0.1, 2.0, sprites, "platform", 17),
              wheel("wheelFront", (0.55, 0.1), 0.1, 2.0, sprites, "platform", 17)]
    icon(root, "xechohang", rrect(0.1, -0.15, 1.2, 0.08, 1.6, 1.6, "#3f7fbf", 0.01, 5)
         + line((-0.5, -0.15), (-0.5, 0.6), 1.6, 1.6, colour="#2d5f91", width=12)
         + circle(-0.35, -0.3, 0.1, 1.6, 1.6, "#2f2f38", 5) + circle(0.55, -0.3, 0.1, 1.6, 1.6, "#2f2f38", 5), 1.6)
    doc = vehicle_root("VehicleTrolley", 15, "platform", [(hip[0], hip[1], 0)] * 2, [deck, handle, motor] + wheels,
                       force_multiple=0.6)
    return doc, [SQUAT, SQUAT_CHEER]


# ---------------- vehicle 5: the motorbike ----------------
# A road motorbike: frame with tank and seat (the push body), engine block, front fork with
# handlebar, rear fender, two spoked wheels. The rider sits astride, leaning to the bar.

RIDE = dict(spine1=-14, spine2=-22, spine3=-28, head=-18, armLU=-118, armLL=-96, armRU=-124, armRL=-100,
            legLU=62, legLL=-28, footL=-28 - 90 + 20, legRU=56, legRL=-34, footR=-34 - 90 + 20)
RIDE_WAVE = dict(spine1=-8, spine2=-12, spine3=-14, head=0, armLU=-118, armLL=-96, armRU=-10, armRL=15,
                 legLU=62, legLL=-28, footL=-28 - 90 + 20, legRU=56, legRL=-34, footR=-34 - 90 + 20)


def motorbike(root, fk, vid=5, paint="#d63c3c", shade="#b02a2a", icon_name="Bike-1", fm=7.0, sport=False):
    wr = 0.32
    seat_top = 0.86
    hip = (-0.2, seat_top + SEAT_CLEARANCE)
    W, H = 1.5, 0.7
    fpos = (0.0, 0.68)
    fr = (poly([(-0.55, 0.06), (-0.1, 0.12), (0.28, 0.1), (0.4, 0.02), (0.1, -0.2), (-0.35, -0.08)], W, H, paint, 3)
          + poly([(0.0, 0.1), (0.3, 0.12), (0.38, 0.02), (0.05, 0.0)], W, H, shade, 2)
          + rrect(-0.32, 0.14, 0.5, 0.07, W, H, OUTLINE, 0.03, 2)
          + line((-0.35, -0.08), (-0.6, -0.36), W, H, colour="#8d99a6", width=7))
    if sport:
        # A full fairing over the engine and a screen before the bar.
        fr += (poly([(0.05, 0.1), (0.42, 0.2), (0.5, 0.0), (0.3, -0.3), (-0.05, -0.28)], W, H, paint, 3)
               + poly([(0.36, 0.18), (0.46, 0.32), (0.5, 0.2)], W, H, "#cfe0ef", 2))
    frame = part("frame", fpos, 45.0,
                 [box((0.9, 0.22), (-0.1, 0.0), depth=STRADDLE_DEPTH), box((0.5, 0.07), (-0.32, 0.14), friction=0.9, depth=STRADDLE_DEPTH)]
                 + leg_rests(fk, RIDE, hip, fpos, height=0.03),
                 sprite_part(root, f"vehicle_{vid}_frame", W, H, fr), (W, H), 15)
    ew, eh = 0.5, 0.4
    engine = part("engine", (0.02, 0.42), 25.0, [box((0.36, 0.26), (0.0, 0.0), depth=0.8)],
                  sprite_part(root, f"vehicle_{vid}_engine", ew, eh,
                              rrect(0, 0, 0.36, 0.26, ew, eh, "#55555f", 0.04, 3)
                              + "".join(line((-0.14, y), (0.14, y), ew, eh, colour="#8d99a6", width=3) for y in (-0.06, 0.0, 0.06))
                              + line((-0.1, -0.12), (-0.3, -0.16), ew, eh, colour="#b8c2cc", width=6)),
                  (ew, eh), 14, joint_to="frame", engine=True)
    hands_at = hands(fk, RIDE)
    kw, kh = 1.0, 1.5
    kpos = (0.4, 0.85)
    bar = (max(x for x, _ in hands_at) + hip[0] - kpos[0], max(y for _, y in hands_at) + hip[1] - kpos[1])
    fk_body = (line((0.68 - kpos[0], wr - kpos[1]), (bar[0] - 0.02, bar[1] - 0.02), kw, kh, colour="#b8c2cc", width=9)
               + line((bar[0] - 0.16, bar[1]), (bar[0] + 0.04, bar[1] + 0.03), kw, kh, colour=OUTLINE, width=8)
               + circle(bar[0] - 0.05, bar[1] - 0.12, 0.06, kw, kh, "#fdf3c8", 3))
    fork = part("fork", kpos, 8.0, [box((0.08, 0.4), (0.2, -0.2), depth=0.3)] + hand_rails(fk, RIDE, hip, kpos, 0.25),
                sprite_part(root, f"vehicle_{vid}_fork", kw, kh, fk_body), (kw, kh), 16, joint_to="frame")
    gw, gh = 0.5, 0.3
    fender = part("fender", (-0.72, 0.58), 3.0, [box((0.36, 0.06), (0.0, 0.0), depth=0.6)],
                  sprite_part(root, f"vehicle_{vid}_fender", gw, gh,
                              f'<path d="M{to_px(-0.2, -0.05, gw, gh)[0]:.1f},{to_px(-0.2, -0.05, gw, gh)[1]:.1f} '
                              f'Q{to_px(0.0, 0.12, gw, gh)[0]:.1f},{to_px(0.0, 0.12, gw, gh)[1]:.1f} '
                              f'{to_px(0.2, 0.02, gw, gh)[0]:.1f},{to_px(0.2, 0.02, gw, gh)[1]:.1f}" fill="none" '
                              f'stroke="{paint}" stroke-width="9" stroke-linecap="round"/>'
                              + rrect(-0.18, -0.06, 0.06, 0.04, gw, gh, "#f25c3c", 0.01, 2)),
                  (gw, gh), 16, joint_to="frame")
    sprites = wheel_svgs(root, f"vehicle_{vid}_wheel", wr, tyre="#2f2f38", hub="#b8c2cc", rim="#d9dee5")
    wheels = [wheel("wheelBack", (-0.68, wr), wr, 10.0, sprites, "frame", 17, z=1.4),
              wheel("wheelFront", (0.68, wr), wr, 9.0, sprites, "fork", 17, z=1.4)]
    icon(root, icon_name, poly([(-0.55, 0.16), (-0.1, 0.22), (0.28, 0.2), (0.4, 0.12), (0.1, -0.1), (-0.35, 0.02)], 2.0, 2.0,
                              paint, 6)
         + rrect(0.02, -0.16, 0.36, 0.26, 2.0, 2.0, "#55555f", 0.04, 5)
         + line((0.67, -0.35), (0.5, 0.45), 2.0, 2.0, colour="#b8c2cc", width=12)
         + circle(-0.68, -0.35, 0.32, 2.0, 2.0, "#2f2f38", 7) + circle(0.68, -0.35, 0.32, 2.0, 2.0, "#2f2f38", 7)
         + circle(-0.68, -0.35, 0.12, 2.0, 2.0, "#d9dee5", 4) + circle(0.68, -0.35, 0.12, 2.0, 2.0, "#d9dee5", 4), 2.0)
    doc = vehicle_root("VehicleSportBike" if sport else "VehicleMotobike", vid, "frame", [(hip[0], hip[1], 0)] * 2,
                       [frame, engine, fork, fender] + wheels, force_multiple=fm, engine_volume=0.6)
    return doc, [RIDE, RIDE_WAVE]


def sport_bike(root, fk):
    return motorbike(root, fk, vid=8, paint="#2f6fd6", shade="#1f4f9f", icon_name="Bike", fm=8.0, sport=True)


# ---------------- vehicle 7: the jeep ----------------
# An open jeep: chassis with the driver's seat (the push body), bonnet over the engine, roll bar,
# front bumper, spare wheel at the back, two big wheels (each standing for an axle). The rider
# sits at the wheel.

DRIVE = dict(spine1=6, spine2=2, spine3=-2, head=-6, armLU=-120, armLL=-92, armRU=-126, armRL=-96,
             legLU=82, legLL=14, footL=14 - 90 + 10, legRU=78, legRL=8, footR=8 - 90 + 10)
DRIVE_WAVE = dict(spine1=6, spine2=4, spine3=2, head=10, armLU=-120, armLL=-92, armRU=25, armRL=45,
                  legLU=82, legLL=14, footL=14 - 90 + 10, legRU=78, legRL=8, footR=8 - 90 + 10)


def jeep(root, fk):
    wr = 0.4
    seat_top = 0.82
    hip = (-0.55, seat_top + SEAT_CLEARANCE)
    W, H = 3.0, 0.8
    cpos = (0.0, 0.72)
    body = (poly([(-1.4, 0.2), (-0.8, 0.2), (-0.7, 0.02), (0.6, 0.02), (0.7, 0.18), (1.3, 0.18), (1.35, -0.25), (-1.4, -0.25)],
                 W, H, "#6b8e23", 3)
            + rrect(-0.55, 0.06, 0.4, 0.1, W, H, "#3b2f2f", 0.04, 3)
            + line((-1.3, -0.1), (1.25, -0.1), W, H, colour="#556b2f", width=3)
            + circle(-0.9, -0.25, 0.46, W, H, "#3f5a16", 0) + circle(0.9, -0.25, 0.46, W, H, "#3f5a16", 0))
    chassis = part("chassis", cpos, 120.0,
                   [*strip(box((2.7, 0.3), (0.0, -0.1), depth=STRADDLE_DEPTH)), box((0.4, 0.08), (-0.55, 0.06), friction=0.9),
                    box((0.08, 0.4), (-0.8, 0.2), depth=2.4)] + leg_rests(fk, DRIVE, hip, cpos),
                   sprite_part(root, "vehicle_7_chassis", W, H, body), (W, H), 15)
    bw, bh = 0.9, 0.4
    bonnet = part("bonnet", (0.95, 1.0), 30.0, [box((0.7, 0.16), (0.0, 0.0))],
                  sprite_part(root, "vehicle_7_bonnet", bw, bh,
                              poly([(-0.36, -0.08), (0.36, -0.08), (0.34, 0.08), (-0.3, 0.1)], bw, bh, "#7da12e", 3)
                              + "".join(line((x, -0.04), (x, 0.06), bw, bh, colour="#556b2f", width=3) for x in (-0.1, 0.0, 0.1))),
                  (bw, bh), 16, joint_to="chassis", engine=True)
    hands_at = hands(fk, DRIVE)
    spos = (0.0, 1.1)
    sx = max(x for x, _ in hands_at) + hip[0] - spos[0]
    sy = max(y for _, y in hands_at) + hip[1] - spos[1]
    sw, sh = 0.8, 0.8
    # Grips as on the motor cars: 6 cm ones sank into a step when the jeep landed on them.
    steer = part("steering", spos, 4.0, [box((0.1, 0.2), (sx, sy - 0.145), depth=0.3, z=1.0),
                                        box((0.1, 0.2), (sx, sy - 0.145), depth=0.3, z=-1.0)],
                 sprite_part(root, "vehicle_7_steering", sw, sh,
                             line((sx + 0.2, sy - 0.35), (sx, sy - 0.04), sw, sh, colour=OUTLINE, width=6)
                             + f'<ellipse cx="{to_px(sx, sy - 0.04, sw, sh)[0]:.1f}" cy="{to_px(sx, sy - 0.04, sw, sh)[1]:.1f}" '
                             f'rx="4" ry="14" fill="none" stroke="{OUTLINE}" stroke-width="5"/>'),
                 (sw, sh), 16, joint_to="chassis")
    rw, rh = 0.3, 1.0
    roll = part("rollBar", (-0.95, 1.35), 12.0, strip(box((0.08, 0.8), (0.0, 0.0), depth=2.4), 0.4),
                sprite_part(root, "vehicle_7_rollbar", rw, rh,
                            line((0.05, -0.45), (0.0, 0.4), rw, rh, colour="#2f2f38", width=10)
                            + line((0.0, 0.4), (0.1, 0.44), rw, rh, colour="#2f2f38", width=10)),
                (rw, rh), 9, joint_to="chassis")
    pw, ph = 0.3, 0.3
    bumper = part("bumper", (1.42, 0.62), 15.0, [box((0.14, 0.2), (0.0, 0.0))],
                  sprite_part(root, "vehicle_7_bumper", pw, ph, rrect(0, 0, 0.14, 0.22, pw, ph, "#2f2f38", 0.03, 3)),
                  (pw, ph), 16, joint_to="chassis")
    spare_sprites = wheel_svgs(root, "vehicle_7_spare", 0.3, tyre="#2f2f38", hub="#d9dee5", rim="#6b8e23")
    spare = part("spareWheel", (-1.5, 0.9), 18.0, [{"type": "SphereCollider", "radius": 0.3, "friction": 0.9}],
                 spare_sprites[0], (0.6, 0.6), 14, joint_to="chassis")
    sprites = wheel_svgs(root, "vehicle_7_wheel", wr, tyre="#2f2f38", hub="#d9dee5", rim="#8d99a6")
    wheels = [wheel("wheelBack", (-0.9, wr), wr, 20.0, sprites, "chassis", 17, z=1.4),
              wheel("wheelFront", (0.9, wr), wr, 20.0, sprites, "chassis", 17, z=1.4)]
    icon(root, "Jeep", poly([(-1.4, 0.2), (-0.8, 0.2), (-0.7, 0.02), (0.6, 0.02), (0.7, 0.18), (1.3, 0.18), (1.35, -0.25),
                             (-1.4, -0.25)], 3.2, 3.2, "#6b8e23", 7)
         + line((-0.9, 0.2), (-0.95, 0.9), 3.2, 3.2, colour="#2f2f38", width=14)
         + circle(-0.9, -0.35, 0.4, 3.2, 3.2, "#2f2f38", 8) + circle(0.9, -0.35, 0.4, 3.2, 3.2, "#2f2f38", 8)
         + circle(-0.9, -0.35, 0.16, 3.2, 3.2, "#d9dee5", 5) + circle(0.9, -0.35, 0.16, 3.2, 3.2, "#d9dee5", 5), 3.2)
    doc = vehicle_root("VehicleJeep", 7, "chassis", [(hip[0], hip[1], 0)] * 2,
                       [chassis, bonnet, steer, roll, bumper, spare] + wheels, force_multiple=14.0, engine_volume=0.6)
    return doc, [DRIVE, DRIVE_WAVE]


# ---------------- motor vehicles with a driver's seat ----------------
# One builder for the sports car, the truck, the tuk-tuk and the road roller: a body (the push
# body) carrying the seat and the wheel hinges, a steering wheel under the rider's hands, and the
# vehicle's own breakable pieces (each a box with a sprite), one of them the engine.

def motorcar(root, fk, vid, name, icon_name, body_pts, paint, wheels_spec, seat, pieces, fm, pose=DRIVE,
             pose2=DRIVE_WAVE, body_mass=100.0, extent=3.4, tyre="#2f2f38", rim="#8d99a6", wheel_share=8.0,
             footwell=True, grip=(0.1, 0.2), solid=()):
    seat_top = seat[1]
    hip = (seat[0], seat_top + SEAT_CLEARANCE)
    xs = [x for x, _ in body_pts]
    ys = [y for _, y in body_pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    W, H = max(xs) - min(xs) + 0.1, max(ys) - min(ys) + 0.1
    local = [(x - cx, y - cy) for x, y in body_pts]
    body = poly(local, W, H, paint, 3) + rrect(seat[0] - cx, seat_top - 0.04 - cy, 0.42, 0.08, W, H, "#3b2f2f", 0.04, 3)
    lo = min(ys)
    cols = [*strip(box((max(xs) - min(xs) - 0.1, 0.25), (0.0, lo + 0.125 - cy), depth=STRADDLE_DEPTH)),
            box((0.42, 0.08), (seat[0] - cx, seat_top - 0.04 - cy), friction=0.9)]
    # Parts of the body above its floor that take a landing themselves (size, centre on the level).
    cols += [c for size, at in solid for c in strip(box(size, (at[0] - cx, at[1] - cy), depth=STRADDLE_DEPTH))]
    if footwell:
        cols += leg_rests(fk, pose, hip, (cx, cy))
    chassis = part("body", (cx, cy), body_mass, cols, sprite_part(root, f"vehicle_{vid}_body", W, H, body), (W, H), 15)
    hands_at = hands(fk, pose)
    hx = max(x for x, _ in hands_at) + hip[0]
    hy = max(y for _, y in hands_at) + hip[1]
    sw, sh = 0.6, 0.7
    spos = (hx - 0.1, hy - 0.25)
    # Each grip's top stays just under its hand and it reaches 0.2 down the column: a vehicle that
    # turns over lands on its steering, and grips of a few centimetres sank into the steps.
    gy = 0.25 - 0.045 - grip[1] / 2
    steer = part("steering", spos, 4.0, [box(grip, (0.1, gy), depth=0.3, z=1.0), box(grip, (0.1, gy), depth=0.3, z=-1.0)],
                 sprite_part(root, f"vehicle_{vid}_steering", sw, sh,
                             line((0.25, -0.25), (0.1, 0.2), sw, sh, colour=OUTLINE, width=6)
                             + f'<ellipse cx="{to_px(0.1, 0.2, sw, sh)[0]:.1f}" cy="{to_px(0.1, 0.2, sw, sh)[1]:.1f}" '
                             f'rx="4" ry="14" fill="none" stroke="{OUTLINE}" stroke-width="5"/>'),
                 (sw, sh), 16, joint_to="body")
    made = [chassis, steer]
    for pc in pieces:
        pw, ph = pc["size"]
        sprite = sprite_part(root, f"vehicle_{vid}_{pc['name']}", pw + 0.06, ph + 0.06,
                             rrect(0, 0, pw, ph, pw + 0.06, ph + 0.06, pc["colour"], min(0.05, ph / 3), 3)
                             + pc.get("extra", lambda w, h: "")(pw + 0.06, ph + 0.06))
        # Pieces stay clear in depth of the wheels beside the body (from z 0.85 on).
        made.append(part(pc["name"], pc["at"], pc["mass"],
                         strip(box((pw, ph), (0.0, 0.0), depth=pc.get("depth", 1.6)), pc.get("longest", 0.6)),
                         sprite, (pw + 0.06, ph + 0.06), pc.get("order", 16), joint_to="body",
                         engine=pc.get("engine", False)))
    for i, (x, r, drive) in enumerate(wheels_spec):
        sp = wheel_svgs(root, f"vehicle_{vid}_wheel{i}", r, tyre=tyre, hub="#d9dee5", rim=rim)
        nm = f"wheel{i}"
        # Not too light under the body: a heavy body on light wheels pulls their hinges apart and
        # presses them into the ground in a crash.
        mass = max(min(10.0, max(2.0, 50 * r * r)), body_mass / wheel_share)
        made.append(wheel(nm, (x, r), r, mass, sp, "body", 17, z=1.4) if drive
                    else castor(nm, (x, r), r, mass, sp, "body", 17, z=1.4))
    ic = poly(local, W, H, paint, 5)
    scale = extent
    icon_parts = ic
    for x, r, _ in wheels_spec:
        icon_parts += circle(x - cx, r - cy, r, W, H, tyre, 6) + circle(x - cx, r - cy, r * 0.4, W, H, rim, 4)
    # Centred on the body and its wheels together: a big wheel beside a small body (the fitball's
    # ball) ran off the icon's edge when only the body was centred.
    xs_all = [x for x, _ in local] + [x - cx + k * r for x, r, _ in wheels_spec for k in (-1, 1)]
    ys_all = [y for _, y in local] + [r - cy + k * r for _, r, _ in wheels_spec for k in (-1, 1)]
    ox, oy = (min(xs_all) + max(xs_all)) / 2, (min(ys_all) + max(ys_all)) / 2
    tx, ty = (scale - W) * 50 - ox * PPU, (scale - H) * 50 + oy * PPU
    icon(root, icon_name, f'<g transform="translate({tx:.1f},{ty:.1f})">{icon_parts}</g>', scale)
    doc = vehicle_root(name, vid, "body", [(hip[0], hip[1], 0)] * 2, made, force_multiple=fm, engine_volume=0.6)
    return doc, [pose, pose2]


def stripes(colour, n=3):
    return lambda w, h: "".join(line((-w / 2 + 0.06 + i * 0.08, -h / 2 + 0.05), (-w / 2 + 0.06 + i * 0.08, h / 2 - 0.05),
                                     w, h, colour=colour, width=3) for i in range(n))


def sports_car(root, fk):
    body = [(-1.3, 0.25), (-1.25, 0.62), (-0.6, 0.66), (-0.35, 0.9), (0.3, 0.92), (0.75, 0.66), (1.35, 0.58),
            (1.42, 0.3), (1.3, 0.2), (-1.2, 0.2)]
    pieces = [dict(name="engineCover", at=(-0.95, 0.72), size=(0.55, 0.08), mass=25.0, colour="#a81e1e", engine=True,
                   extra=stripes("#7a1414", 5)),
              dict(name="spoiler", at=(-1.28, 0.86), size=(0.34, 0.05), mass=6.0, colour="#2f2f38"),
              dict(name="frontBumper", at=(1.45, 0.3), size=(0.1, 0.18), mass=12.0, colour="#2f2f38"),
              dict(name="windscreen", at=(0.5, 0.85), size=(0.3, 0.04), mass=5.0, colour="#cfe0ef", depth=0.6)]
    return motorcar(root, fk, 9, "VehicleSportCar", "Sportcar", body, "#e03a3a",
                    [(-0.85, 0.33, True), (0.9, 0.33, True)], (-0.1, 0.62), pieces, fm=14.0, body_mass=110.0)


def truck(root, fk):
    body = [(-1.9, 0.35), (-1.9, 0.55), (0.6, 0.55), (0.65, 1.55), (1.3, 1.55), (1.5, 1.0), (1.55, 0.4), (1.4, 0.3),
            (-1.8, 0.3)]
    pieces = [dict(name="cargoBox", at=(-0.7, 1.05), size=(2.2, 0.9), mass=40.0, colour="#e0a83a",
                   extra=stripes("#b07f1f", 20), order=14),
              dict(name="bonnet", at=(1.35, 0.85), size=(0.3, 0.3), mass=30.0, colour="#3a6fe0", engine=True, depth=STRADDLE_DEPTH,
                   extra=stripes("#2a4fa0", 3)),
              dict(name="exhaust", at=(0.62, 1.75), size=(0.06, 0.5), mass=4.0, colour="#8d99a6", depth=0.3),
              dict(name="bumper", at=(1.6, 0.38), size=(0.1, 0.2), mass=15.0, colour="#2f2f38")]
    return motorcar(root, fk, 10, "VehicleTruck", "Truck", body, "#3a6fe0",
                    [(-1.3, 0.45, True), (0.95, 0.45, True)], (0.95, 0.95), pieces, fm=18.0, body_mass=160.0,
                    extent=4.0, wheel_share=16.0)  # its cargo box rides on the body: the wheels stay lighter


def tuk_tuk(root, fk):
    # The canopy stands clear above the rider's head.
    body = [(-0.9, 0.3), (-0.95, 0.95), (-0.6, 1.0), (0.3, 0.95), (0.55, 0.6), (0.75, 0.55), (0.8, 0.3), (0.6, 0.22),
            (-0.8, 0.22)]
    pieces = [dict(name="canopy", at=(-0.2, 2.45), size=(1.5, 0.08), mass=8.0, colour="#2fb35b",
                   extra=stripes("#f2f4f7", 14)),
              dict(name="pillar", at=(0.5, 1.695), size=(0.05, 1.42), mass=3.0, colour="#2f2f38", depth=0.3),
              dict(name="engine", at=(-0.75, 0.45), size=(0.3, 0.22), mass=20.0, colour="#55555f", engine=True,
                   extra=stripes("#8d99a6", 3)),
              dict(name="mudguard", at=(0.72, 0.62), size=(0.3, 0.05), mass=2.0, colour="#2fb35b")]
    return motorcar(root, fk, 16, "VehicleTukTuk", "xe1cho", body, "#f2c12e",
                    [(-0.55, 0.25, True), (0.7, 0.25, True)], (-0.25, 0.95), pieces, fm=5.0, body_mass=60.0,
                    pose=UPRIGHT, pose2=UPRIGHT_WAVE)


def road_roller(root, fk):
    body = [(-1.3, 0.4), (-1.3, 1.0), (0.4, 1.0), (0.5, 0.7), (0.9, 0.7), (0.95, 0.4)]
    pieces = [dict(name="roof", at=(-0.55, 2.45), size=(1.2, 0.08), mass=12.0, colour="#f2c12e",
                   extra=stripes("#2f2f38", 12)),
              dict(name="pillarBack", at=(-1.1, 1.815), size=(0.06, 1.17), mass=8.0, colour="#2f2f38", depth=0.3),
              # In two halves: broken off and rocking on one end, a single box swung its other end
              # into the lawn (a body touching the ground is not swept against it).
              dict(name="engineHood", at=(-1.0, 1.12), size=(0.5, 0.2), mass=40.0, colour="#d99a1e", engine=True,
                   extra=stripes("#a0700f", 5), longest=0.25),
              dict(name="drumFrame", at=(0.9, 1.05), size=(0.5, 0.1), mass=25.0, colour="#d99a1e")]
    return motorcar(root, fk, 13, "VehicleRoller", "xelu", body, "#f2a81e",
                    [(-0.8, 0.4, True), (0.85, 0.55, True)], (-0.35, 1.0), pieces, fm=20.0, body_mass=260.0,
                    # The body behind the seat up to its top: turned over, the 260 body landed on the
                    # hood alone and pressed it into the lawn through its joint.
                    solid=[((0.6, 0.35), (-1.0, 0.825))],
                    extent=3.6, tyre="#55555f", rim="#8d99a6", pose=UPRIGHT, pose2=UPRIGHT_WAVE)


def crane(root, fk):
    # A crane truck driving with its boom folded down over the bed, ending behind the cab's seat.
    body = [(-1.9, 0.35), (-1.9, 0.6), (0.6, 0.6), (0.65, 1.5), (1.3, 1.5), (1.5, 1.0), (1.55, 0.4), (1.4, 0.3),
            (-1.8, 0.3)]
    pieces = [dict(name="turret", at=(-1.0, 0.85), size=(0.8, 0.45), mass=50.0, colour="#f2c12e",
                   extra=stripes("#2f2f38", 8), engine=True),
              dict(name="boom", at=(-0.5, 1.25), size=(2.0, 0.16), mass=35.0, colour="#f2a81e",
                   extra=stripes("#2f2f38", 28)),
              dict(name="counterweight", at=(-1.7, 0.82), size=(0.3, 0.4), mass=45.0, colour="#55555f"),
              dict(name="hook", at=(0.45, 1.08), size=(0.08, 0.16), mass=6.0, colour="#2f2f38", depth=0.3)]
    return motorcar(root, fk, 11, "VehicleCrane", "xecau", body, "#e0a83a",
                    [(-1.3, 0.45, True), (0.95, 0.45, True)], (0.95, 1.0), pieces, fm=20.0, body_mass=160.0,
                    extent=4.0)


# On the ball the rider waves the left hand and holds on with the right: holding with the left
# alone, the ride mostly ended on the terrace.
FIT_CHEER = dict(SQUAT, head=6, armLU=-20, armLL=-5)


def fitball(root, fk):
    # A big exercise ball with a little motor frame and a training wheel behind; the rider sits on
    # the ball's saddle, feet on the frame.
    body = [(-0.75, 0.12), (-0.75, 0.3), (0.05, 0.3), (0.05, 0.12)]
    pieces = [dict(name="saddle", at=(0.3, 0.9), size=(0.36, 0.06), mass=2.0, colour="#2f2f38", depth=0.8),
              dict(name="motorBox", at=(-0.35, 0.4), size=(0.3, 0.16), mass=5.0, colour="#55555f", engine=True,
                   extra=stripes("#8d99a6", 3))]
    return motorcar(root, fk, 6, "VehicleFitball", "Fitball", body, "#8d99a6",
                    [(-0.62, 0.1, False), (0.3, 0.42, True)], (0.3, 0.93), pieces, fm=1.2, body_mass=8.0,
                    extent=1.6, tyre="#e85da0", rim="#f7a8cf", pose=SQUAT, pose2=FIT_CHEER,
                    footwell=False)  # the rider sits on the ball's saddle, feet on the ball


def icon(root, name, body, extent):
    """A shop icon: the drawing of an extent x extent metre box, centred on a 256 x 256 canvas."""
    scale = 256 / (extent * PPU)
    open(f"{root}/sprites/{name}.svg", "w").write(
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        f'<g transform="scale({scale:.4f})">{body}</g></svg>\n')


VEHICLES = [(0, shopping_cart), (1, office_chair), (2, scooter), (3, bed), (4, skateboard), (5, motorbike),
            (6, fitball), (7, jeep), (8, sport_bike), (9, sports_car), (10, truck), (11, crane), (12, hospital_bed), (13, road_roller), (14, table),
            (15, trolley), (16, tuk_tuk), (18, wheelchair)]


def write_vehicles(root, fk, pose_record):
    """Writes every vehicle template and its sprites; returns the pose records of their riders."""
    records = []
    for vid, make in VEHICLES:
        doc, poses = make(root, fk)
        json.dump(doc, open(f"{root}/vehicles/vehicle_{vid}.json", "w"), indent=1)
        for ang in poses:
            rec, _, _ = pose_record(ang, 45)
            rec["Vehicle"] = str(vid)
            records.append(rec)
    return records
