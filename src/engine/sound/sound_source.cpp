/*
 * Starts and stops a clip on the mixer under this component's instance id, and keeps its own end
 * time by the game clock.
 */
#include "engine/sound/sound_source.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/sound/mixer.h"

namespace Engine {

void SoundSource::Play() {
  // Comes before the checks, so a call without a clip still ends the old sound.
  Stop();
  if (!clip || !IsRunning()) return;
  _heard = clip;
  _end = loop ? Clock::Duration::max() : Clock::After(clip->Seconds());
  Mixer::Play(InstanceId(), *clip, _volume, loop);
}

void SoundSource::Stop() {
  Mixer::Stop(InstanceId());
  // Let go only after the mixer has halted the channel that reads its samples.
  _heard = nullptr;
  _end = {};
}

void SoundSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.f, 1.f);
  Mixer::SetVolume(InstanceId(), _volume);
}

void SoundSource::OnEnable() {
  if (autoPlay) Play();
}

DESCRIBE(SoundSource) {
  type.Field("clip", &SoundSource::clip).Field("loop", &SoundSource::loop).Field("autoPlay", &SoundSource::autoPlay);
  type.Field("volume", &SoundSource::Volume, &SoundSource::SetVolume).Property("isPlaying", &SoundSource::IsPlaying);
  type.Method("Play", &SoundSource::Play).Method("Stop", &SoundSource::Stop);
}

}  // namespace Engine
