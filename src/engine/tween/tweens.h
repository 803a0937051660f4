// The usual tweens. Each has its first argument as its target, and starts from the value that stands when it begins.
#pragma once

#include <type_traits>

#include "engine/core/geometry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Graphic;
class Image;
class Node;
}  // namespace Engine

namespace Engine::Tweens {

enum class Axis { X, Y, Z };

float Between(float from, float to, double progress);
double Between(double from, double to, double progress);
int64_t Between(int64_t from, int64_t to, double progress);
Vec3 Between(Vec3 from, Vec3 to, double progress);

template <class T>
Handle<Tween> To(Handle<Tracked> target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
  return Tween::Create(target, seconds, [get, set, end]() -> Tween::Show {
    return [set, start = get(), end](double progress) { set(Between(start, end, progress)); };
  });
}

// Throws at once when the target is not there.
template <class Owner, class T>
Handle<Tween> ToProperty(Handle<Owner> target, T (Owner::*get)() const, void (Owner::*set)(T), T end, float seconds) {
  // The plain pointer is safe: a tween takes no step once its target has gone.
  Owner* owner = &*target;
  return To(target, std::bind_front(get, owner), std::bind_front(set, owner), end, seconds);
}

// Changes nothing; it is there for its callbacks.
Handle<Tween> Delay(Handle<Tracked> target, float seconds);

// In world space.
Handle<Tween> Move(Handle<Node> node, Vec3 end, float seconds);
Handle<Tween> MoveAxis(Handle<Node> node, Axis axis, float end, float seconds);
// In the parent's space.
Handle<Tween> LocalMove(Handle<Node> node, Vec3 end, float seconds);
Handle<Tween> LocalMoveAxis(Handle<Node> node, Axis axis, float end, float seconds);
Handle<Tween> Scale(Handle<Node> node, Vec3 end, float seconds);
// Swells by `strength` and swings back to where it was, `vibrato` times a second and at least once. `elasticity`, from
// 0 to 1, is how far it swings to the other side.
Handle<Tween> PunchScale(Handle<Node> node, Vec3 strength, float seconds, int vibrato = 10, float elasticity = 1);

Handle<Tween> Fade(Handle<Graphic> graphic, float alpha, float seconds);
Handle<Tween> Fill(Handle<Image> image, float amount, float seconds);

}  // namespace Engine::Tweens
