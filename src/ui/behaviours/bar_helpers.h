// Helpers of bars: a health or mana bar that eases to its share, an experience bar, and a button list that slides out.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class Scrollbar;
class Sprite;
class Tween;
}  // namespace Engine

class ExpBarHelper final : public Engine::Component {
 private:
  void Awake() override;

  Handle<Engine::Scrollbar> bar;
};

class BarHelper final : public Engine::Component {
 public:
  enum class Mode : int32_t { HP, MP };

  void SetMode(Mode value) { mode = value; }
  // `max` is not 0.
  void SetSize(float cur, float max);
  void ResetPosition(Engine::Vec3 p);

  Handle<Engine::Scrollbar> bar;
  Mode mode = Mode::HP;

 private:
  void Awake() override;
  void Start() override;
};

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
