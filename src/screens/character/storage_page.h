// The storage tab: the storage and the bag's equipment side by side. A click stores an item or takes it back.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

class StoragePage final : public Engine::Component {
 public:
  // Each grid shows this many items at most, best first.
  static constexpr int kCells = 300;

  void loadPackage();
  void loadStorage();

  Handle<Engine::Node> storageContent;
  Handle<Engine::Node> packageContent;

 private:
  void Awake() override;
  void OnEnable() override;

  void Reload();
};
