// The town screen: a column of tabs for what the current town offers, each showing one page.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {
class Toggle;
}  // namespace Engine

class TownPage final : public Engine::Component {
 public:
  // The last town screen that woke.
  static Handle<TownPage> instance;

  int32_t curTown = 0;
  // The post-station tab, which carries the red dot of mail still waiting.
  Handle<Engine::Node> mailToggleBtn;

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void MarkWaitingMail() const;
  // Locks and hides the smithy's and the mystery man's tabs while the role is below their level.
  void GateTabs(bool announceUnlock);

  // Each tab's toggle with the page that it shows.
  std::vector<std::pair<Handle<Engine::Toggle>, Handle<Engine::Node>>> _pages;
  Handle<Engine::Toggle> _firstTab;
  // The rows that show a gated tab since the last opening.
  std::vector<Handle<Engine::Node>> _gatedTabs;
  // As the last look at the role's level found it.
  bool _strengthLocked = false;
};
