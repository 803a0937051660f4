/*
 * Replaces the open scene's root nodes with copies of a template's children, either at once or
 * through a queue that a frame step works off. A queued load first reads the template, then in a
 * later frame goes through the same `Scene::Load` as a direct call. The name, the roots, the
 * queue, the start-up hooks and the signal share one state.
 */
#include "engine/scene/scene.h"

#include <fmt/format.h>

#include <deque>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"

namespace Engine {
namespace {

// Turns a null template into an exception, so `Scene::Load` fails before it has destroyed
// anything.
Ref<Template> ReadScene(const std::string& name) {
  Ref<Template> scene = Resources().Load<Template>("scenes/" + name);
  if (!scene) throw std::runtime_error("there is no scene " + name);
  return scene;
}

class BackgroundLoad final : public Operation {
 public:
  explicit BackgroundLoad(std::string name) : _name(std::move(name)) {}

  bool IsDone() const override { return _failed || _stepsDone == 2; }
  float Progress() const override { return static_cast<float>(_stepsDone) / 2; }

  void Step() {
    // A throw skips the increment, so a failure in the second step leaves the count at 1 and the
    // progress at 0.5.
    _failed = !Guard("scene", [this] {
      // The shipped resources keep what has been read.
      if (_stepsDone == 0) ReadScene(_name);
      if (_stepsDone == 1) Scene::Load(_name);
      ++_stepsDone;
    });
  }

 private:
  std::string _name;
  int _stepsDone = 0;
  bool _failed = false;
};

struct State {
  std::string name;
  std::vector<Handle<Node>> roots;
  Signal<const std::string&> loaded;
  std::vector<void (*)()> startupHooks;
  std::deque<Ref<BackgroundLoad>> loads;
};

// Created on first use, because a `StartupHook` at namespace scope may ask for it before this
// file's own statics exist. It is never destroyed.
State& TheState() {
  static State& state = *new State;
  return state;
}

void StepBackgroundLoads() {
  auto& loads = TheState().loads;
  if (loads.empty()) return;
  loads.front()->Step();
  // Only the front load advances, so queued scenes open one after another, in the order they were
  // asked for.
  if (loads.front()->IsDone()) loads.pop_front();
}

const FrameStep kStep(FramePhase::Services, StepBackgroundLoads);

}  // namespace

const std::string& Scene::ActiveName() { return TheState().name; }

std::string Scene::NameAt(int index) {
  const Ref<TextAsset> order = Resources().Load<TextAsset>("scenes/order");
  std::istringstream names(order ? order->text : "");
  std::string name;
  // Index 0 is the first name. A negative index matches nothing and ends in the throw, as does any
  // index when the list could not be loaded.
  for (int i = 0; names >> name; ++i) {
    if (i == index) return name;
  }
  throw std::out_of_range(fmt::format("there is no scene {}", index));
}

void Scene::Load(std::string name) {
  const Ref<Template> scene = ReadScene(name);
  // `Roots` returns a copy, so the loop is unaffected if destroying a root changes the list. The
  // check skips a root that went with an earlier one.
  for (const Handle<Node> root : Roots()) {
    if (root && !root->_survivesSceneChange) root->DestroyNow();
  }
  TheState().name = name;

  // Every root stands before the first wakes, so that they can find each other.
  const Handle<Node> shelf = Node::CreateDetached(name);
  const Handle<Node> copy = scene->Root()->Instantiate(shelf);
  const std::vector<Handle<Node>> roots = copy->Children();
  for (const Handle<Node> root : roots) {
    // Takes the root off the copy, so that destroying the shelf below leaves it alone.
    root->Unlink();
    root->_isSceneRoot = true;
    RootList().push_back(root);
  }
  shelf->DestroyNow();
  for (const Handle<Node> root : roots) {
    // A root that wakes early may destroy a later one, hence the check.
    if (root) root->Refresh();
  }

  // The list is emptied before the first hook runs, so a hook that loads a scene does not run them
  // all again.
  for (const auto hook : std::exchange(TheState().startupHooks, {})) Guard("start-up", hook);
  Loaded().Raise(name);
}

Ref<Operation> Scene::LoadInBackground(std::string name) {
  return TheState().loads.emplace_back(MakeRef<BackgroundLoad>(std::move(name)));
}

Signal<const std::string&>& Scene::Loaded() { return TheState().loaded; }

void Scene::Keep(Handle<Node> node) {
  while (node->Parent()) node = node->Parent();
  node->_survivesSceneChange = true;
}

std::vector<Handle<Node>>& Scene::RootList() { return TheState().roots; }

StartupHook::StartupHook(void (*hook)()) { TheState().startupHooks.push_back(hook); }

DESCRIBE_NAMESPACE("Scene") {
  type.StaticProperty("activeName", Scene::ActiveName).StaticProperty("roots", Scene::Roots);
  type.Static("Load", Scene::Load).Static("LoadInBackground", Scene::LoadInBackground).Static("Keep", Scene::Keep);
}

}  // namespace Engine
