"""The backdrops: the pass under the moon, seen from four places, and the ground of the main pages."""

import random

from . import svg
from .svg import circle, ellipse, gradient, line, path, placed, rect, squeezed

WIDTH, HEIGHT = 720, 1280
PAGE_HEIGHT = 1020
LAMPLIGHT = "#ffc868"
GRADIENTS = (svg.glow("halo", "#d8f5dc", 0.5) + svg.glow("lamp", "#ffb04a", 0.7)
             + gradient("moon", "#fffbe6", "#ecdca8") + gradient("wall", "#4c5850", "#1a282a")
             + gradient("roof", "#2c7a68", "#0f3432") + gradient("gateway", "#ffe2a0", "#d9772e")
             + gradient("cloud", ("#bfe3d4", 0.5), ("#6aa89c", 0.08))
             + gradient("moonlit", ("#cfeedd", 0.2), ("#cfeedd", 0))
             + gradient("far", "#3f7c7c", "#4f8a82") + gradient("near", "#173c46", "#33686a")
             + gradient("sand", "#4a5244", "#1c2a2a", "#0a1215") + gradient("road", ("#e8b868", 0.5), ("#e8b868", 0)))


def _sky(horizon, moon_x, moon_y, moon_radius):
    dice = random.Random(1)
    stars = "".join(
        circle(dice.random() * WIDTH, dice.random() * horizon * 0.7, 0.7 + dice.random(), "#f4f0d8",
               fill_opacity=0.25 + 0.6 * dice.random()) for _ in range(80))
    seas = "".join(ellipse(x, y, size, size * 0.75, "#c9b880", fill_opacity=0.25)
                   for x, y, size in ((-32, -24, 26), (26, 22, 32), (-22, 48, 14), (38, -42, 12)))
    moon = circle(0, 0, 260, "halo") + circle(0, 0, 100, "moon") + seas
    return rect(0, 0, WIDTH, horizon, "sky") + stars + placed(moon, moon_x, moon_y, moon_radius / 100)


def _cloud(x, y, scale):
    shape = path("M-120 20Q-84 18 -66 6C-76 -20 -44 -34 -28 -18C-24 -52 30 -52 34 -18C56 -32 80 -12 68 6Q96 16 140 14"
                 "Q90 34 30 28Q-50 36 -120 20Z", "cloud", stroke="#d9c68c", stroke_opacity=0.55, stroke_width=1.5)
    curls = line("M34 -18C34 6 2 10 -4 -8C-6 -22 14 -24 14 -12M-66 6C-56 18 -34 14 -36 0C-38 -8 -50 -6 -48 0"
                 "M68 6C60 18 42 16 44 4", "#d9c68c", 1.5, 0.55)
    return placed(shape + curls, x, y, scale)


def _mountains(seed, foot, height, fill):
    """A range whose peaks catch the moonlight on their right."""
    dice = random.Random(seed)
    ridge, lit, x = f"M-60 {foot}", "", -60
    while x < WIDTH:
        span, rise = 130 + 90 * dice.random(), height * (0.25 + 0.45 * dice.random())
        saddle = foot - 0.3 * height
        slope = [(0.5, 1), (0.62, 0.72), (0.72, 0.66), (0.86, 0.2), (1, 0)]
        climb = [(0, 0), (0.16, 0.36), (0.26, 0.42), (0.4, 0.88)]
        spur = [(0.74, -0.2), (0.56, 0.22), (0.6, 0.44), (0.49, 0.66)]

        def trace(points):
            return "".join(f"L{x + span * across:.0f} {saddle - rise * up:.0f}" for across, up in points)

        ridge += trace(climb + slope)
        lit += "M" + trace(slope + spur)[1:] + "Z"
        x += span
    return path(f"{ridge}V{foot}Z", fill) + path(lit, "moonlit")


def _lantern(x, y, scale=1):
    return placed(circle(0, 0, 46, "lamp") + line("M0 -22V22", "#c9a050", 2) + ellipse(0, 0, 10, 12, "#f0603a")
                  + ellipse(0, 0, 4.5, 11, LAMPLIGHT) + line("M-5 -12H5M-5 12H5", "#5a3416", 3), x, y, scale)


def _storey(half, height):
    """Lit rooms under a roof with upturned eaves, standing on the origin."""
    shapes = rect(-half, -height, 2 * half, height, "#3a1c18")
    for x in range(-half + 6, half - 20, 28):
        shapes += rect(x + 3, 14 - height, 18, height - 28, LAMPLIGHT, fill_opacity=0.9)
        shapes += line(f"M{x + 12} {14 - height}V-14M{x + 3} {-height // 2}h18", "#5a2a1c", 2)
    shapes += line(f"M{-half - 6} -9H{half + 6}", "#8a3626", 4)
    eave, top = half + 46, half - 22
    edge = f"M{-eave} -14Q{-half - 14} 6 {-top} 4H{top}Q{half + 14} 6 {eave} -14"
    roof = path(f"{edge}Q{half} -10 {top} -38H{-top}Q{-half} -10 {-eave} -14Z", "roof")
    tiles = "".join(f"M{x} -36L{x * 1.3:.0f} 2" for x in range(-top + 4, top, 12))
    ridge = f"M{-top - 8} -47Q{-top - 4} -38 {-top + 6} -38H{top - 6}Q{top + 4} -38 {top + 8} -47"
    return shapes + placed(roof + line(tiles, "#0a2424", 1.5, 0.6) + line(edge + ridge, "#c9a050", 2.5), 0, -height)


def _battlements(half, top):
    merlons = "".join(rect(x, top - 12, 18, 13, "#4c5850") for x in range(-half, half - 10, 29))
    courses = "".join(f"M{-half} {y}H{half}" for y in range(top + 16, 0, 18))
    return (merlons + path(f"M{-half} {top}H{half}L{half + 16} 0H{-half - 16}Z", "wall")
            + line(courses, "#0c1618", 1.5, 0.3))


def _gate(x, y, scale):
    """The gate tower in its wall, with the road's end at the origin."""
    tower = placed(_storey(62, 50), 0, -212) + placed(_storey(104, 56), 0, -128)
    banner = line("M176 -84V-200", "#1a1410", 3) + path("M178 -198Q206 -200 236 -178Q206 -176 178 -156Z", "#b23a2c")
    arch = (path("M-44 0V-50A44 44 0 0 1 44 -50V0Z", "#17211f") + path("M-35 0V-50A35 35 0 0 1 35 -50V0Z", "gateway")
            + rect(-28, -120, 56, 19, "#17745a", stroke="#e6c173", stroke_width=2))
    road = path("M-35 0H35L230 560H-230Z", "road")
    shapes = (road + banner + squeezed(banner, -1) + _battlements(620, -76) + tower + _battlements(140, -128)
              + arch + circle(0, -30, 110, "lamp", fill_opacity=0.6) + _lantern(-76, -72) + _lantern(76, -72))
    return placed(shapes, x, y, scale)


def _desert(horizon):
    dunes = "".join(
        path(f"M0 {y}C200 {y - bend} 380 {y + bend} 720 {y - 20}V{y + 130}H0Z", "dune")
        for y, bend in ((horizon + 90, 70), (horizon + 260, -90), (horizon + 430, 80)))
    return rect(0, horizon, WIDTH, HEIGHT - horizon, "sand") + dunes


def _scrub(horizon):
    """Stones and grass on both sides of the road, larger as they come nearer."""
    stones = (ellipse(4, 0, 44, 7, "#000000", fill_opacity=0.25) + path("M-30 0L-22 -22L0 -32L20 -20L26 0Z", "#243234")
              + path("M0 -32L20 -20L26 0H8L6 -16Z", "#4c5c56") + path("M20 2L28 -10L40 -7L44 2Z", "#34423f"))
    grass = path("M-8 0Q-12 -16 -26 -24Q-8 -20 -3 -8Q-4 -26 -10 -40Q4 -26 3 -8Q10 -26 24 -32Q12 -16 9 0Z", "#2c5a4a")
    dice, shapes = random.Random(5), ""
    for i in range(16):
        near = 30 + 36 * i
        x = 360 + (-1) ** i * (110 + near * 0.25 + (230 - near * 0.25) * dice.random())
        shapes += placed(grass if i % 3 else stones, x, horizon + near, 0.45 + near / 450)
    return shapes


def _terrace(y):
    """A round stone floor to stand on."""
    return (ellipse(360, y + 16, 250, 62, "#0c1618") + ellipse(360, y, 250, 62, "wall")
            + "".join(ellipse(360, y, rx, rx / 4, "none", stroke=colour, stroke_width=2, stroke_opacity=0.7)
                      for rx, colour in ((248, "#c9a050"), (204, "#4cc79a"), (140, "#c9a050"))))


def _house(x, y, scale):
    return placed(rect(-112, 0, 224, 14, "#2c3a3a") + _storey(104, 84) + _lantern(-124, -58) + _lantern(124, -58),
                  x, y, scale)


def _land(horizon, moon, clouds):
    return (_sky(horizon, *moon) + "".join(_cloud(*cloud) for cloud in clouds)
            + _mountains(3, horizon, 330, "far") + _mountains(8, horizon, 230, "near") + _desert(horizon))


def _backdrop(body):
    sky = gradient("sky", "#07121e", "#0f2c3c", "#2a5f66", "#7fae98")
    dune = gradient("dune", ("#a89868", 0.16), ("#a89868", 0))
    return svg.document(WIDTH, HEIGHT, body, GRADIENTS + sky + dune)


def _page():
    """Quiet enough to read on."""
    body = (rect(0, 0, WIDTH, PAGE_HEIGHT, "night") + _mountains(3, PAGE_HEIGHT, 330, "#13272d")
            + _mountains(8, PAGE_HEIGHT, 200, "#0c181d"))
    gradients = gradient("night", "#0c171c", "#11232a") + gradient("moonlit", ("#cfeedd", 0.04), ("#cfeedd", 0))
    return svg.document(WIDTH, PAGE_HEIGHT, body, gradients)


def make():
    yield "backdrop/page", _page()
    yield "backdrop/login", _backdrop(
        _land(720, (590, 130, 66), ((110, 110, 0.9), (640, 196, 0.8), (70, 390, 0.7))) + _gate(360, 720, 1)
        + _scrub(720))
    yield "backdrop/create", _backdrop(
        _land(640, (360, 330, 170), ((110, 300, 1.1), (620, 220, 0.9))) + _scrub(640) + _terrace(740))
    yield "backdrop/battle", _backdrop(
        _land(560, (140, 220, 46), ((220, 260, 0.7), (600, 200, 0.9))) + _gate(360, 560, 0.75) + _scrub(560))
    street = "".join(_house(360 + side * x, y, scale)
                     for x, y, scale in ((230, 560, 0.7), (300, 740, 1), (370, 1010, 1.4)) for side in (-1, 1))
    yield "backdrop/town", _backdrop(_land(470, (590, 190, 44), ((130, 190, 0.8),)) + _gate(360, 470, 0.8) + street)
