/*
 * Runs a node's script module, keeps the returned table and its event functions in registry slots,
 * and turns engine events into protected calls of those functions. Waking leads through OnAwake to
 * Bind, which fills the slots; then the script's "Awake" is called and mScriptLoadFinish is set.
 * Events raised before that collect in _waiting, and the Replay routine hands them on in the order
 * they came. Reload swaps in a fresh run of the module on the same component.
 */
#include "script/lua_component.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "foundation/updateable.h"
#include "script/lua_extension.h"
#include "script/lua_script.h"
#include "script/script_manifest.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

Ref<ScriptObject> TableOf(const Value& value) {
  return Ref<ScriptObject>(dynamic_cast<ScriptObject*>(value.GetObject()));
}

// The function under the key of the table on top of the stack, or nothing.
Ref<ScriptObject> SlotOf(lua_State* state, const char* key) {
  GetFieldProtected(state, -1, key);
  if (lua_isfunction(state, -1)) return MakeRef<ScriptObject>(state);
  // The loops in Bind and Init look up key after key at index -1, so the table must be back on top
  // after each lookup, found or not.
  lua_pop(state, 1);
  return nullptr;
}

}  // namespace

#define JADEGATE_KEY_TEXT(key, ...) #key,
// Built from the same key lists as the Key enum, so a key's value is also the index of its name
// and of its slot. The nine wake keys take 0 to 8, and OnAnimatorIK is 9.
const std::array<const char*, LuaComponent::kKeyCount> LuaComponent::kKeyNames = {
    JADEGATE_WAKE_KEYS(JADEGATE_KEY_TEXT) JADEGATE_INIT_KEYS(JADEGATE_KEY_TEXT, JADEGATE_KEY_TEXT)};
#undef JADEGATE_KEY_TEXT

// These operations share one path: Raise calls the script at once when it is bound, and otherwise
// queues the event with its arguments, where it counts toward kMostOneOff.
void LuaComponent::OnAnimatorIK(int32_t layerIndex) { Raise(Key::OnAnimatorIK, {ToValue(layerIndex)}); }
void LuaComponent::OnAnimatorMove() { Raise(Key::OnAnimatorMove); }
void LuaComponent::OnApplicationFocus(bool hasFocus) { Raise(Key::OnApplicationFocus, {ToValue(hasFocus)}); }
void LuaComponent::OnApplicationPause(bool paused) { Raise(Key::OnApplicationPause, {ToValue(paused)}); }
void LuaComponent::OnBecameInvisible() { Raise(Key::OnBecameInvisible); }
void LuaComponent::OnBecameVisible() { Raise(Key::OnBecameVisible); }
void LuaComponent::OnCollisionEnter() { Raise(Key::OnCollisionEnter); }
void LuaComponent::OnCollisionEnter2D() { Raise(Key::OnCollisionEnter2D); }
void LuaComponent::OnCollisionExit() { Raise(Key::OnCollisionExit); }
void LuaComponent::OnCollisionExit2D() { Raise(Key::OnCollisionExit2D); }
void LuaComponent::OnCollisionStay() { Raise(Key::OnCollisionStay); }
void LuaComponent::OnCollisionStay2D() { Raise(Key::OnCollisionStay2D); }
void LuaComponent::OnControllerColliderHit(Value hit) { Raise(Key::OnControllerColliderHit, {std::move(hit)}); }
void LuaComponent::OnJointBreak(float breakForce) { Raise(Key::OnJointBreak, {ToValue(breakForce)}); }
void LuaComponent::OnJointBreak2D(Value joint) { Raise(Key::OnJointBreak2D, {std::move(joint)}); }
void LuaComponent::OnMouseDown() { Raise(Key::OnMouseDown); }
void LuaComponent::OnMouseDrag() { Raise(Key::OnMouseDrag); }
void LuaComponent::OnMouseEnter() { Raise(Key::OnMouseEnter); }
void LuaComponent::OnMouseExit() { Raise(Key::OnMouseExit); }
void LuaComponent::OnMouseOver() { Raise(Key::OnMouseOver); }
void LuaComponent::OnMouseUp() { Raise(Key::OnMouseUp); }
void LuaComponent::OnMouseUpAsButton() { Raise(Key::OnMouseUpAsButton); }
void LuaComponent::OnParticleCollision(Handle<Node> other) { Raise(Key::OnParticleCollision, {ToValue(other)}); }
void LuaComponent::OnParticleSystemStopped() { Raise(Key::OnParticleSystemStopped); }
void LuaComponent::OnParticleTrigger() { Raise(Key::OnParticleTrigger); }
void LuaComponent::OnParticleUpdateJobScheduled() { Raise(Key::OnParticleUpdateJobScheduled); }
void LuaComponent::OnPostRender() { Raise(Key::OnPostRender); }
void LuaComponent::OnPreCull() { Raise(Key::OnPreCull); }
void LuaComponent::OnPreRender() { Raise(Key::OnPreRender); }
void LuaComponent::OnRenderImage(Value source, Value destination) {
  Raise(Key::OnRenderImage, {std::move(source), std::move(destination)});
}
void LuaComponent::OnRenderObject() { Raise(Key::OnRenderObject); }
void LuaComponent::OnTransformChildrenChanged() { Raise(Key::OnTransformChildrenChanged); }
void LuaComponent::OnTransformParentChanged() { Raise(Key::OnTransformParentChanged); }
void LuaComponent::OnTriggerEnter(Value other) { Raise(Key::OnTriggerEnter, {std::move(other)}); }
void LuaComponent::OnTriggerEnter2D(Value other) { Raise(Key::OnTriggerEnter2D, {std::move(other)}); }
void LuaComponent::OnTriggerExit(Value other) { Raise(Key::OnTriggerExit, {std::move(other)}); }
void LuaComponent::OnTriggerExit2D(Value other) { Raise(Key::OnTriggerExit2D, {std::move(other)}); }
void LuaComponent::OnTriggerStay(Value other) { Raise(Key::OnTriggerStay, {std::move(other)}); }
void LuaComponent::OnTriggerStay2D(Value other) { Raise(Key::OnTriggerStay2D, {std::move(other)}); }
void LuaComponent::OnWillRenderObject() { Raise(Key::OnWillRenderObject); }
void LuaComponent::Reset() { Raise(Key::Reset); }
void LuaComponent::OnBeginDrag(const PointerEvent& eventData) { Raise(Key::OnBeginDrag, {ToValue(eventData)}); }
void LuaComponent::OnDrag(const PointerEvent& eventData) { Raise(Key::OnDrag, {ToValue(eventData)}); }
void LuaComponent::OnEndDrag(const PointerEvent& eventData) { Raise(Key::OnEndDrag, {ToValue(eventData)}); }

LuaComponent::~LuaComponent() = default;

Value LuaComponent::LuaTable() const { return _table ? Value(Ref<Shared>(_table.object)) : Value(); }

// Replaces the table alone. The slots keep the functions they had until Init or Bind fills them
// again, so events run those functions with the new table as first argument. After a nil, Forward
// drops events because there is no table.
void LuaComponent::SetLuaTable(const Value& table) {
  if (!table.IsNil() && !TableOf(table)) table.Refuse("a table");
  _table.Set(TableOf(table));
}

void LuaComponent::Awake() { WakeStep(); }

void LuaComponent::WakeStep() {
  // The predicate is a constant true, so Call runs OnAwake directly. Reload depends on this, as it
  // checks _table right after the wake step.
  Call([this] { OnAwake(); }, [] { return mPackageLoadFinish; });
}

void LuaComponent::OnAwake() {
  if (_table || _gaveUp) return;
  if (Name.empty()) return LogError(GetNode()->Name() + " Script Name is Null");
  const Value table = LuaScript::RequireModule(ScriptPath::GetPath(Name), false);
  // Nothing has changed at this point, so a later wake step tries the module again, and events go
  // on waiting meanwhile.
  if (table.IsNil()) return;
  Bind(table);
  // Called before the flag is set, so that on the first binding an event raised from within the
  // script's "Awake" waits instead of overtaking it. An error in "Awake" is logged by Forward and
  // does not stop the component from counting as loaded.
  Forward(Key::Awake, {});
  mScriptLoadFinish = true;
}

void LuaComponent::Bind(const Value& table) {
  _table.Set(TableOf(table));
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  _table.object->Push(state);
  // Gives the script a way back to its component. It is in place before "Awake" runs, and the raw
  // set bypasses any "__newindex" of the script's metatable.
  lua_pushliteral(state, "this");
  Push(state, ToValue(Handle<LuaComponent>(this)));
  lua_rawset(state, -3);
  // The first key after the wake keys, so its value is also their number. Init takes over from
  // there, and is separate so that it can be called on its own.
  constexpr size_t kWakeKeys = static_cast<size_t>(Key::OnAnimatorIK);
  for (size_t key = 0; key < kWakeKeys; ++key) {
    _slots[key].Set(SlotOf(state, kKeyNames[key]));
  }
  Init(table);
}

void LuaComponent::Init(const Value& table) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  Push(state, table);
  if (!lua_istable(state, -1)) table.Refuse("a table");
  // A key without a function gets an empty slot, which Forward skips. Calling this again therefore
  // also drops functions that the table no longer has.
  for (size_t key = static_cast<size_t>(Key::OnAnimatorIK); key < kKeyCount; ++key) {
    _slots[key].Set(SlotOf(state, kKeyNames[key]));
  }
}

void LuaComponent::Call(Action action, std::function<bool()> predicate) {
  if (predicate()) {
    if (action) action();
    return;
  }
  Updateable::RunCoroutine(WaitInvoke(std::move(action), std::move(predicate)));
}

// Both parameters are taken by value, so that they live in the routine's own frame and outlast the
// caller during the wait.
Routine LuaComponent::WaitInvoke(Action action, std::function<bool()> predicate) {
  const WaitUntil until{std::move(predicate)};
  co_await until;
  if (action) action();
}

std::vector<std::string> LuaComponent::MethodNames() const {
  std::vector<std::string> names;
  if (!_table) return names;
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  _table.object->Push(state);
  lua_pushnil(state);
  while (lua_next(state, -2)) {
    // The key's type is tested before lua_tostring, which would turn a number key into a string in
    // place and confuse lua_next. The walk sees the table's own entries, not those inherited
    // through a metatable.
    if (lua_type(state, -2) == LUA_TSTRING && lua_isfunction(state, -1) && !lua_iscfunction(state, -1)) {
      names.emplace_back(lua_tostring(state, -2));
    }
    lua_pop(state, 1);
  }
  return names;
}

void LuaComponent::Reload(const std::string& method, bool clear) {
  const Ref<ScriptObject> old = _table.object;
  // OnAwake binds only while there is no table, so this one is let go first, with `old` keeping
  // its data alive. If the module fails, the component stays without a table and its events are
  // dropped.
  _table.Set(nullptr);
  WakeStep();
  if (!_table) return;
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  _table.object->Push(state);
  // The new script's "Awake" has already run inside the wake step, so old data overwrites whatever
  // it set under the same keys. Functions are skipped, so that the new code stays in force.
  if (old && !clear) {
    old->Push(state);
    lua_pushnil(state);
    while (lua_next(state, -2)) {
      if (lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        continue;
      }
      // The stack is new table, old table, key, value. Copying the key below the value makes it
      // new, old, key, key, value, so -5 is the new table, and the set leaves one key for
      // lua_next.
      lua_pushvalue(state, -2);
      lua_insert(state, -2);
      lua_rawset(state, -5);
    }
    lua_pop(state, 1);
  }
  GetFieldProtected(state, -1, method.c_str());
  const Value function = Read(state, -1);
  LuaExtension::FunctionCall(function, LuaTable());
}

void LuaComponent::Raise(Key key, std::vector<Value> arguments) {
  if (mScriptLoadFinish) return Forward(key, arguments);
  Wait(key, std::move(arguments));
}

void LuaComponent::KeepRoutine(std::string method, Handle<RoutineRun> run) {
  // Those that ended leave the list here, so it holds no more than the routines still running.
  std::erase_if(_namedRoutines, [](const auto& named) { return !named.second; });
  if (run) _namedRoutines.emplace_back(std::move(method), run);
}

void LuaComponent::StopRoutines(std::string_view method) {
  // The walk runs over a list that was moved out, so a change to _namedRoutines while Stop runs
  // cannot disturb it. All running routines of that name are stopped, and ended ones are not put
  // back.
  auto named = std::move(_namedRoutines);
  _namedRoutines.clear();
  for (auto& [name, run] : named) {
    if (name != method) {
      if (run) _namedRoutines.emplace_back(std::move(name), run);
    } else if (run) {
      run->Stop();
    }
  }
}

void LuaComponent::Forward(Key key, Arguments arguments) {
  const Kept& slot = _slots[static_cast<size_t>(key)];
  // An event that the script has no function for ends here without a log entry.
  if (!slot || !_table) return;
  // The interpreter is made once and lives as long as the process.
  static lua_State* const state = LuaScript::Script();
  // The function goes first, then the table, then the arguments. For OnTriggerEnter that makes 1 +
  // 1 = 2 arguments in the call.
  lua_rawgeti(state, LUA_REGISTRYINDEX, slot.reference);
  lua_rawgeti(state, LUA_REGISTRYINDEX, _table.reference);
  for (const Value& argument : arguments) LuaAdapter::Push(state, argument);
  if (lua_pcall(state, static_cast<int>(arguments.size()) + 1, 0, 0) != LUA_OK) LogScriptError(state);
}

void LuaComponent::Wait(Key key, std::vector<Value> arguments, bool tick) {
  if (_gaveUp) return;
  if (tick && _waitingTicks >= kMostWaiting) {
    // The count stays the same, since the tick added below replaces this one. A tick is certain to
    // be found, because _waitingTicks equals the number of tick entries in the queue; whoever
    // empties the queue must reset it too.
    _waiting.erase(std::ranges::find(_waiting, true, &Waiting::tick));
  } else if (tick) {
    // Ticks and other events share the queue but have separate limits. With 515 entries of which
    // 512 are ticks, 3 count as one-off.
    ++_waitingTicks;
  } else if (_waiting.size() - _waitingTicks >= kMostOneOff) {
    // A script that missed one of its one-off events would run on a state that never was: it is given up whole.
    LogError(fmt::format("{} gives up its script {}: more than {} events wait for it", GetNode()->Name(), Name,
                         kMostOneOff));
    // Nothing resets this: OnAwake no longer binds and Wait keeps no more events.
    _gaveUp = true;
    _waiting.clear();
    _waitingTicks = 0;
    return;
  }
  _waiting.push_back({key, std::move(arguments), tick});
  // The flag is set before the routine starts, so one routine serves all events until Replay
  // clears it.
  if (!std::exchange(_replaying, true)) Updateable::RunCoroutine(Replay(this));
}

// Static and given a handle, because the component may be destroyed during the wait. The predicate
// also holds in that case, so the routine ends instead of waiting on.
Routine LuaComponent::Replay(Handle<LuaComponent> component) {
  const WaitUntil bound{[component] { return !component || component->mScriptLoadFinish || component->_gaveUp; }};
  co_await bound;
  if (!component) co_return;
  // Cleared before the queue is handed on, so that an event queued from here on starts a routine
  // of its own.
  component->_replaying = false;
  component->_waitingTicks = 0;
  // In the order they came. One of them may destroy the component.
  for (std::deque<Waiting> waiting = std::exchange(component->_waiting, {}); !waiting.empty() && component;
       waiting.pop_front()) {
    component->Forward(waiting.front().key, waiting.front().arguments);
  }
}

void LuaComponent::OnDestroy() {
  // While the script is not loaded this merely queues the event, and the clearing below drops it
  // with the rest, so such a script is not told of the end.
  Raise(Key::OnDestroy);
  _waiting.clear();
  _waitingTicks = 0;
}

DESCRIBE_AS("LuaAdapter::LuaComponent", LuaComponent) {
  type.Field("Name", &LuaComponent::Name).Field("search", &LuaComponent::search);
  type.Property("LuaTable", &LuaComponent::LuaTable, &LuaComponent::SetLuaTable);
  type.Property("mScriptLoadFinish", &LuaComponent::mScriptLoadFinish);
  type.Property("hideFlags", &LuaComponent::hideFlags);
  type.Method("OnAwake", &LuaComponent::OnAwake).Method("Reload", &LuaComponent::Reload);
  type.Method("MethodNames", &LuaComponent::MethodNames).Method("Init", &LuaComponent::Init);
}

}  // namespace LuaAdapter
