// A sound for tests that need one to play.
#pragma once

#include "engine/sound/sound_clip.h"

// A fifth of a second of 8-bit mono at 8000 Hz.
inline Ref<Engine::SoundClip> Beep() {
  using namespace std::string_literals;
  return MakeRef<Engine::SoundClip>(
      "RIFF\x64\6\0\0WAVEfmt \20\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\10\0data\x40\6\0\0"s +
      std::string(1600, 'x'));
}
