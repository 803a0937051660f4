"""Short sounds, made of struck notes."""

import array
import io
import math
import sys
import wave

RATE = 22050


def _chime(notes, ring, loudness):
    """A WAV file of notes given as (start in seconds, pitch in hertz), each dying away in `ring` seconds."""
    length = int(ring * RATE)
    mix = [0.0] * (int(notes[-1][0] * RATE) + length)
    for start, pitch in notes:
        first = int(start * RATE)
        for i in range(length):
            phase = math.tau * pitch * i / RATE
            # The short rise keeps the strike from clicking; the odd overtone makes it metal.
            envelope = min(i / 40, 1) * (1 - i / length) ** 3
            mix[first + i] += envelope * (math.sin(phase) + 0.3 * math.sin(2.76 * phase))
    gain = 32767 * loudness / max(map(abs, mix))
    samples = array.array("h", (int(sample * gain) for sample in mix))
    if sys.byteorder == "big":
        samples.byteswap()
    file = io.BytesIO()
    with wave.open(file, "wb") as sound:
        sound.setparams((1, 2, RATE, 0, "NONE", ""))
        sound.writeframes(samples.tobytes())
    return file.getvalue()


def make():
    yield "packages/etc_p/click.wav", _chime([(0, 880)], 0.06, 0.3)
    yield "resources/sound/gold.wav", _chime([(0, 2093), (0.06, 2794), (0.11, 2349)], 0.25, 0.4)
    rising_scale = [(0.08 * i, pitch) for i, pitch in enumerate((523, 587, 659, 784, 880, 1047))]
    yield "resources/sound/lvup.wav", _chime(rising_scale, 0.5, 0.5)
