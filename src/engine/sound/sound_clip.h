// A sound, loaded from a WAV file.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace Engine {

class SoundClip final : public Asset {
 public:
  // Throws when the bytes are not a WAV file.
  explicit SoundClip(std::string wav);

  float Seconds() const { return _seconds; }
  const std::string& Wav() const { return _wav; }

  // The mixer's copy in the device's format, made when the clip is first heard.
  std::shared_ptr<void> samples;

 private:
  std::string _wav;
  float _seconds = 0;
};

}  // namespace Engine
