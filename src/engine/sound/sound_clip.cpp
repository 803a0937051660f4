/*
 * Registers the reader for ".wav" assets and decodes each clip once on creation, to check it and
 * measure its length; only the original bytes are kept.
 */
#include "engine/sound/sound_clip.h"

#include <SDL.h>

#include "engine/core/describe.h"

namespace Engine {
namespace {

Ref<Asset> ReadClip(AssetFile file) { return MakeRef<SoundClip>(std::move(file.content)); }

const AssetFormat kFormat(TypeOf<SoundClip>(), {".wav"}, ReadClip);

}  // namespace

SoundClip::SoundClip(std::string wav) : _wav(std::move(wav)) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 size = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(_wav.data(), static_cast<int>(_wav.size())), 1, &format, &data, &size)) {
    throw std::runtime_error(std::string("not a WAV file: ") + SDL_GetError());
  }
  SDL_FreeWAV(data);
  // 176400 bytes of 16-bit stereo at 44100 Hz are 1411200 bits, and divided by 16, 2 and 44100
  // they give 1 second.
  _seconds = static_cast<float>(8.0 * size / SDL_AUDIO_BITSIZE(format.format) / format.channels / format.freq);
}

DESCRIBE(SoundClip) { type.Property("length", &SoundClip::Seconds); }

}  // namespace Engine
