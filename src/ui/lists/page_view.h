// A row of pages, one to a viewport, that a swipe turns one at a time. Scripts build their paged screens on it.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace Engine {
class ScrollView;
class Tween;
}  // namespace Engine

// On a node with a horizontal `ScrollView`; the pages are the active children of its content, each as wide as the
// viewport. A swipe of a fifth of a page turns it, and a release comes to rest on a page.
class PageView final : public Engine::Component, public Engine::DragHandler {
 public:
  int PageCount() const;
  // From 0; -1 without pages.
  int CurrentPage() const { return _current; }
  Handle<Engine::Node> PageAt(int index) const;
  // Clamped to the pages there are.
  void GoToPage(int index, bool animate = true);

  float snapSeconds = 0.25f;
  // The page it left, then the page it came to.
  Engine::Signal<Handle<Engine::Node>, Handle<Engine::Node>> onPageChanged;

 private:
  void Start() override;
  Engine::DragRole RoleInDrag(const Engine::PointerEvent&) const override { return Engine::DragRole::Watch; }
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnEndDrag(const Engine::PointerEvent& event) override;

  // Where page `index` stands as the scroll view's position.
  float PositionOf(int index) const;
  void Announce(int from);

  Handle<Engine::ScrollView> _view;
  Handle<Engine::Tween> _snap;
  int _current = -1;
  float _pressedAt = 0;
};
