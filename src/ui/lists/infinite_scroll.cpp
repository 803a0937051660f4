/*
 * Measures how far a scroll view stands from its ends and raises `onReachEdge` once for each
 * arrival. Every movement of the view runs `Check`, which handles the axes that scroll and leaves
 * it to `Reach` to remember which ends have been told.
 */
#include "ui/lists/infinite_scroll.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/describe_signal.h"
#include "engine/widgets/scroll_view.h"

using namespace Engine;

void InfiniteScroll::Start() {
  _view = GetNode()->GetComponent<ScrollView>();
  if (!_view) throw std::logic_error("An endless list needs a scroll view on its node: " + GetNode()->Path());
  _listener = _view->onValueChanged.Add([self = Handle<InfiniteScroll>(this)](Vec2) {
    if (self) self->Check();
  });
}

void InfiniteScroll::OnDestroy() {
  if (_view) _view->onValueChanged.Remove(_listener);
}

void InfiniteScroll::Check() {
  if (!_view || !_view->Content()) return;
  // The length out of sight. With content of 1000 in a viewport of 400 it is 600, and a vertical
  // position of 0.9 is 60 from the top and 540 from the bottom.
  const Vec2 hidden = _view->Content()->Size() - _view->Viewport()->Size();
  const auto along = [&](int axis) {
    // Pulling past an end counts as being at it, and content shorter than the viewport is at both
    // ends.
    return std::pair(std::clamp(_view->Position()[axis], 0.0f, 1.0f), std::max(hidden[axis], 0.0f));
  };
  if (_view->vertical) {
    const auto [position, length] = along(1);
    Reach(Direction::Top, (1 - position) * length);
    Reach(Direction::Bottom, position * length);
  }
  if (_view->horizontal) {
    const auto [position, length] = along(0);
    Reach(Direction::Left, position * length);
    Reach(Direction::Right, (1 - position) * length);
  }
}

void InfiniteScroll::Reach(Direction direction, float distance) {
  bool& told = _told.at(static_cast<size_t>(direction));
  if (distance > threshold) {
    told = false;
  } else if (!told) {
    // Set before the signal, so a listener that calls `Check` is not told again.
    told = true;
    onReachEdge.Raise(direction);
  }
}

DESCRIBE(InfiniteScroll::Direction) {
  using enum InfiniteScroll::Direction;
  type.Enumerator("Top", Top).Enumerator("Bottom", Bottom).Enumerator("Left", Left).Enumerator("Right", Right);
}

DESCRIBE(InfiniteScroll) {
  type.Field("threshold", &InfiniteScroll::threshold).Method("Check", &InfiniteScroll::Check);
  DescribeSignal<&InfiniteScroll::onReachEdge>(type, "ReachEdge");
}
