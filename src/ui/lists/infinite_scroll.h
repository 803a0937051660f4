// Tells a list that the player has scrolled near one of its ends, so it can add what comes next.
#pragma once

#include <array>

#include "engine/scene/node.h"

namespace Engine {
class ScrollView;
}

// On a node with a `ScrollView`. Each arrival within `threshold` units of an end is told once; moving away, or the
// content growing there, makes that end ready to tell again.
class InfiniteScroll final : public Engine::Component {
 public:
  enum class Direction { Top, Bottom, Left, Right };

  float threshold = 100;
  Engine::Signal<Direction> onReachEdge;

  // Compares again now, as after rows were added.
  void Check();

 private:
  void Start() override;
  void OnDestroy() override;
  void Reach(Direction direction, float distance);

  Handle<Engine::ScrollView> _view;
  Engine::ListenerId _listener = 0;
  std::array<bool, 4> _told{};
};
