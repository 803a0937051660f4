// The chooser of a count for the item dialog's actions that take one.
#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace Engine {
class Text;
}

// Picks a count from 1 upwards. Holding a control repeats it, each time by one more than the last.
class ItemCountPage final : public Engine::Component {
 public:
  using CountAction = std::function<void(int64_t)>;

  static Handle<ItemCountPage> GetInstance();
  // The dialog holds the chooser hidden inside it, where it would not wake before its first opening.
  static void SetInstance(Handle<ItemCountPage> page);
  void OpenCountPage(int64_t maxCount, CountAction countInvoke);
  // The item's count changed while the chooser was open: the count chosen is never more than there is.
  void SetMaxCount(int64_t maxCount);

  // What a held control does at each repeat, and at its release.
  void Raise();
  void Lower();
  void Release() { _step = 1; }
  int64_t Count() const { return _count; }

  // Between two repeats of a held control.
  static constexpr int32_t kRepeatMillis = 100;

 private:
  void Awake() override;
  void Hold(Handle<Engine::Node> control, Engine::Action repeat);
  void ShowCount();

  Handle<Engine::Text> _countText;
  int64_t _count = 1;
  int32_t _step = 1;
  int64_t _maxCount = 0;
  CountAction _countInvoke;
};
