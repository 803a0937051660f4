#include "foundation/buttons.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/sound/sound_source.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "foundation/lookup.h"

using namespace Engine;

namespace Utils {
namespace {

constexpr const char* kSoundNode = "BtnClickSoundObj";
constexpr const char* kClickSound = "etc_p/click";
constexpr Vec3 kPunchStrength{0.1f};
constexpr float kPunchSeconds = 0.05f;

SoundLoader& TheSoundLoader() {
  static SoundLoader& loader = *new SoundLoader;
  return loader;
}

// There are as many sources as click sounds have ever overlapped.
Handle<SoundSource> IdleClickSource() {
  const Handle<Node> canvas = GetCanvas();
  Handle<Node> holder = canvas->Find(kSoundNode);
  if (!holder) holder = Node::Create(kSoundNode, canvas);
  for (const Handle<SoundSource> source : holder->GetComponents<SoundSource>()) {
    if (!source->IsPlaying()) return source;
  }
  return holder->AddComponent<SoundSource>();
}

void PlayClickSound() {
  const Handle<SoundSource> source = IdleClickSource();
  // A source that found no clip asks again: the package that holds it may have been loaded since.
  if (!source->clip && TheSoundLoader()) source->clip = TheSoundLoader()(kClickSound);
  source->Play();
}

void GiveFeedback(Handle<Button> button, const Action& then) {
  // A sound that fails to play leaves the click's action to run.
  Guard("click sound", PlayClickSound);
  button->SetEnabled(false);

  const Handle<Node> node = button->GetNode();
  const auto finish = [button, node, then, scale = node->LocalScale()] {
    node->SetLocalScale(scale);
    if (button) button->SetEnabled(true);
    then();
  };
  // For the same reason the punch is out of reach of whoever kills the node's tweens.
  Tweens::PunchScale(node, kPunchStrength, kPunchSeconds)->SetTarget(nullptr)->OnComplete(finish);
}

}  // namespace

void AddBtnEvent(Handle<Node> btnTans, Action event_) {
  Handle<Button> button = btnTans->GetComponent<Button>();
  if (!button) {
    button = btnTans->AddComponent<Button>();
    button->SetTransition(Transition::None);
  }
  button->SetEnabled(event_ != nullptr);
  if (!event_) return;
  button->onClick.Clear();
  button->onClick.Add([button, event_ = std::move(event_)] { GiveFeedback(button, event_); });
}

void ButtonEvent(Handle<Node> obj, Action action) { AddBtnEvent(obj, std::move(action)); }

void HideOnClick(Handle<Node> button, Handle<Node> panel) {
  AddBtnEvent(button, [panel] { panel->SetActive(false); });
}

void ButtonEventCall(Handle<Node> obj, std::function<void(Handle<Button>)> action) {
  AddBtnEvent(obj, [obj, action = std::move(action)] {
    if (action) action(obj->GetComponent<Button>());
  });
}

void ButtonUnset(Handle<Node> obj) {
  if (const auto button = obj->GetComponent<Button>()) button->DestroyNow();
}

std::vector<Handle<Toggle>> ActiveToggleList(Handle<ToggleGroup> group) {
  const Handle<Toggle> current = group->Current();
  return current ? std::vector{current} : std::vector<Handle<Toggle>>();
}

void SetSoundLoader(SoundLoader loader) { TheSoundLoader() = std::move(loader); }

DESCRIBE_NAMESPACE("Utils") {
  type.Static("AddBtnEvent", AddBtnEvent).Extension("ButtonEvent", ButtonEvent);
  type.Extension("ButtonEventCall", ButtonEventCall).Extension("ButtonUnset", ButtonUnset);
  type.Extension("ActiveToggleList", ActiveToggleList);
}

}  // namespace Utils
