/*
 * Registers screens by kind or by type, slides panels in and out, plays an effect where the player
 * clicks and runs waiting tasks. The registries and the task queue live in one State, which
 * TheState creates on first use, so they work even before Awake has stored an instance. Awake
 * loads the tables and then the login screen; LateUpdate drains the queue.
 */
#include "ui/ui_manager.h"

#include "content/resources_loader.h"
#include "content/tables/config_manager.h"
#include "engine/core/describe.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "foundation/clocks.h"
#include "foundation/event_center.h"
#include "foundation/log.h"
#include "foundation/pointer_events.h"
#include "foundation/positions.h"
#include "net/server_data.h"
#include "ui/animation/src_animator.h"
#include "ui/slide.h"
#include "ui/task_queue.h"

using namespace Engine;

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
constexpr int kPooledClickEffects = 5;

struct State {
  Handle<UIManager> instance;
  std::map<UIManager::UIType, Handle<Node>> uiList;
  std::map<std::type_index, Handle<Node>> UITypeDic;
  TaskQueue tasks;
};

// Never deleted, so no destructor of it runs at exit, when other statics may already be gone.
State& TheState() {
  static State& state = *new State;
  return state;
}

// Asking for a screen that was never registered leaves the registry as it was.
template <class Key>
Handle<Node> Registered(const std::map<Key, Handle<Node>>& screens, const Key& key) {
  const auto found = screens.find(key);
  return found != screens.end() ? found->second : Handle<Node>();
}

Handle<Node> FindPanel(UIManager::UIType type) {
  const Handle<Node> panel = UIManager::GetUI(type);
  if (!panel) Log::Error("ui not found ");
  return panel;
}

}  // namespace

Handle<UIManager> UIManager::GetInstance() { return TheState().instance; }

void UIManager::Awake() {
  TheState().instance = this;
  uiGroup = GetNode()->At("uiGroup");
  btnGroup = GetNode()->At("stateUI/bottomUI");
  Device::SetScreenSleepTimeout(Device::SleepTimeout::Never);
  LoadClickEffect();
  EventCenter::EM::Singleton().Add(EventCenter::EType::GameReconnected, this, &UIManager::ResumeLoading);
  // Before any screen wakes, since every screen may read a row.
  PlanTable::ConfigManager::GetInstance().Init();
  if (const Handle<Node> login = ResourcesLoader::LoadPrefab("login/login")) login->Instantiate(GetNode());
}

void UIManager::LoadClickEffect() {
  _clickPrefab = ResourcesLoader::LoadPrefab("click");
  if (!_clickPrefab) return;
  for (int i = 0; i < kPooledClickEffects; ++i) {
    const Handle<Node> effect = MakeClickEffect();
    effect->SetActive(false);
    _clickEffects.push_back(effect);
  }
  Utils::OnEvent(GetNode(), PointerEventKind::Click, [self = Handle(this)](const PointerEvent&) {
    Handle<Node> effect = self->TakeClickEffect();
    effect->SetActive(true);
    effect->SetAsLastSibling();
    effect->SetLocalPosition(Vec3(Utils::CurClickPosition(self->GetNode(), true), 0));
  });
}

// A pooled one, or a new one.
Handle<Node> UIManager::TakeClickEffect() {
  while (!_clickEffects.empty()) {
    const Handle<Node> pooled = _clickEffects.front();
    _clickEffects.pop_front();
    if (pooled) return pooled;
  }
  // A sixth click while five effects play ends here; its effect joins the pool too, which so grows
  // to the number needed at once.
  return MakeClickEffect();
}

// It joins the pool each time it has played.
Handle<Node> UIManager::MakeClickEffect() {
  const Handle<Node> effect = _clickPrefab->Instantiate(GetNode());
  const Handle<SrcAnimator> animator = effect->GetComponent<SrcAnimator>();
  animator->OnComplete(
      [self = Handle(this), effect] {
        effect->SetActive(false);
        if (self) self->_clickEffects.push_back(effect);
      },
      false);
  return effect;
}

void UIManager::LateUpdate() {
  if (Input::IsKeyHeld(Key::Back)) {
    const int64_t second = Utils::CurTimeOfSeconds();
    // The key is held over many frames. exchange stores the present second and returns the one
    // before, so a key held through second 10 calls QuitGame once, and again only when 11 begins.
    if (std::exchange(openPageSec, second) == second) return;
    ServerData::QuitGame();
  }
  TheState().tasks.Drain();
}

void UIManager::SetUI(Handle<Node> screen, UIType type, bool fade) { Register(TheState().uiList[type], screen, fade); }

Handle<Node> UIManager::GetUI(UIType type) { return Registered(TheState().uiList, type); }

// Hands out the entry itself and makes an empty one if there is none, unlike RegisteredByType,
// which only looks.
Handle<Node>& UIManager::UITypeDic(std::type_index type) { return TheState().UITypeDic[type]; }

Handle<Node> UIManager::RegisteredByType(std::type_index type) { return Registered(TheState().UITypeDic, type); }

void UIManager::Register(Handle<Node>& entry, Handle<Node> screen, bool fade) {
  entry = screen;
  if (fade) screen->SetActive(false);
}

void UIManager::OpenPanel(UIType type) {
  const Handle<Node> panel = FindPanel(type);
  // A panel already in view is left alone, as a second slide would throw it back to the corner.
  if (!panel || panel->IsActiveInTree()) return;
  panel->SetActive(true);
  Utils::UIAnimation(panel, kOpenSeconds, false);
}

void UIManager::ClosePanel(UIType type) {
  const Handle<Node> panel = FindPanel(type);
  // Hidden only when the slide ends. By then UIAnimation has put the panel back home, so it is in
  // place for the next opening.
  if (panel) Utils::UIAnimation(panel, kCloseSeconds, true, [panel] { panel->SetActive(false); });
}

void UIManager::NewTask(int64_t waitMills, Action call) {
  TheState().tasks.After(static_cast<int32_t>(waitMills), std::move(call));
}

// The key goes to call and is not returned, so a round can be stopped from within by DelRoundTask.
void UIManager::NewRoundTask(int32_t gap, std::function<void(int64_t)> call) {
  TheState().tasks.Every(gap, std::move(call));
}

void UIManager::DelRoundTask(int64_t key) { TheState().tasks.Stop(key); }

// An action pushed here skips the timers and runs at the next Drain, or in the present one if a
// running task pushes it.
std::queue<Action>& UIManager::listOfTask() { return TheState().tasks.listOfTask; }

DESCRIBE(UIManager) { type.Field("loadingPage", &UIManager::loadingPage); }
