"""Makes the pictures and sounds that are variations of one drawing or one formula."""

from . import effects, figures, icons, scenery, sounds


def make(assets):
    """Yields each file as (path, bytes). Paths start with resources/ or packages/, like those under assets/."""
    for pictures in (icons.make(assets), figures.make(), effects.make(), scenery.make()):
        for path, text in pictures:
            yield f"resources/{path}.svg", text.encode()
    yield from sounds.make()
