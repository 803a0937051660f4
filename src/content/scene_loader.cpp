/*
 * Switches scenes and runs the caller's action afterwards. The static functions and the component
 * share one pending action and one pending load. LoadAsyncScene fills both, Update polls the load,
 * and after a success WaitTask takes the action and runs it, so a background load's action depends
 * on a live SceneLoader component. The immediate LoadScene calls its action directly.
 */
#include "content/scene_loader.h"

#include "engine/core/describe.h"
#include "engine/scene/scene.h"
#include "foundation/updateable.h"

using namespace Engine;

namespace {

constexpr float kSettleSeconds = 0.1f;

struct Pending {
  Action curAction;
  Ref<Operation> async;
};

Pending& ThePending() {
  static Pending& pending = *new Pending;
  return pending;
}

}  // namespace

Ref<Operation> SceneLoader::GetAsync() { return ThePending().async; }

void SceneLoader::LoadScene(const std::string& sceneName, const Action& action) {
  // The action's owner may go with the old scene.
  const Action kept = action;
  // Drops the action of a background load that is still pending. Its operation stays, and when
  // that ends WaitTask finds nothing to run.
  ThePending().curAction = nullptr;
  Scene::Load(sceneName);
  if (kept) kept();
}

void SceneLoader::LoadScene(int32_t buildIndex, const Action& action) { LoadScene(Scene::NameAt(buildIndex), action); }

Routine SceneLoader::LoadAsyncScene(std::string sceneName, Action action) {
  ThePending().curAction = std::move(action);
  co_await EndOfFrame{};
  const Ref<Operation> load = Scene::LoadInBackground(sceneName);
  // Published before the wait, so that Update and GetAsync can see the load while it is still
  // running.
  ThePending().async = load;
  co_await load;
}

Routine SceneLoader::LoadAsyncScene(int32_t buildIndex, Action action) {
  return LoadAsyncScene(Scene::NameAt(buildIndex), std::move(action));
}

Routine SceneLoader::WaitTask(float seconds) {
  co_await WaitSeconds{seconds};
  // The slot is emptied before the call, so the action may start another background load and store
  // a new action there without losing it.
  if (const Action action = std::exchange(ThePending().curAction, nullptr)) action();
}

void SceneLoader::Awake() { Scene::Keep(GetNode()); }

void SceneLoader::Update() {
  Pending& pending = ThePending();
  if (!pending.async || !pending.async->IsDone()) return;
  // Clearing the slot first means that a finished load is handled only once, while the returned
  // reference keeps the operation alive for the progress check. Any progress other than 1 counts
  // as a failure and drops the action.
  if (std::exchange(pending.async, nullptr)->Progress() == 1) {
    StartRoutine(WaitTask(kSettleSeconds));
  } else {
    pending.curAction = nullptr;
  }
}

// A script has no component of its own to run a routine on, so these start theirs on the dispatcher.
DESCRIBE(SceneLoader) {
  type.Static("GetAsync", SceneLoader::GetAsync);
  type.Static("LoadScene", [](const std::string& name, const Action& action) { SceneLoader::LoadScene(name, action); });
  type.Static("LoadScene", [](int32_t index, const Action& action) { SceneLoader::LoadScene(index, action); });
  type.Static("LoadAsyncScene", [](const std::string& name, const Action& action) {
    return Updateable::RunCoroutine(SceneLoader::LoadAsyncScene(name, action));
  });
  type.Static("LoadAsyncScene", [](int32_t index, const Action& action) {
    return Updateable::RunCoroutine(SceneLoader::LoadAsyncScene(index, action));
  });
  type.Static("WaitTask", [](float seconds) { return Updateable::RunCoroutine(SceneLoader::WaitTask(seconds)); });
}
