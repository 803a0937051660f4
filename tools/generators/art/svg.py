"""The palette, and shapes written in the part of SVG that the client draws."""

import re

INK = "#10151a"

# A material is shaded from its light colour through its own to its dark one.
MATERIALS = {
    "gold": ("#fff0b8", "#e6b955", "#a06c22"),
    "bronze": ("#e2b878", "#a87838", "#66421c"),
    "steel": ("#ffffff", "#c3d2da", "#74899a"),
    "iron": ("#aebac2", "#6d7c88", "#39444e"),
    "frost": ("#f0ffff", "#9fe3ee", "#3f93b8"),
    "jade": ("#c4f7dc", "#4cc79a", "#17745a"),
    "pine": ("#6fb98a", "#34805a", "#194632"),
    "ruby": ("#ff9580", "#d63a30", "#7c1618"),
    "ember": ("#ffe28a", "#f58a2c", "#b8341a"),
    "azure": ("#9fd4ff", "#3a82d8", "#1c3c84"),
    "violet": ("#dcb8ff", "#8f5cd6", "#462a86"),
    "wood": ("#c08c56", "#86562e", "#4c2c16"),
    "clay": ("#e0a070", "#b0603a", "#66301c"),
    "paper": ("#fffbea", "#f0e2bc", "#c9b283"),
    "skin": ("#ffeedd", "#ffdfc2", "#f0bc98"),
    "hair": ("#4a5068", "#272a3c", "#161824"),
}


def _element(tag, **attributes):
    def text(value):
        return f"{round(value, 2):g}" if isinstance(value, float) else value

    return f"<{tag} " + " ".join(f'{k.replace("_", "-")}="{text(v)}"' for k, v in attributes.items()) + "/>"


def _paint(fill):
    """A fill is a colour, "none", or the name of a gradient."""
    return fill if fill.startswith("#") or fill == "none" else f"url(#{fill})"


def path(d, fill, **more):
    return _element("path", d=d, fill=_paint(fill), **more)


def line(d, colour, width, opacity=1):
    return path(d, "none", stroke=colour, stroke_width=width, stroke_opacity=opacity, stroke_linecap="round",
                stroke_linejoin="round")


def ellipse(x, y, rx, ry, fill, **more):
    return _element("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=_paint(fill), **more)


def circle(x, y, radius, fill, **more):
    return ellipse(x, y, radius, radius, fill, **more)


def rect(x, y, width, height, fill, **more):
    return _element("rect", x=x, y=y, width=width, height=height, fill=_paint(fill), **more)


def sparkle(x, y, size, fill, **more):
    return placed(path("M0 -1Q0 0 1 0Q0 0 0 1Q0 0 -1 0Q0 0 0 -1Z", fill, stroke="none", **more), x, y, size)


def placed(body, x=0, y=0, scale=1, turn=0):
    return f'<g transform="translate({x:.1f} {y:.1f}) rotate({turn:.1f}) scale({scale:.3f})">{body}</g>'


def squeezed(body, across):
    """Scales the width alone; -1 mirrors."""
    return f'<g transform="scale({across:.2f} 1)">{body}</g>'


def outlined(body, width=2.5):
    return f'<g stroke="{INK}" stroke-width="{width}" stroke-linejoin="round">{body}</g>'


def _stops(colours):
    """Spreads colours evenly; each is "#rrggbb" or ("#rrggbb", opacity)."""
    pairs = [(colour, 1) if isinstance(colour, str) else colour for colour in colours]
    return "".join(
        _element("stop", offset=f"{100 * i // (len(pairs) - 1)}%", stop_color=colour, stop_opacity=opacity)
        for i, (colour, opacity) in enumerate(pairs))


def gradient(name, *colours, slant=0):
    return f'<linearGradient id="{name}" x1="0%" y1="0%" x2="{slant}%" y2="100%">{_stops(colours)}</linearGradient>'


def glow(name, colour, opacity):
    stops = _stops([(colour, opacity), (colour, opacity * 0.35), (colour, 0)])
    return f'<radialGradient id="{name}" cx="50%" cy="50%" r="50%">{stops}</radialGradient>'


def document(width, height, body, gradients=""):
    """The whole picture. The materials that the body names are defined for it."""
    used = sorted(set(re.findall(r"url\(#(\w+)\)", body)) & MATERIALS.keys())
    gradients += "".join(gradient(name, *MATERIALS[name], slant=45) for name in used)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{gradients}</defs>{body}</svg>\n')
