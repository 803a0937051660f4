/*
 * Passes events of a node on to stored callbacks: an animation's event, the node being enabled or
 * disabled, and a toggle's change. AnimationHelper is added anew for each request, whereas the
 * enable listener is shared by the node and holds one callback. Callbacks may be empty, so each is
 * tested before it is called.
 */
#include "ui/behaviours/listeners.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/describe.h"
#include "engine/scene/node.h"
#include "engine/widgets/toggle.h"
#include "foundation/lookup.h"

using namespace Engine;

Handle<AnimationHelper> AnimationHelper::GetInstance(Handle<Node> node, Ref<AnimationClip> clip, Action action) {
  const Handle<AnimationHelper> helper = node->AddComponent<AnimationHelper>();
  helper->clips = std::move(clip);
  helper->action = std::move(action);
  return helper;
}

void AnimationHelper::Call() {
  // The action is emptied before it runs, so a second Call does nothing, even from inside the
  // action, and one set by SetAction meanwhile is kept for the next Call.
  if (const Action once = std::exchange(action, nullptr)) once();
}

void SceneObjectActiveListener::OnEnable() {
  if (enableEvent) enableEvent(true);
}

void SceneObjectActiveListener::OnDisable() {
  if (enableEvent) enableEvent(false);
}

void _SceneObjectActiveListener::ListenActiveEvent(Handle<Node> sceneObject, std::function<void(bool)> action) {
  Utils::TryFindComponent<SceneObjectActiveListener>(sceneObject)->ListenEnableDisableEvent(std::move(action));
}

void ToggleChange_BottomUI::Awake() {
  const Handle<Toggle> toggle = GetNode()->GetComponent<Toggle>();
  if (!toggle) return;
  // The toggle holds this callback, so it carries a handle and tests it, in case the component is
  // gone when the toggle changes.
  toggle->onValueChanged.Add([self = Handle(this)](bool on) {
    if (self && self->Object) self->Object->SetActive(on);
  });
}

Handle<AnimationHelper> Utils::AddAnimationEvent(Handle<Node> node, Ref<AnimationClip> clip, Action action) {
  return AnimationHelper::GetInstance(node, std::move(clip), std::move(action));
}

DESCRIBE(AnimationHelper) {
  type.Static("GetInstance", AnimationHelper::GetInstance);
  type.Method("SetAction", &AnimationHelper::SetAction).Method("Call", &AnimationHelper::Call);
}

DESCRIBE(SceneObjectActiveListener) {
  type.Method("ListenEnableDisableEvent", &SceneObjectActiveListener::ListenEnableDisableEvent);
}

DESCRIBE_NAMESPACE("_SceneObjectActiveListener") {
  type.Static("ListenActiveEvent", _SceneObjectActiveListener::ListenActiveEvent);
}

DESCRIBE_NAMESPACE("Utils") { type.Extension("AddAnimationEvent", Utils::AddAnimationEvent); }

DESCRIBE(ToggleChange_BottomUI) { type.Field("Object", &ToggleChange_BottomUI::Object); }
