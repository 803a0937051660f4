// Components that tell their owner when something happens to a node: an animation's event, being shown or hidden, a
// toggle switched.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class AnimationClip;
}

// Its action runs once, when an event of the clip calls `Call`.
class AnimationHelper final : public Engine::Component {
 public:
  // Always a new one on the node.
  static Handle<AnimationHelper> GetInstance(Handle<Engine::Node> node, Ref<Engine::AnimationClip> clip,
                                             Engine::Action action);
  void SetAction(Engine::Action value) { action = std::move(value); }
  void Call();

 private:
  Engine::Action action;
  Ref<Engine::AnimationClip> clips;
};

class SceneObjectActiveListener final : public Engine::Component {
 public:
  void ListenEnableDisableEvent(std::function<void(bool)> action) { enableEvent = std::move(action); }

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::function<void(bool)> enableEvent;
};

namespace _SceneObjectActiveListener {

// In place of the node's earlier listener.
void ListenActiveEvent(Handle<Engine::Node> sceneObject, std::function<void(bool)> action);

}  // namespace _SceneObjectActiveListener

// Shows `Object` while the toggle on its own node is on.
class ToggleChange_BottomUI final : public Engine::Component {
 public:
  Handle<Engine::Node> Object;

 private:
  void Awake() override;
};

namespace Utils {

Handle<AnimationHelper> AddAnimationEvent(Handle<Engine::Node> node, Ref<Engine::AnimationClip> clip,
                                          Engine::Action action);

}  // namespace Utils
