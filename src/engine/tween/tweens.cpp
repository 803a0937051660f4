/*
 * Builds tweens out of a way to read a value and a way to write it. The start is read when the
 * tween begins, after its delay, and each step writes a blend of start and end made by Between.
 * Moves along one axis write a whole point in which only that axis is changed, and the punch adds
 * a fading swing to the scale it found.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/scene/node.h"

namespace Engine::Tweens {
namespace {

// The getter and setter travel as a pair, so ChangeAxis serves both world and local positions.
struct Placement {
  Vec3 (Node::*get)() const;
  void (Node::*set)(Vec3);
};

constexpr Placement kWorldPosition{&Node::WorldPosition, &Node::SetWorldPosition};
constexpr Placement kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};

// The other axes are read afresh at every step, so tweens of different axes combine.
Handle<Tween> ChangeAxis(Handle<Node> node, Placement what, Axis axis, float end, float seconds) {
  // Any number can be cast to an Axis, and one out of range would index past the point's three
  // parts.
  const int index = std::clamp(static_cast<int>(axis), 0, 2);
  const auto get = [=] { return (*node.*what.get)()[index]; };
  const auto set = [=](float value) {
    Vec3 point = (*node.*what.get)();
    point[index] = value;
    (*node.*what.set)(point);
  };
  // Going through the reference makes a missing node fail here and not at the first step.
  return To(&*node, get, set, end, seconds);
}

// The first of the swings reaches 1, each is weaker than the last, and the end is exactly 0.
float Swing(double progress, double swings, float elasticity) {
  // The sine of a multiple of pi is not exactly 0 in floating point, so the end is given outright.
  if (progress >= 1) return 0;
  // Each swing is half a sine wave. With 4 swings the strengths are 1, 0.75, 0.5 and 0.25; at
  // progress 0.375 the second is at its peak of -0.75, which an elasticity of 0.5 reduces to
  // -0.375.
  const double strength = 1 - std::floor(progress * swings) / swings;
  const auto offset = static_cast<float>(strength * std::sin(progress * swings * std::numbers::pi));
  return offset < 0 ? offset * elasticity : offset;
}

}  // namespace

float Between(float from, float to, double progress) { return std::lerp(from, to, static_cast<float>(progress)); }
double Between(double from, double to, double progress) { return std::lerp(from, to, progress); }

int64_t Between(int64_t from, int64_t to, double progress) {
  // A double cannot hold every 64-bit integer, so the end is returned as it is. Progress must not
  // be below 0, since the share covered is unsigned.
  if (progress >= 1) return to;
  // Unsigned, the distance between any two numbers fits.
  const uint64_t start = from, end = to;
  // The fraction is dropped, so values lean towards the start: from 10 to 0, a quarter of the way
  // gives 8. Sums that wrap round come out right in the cast back, as from -5 to 5.
  const auto covered = static_cast<uint64_t>(static_cast<double>(from < to ? end - start : start - end) * progress);
  return static_cast<int64_t>(from < to ? start + covered : start - covered);
}

Vec3 Between(Vec3 from, Vec3 to, double progress) {
  return {Between(from.x, to.x, progress), Between(from.y, to.y, progress), Between(from.z, to.z, progress)};
}

Handle<Tween> Delay(Handle<Tracked> target, float seconds) { return Tween::Create(target, seconds, nullptr); }

Handle<Tween> Move(Handle<Node> node, Vec3 end, float seconds) {
  return ToProperty(node, &Node::WorldPosition, &Node::SetWorldPosition, end, seconds);
}

Handle<Tween> MoveAxis(Handle<Node> node, Axis axis, float end, float seconds) {
  return ChangeAxis(node, kWorldPosition, axis, end, seconds);
}

Handle<Tween> LocalMove(Handle<Node> node, Vec3 end, float seconds) {
  return ToProperty(node, &Node::LocalPosition, &Node::SetLocalPosition, end, seconds);
}

Handle<Tween> LocalMoveAxis(Handle<Node> node, Axis axis, float end, float seconds) {
  return ChangeAxis(node, kLocalPosition, axis, end, seconds);
}

Handle<Tween> Scale(Handle<Node> node, Vec3 end, float seconds) {
  return ToProperty(node, &Node::LocalScale, &Node::SetLocalScale, end, seconds);
}

Handle<Tween> PunchScale(Handle<Node> node, Vec3 strength, float seconds, int vibrato, float elasticity) {
  // A whole number of swings, so that the last one ends at rest: 10 a second for 0.25 seconds
  // gives 2.
  const double swings = std::max(1.0, std::floor(static_cast<double>(vibrato) * seconds));
  const auto begin = [=]() -> Tween::Show {
    return [=, rest = node->LocalScale()](double progress) {
      // Each step starts from the scale at rest, so offsets do not add up.
      node->SetLocalScale(rest + strength * Swing(progress, swings, elasticity));
    };
  };
  // The default ease would crowd the swings together at the start.
  return Tween::Create(&*node, seconds, begin)->SetEase(Ease::Linear);
}

Handle<Tween> Fade(Handle<Graphic> graphic, float alpha, float seconds) {
  return ToProperty(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

Handle<Tween> Fill(Handle<Image> image, float amount, float seconds) {
  return ToProperty(image, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

DESCRIBE(Axis) { type.Enumerator("X", Axis::X).Enumerator("Y", Axis::Y).Enumerator("Z", Axis::Z); }

DESCRIBE_NAMESPACE("Tweens") {
  type.Static("To", To<double>).Static("Delay", Delay);
  type.Extension("Move", Move).Extension("MoveAxis", MoveAxis);
  type.Extension("LocalMove", LocalMove).Extension("LocalMoveAxis", LocalMoveAxis);
  type.Extension("Scale", Scale).Extension("PunchScale", PunchScale);
  type.Extension("Fade", Fade).Extension("Fill", Fill);
}

}  // namespace Engine::Tweens
