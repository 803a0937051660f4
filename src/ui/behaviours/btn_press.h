// A button that repeats its action while it is held, swelling a little at each repeat.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

class BtnPress final : public Engine::Component {
 public:
  void OnPressStart(Engine::Action action, int64_t gap);
  void OnPreeDown(Engine::Action action) { down = std::move(action); }
  void OnPressCancel(Engine::Action action) { up = std::move(action); }
  // The repeats stop until the next press.
  void PressOff() { onpree = false; }
  // Binds the press again, in place of every pointer callback on the node, other code's included.
  void ResetEvent();

 private:
  void Awake() override;
  void Update() override;
  void Bind();
  void Repeat(int64_t now);

  Engine::Action press, up, down;
  int64_t gapMills = 0;
  bool onpree = false;
  Engine::Vec3 oldScale{1};
  // The clock's reading at the last repeat; it outlasts the press.
  int64_t last = 0;
  bool _repeatedInPress = false;
};

namespace Utils {

// Adds the node's `BtnPress` when it has none.
Handle<BtnPress> OnPress(Handle<Engine::Node> node, Engine::Action action, int32_t gap);

}  // namespace Utils
