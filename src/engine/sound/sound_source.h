// Plays one clip at a time, while its node is shown.
#pragma once

#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "engine/sound/sound_clip.h"

namespace Engine {

class SoundSource final : public Component {
 public:
  // From the clip's start, in place of what it was playing. Without a clip it only stops.
  void Play();
  void Stop();
  // By game time, so the answer is the same with and without a sound device.
  bool IsPlaying() const { return Clock::Now() < _end; }

  float Volume() const { return _volume; }
  void SetVolume(float volume);

  // These count from the next `Play`.
  Ref<SoundClip> clip;
  bool loop = false;
  // Whether it plays by itself each time it is shown.
  bool autoPlay = false;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  // Keeps the samples alive while `clip` is changed.
  Ref<SoundClip> _heard;
  Clock::Duration _end{0};
  float _volume = 1;
};

}  // namespace Engine
