// A list of buttons that slides out and back, with a button whose picture says which way it will go.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class Sprite;
class Tween;
}  // namespace Engine

// Its list of buttons slides to y 500 and back; the button "btnShow" shows `down` while the list is out.
class BtnHelper final : public Engine::Component {
 public:
  Ref<Engine::Sprite> down;

 private:
  void Awake() override;
  void Flip();

  Handle<Engine::Image> _button;
  Ref<Engine::Sprite> _up;
  Handle<Engine::Tween> _slide;
  bool _shown = false;
};
