"""The frame sets of the three jobs: one puppet, dressed for a job, posed, and turned towards a direction."""

import math
from dataclasses import dataclass

from . import svg
from .svg import INK, circle, ellipse, line, path, placed, rect, squeezed

WIDTH, HEIGHT, GROUND = 320, 320, 284
# Degrees from facing the player, in the order of a frame set: up, up right, right, down right, down.
FACINGS = (180, 135, 80, 40, 0)


@dataclass(frozen=True)
class Job:
    """Materials, and shapes around the chest, the centre of the head and the hand."""
    cloth: str
    trim: str
    cape: str
    hair: str
    hem: int
    chest: str
    behind_head: str
    headgear: str
    weapon: str


def _both(shape):
    return shape + squeezed(shape, -1)


WARRIOR = Job(
    "iron", "gold", "ruby", "hair", hem=-36,
    chest=circle(0, -91, 11, "gold") + path("M-18 -116Q0 -106 18 -116L14 -104L0 -98L-14 -104Z", "ruby")
    + path("M-9 -68H9L11 -38L0 -31L-11 -38Z", "ruby") + circle(0, -71, 7, "jade"),
    behind_head=path("M0 -48C-6 -84 -52 -80 -62 -36C-46 -56 -26 -56 -8 -42Z", "ruby"),
    headgear=path("M-44 -8C-46 -62 46 -62 44 -8Z", "steel") + rect(-6, -57, 12, 12, "gold", rx=4)
    + _both(path("M-36 12Q-58 0 -57 -36Q-48 -20 -36 -18Z", "gold"))
    + path("M-42 -18Q-14 -16 0 -30Q14 -16 42 -18V-7Q12 -10 0 -3Q-12 -10 -42 -7Z", "gold") + circle(0, -16, 5, "jade"),
    weapon=path("M0 -112L9 -96L7 -14H-7L-9 -96Z", "steel") + line("M0 -98V-18", "#74899a", 1.5)
    + rect(-3.5, -10, 7, 24, "wood") + path("M-17 -20Q0 -14 17 -20Q14 -7 0 -7T-17 -20Z", "gold")
    + circle(0, 16, 5, "gold"))

ARCHER = Job(
    "pine", "bronze", "wood", "hair", hem=-40,
    chest=path("M-11 -114H11L0 -98Z", "paper") + path("M13 -114L20 -109L-14 -76H-22Z", "bronze")
    + path("M3 -70L16 -44L7 -46L1 -40Z", "ruby") + circle(2, -71, 5, "gold"),
    behind_head=path("M-4 -40C-20 -76 -66 -58 -58 -10C-54 12 -60 26 -68 36C-30 30 -30 -6 -28 -28Z", "hair"),
    headgear=path("M28 -26C34 -48 46 -60 60 -64C58 -46 48 -30 34 -22Z", "paper")
    + path("M-42 -14Q0 -40 42 -14L39 -24Q0 -48 -39 -24Z", "jade") + circle(31, -24, 5, "gold"),
    weapon=line("M-20 -66V66", "#e8e0c8", 1.5)
    + path("M-26 -76C-14 -60 14 -50 6 0C14 50 -14 60 -26 76L-22 62C-4 46 2 36 -3 0C2 -36 -4 -46 -22 -62Z", "ruby")
    + rect(-5, -13, 13, 26, "gold", rx=4))

WIZARD = Job(
    "azure", "paper", "violet", "steel", hem=-14,
    chest=path("M-15 -114L-8 -116L4 -98L-1 -92Z", "paper") + path("M8 -116L16 -113L-9 -76H-18Z", "paper")
    + path("M-6 -68H6L9 -28L0 -33L-9 -28Z", "gold") + circle(0, -71, 6, "jade"),
    behind_head=path("M-40 -10C-50 20 -48 40 -40 56L-24 46H24L40 56C48 40 50 20 40 -10Z", "steel"),
    headgear=circle(0, -50, 14, "steel") + rect(-30, -51, 60, 5, "jade", rx=2)
    + path("M-14 -36L-18 -56L-7 -50L0 -68L7 -50L18 -56L14 -36Z", "gold"),
    weapon=rect(-3.5, -84, 7, 140, "wood", rx=3) + circle(0, -106, 34, "aura", stroke="none")
    + path("M0 -78C-26 -82 -26 -116 -10 -126C-18 -110 -13 -91 0 -91S18 -110 10 -126C26 -116 26 -82 0 -78Z", "gold")
    + circle(0, -106, 10, "frost"))


@dataclass(frozen=True)
class Pose:
    stride: float = 0  # How far one foot is ahead of the hips, and the other behind.
    lift: float = 0  # How far the body is raised.
    reach: float = 0  # From 0, the weapon hand at rest, to 1, stretched out at shoulder height.
    swing: float = 0  # Degrees the weapon is tipped forward.
    spell: float = 0  # The size of the light in front of the chest.
    fall: float = 0  # From 0, upright, to 1, on the ground.


def _wave(time):
    return math.sin(math.tau * time)


# By the number that ends a set's name: frames to a direction, and the pose at a time from 0 up to 1.
ACTIONS = {
    0: (4, lambda t: Pose(lift=1.5 * _wave(t), swing=2 * _wave(t))),
    1: (6, lambda t: Pose(stride=14 * _wave(t), lift=2 * abs(_wave(t)))),
    2: (6, lambda t: Pose(stride=26 * _wave(t), lift=7 * abs(_wave(t)), swing=20)),
    4: (6, lambda t: Pose(stride=12, reach=_wave(t / 2), swing=25 - 55 * _wave(t))),
    5: (6, lambda t: Pose(lift=5 * _wave(t / 2), reach=_wave(t / 2), spell=50 * t)),
    7: (4, lambda t: Pose(fall=min(1, 0.1 + 1.25 * t))),
}


def _limb(start, end, material, width):
    d = f"M{start[0]:.1f} {start[1]:.1f}L{end[0]:.1f} {end[1]:.1f}"
    return line(d, INK, width + 5) + line(d, svg.MATERIALS[material][1], width)


class Puppet:
    """Draws a job in a pose. The feet stand at the origin."""

    def __init__(self, job, pose, facing):
        self.job, self.pose = job, pose
        self.sin, self.cos = math.sin(math.radians(facing)), math.cos(math.radians(facing))

    def at(self, side, height, forward=0):
        """Where a point of the body lands in the picture."""
        return side * self.cos + forward * self.sin, 0.15 * self.depth(side, forward) - height

    def depth(self, side, forward):
        return forward * self.cos - side * self.sin

    def leg(self, side):
        x, y = self.at(12 * side, 8, self.pose.stride * side)
        boot = ellipse(x + 4 * self.sin, y + 1, 11, 7, "hair")
        return _limb(self.at(10 * side, 50), (x, y - 4), "hair", 13) + boot

    def arm(self, side):
        pose, armed = self.pose, side < 0
        reach = pose.reach if armed else 0
        shoulder = self.at(25 * side, 102)
        hand = self.at((50 if armed else 37) * side, 66 + 34 * reach, 14 + 26 * reach - pose.stride * side)
        shapes = _limb(shoulder, hand, self.job.cloth, 15) + ellipse(*shoulder, 13, 10, self.job.trim)
        if armed:
            outward = 1 if self.sin > 0.7 or self.cos < 0 else -1
            shapes += placed(squeezed(self.job.weapon, outward), *hand, turn=outward * (12 + pose.swing))
        return shapes + circle(*hand, 8, "skin")

    def cape(self):
        flutter = 2 * self.pose.lift
        shape = path(f"M-22 -112H22Q38 -70 {44 + flutter:.1f} -24Q20 -14 0 -22Q-20 -14 {-44 - flutter:.1f} -24"
                     "Q-38 -70 -22 -112Z", self.job.cape)
        return placed(squeezed(shape, 0.5 + 0.5 * abs(self.cos)), -16 * self.sin)

    def torso(self):
        job = self.job
        body = (path(f"M-22 -114H22L23 -72L33 {job.hem}Q0 {job.hem + 10} -33 {job.hem}L-23 -72Z", job.cloth)
                + path(f"M-31 {job.hem - 7}Q0 {job.hem + 2} 31 {job.hem - 7}L33 {job.hem}Q0 {job.hem + 10} -33 "
                       f"{job.hem}Z", job.trim) + rect(-25, -77, 50, 11, job.trim, rx=3))
        if self.cos > 0:
            body += placed(squeezed(job.chest, 0.3 + 0.7 * self.cos), 14 * self.sin)
        return squeezed(body, 0.8 + 0.2 * abs(self.cos))

    def face(self):
        if self.pose.fall:
            eye = line("M-5 10H5", INK, 2.5)
        else:
            eye = (ellipse(0, 10, 4.6, 6.5, "#20202c", stroke="none")
                   + circle(-1.4, 7.5, 1.8, "#ffffff", stroke="none") + line("M-6 4Q0 1 6 4", INK, 2))
        cheek = ellipse(0, 20, 6, 3, "#f08a7a", fill_opacity=0.45, stroke="none")
        features = _both(placed(eye, 15) + placed(cheek, 21)) + line("M-4 25Q0 28 4 25", "#a04a3c", 2)
        fringe = path("M-39 10C-44 -44 44 -44 39 10Q30 -2 26 -14Q16 -4 4 -4L6 -16Q-8 -2 -22 -4L-24 -12Q-32 -2 -39 10Z",
                      self.job.hair)
        return (ellipse(6 * self.sin, 6, 36, 32, "skin")
                + placed(squeezed(features, 0.55 + 0.45 * self.cos), 19 * self.sin) + placed(fringe, 3 * self.sin))

    def head(self):
        skull = ellipse(0, -2, 42, 39, self.job.hair)
        if self.cos > 0:
            shapes = self.job.behind_head + skull + self.face() + placed(self.job.headgear, 2 * self.sin)
        else:
            shapes = self.job.behind_head + skull + squeezed(self.job.headgear, -1)
        return placed(shapes, 0, -148)

    def draw(self):
        pose = self.pose
        layers = [(self.depth(0, -30), self.cape()), (0, self.torso())]
        layers += [(self.depth(25 * side, 8), self.arm(side)) for side in (-1, 1)]
        if pose.spell:
            x, y = self.at(0, 90, 56)
            light = circle(x, y, pose.spell, "aura", stroke="none") + svg.sparkle(x, y, pose.spell / 2, "#ffffff")
            layers.append((self.depth(0, 56), light))
        upper = "".join(shapes for _, shapes in sorted(layers)) + self.head()
        body = svg.outlined(self.leg(1) + self.leg(-1) + placed(upper, 0, -pose.lift))
        shadow = ellipse(0, 0, 52 + 40 * pose.fall, 13, "#000000", fill_opacity=0.35)
        return shadow + placed(body, 100 * pose.fall, -46 * pose.fall, turn=-86 * pose.fall)


def _frame(job, pose, facing):
    figure = placed(Puppet(job, pose, facing).draw(), WIDTH / 2, GROUND)
    return svg.document(WIDTH, HEIGHT, figure, svg.glow("aura", "#9fe8ff", 0.9))


def _portrait(job):
    figure = placed(Puppet(job, Pose(), 20).draw(), 240, 530, 2.2)
    return svg.document(480, 570, figure, svg.glow("aura", "#9fe8ff", 0.9))


def _head(job):
    return svg.document(96, 96, placed(svg.outlined(Puppet(job, Pose(), 0).head()), 50, 156, 0.68))


def make():
    for number, (name, job) in enumerate((("warrior", WARRIOR), ("archer", ARCHER), ("wizard", WIZARD))):
        yield f"figure/{name}", _portrait(job)
        yield f"figure/{name}_head", _head(job)
        for action, (count, pose_at) in ACTIONS.items():
            frames = [_frame(job, pose_at(i / count), facing) for facing in FACINGS for i in range(count)]
            # The first direction has one frame more than the others.
            frame_set = f"d_{number:03}_{action}"
            for index, frame in enumerate(frames[:1] + frames):
                yield f"animation/cloth/{frame_set}/{frame_set}_{index}", frame
