"""Item icons, empty-slot glyphs and skill icons, from the drawings under assets/art/."""

import json
import re

from . import svg

CELL_ICON = 72
SLOT_GLYPH = 64
# The bag draws equipment at 1.5 times its size on cells 70 apart, and other items as they are.
BAG_EQUIPMENT_CELL = 42
BAG_ITEM = 58
LAST_STACKABLE_KIND = 2

# An item's Looks: its drawing, then the materials for the fills that the drawing calls main, trim and gem.
LOOKS = {
    0: "spirit jade gold ruby", 1: "coin gold gold ruby", 2: "ingot gold gold ruby",
    101: "bottle ruby gold ruby", 102: "bottle azure gold ruby", 103: "gourd gold gold ruby",
    201: "ore iron iron frost", 202: "crystal ember iron ruby", 203: "jade jade gold ruby",
    204: "page paper gold ruby", 205: "fang paper wood ruby", 206: "pot clay wood ruby",
    301: "book ruby steel ruby", 302: "book clay gold ruby", 303: "book pine steel ruby",
    304: "book jade gold ruby", 305: "book azure steel ruby", 306: "book violet gold ruby",
    1001: "sword steel bronze iron", 1002: "sword frost gold jade", 1003: "sabre steel gold ruby",
    1011: "bow wood bronze paper", 1012: "bow ruby gold jade", 1021: "staff wood bronze jade",
    1022: "staff violet gold frost", 1031: "shield wood iron steel", 1032: "shield ruby gold jade",
    1041: "dagger steel gold jade",
    1101: "armour iron bronze clay", 1102: "armour steel gold ruby", 1103: "robe pine bronze wood",
    1104: "robe azure paper gold", 1201: "helmet iron bronze ruby", 1202: "helmet gold gold ruby",
    1301: "necklace jade steel jade", 1302: "necklace ember gold ruby", 1401: "ring steel steel jade",
    1402: "ring gold gold ruby", 1501: "bracer wood bronze iron", 1502: "bracer jade gold ruby",
    1601: "wings frost gold jade", 1701: "greaves iron bronze ruby", 1801: "boots wood bronze iron",
    1802: "boots azure gold jade", 1901: "token pine gold ruby", 2001: "jewel violet gold violet",
    2101: "horse clay gold jade",
}

SLOTS = {
    "cloth": "armour", "weapon1": "sword", "weapon2": "shield", "helmat": "helmet", "chibang": "wings",
    "hand": "bracer", "ring1": "ring", "ring2": "ring", "necklace": "necklace", "leg": "greaves", "medal": "token",
    "shoes": "boots", "drug": "jewel", "zuoqi": "horse",
}

# By the first digit of a skill's id, which is its job's.
SKILL_GROUNDS = {"1": ("#b8452f", "#3c1210"), "2": ("#2f9670", "#0d3026"), "3": ("#4a66c4", "#171a48")}


def _read(file):
    """A drawing's width, height and shapes."""
    width, height, body = re.search(r'viewBox="0 0 (\d+) (\d+)">(.*)</svg>', file.read_text(), re.S).groups()
    return int(width), int(height), body


def _fitted(drawing, width, height):
    """The drawing as large as fits. A long one lies along the diagonal of a square."""
    across, down, body = drawing
    slanted = width == height and down >= 2 * across
    scale = 1.2 * height / down if slanted else min(width / across, height / down)
    centred = svg.placed(svg.outlined(body), -across / 2, -down / 2)
    return svg.document(width, height, svg.placed(centred, width / 2, height / 2, scale, 45 if slanted else 0))


def _items(assets):
    for row in json.loads((assets / "resources/config/Item.json").read_text(encoding="utf-8")):
        looks = row.get("Looks", 0)
        name, *materials = LOOKS[looks].split()
        across, down, body = _read(assets / f"art/items/{name}.svg")
        for fill, material in zip(("main", "trim", "gem"), materials):
            body = body.replace(f"url(#{fill})", f"url(#{material})")
        cell = BAG_EQUIPMENT_CELL if row.get("Type", 0) > LAST_STACKABLE_KIND else BAG_ITEM
        columns, rows = map(int, row["Block"].split("#"))
        yield f"item/{looks}/0", _fitted((across, down, body), CELL_ICON, CELL_ICON)
        yield f"item_p/{looks}/0", _fitted((across, down, body), columns * cell, rows * cell)


def _slots(assets):
    for slot, name in SLOTS.items():
        across, down, body = _read(assets / f"art/items/{name}.svg")
        flat = re.sub(r"url\(#\w+\)|#\w{6}", lambda paint: svg.INK if paint[0] == svg.INK else "#35494e", body)
        yield f"ui/slot/{slot}", _fitted((across, down, flat), SLOT_GLYPH, SLOT_GLYPH)


def _skills(assets):
    plate = svg.rect(2, 2, 96, 96, "ground", rx=16, stroke="#c9a050", stroke_width=3)
    for file in sorted(assets.glob("art/skills/*.svg")):
        ground = svg.gradient("ground", *SKILL_GROUNDS[file.stem[0]])
        yield f"skill/{file.stem}", svg.document(100, 100, plate + svg.outlined(_read(file)[2], 2), ground)


def make(assets):
    yield from _items(assets)
    yield from _slots(assets)
    yield from _skills(assets)
