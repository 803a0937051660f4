// The component through which a script is the behaviour of a node: it runs the script's module when it wakes, keeps
// the table the module returns, and from then on hands every engine event to the table's function of that name.
#pragma once

#include <array>
#include <deque>

#include "engine/input/pointer_event.h"
#include "engine/scene/routine.h"
#include "script/script_objects.h"

// The table's keys in the order the component looks them up, and the event operation of each.
// clang-format off
#define JADEGATE_WAKE_KEYS(X) \
  X(Awake) X(OnEnable) X(Start) X(Update) X(FixedUpdate) X(LateUpdate) X(OnDisable) X(OnDestroy) \
  X(mOnApplicationQuit)
// O marks the keys whose operation overrides one of the engine's.
#define JADEGATE_INIT_KEYS(X, O) \
  X(OnAnimatorIK, int32_t layerIndex) X(OnAnimatorMove) O(OnApplicationFocus, bool hasFocus) \
  O(OnApplicationPause, bool paused) X(OnBecameInvisible) X(OnBecameVisible) X(OnCollisionEnter) \
  X(OnCollisionEnter2D) X(OnCollisionExit) X(OnCollisionExit2D) X(OnCollisionStay) X(OnCollisionStay2D) \
  X(OnControllerColliderHit, Engine::Value hit) X(OnJointBreak, float breakForce) \
  X(OnJointBreak2D, Engine::Value joint) X(OnMouseDown) X(OnMouseDrag) X(OnMouseEnter) X(OnMouseExit) \
  X(OnMouseOver) X(OnMouseUp) X(OnMouseUpAsButton) X(OnParticleCollision, Handle<Engine::Node> other) \
  X(OnParticleSystemStopped) X(OnParticleTrigger) X(OnParticleUpdateJobScheduled) X(OnPostRender) \
  X(OnPreCull) X(OnPreRender) X(OnRenderImage, Engine::Value source, Engine::Value destination) \
  X(OnRenderObject) X(OnTransformChildrenChanged) X(OnTransformParentChanged) \
  X(OnTriggerEnter, Engine::Value other) X(OnTriggerEnter2D, Engine::Value other) \
  X(OnTriggerExit, Engine::Value other) X(OnTriggerExit2D, Engine::Value other) \
  X(OnTriggerStay, Engine::Value other) X(OnTriggerStay2D, Engine::Value other) X(OnWillRenderObject) X(Reset) \
  O(OnBeginDrag, const Engine::PointerEvent& eventData) O(OnDrag, const Engine::PointerEvent& eventData) \
  O(OnEndDrag, const Engine::PointerEvent& eventData)
// clang-format on

namespace LuaAdapter {

class LuaComponent final : public Engine::Component, public Engine::DragHandler {
 public:
#define JADEGATE_KEY_NAME(key, ...) key,
  enum class Key : uint8_t {
    JADEGATE_WAKE_KEYS(JADEGATE_KEY_NAME) JADEGATE_INIT_KEYS(JADEGATE_KEY_NAME, JADEGATE_KEY_NAME) Count
  };
#undef JADEGATE_KEY_NAME
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  static const std::array<const char*, kKeyCount> kKeyNames;
  // Events that wait for the binding: beyond these per-frame ticks the oldest tick gives way, so that OnEnable and
  // Start outlast any number of frames.
  static constexpr size_t kMostWaiting = 512;
  // Other events all wait; beyond these the component gives its script up, rather than bind it with some missed.
  static constexpr size_t kMostOneOff = 4096;

  LuaComponent() = default;
  ~LuaComponent() override;

  // The bound table, nil until the binding succeeds.
  Engine::Value LuaTable() const;
  void SetLuaTable(const Engine::Value& table);

  // The wake step: the binding, at once.
  void WakeStep();
  // Binds the script named `Name`, unless bound already. Its failures are logged by whoever woke it.
  void OnAwake();
  // Takes the functions of the keys after the wake keys from the table.
  void Init(const Engine::Value& table);
  // Runs the action now when the predicate holds, else on the first frame in which it does.
  static void Call(Engine::Action action, std::function<bool()> predicate);
  static Engine::Routine WaitInvoke(Engine::Action action, std::function<bool()> predicate);
  // The keys whose values are script functions; empty while unbound.
  std::vector<std::string> MethodNames() const;
  // Binds to a fresh run of the module, keeps the old table's data unless `clear`, and calls the new `method`.
  void Reload(const std::string& method, bool clear);

  // Hands the event to the table's function, or keeps it until the component is bound. Its arguments follow the
  // table.
  void Raise(Key key, std::vector<Engine::Value> arguments = {});

  // The routines started by the name of one of the table's functions, which can be stopped by that name.
  void KeepRoutine(std::string method, Handle<Engine::RoutineRun> run);
  void StopRoutines(std::string_view method);

#define JADEGATE_KEY_OPERATION(key, ...) void key(__VA_ARGS__);
#define JADEGATE_KEY_OVERRIDE(key, ...) void key(__VA_ARGS__) override;
  JADEGATE_INIT_KEYS(JADEGATE_KEY_OPERATION, JADEGATE_KEY_OVERRIDE)
#undef JADEGATE_KEY_OVERRIDE
#undef JADEGATE_KEY_OPERATION

  // Editor-only.
  std::string search;
  // The script's name in the manifest.
  std::string Name;
  static constexpr bool mPackageLoadFinish = true;
  // Set once the first binding has called "Awake"; never cleared.
  bool mScriptLoadFinish = false;
  int32_t hideFlags = 0;

 private:
  struct Waiting {
    Key key;
    std::vector<Engine::Value> arguments;
    bool tick = false;
  };

  void Awake() override;
  void OnEnable() override { Raise(Key::OnEnable); }
  void Start() override { Raise(Key::Start); }
  void FixedUpdate() override { Tick(Key::FixedUpdate); }
  void Update() override { Tick(Key::Update); }
  void LateUpdate() override { Tick(Key::LateUpdate); }
  void OnDisable() override { Raise(Key::OnDisable); }
  void OnDestroy() override;
  void OnApplicationQuit() override { Raise(Key::mOnApplicationQuit); }
  void OnParentChanged() override { OnTransformParentChanged(); }
  void OnChildrenChanged() override { OnTransformChildrenChanged(); }
  Engine::DragRole RoleInDrag(const Engine::PointerEvent&) const override { return Engine::DragRole::Watch; }

  // The per-frame keys, which cost one protected call once bound.
  void Tick(Key key) {
    if (mScriptLoadFinish) return Forward(key, {});
    Wait(key, {}, true);
  }
  void Forward(Key key, Engine::Arguments arguments);
  void Wait(Key key, std::vector<Engine::Value> arguments, bool tick = false);
  void Bind(const Engine::Value& table);
  void Unbind();
  static Engine::Routine Replay(Handle<LuaComponent> component);

  // A script value with its registry slot beside it, so that an event pushes it without a detour.
  struct Kept {
    void Set(Ref<ScriptObject> given) {
      reference = given ? given->Reference() : 0;
      object = std::move(given);
    }
    explicit operator bool() const { return static_cast<bool>(object); }

    Ref<ScriptObject> object;
    int reference = 0;
  };

  Kept _table;
  std::array<Kept, kKeyCount> _slots;
  std::deque<Waiting> _waiting;
  size_t _waitingTicks = 0;
  std::vector<std::pair<std::string, Handle<Engine::RoutineRun>>> _namedRoutines;
  bool _replaying = false;
  bool _gaveUp = false;
};

}  // namespace LuaAdapter
