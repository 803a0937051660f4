// Moves a content node within its parent, the viewport, by dragging, gliding, the wheel and scrollbars.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "engine/widgets/scrollbar.h"

namespace Engine {

class ScrollView final : public Component, public DragHandler, public WheelHandler {
 public:
  // "Viewport/Content" unless another is set. The viewport wants a `Mask`.
  Handle<Node> Content() const { return _content ? _content : GetNode()->Find("Viewport/Content"); }
  void SetContent(Handle<Node> content) { _content = content; }
  Handle<Node> Viewport() const { return Content()->Parent(); }

  // x is 0 at the left and 1 at the right, y 1 at the top and 0 at the bottom; both are 0 where all of the content is
  // in view. It passes these ends only while the content is pulled past them.
  Vec2 Position() const { return {HorizontalPosition(), VerticalPosition()}; }
  float HorizontalPosition() const { return PositionAlong(0); }
  float VerticalPosition() const { return PositionAlong(1); }
  // These lay the content out first, so rows that were just added count, and they stop a glide.
  void SetPosition(Vec2 position);
  void SetHorizontalPosition(float position) { SetPositionAlong(0, position); }
  void SetVerticalPosition(float position) { SetPositionAlong(1, position); }

  // Units a second.
  Vec2 Velocity() const { return _velocity; }
  // The player's finger holds the content.
  bool IsDragging() const { return _dragging; }
  void StopMovement() { _velocity = {0, 0}; }

  bool horizontal = false;
  bool vertical = true;
  // Whether the content can be pulled past its ends, and springs back.
  bool elastic = true;
  bool inertia = true;
  // Units a notch.
  float wheelStep = 100;
  // Each is hidden while there is nothing to scroll.
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;

  // With the position, in the late update of each frame in which the content has moved or a size has changed.
  Signal<Vec2> onValueChanged;

 private:
  // Along one axis, in the viewport's space.
  struct Reach {
    // How far the content's left or bottom edge lies before the viewport's.
    float offset = 0;
    // The offsets at which it may rest.
    float least = 0;
    float most = 0;
    float view = 0;

    float Overshoot() const { return offset - std::clamp(offset, least, most); }
    bool operator==(const Reach&) const = default;
  };

  struct BarLink {
    Handle<Scrollbar> bar;
    ListenerId listener = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  DragRole RoleInDrag(const PointerEvent& event) const override;
  void OnPressWithin() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  bool HasContent() const { return Content() && Viewport(); }
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  Reach ReachAlong(int axis) const;
  void MoveTo(int axis, float offset);
  // Stops at the ends, and ends a glide.
  void JumpTo(int axis, float offset);
  float PositionAlong(int axis) const;
  void SetPositionAlong(int axis, float position);
  void Pull(int axis, float way);
  void Coast(int axis, float seconds);
  void UpdateScrollbar(int axis, Handle<Scrollbar> bar);

  Handle<Node> _content;
  Vec2 _velocity{0};
  Vec2 _pulledThisFrame{0};
  bool _dragging = false;
  // Content that the player left past an end springs back. Content that has shrunk is simply put right.
  std::array<bool, 2> _springing{};
  std::array<BarLink, 2> _barLinks;
  std::optional<std::array<Reach, 2>> _announced;
};

}  // namespace Engine
