// Fading a full-screen picture in and out.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Image;
}

class FadeHelper final : public Engine::Component {
 public:
  // The last one to wake; empty before any did.
  static Handle<FadeHelper> GetInstance();

  // To clear over two seconds, then hidden.
  void FadeOut(Engine::Action action);
  // Shown, then to opaque over two seconds.
  void FadeIn(Engine::Action action);

 private:
  void Awake() override;

  Handle<Engine::Image> image;
};
