#include "support/covered_parts.h"

#include <fmt/format.h>

#include <optional>

#include "engine/assets/resources.h"
#include "engine/draw/image.h"
#include "engine/draw/mask.h"
#include "engine/draw/sprite.h"
#include "engine/draw/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"

using namespace Engine;

namespace {

// The frames whose corners carry ornaments, which take the whole of each corner that keeps its size.
constexpr const char* kOrnamentedFrames[] = {"ui/window", "ui/panel"};
// The frame's own close button stands on its corner by design.
constexpr const char* kCornerButton = "ui/close";

std::string Where(const Rect& rect) { return fmt::format("{} {} {} x {}", rect.x, rect.y, rect.width, rect.height); }

bool Shows(const Node& node, bool hiddenToo) { return hiddenToo || node.IsActive(); }

bool HasSprite(const Node& node, const char* path) {
  const Image* image = node.FindComponent<Image>();
  return image && image->GetSprite() && image->GetSprite().Get() == Resources().Load<Sprite>(path).Get();
}

// A button whose picture is its icon's.
bool IsButtonOf(const Node& node, const char* path) {
  if (!node.FindComponent<Button>()) return false;
  const Handle<Node> icon = node.Find("icon");
  return HasSprite(node, path) || (icon && HasSprite(*icon, path));
}

std::vector<Rect> Ornaments(const Node& frame);

// A part that brings a frame of its own is a panel of its own, shown in place of the frame before it.
bool HasFrame(const Node& node) {
  if (!Ornaments(node).empty()) return true;
  return std::ranges::any_of(node.Children(), [](Handle<Node> child) { return HasFrame(*child); });
}

bool Reads(const Node& node) { return node.FindComponent<Text>(); }

bool TakesTaps(const Node& node) {
  return node.FindComponent<Button>() || node.FindComponent<Toggle>() || node.FindComponent<InputField>() ||
         node.FindComponent<Slider>() || node.FindComponent<Dropdown>();
}

// A list's rows pass through all of its viewport.
bool Matters(const Node& node) { return Reads(node) || TakesTaps(node) || node.FindComponent<Mask>(); }

// Where it can be seen: within the viewports above it.
std::optional<Rect> Seen(const Node& node) {
  Rect rect = node.WorldRect();
  for (Handle<Node> above = node.Parent(); above; above = above->Parent()) {
    if (above->FindComponent<Mask>()) rect = rect.Intersection(above->WorldRect());
  }
  if (rect.Empty()) return std::nullopt;
  return rect;
}

std::vector<Rect> Ornaments(const Node& frame) {
  const Image* image = frame.FindComponent<Image>();
  if (!image || !image->IsSliced()) return {};
  const bool ornamented = std::ranges::any_of(kOrnamentedFrames, [&](const char* path) {
    return image->GetSprite().Get() == Resources().Load<Sprite>(path).Get();
  });
  if (!ornamented) return {};
  const SpriteBorder& border = image->GetSprite()->Border();
  const Rect rect = frame.WorldRect();
  // A frame too small for its corners draws them smaller; none is laid out so.
  if (rect.width < border.left + border.right || rect.height < border.top + border.bottom) return {};
  const float right = rect.x + rect.width - border.right;
  const float top = rect.y + rect.height - border.top;
  return {{rect.x, rect.y, border.left, border.bottom},
          {right, rect.y, border.right, border.bottom},
          {rect.x, top, border.left, border.top},
          {right, top, border.right, border.top}};
}

class Walk {
 public:
  explicit Walk(bool hiddenToo) : _hiddenToo(hiddenToo) {}

  void Frames(const Node& node) {
    if (!Shows(node, _hiddenToo)) return;
    if (const std::vector<Rect> corners = Ornaments(node); !corners.empty()) {
      // On the frame: what it holds, and what comes after it beside it.
      UnderCorners(node, corners, node);
      bool after = false;
      if (const Handle<Node> parent = node.Parent()) {
        for (const Handle<Node> sibling : parent->Children()) {
          if (after && !HasFrame(*sibling)) UnderCorners(*sibling, corners, node);
          after = after || sibling.Get() == &node;
        }
      }
    }
    Marks(node);
    for (const Handle<Node> child : node.Children()) Frames(*child);
  }

  std::vector<std::string> covered;

 private:
  void UnderCorners(const Node& node, const std::vector<Rect>& corners, const Node& frame) {
    if (!Shows(node, _hiddenToo) || IsButtonOf(node, kCornerButton)) return;
    if (&node != &frame && Matters(node)) {
      if (const std::optional<Rect> seen = Seen(node)) {
        for (const Rect& corner : corners) {
          if (seen->Overlaps(corner)) {
            covered.push_back(
                fmt::format("{} lies under a corner of {}, at {}", node.Path(), frame.Path(), Where(corner)));
            break;
          }
        }
      }
    }
    for (const Handle<Node> child : node.Children()) UnderCorners(*child, corners, frame);
  }

  // A mark is a picture that neither reads nor takes a tap, drawn after a label of its own cell.
  void Marks(const Node& cell) {
    const std::vector<Handle<Node>> parts = cell.Children();
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!Shows(*parts[i], _hiddenToo) || !Reads(*parts[i])) continue;
      const std::optional<Rect> label = Seen(*parts[i]);
      for (size_t j = i + 1; j < parts.size() && label; ++j) {
        const Node& mark = *parts[j];
        if (!Shows(mark, _hiddenToo) || !mark.FindComponent<Image>() || HoldsAnythingThatMatters(mark)) continue;
        // One that overhangs the cell, such as the dot of news on a tab's corner, is a badge on its edge.
        if (mark.WorldRect().Intersection(cell.WorldRect()) != mark.WorldRect()) continue;
        const std::optional<Rect> seen = Seen(mark);
        if (seen && seen->Overlaps(*label)) {
          covered.push_back(fmt::format("{} lies under {}, at {}", parts[i]->Path(), mark.Path(), Where(*seen)));
        }
      }
    }
  }

  static bool HoldsAnythingThatMatters(const Node& node) {
    if (Reads(node) || TakesTaps(node)) return true;
    return std::ranges::any_of(node.Children(), [](Handle<Node> child) { return HoldsAnythingThatMatters(*child); });
  }

  bool _hiddenToo;
};

}  // namespace

std::vector<std::string> CoveredParts(Handle<Node> root, bool hiddenToo) {
  Walk walk(hiddenToo);
  walk.Frames(*root);
  return walk.covered;
}
