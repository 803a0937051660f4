// The sound device. Until it is open, and on a machine that has none, everything works and nothing is heard.
#pragma once

#include <cstdint>

namespace Engine {
class SoundClip;
}

namespace Engine::Mixer {

// False, with a warning in the log, when there is no device.
bool Open();
void Close();

// From 0 to 1.
float MasterVolume();
void SetMasterVolume(float volume);

// For sound sources, each of which plays one clip at a time under a number of its own.
void Play(uint64_t voice, SoundClip& clip, float volume, bool loop);
void SetVolume(uint64_t voice, float volume);
void Stop(uint64_t voice);

}  // namespace Engine::Mixer
