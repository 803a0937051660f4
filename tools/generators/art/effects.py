"""Effect frames, and the digits and words of floating combat numbers."""

import math

from . import svg

DIGITS = (
    "M16 7C3 7 3 37 16 37S29 7 16 7Z", "M10 13L18 7V37", "M7 14C9 3 28 5 24 17C22 24 11 28 7 37H26",
    "M8 11C18 1 33 16 15 21C34 23 22 45 7 34", "M21 37V7L6 28H27", "M24 7H10L8 20C31 13 30 45 7 35",
    "M22 7C3 10 3 37 16 37C29 37 28 13 7 23", "M7 7H25L13 37",
    "M16 21C3 16 8 7 16 7S29 16 16 21C1 26 7 37 16 37S31 26 16 21Z", "M10 37C29 34 29 7 16 7C3 7 4 31 25 21",
)
MISS = "M7 37V7L18 26L29 7V37M41 7V37M69 10C54 1 46 18 61 22S68 43 52 34M96 10C81 1 73 18 88 22S95 43 79 34"
PARALYSED = ("M28 5V10M9 11H50M10 11V32Q10 44 5 50M15 24H30M23 17V50M23 26L15 40M24 29L29 35M34 24H51M41 17V50"
             "M41 26L33 41M42 27L51 42M86 5V10M68 11H107M69 11V32Q69 44 62 50M60 18L63 23M59 33L68 28"
             "M78 18H101V32H78ZM78 25H101M89 18V32M75 39H106M84 39Q84 47 77 51M97 39V51")


def _lettering(width, height, strokes, colour, weight=6):
    return svg.document(width, height, svg.line(strokes, svg.INK, weight + 4) + svg.line(strokes, colour, weight))


def _numbers():
    for name, colour in (("damage", "#ff6a55"), ("critical", "#ffd04a"), ("heal", "#62e6a0")):
        for digit, strokes in enumerate(DIGITS):
            yield f"number/{name}/{digit}", _lettering(32, 44, strokes, colour)
    yield "number/minus", _lettering(32, 44, "M8 22H24", "#ff6a55")
    yield "number/plus", _lettering(32, 44, "M7 22H25M16 13V31", "#62e6a0")
    yield "number/miss", _lettering(104, 44, MISS, "#cfe6f0")
    yield "number/mabi", _lettering(112, 56, PARALYSED, "#d9b3ff", 3.5)


def _click(time):
    """A ripple with sparks, gone by the last frame."""
    radius, left = 12 + 34 * math.sqrt(time), 1 - time
    ring = svg.circle(0, 0, radius, "none", stroke="#8ff0c8", stroke_width=1 + 5 * left, stroke_opacity=left)
    spark = svg.sparkle(0, -radius - 5, 3 + 6 * left, "#ffe9a8", fill_opacity=left)
    sparks = "".join(svg.placed(spark, turn=60 * i + 30 * time) for i in range(6))
    return svg.document(112, 112, svg.placed(ring + sparks, 56, 56))


def _finest_quality(time):
    """Sparks that run round a cell's edge, one to a side."""
    trail = "".join(svg.sparkle(88 * ((time - 0.07 * i) % 1) - 44, -44, 9 - 1.6 * i, "#ffe9a8") for i in range(4))
    return svg.document(100, 100, "".join(svg.placed(trail, 50, 50, turn=90 * side) for side in range(4)))


def _firefly(time):
    light = svg.placed(svg.circle(0, 0, 20, "light") + svg.sparkle(0, 0, 8, "#fff6d0"), 20, 20,
                       0.01 + math.sin(math.pi * time))
    return svg.document(40, 40, light, svg.glow("light", "#ffe08a", 0.8))


def make():
    yield from _numbers()
    for frame in range(8):
        yield f"animation/click/{frame}", _click(frame / 7)
        yield f"animation/orange/{frame}", _finest_quality(frame / 8)
        yield f"animation/firefly/{frame}", _firefly(frame / 7)
