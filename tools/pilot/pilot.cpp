/*
 * Plays the client from inside its own process: input goes into the engine's queue, frames are run
 * so that it is acted on, and the scene is searched for nodes to wait for or aim at. Waiting for a
 * condition goes through StepUntil, which runs frames until it holds or real time runs out.
 * Tapping a node joins these: the pointer is sent only once the node stands still and the hit test
 * reaches it.
 */
#include "pilot/pilot.h"

#include <fmt/format.h>

#include <thread>
#include <utility>

#include "engine/core/utf8.h"
#include "engine/device/secrets.h"
#include "engine/draw/renderer.h"
#include "engine/draw/text.h"
#include "engine/input/hit_test.h"
#include "engine/input/input_queue.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"

using namespace Engine;

namespace {

constexpr int kDragFrames = 10;
// Long enough for a list to take the pointer as resting, so that it does not glide on.
constexpr int kRestFrames = 10;

using NodeTest = std::function<bool(const Node&)>;

Handle<Node> Frontmost(std::span<const Handle<Node>> nodes, const NodeTest& matches) {
  // Later siblings come first and children before their parent, so the first match is the one in
  // front. An inactive node is passed over with all that is below it.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    if (!(*node)->IsActiveInTree()) continue;
    if (const Handle<Node> below = Frontmost((*node)->ChildrenView(), matches)) return below;
    if (matches(**node)) return *node;
  }
  return nullptr;
}

// Called from the initializer of `_client`, so that the secrets are in memory before the client is
// built; the constructor's body would run too late.
const Options& KeepingSecretsInMemory(const Options& options) {
  Secrets::KeepInMemory();
  return options;
}

}  // namespace

Pilot::Pilot(const Options& options) : _client(KeepingSecretsInMemory(options)) {}

void Pilot::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

bool Pilot::StepUntil(const std::function<bool()>& condition, std::chrono::seconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  // Quick at first, for animations. Then at the real pace, or the game's time-outs would beat a busy server's answer.
  for (Clock::Duration pause{0}; !condition(); pause = std::min(pause + Clock::kFixedStep / 200, Clock::kFixedStep)) {
    // The condition is looked at before the time, so a frame that fulfils it counts even when it
    // ended late, and a condition that already holds runs no frame.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(pause);
    Step();
  }
  return true;
}

Handle<Node> Pilot::Find(std::string_view path) {
  const std::string ending = fmt::format("/{}", path);
  return Frontmost(Scene::Roots(), [&](const Node& node) {
    // The slash in front of both makes a match begin at a whole name: "loginBtn" finds
    // "prelogin/loginBtn" but not "prelogin/reloginBtn". Comparing the name first spares putting
    // the path together for the other nodes.
    return path.ends_with(node.Name()) && ("/" + node.Path()).ends_with(ending);
  });
}

Handle<Node> Pilot::FindText(std::string_view text) {
  const Handle<Node> exact = Frontmost(Scene::Roots(), [&](const Node& node) { return TextOf(node) == text; });
  if (exact) return exact;
  return Frontmost(Scene::Roots(), [&](const Node& node) { return TextOf(node).value_or("").find(text) != text.npos; });
}

Handle<Node> Pilot::Await(std::string_view path) {
  return AwaitNode(path, [&] { return Find(path); });
}

Handle<Node> Pilot::AwaitText(std::string_view text) {
  return AwaitNode(text, [&] { return FindText(text); });
}

Handle<Node> Pilot::AwaitNode(std::string_view wanted, const std::function<Handle<Node>()>& find) {
  if (!StepUntil([&] { return static_cast<bool>(find()); })) {
    throw std::runtime_error(fmt::format("\"{}\" never came on the screen", wanted));
  }
  // No frame has run since the condition held, so this finds the same node.
  return find();
}

void Pilot::Tap(Vec2 point) {
  InputQueue::PointerDown(point);
  Step();
  InputQueue::PointerUp(point);
  Step();
}

void Pilot::Tap(Handle<Node> node) {
  const auto middle = [node] { return node->WorldRect().Center(); };
  std::optional<Vec2> before;
  // The exchange yields the middle seen one frame earlier, empty at first, so at least one frame
  // passes. Middles at x 300, 310 and 310 are accepted at the third look.
  const bool reachable = StepUntil([&] { return std::exchange(before, middle()) == middle() && Reaches(node); });
  if (!reachable) {
    const Handle<Node> hit = HitTest(middle());
    throw std::runtime_error(fmt::format("a tap on {} would land on {}", node->Path(), hit ? hit->Path() : "nothing"));
  }
  Tap(middle());
}

void Pilot::Drag(Vec2 from, Vec2 to) {
  InputQueue::PointerDown(from);
  Step();
  for (int i = 1; i <= kDragFrames; ++i) {
    InputQueue::PointerMove(from + (to - from) * (static_cast<float>(i) / kDragFrames));
    Step();
  }
  Step(kRestFrames);
  InputQueue::PointerUp(to);
  Step();
}

void Pilot::Type(std::string text) {
  InputQueue::Type(std::move(text));
  Step();
}

void Pilot::Press(Key key) {
  InputQueue::KeyDown(key);
  InputQueue::KeyUp(key);
  Step();
}

void Pilot::Fill(std::string_view path, std::string text) {
  const Handle<Node> field = Await(path);
  Tap(field);
  // The tap may leave the caret amid the text, and Backspace erases only what is before it.
  Press(Key::End);
  for (size_t left = Utf8::Length(TextOf(*field).value_or("")); left > 0; --left) Press(Key::Backspace);
  Type(std::move(text));
}

void Pilot::Shot(const std::filesystem::path& file) const { TakePicture().SavePng(file); }

bool Pilot::Reaches(Handle<Node> node) {
  const Handle<Node> hit = HitTest(node->WorldRect().Center());
  // A label lets the pointer through to its button, or to the picture beside it.
  return hit &&
         (hit->IsUnder(node) || node->IsUnder(hit) || (node->GetComponent<Text>() && hit->Parent() == node->Parent()));
}

// No value means that the node holds no text at all, unlike an empty text.
std::optional<std::string> Pilot::TextOf(const Node& node) {
  if (const auto field = node.GetComponent<InputField>()) return field->GetText();
  if (const auto label = node.GetComponent<Text>()) return label->GetText();
  return std::nullopt;
}

std::optional<bool> Pilot::IsOn(const Node& node) {
  if (const auto toggle = node.GetComponent<Toggle>()) return toggle->IsOn();
  return std::nullopt;
}
