#include "engine/sound/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/sound/sound_clip.h"

namespace Engine::Mixer {
namespace {

constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

struct State {
  bool open = false;
  // The system's sound, which stays up after a device failed to open until the mixer is closed: taking it down waits
  // for its watcher of devices, a tenth of a second that would hold up the first picture.
  bool system = false;
  float masterVolume = 1;
  // The voice that last used each channel.
  std::array<uint64_t, kChannels> voices{};
};

State& TheState() {
  static State state;
  return state;
}

int Level(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

std::optional<int> ChannelOf(uint64_t voice) {
  const auto& voices = TheState().voices;
  const auto found = std::find(voices.begin(), voices.end(), voice);
  return found == voices.end() ? std::nullopt : std::optional<int>(found - voices.begin());
}

Mix_Chunk* SamplesOf(SoundClip& clip) {
  if (!clip.samples) {
    SDL_RWops* file = SDL_RWFromConstMem(clip.Wav().data(), static_cast<int>(clip.Wav().size()));
    clip.samples = std::shared_ptr<Mix_Chunk>(Mix_LoadWAV_RW(file, 1), Mix_FreeChunk);
  }
  return static_cast<Mix_Chunk*>(clip.samples.get());
}

// The sound library of the system writes every step of its search for a device that is not there to the standard
// error, a line at a time. While it lives, the library is asked with that voice turned off; what the search came to
// reaches our own log through SDL's error, once. Without the library there is nothing to turn off.
class QuietSoundLibrary {
 public:
  QuietSoundLibrary() : _library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) { SetHandler(&Quiet); }
  ~QuietSoundLibrary() {
    // Its own voice again, for whatever goes wrong once a device plays.
    SetHandler(nullptr);
    if (_library) dlclose(_library);
  }
  QuietSoundLibrary(const QuietSoundLibrary&) = delete;
  QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

  static void Quiet(const char*, int, const char*, int, const char*, ...) {}

  void SetHandler(Handler handler) const {
    if (!_library) return;
    if (auto* set = reinterpret_cast<int (*)(Handler)>(dlsym(_library, "snd_lib_error_set_handler"))) set(handler);
  }

  void* _library;
};

}  // namespace

bool Open() {
  State& state = TheState();
  if (state.open) return true;
  const QuietSoundLibrary quiet;
  if (!state.system) state.system = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // No change of format is allowed, so the samples that clips keep suit whichever device is opened.
  if (!state.system || Mix_OpenAudioDevice(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames, nullptr, 0) != 0) {
    LogWarning(std::string("there is no sound, and the game plays on silent: ") + SDL_GetError());
    return false;
  }
  state.open = true;
  Mix_AllocateChannels(kChannels);
  SetMasterVolume(MasterVolume());
  return true;
}

void Close() {
  State& state = TheState();
  if (std::exchange(state.open, false)) {
    state.voices = {};
    Mix_CloseAudio();
  }
  if (std::exchange(state.system, false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

float MasterVolume() { return TheState().masterVolume; }

void SetMasterVolume(float volume) {
  TheState().masterVolume = std::clamp(volume, 0.f, 1.f);
  if (TheState().open) Mix_MasterVolume(Level(volume));
}

void Play(uint64_t voice, SoundClip& clip, float volume, bool loop) {
  if (!TheState().open) return;
  Stop(voice);
  // With every channel busy, one more sound would not be made out anyway.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;
  TheState().voices.at(channel) = voice;
  Mix_Volume(channel, Level(volume));
  Mix_PlayChannel(channel, SamplesOf(clip), loop ? -1 : 0);
}

void SetVolume(uint64_t voice, float volume) {
  if (const auto channel = ChannelOf(voice)) Mix_Volume(*channel, Level(volume));
}

void Stop(uint64_t voice) {
  if (const auto channel = ChannelOf(voice)) {
    Mix_HaltChannel(*channel);
    TheState().voices[*channel] = 0;
  }
}

DESCRIBE_NAMESPACE("Mixer") { type.StaticProperty("volume", MasterVolume, SetMasterVolume); }

}  // namespace Engine::Mixer
