// Tweens of nodes and widgets in one call. Each has its first argument as its target.
#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine {
class Scrollbar;
class ScrollView;
class Text;
}  // namespace Engine

namespace Utils {

// A delay, to which the caller adds the completion.
Handle<Engine::Tween> WaitForSeconds(Handle<Engine::Node> form, float secs);
// Throws the node to a point of the world, in an arc 100 units high.
Handle<Engine::Tween> DoParabola(Handle<Engine::Node> self, Engine::Vec3 endPosition, float duration);

// 0 is the top and 1 the bottom.
Handle<Engine::Tween> ScrollToY(Handle<Engine::ScrollView> rect, float endVal, float duration);
// 0 is the left and 1 the right.
Handle<Engine::Tween> ScrollToX(Handle<Engine::ScrollView> rect, float endVal, float duration);
// The handle's size or, when its image is a filled one, the fill of a handle at full size.
Handle<Engine::Tween> SizeTo(Handle<Engine::Scrollbar> bar, float endVal, float duration);

// Counts in grouped digits from the number that the label shows, or from 0 when it shows none.
Handle<Engine::Tween> NumTo(Handle<Engine::Text> text, int64_t endVal, float duration);
inline Handle<Engine::Tween> NumTo(Handle<Engine::Text> text, int32_t endVal, float duration) {
  return NumTo(text, int64_t{endVal}, duration);
}
// These throw `std::invalid_argument` when the label shows no number, and do nothing when it shows `endVal`.
void NumTo(Handle<Engine::Text> text, float endVal, float duration);
void NumTo(Handle<Engine::Text> text, double endVal, float duration);

}  // namespace Utils
