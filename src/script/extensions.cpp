/*
 * Registers the operations that scripts call on nodes, components, lists and tweens as if they
 * were methods. Each DESCRIBE_NAMESPACE block pairs names with functions whose first parameter is
 * the object the method belongs to; where a name is registered more than once, the parameters set
 * the forms apart. Messages and delayed calls look the method up by name in a component's table
 * and pass over a component whose table is nil. Coroutines become routines through
 * LuaGlobals::Coroutine and are started on the component, so they can be stopped by handle or,
 * when started by method name, by that name.
 */
#include "script/extensions.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/delayed_calls.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "script/lua_component.h"
#include "script/lua_extension.h"
#include "script/lua_factory.h"
#include "script/lua_globals.h"
#include "script/lua_script.h"
#include "script/script_manifest.h"
#include "script/stack.h"

using namespace Engine;
using LuaAdapter::LuaComponent;

namespace BridgeExtension {
namespace TransformExtension {

// Looks among the engine's components first, by short or full type name, and only then among the
// script components by their Name, so an engine component wins when both carry the name. Nil is
// given when neither search finds one, and also for a script component without a table.
Value GetLuaComponent(Handle<Node> node, const std::string& name, bool init) {
  for (const Handle<Component> component : node->GetComponents<Component>()) {
    const Type* type = Type::Of(*component);
    if (type && (type->ShortName() == name || type->Name() == name)) return ToValue(component);
  }
  for (const Handle<LuaComponent> component : node->GetComponents<LuaComponent>()) {
    if (component->Name != name) continue;
    if (component->LuaTable().IsNil() && init) component->WakeStep();
    return component->LuaTable();
  }
  return {};
}

// A script of that name wins over an engine type here, the reverse of GetLuaComponent. Without
// such a script, the name must belong to a component type that can be created, or the answer is
// nil.
Value AddLuaComponent(Handle<Node> node, const std::string& name, bool init) {
  if (LuaAdapter::ScriptPath::Contains(name)) {
    // Hidden, the new component waits for its name before it wakes.
    const bool wasActive = node->IsActive();
    if (wasActive) node->SetActive(false);
    const Handle<LuaComponent> component = node->AddComponent<LuaComponent>();
    component->Name = name;
    // A node that was hidden before stays hidden, so its component has not woken yet; the init
    // step below then wakes it.
    if (wasActive) node->SetActive(true);
    if (!component) return {};
    if (component->LuaTable().IsNil() && init) component->WakeStep();
    return component->LuaTable();
  }
  const Type* type = Register::LuaGlobals::GetType(name);
  if (!type || !type->IsA(TypeOf<Component>()) || !type->Own().create) return {};
  return ToValue(node->AddComponent(*type));
}

// A host list counts its elements. A script object is measured by raw length, which does not
// consult a __len metamethod, and values that are neither are refused.
int32_t Length(const Value& list) {
  if (const auto* elements = list.If<Value::List>()) return static_cast<int32_t>(elements->size());
  if (!dynamic_cast<const LuaAdapter::ScriptObject*>(list.GetObject())) list.Refuse("a list");
  lua_State* state = LuaAdapter::LuaScript::Script();
  const LuaAdapter::StackGuard guard(state);
  LuaAdapter::Push(state, list);
  return static_cast<int32_t>(lua_rawlen(state, -1));
}

}  // namespace TransformExtension

namespace {

Handle<Node> NodeOf(Handle<LuaComponent> component) { return component->GetNode(); }

// The components of the node and, one level at a time, of those below or above it.
std::vector<Handle<Component>> ComponentsOf(Handle<Node> node, const Type& type) {
  std::vector<Handle<Component>> found;
  for (const Handle<Component> component : node->GetComponents<Component>()) {
    if (type.Holds(*component)) found.push_back(component);
  }
  return found;
}

// Goes depth first: with B and C under A, and D under B, the order is A, B, D, C. Without
// hiddenToo a hidden child is left out together with all that is below it. The starting node is
// not tested, so callers that care must do so themselves.
void CollectBelow(Handle<Node> node, const Type& type, bool hiddenToo, std::vector<Handle<Component>>& found) {
  for (const Handle<Component> component : ComponentsOf(node, type)) found.push_back(component);
  for (const Handle<Node> child : node->Children()) {
    if (hiddenToo || child->IsActive()) CollectBelow(child, type, hiddenToo, found);
  }
}

std::vector<Handle<Component>> InChildren(Handle<LuaComponent> self, const Type* type, bool hiddenToo) {
  std::vector<Handle<Component>> found;
  CollectBelow(NodeOf(self), *type, hiddenToo, found);
  return found;
}

// Starts with the node's own components and climbs to the root, nearest first. Hidden nodes are
// searched as well.
std::vector<Handle<Component>> InParents(Handle<LuaComponent> self, const Type* type) {
  std::vector<Handle<Component>> found;
  for (Handle<Node> node = NodeOf(self); node; node = node->Parent()) {
    for (const Handle<Component> component : ComponentsOf(node, *type)) found.push_back(component);
  }
  return found;
}

Handle<Component> FirstOf(const std::vector<Handle<Component>>& found) {
  return found.empty() ? Handle<Component>() : found.front();
}

// Asks LuaGlobals::GetType before Type::Find, and throws when neither knows the name, so callers
// need no test for null.
const Type& TypeNamed(const std::string& name) {
  const Type* type = Register::LuaGlobals::GetType(name);
  if (!type) type = Type::Find(name);
  if (!type) throw std::invalid_argument("no type is named " + name);
  return *type;
}

// Calls the function of that name of every script-bound table on the node. True when one had it.
bool SendTo(Handle<Node> node, const std::string& methodName, const Value& value) {
  bool received = false;
  for (const Handle<LuaComponent> component : node->GetComponents<LuaComponent>()) {
    // An earlier call in this loop may have destroyed a component that is still in the list.
    if (!component) continue;
    const Value table = component->LuaTable();
    if (table.IsNil() || LuaAdapter::LuaExtension::GetField(table, methodName).IsNil()) continue;
    received = true;
    const Value arguments[] = {table, value};
    // The table goes first as the method's self. A nil value is left out, so the method gets one
    // argument instead of two.
    LuaAdapter::LuaExtension::Call(table, methodName, Arguments(arguments, value.IsNil() ? 1 : 2));
  }
  return received;
}

// Absent options count as 0, so a message that nobody takes is logged unless the script passes
// another number. Nothing is thrown.
void RequireReceiver(bool received, const std::string& methodName, std::optional<int32_t> options) {
  // The option 0 asks for a receiver.
  if (!received && options.value_or(0) == 0) LogError("SendMessage " + methodName + " has no receiver!");
}

void SendMessage(Handle<LuaComponent> self, const std::string& methodName, const Value& value,
                 std::optional<int32_t> options) {
  RequireReceiver(SendTo(NodeOf(self), methodName, value), methodName, options);
}

void SendMessageUpwards(Handle<LuaComponent> self, const std::string& methodName, const Value& value,
                        std::optional<int32_t> options) {
  bool received = false;
  // The |= calls SendTo whatever the flag already holds, so every ancestor gets the message even
  // after one has taken it.
  for (Handle<Node> node = NodeOf(self); node; node = node->Parent()) received |= SendTo(node, methodName, value);
  RequireReceiver(received, methodName, options);
}

// Reaches hidden children too, as nothing here asks whether a node is active.
bool Broadcast(Handle<Node> node, const std::string& methodName, const Value& value) {
  bool received = SendTo(node, methodName, value);
  for (const Handle<Node> child : node->Children()) received |= Broadcast(child, methodName, value);
  return received;
}

void BroadcastMessage(Handle<LuaComponent> self, const std::string& methodName, const Value& value,
                      std::optional<int32_t> options) {
  RequireReceiver(Broadcast(NodeOf(self), methodName, value), methodName, options);
}

void CollectLiving(Handle<Node> node, const Type& type, std::vector<Handle<Component>>& found) {
  CollectBelow(node, type, false, found);
}

// The unnamed component only makes this a method of script components; the search starts from the
// scene's roots. They are tested here because CollectBelow tests only children.
std::vector<Handle<Component>> FindObjectsOfType(Handle<LuaComponent>, const Type* type) {
  std::vector<Handle<Component>> found;
  for (const Handle<Node> root : Scene::Roots()) {
    if (root->IsActive()) CollectLiving(root, *type, found);
  }
  return found;
}

// Calls the table's method of that name now.
Action TableCall(Handle<LuaComponent> self, const std::string& methodName) {
  // The handle and the name are kept, not the function, so the table and its method are looked up
  // when the call is due. A component destroyed by then, or one without a table, makes it do
  // nothing.
  return [self, methodName] {
    if (!self) return;
    const Value table = self->LuaTable();
    if (table.IsNil()) return;
    LuaAdapter::LuaExtension::Call(table, methodName, Arguments(&table, 1));
  };
}

// A script function, or the name of a function of the table, which then gets the table and the value. It runs on
// the component, so it stops with the component's node, and by its method's name.
Handle<RoutineRun> StartCoroutine(Handle<LuaComponent> self, const Value& routine, Arguments args) {
  const auto* methodName = routine.If<std::string>();
  std::vector<Value> arguments(args.begin(), args.end());
  Value closure = routine;
  if (methodName) {
    // With a method name the argument list is rebuilt as the table and one value, nil if none was
    // given. For "Run" with 5 and 6, the function gets the table and 5, and the 6 is dropped; a
    // function given directly would get 5 and 6.
    arguments = {self->LuaTable(), args.empty() ? Value() : args.front()};
    closure = LuaAdapter::LuaExtension::GetField(arguments[0], *methodName);
  }
  const Value coroutine = LuaAdapter::LuaFactory::CreateCoroutine(closure);
  const Ref<LuaAdapter::ScriptObject> held(dynamic_cast<LuaAdapter::ScriptObject*>(coroutine.GetObject()));
  const Handle<RoutineRun> run = self->StartRoutine(Register::LuaGlobals::Coroutine(held, std::move(arguments)));
  // Files the run under the method's name, which lets StopCoroutine find it by name. A routine
  // started from a function gets no such entry.
  if (methodName) self->KeepRoutine(*methodName, run);
  return run;
}

// Empties the script's list and fills it with what `GetComponents` finds, from index 1.
void FillComponents(Handle<LuaComponent> self, const Type* type, const Value& results) {
  if (!dynamic_cast<const LuaAdapter::ScriptObject*>(results.GetObject())) results.Refuse("a list");
  const std::vector<Handle<Component>> found = ComponentsOf(NodeOf(self), *type);
  lua_State* state = LuaAdapter::LuaScript::Script();
  const LuaAdapter::StackGuard guard(state);
  LuaAdapter::Push(state, results);
  // Old entries must go first: five old entries and two new components would otherwise leave 3 to
  // 5 in the list.
  for (lua_Integer i = static_cast<lua_Integer>(lua_rawlen(state, -1)); i > 0; --i) {
    lua_pushnil(state);
    lua_rawseti(state, -2, static_cast<int>(i));
  }
  for (size_t i = 0; i < found.size(); ++i) {
    LuaAdapter::Push(state, ToValue(found[i]));
    lua_rawseti(state, -2, static_cast<int>(i + 1));
  }
}

// The copy under the parent keeps its local placement, or with `keepWorld` the template's position in the world.
Handle<Node> InstantiateKeeping(Handle<Node> original, Handle<Node> parent, bool keepWorld) {
  const Handle<Node> copy = original->Instantiate(parent);
  // Only the position is carried over; rotation and scale still follow the new parent.
  if (keepWorld) copy->SetWorldPosition(original->WorldPosition());
  return copy;
}

// The copy stands at the world position, turned by the degrees.
Handle<Node> InstantiateAt(Handle<LuaComponent>, Handle<Node> original, Vec3 position, float rotation,
                           std::optional<Handle<Node>> parent) {
  const Handle<Node> copy = original->Instantiate(parent.value_or(nullptr));
  copy->SetWorldPosition(position);
  copy->SetRotation(rotation);
  return copy;
}

void InvokeRepeating(Handle<LuaComponent> self, const std::string& methodName, float time, float repeatRate) {
  // A rate of nothing would call the method without end in one frame.
  const float rate = std::max(repeatRate, 0.001f);
  const auto again = std::make_shared<std::function<void()>>();
  *again = [self, methodName, rate, call = TableCall(self, methodName), weak = std::weak_ptr(again)] {
    call();
    if (const auto next = weak.lock(); next && self) self->CallAfter(methodName, rate, *next);
  };
  self->CallAfter(methodName, time, [again] { (*again)(); });
}

}  // namespace

// These forms fix init to true; the ones in the next block leave it to the script.
DESCRIBE_NAMESPACE("BridgeExtension::SceneObjectExtension") {
  type.Extension("GetLuaComponent", [](Handle<Node> node, const std::string& name) {
    return TransformExtension::GetLuaComponent(node, name, true);
  });
  type.Extension("AddLuaComponent", [](Handle<Node> node, const std::string& name) {
    return TransformExtension::AddLuaComponent(node, name, true);
  });
}

DESCRIBE_NAMESPACE("BridgeExtension::TransformExtension") {
  type.Extension("GetLuaComponent", TransformExtension::GetLuaComponent);
  type.Extension("AddLuaComponent", TransformExtension::AddLuaComponent);
  type.Extension("Length", TransformExtension::Length);
}

DESCRIBE_NAMESPACE("BridgeExtension::ComponentExtension") {
  type.Extension("Invoke", [](Handle<LuaComponent> self, std::string methodName, float time) {
    // The call is filed under the method's name, which is what CancelInvoke and IsInvoking go by
    // when they are given one.
    self->CallAfter(methodName, time, TableCall(self, methodName));
  });
  type.Extension("InvokeRepeating", InvokeRepeating);
  type.Extension("CancelInvoke", [](Handle<LuaComponent> self, std::optional<std::string> methodName) {
    if (!methodName) return DelayedCalls::CancelAll(self);
    self->CancelCalls(*methodName);
  });
  type.Extension("IsInvoking", [](Handle<LuaComponent> self, std::optional<std::string> methodName) {
    return DelayedCalls::IsPending(self, methodName);
  });
  type.Extension("StartCoroutine", StartCoroutine);
  // This form takes the handle that StartCoroutine returned; the next two take a method name and
  // the global function's table. An empty handle is ignored.
  type.Extension("StopCoroutine", [](Handle<LuaComponent>, Handle<RoutineRun> routine) {
    if (routine) routine->Stop();
  });
  // Reaches only routines that were started by this method name, as others are not kept under a
  // name.
  type.Extension("StopCoroutine",
                 [](Handle<LuaComponent> self, const std::string& methodName) { self->StopRoutines(methodName); });
  // The table that the global "StartCoroutine" gives.
  type.Extension("StopCoroutine",
                 [](Handle<LuaComponent>, const Value& routine) { Register::LuaGlobals::StopCoroutine(routine); });
  type.Extension("StopAllCoroutines", [](Handle<LuaComponent> self) { self->StopAllRoutines(); });
  type.Extension("print", [](Handle<LuaComponent>, const std::string& message) { LogInfo(message); });
  type.Extension("GetComponent",
                 [](Handle<LuaComponent> self, const Type* type) { return NodeOf(self)->GetComponent(*type); });
  type.Extension("GetComponent", [](Handle<LuaComponent> self, const std::string& typeName) {
    return NodeOf(self)->GetComponent(TypeNamed(typeName));
  });
  // A script has no out parameter: the found component, or nil, stands for the answer and the component at once.
  // Whether there is one, and the component found in the place of the parameter that a script cannot pass.
  type.Extension("TryGetComponent", [](Handle<LuaComponent> self, const Type* type, const Value&) {
    const Handle<Component> found = NodeOf(self)->GetComponent(*type);
    return MakeRef<Results>(std::vector{Value(static_cast<bool>(found)), ToValue(found)});
  });
  type.Extension("GetComponents",
                 [](Handle<LuaComponent> self, const Type* type) { return ComponentsOf(NodeOf(self), *type); });
  type.Extension("GetComponents", FillComponents);
  // The node itself is searched before its children, so its own component wins.
  type.Extension("GetComponentInChildren", [](Handle<LuaComponent> self, const Type* type, bool hiddenToo) {
    return FirstOf(InChildren(self, type, hiddenToo));
  });
  type.Extension("GetComponentsInChildren", InChildren);
  type.Extension("GetComponentInParent",
                 [](Handle<LuaComponent> self, const Type* type) { return FirstOf(InParents(self, type)); });
  // The optional flag is accepted but has no effect, since InParents searches hidden nodes in any
  // case.
  type.Extension("GetComponentsInParent", [](Handle<LuaComponent> self, const Type* type, std::optional<bool>) {
    return InParents(self, type);
  });
  type.Extension("CompareTag",
                 [](Handle<LuaComponent> self, const std::string& tag) { return NodeOf(self)->Tag() == tag; });
  type.Extension("SendMessage", SendMessage);
  type.Extension("SendMessageUpwards", SendMessageUpwards);
  type.Extension("BroadcastMessage", BroadcastMessage);
  type.Extension("GetInstanceID", [](Handle<LuaComponent> self) { return self->InstanceId(); });
  type.Extension("GetHashCode", [](Handle<LuaComponent> self) { return static_cast<int32_t>(self->InstanceId()); });
  // A node Door with the script Opener gives "Door (LuaComponent Opener)".
  type.Extension("ToString",
                 [](Handle<LuaComponent> self) { return NodeOf(self)->Name() + " (LuaComponent " + self->Name + ")"; });
  type.Extension("GetType", [](Handle<LuaComponent>) { return &TypeOf<LuaComponent>(); });
  type.Extension("Equals", [](Handle<LuaComponent> self, const Value& other) { return ToValue(self) == other; });
  // With two values the component only serves as the receiver, and the values are compared with
  // each other.
  type.Extension("Equals", [](Handle<LuaComponent>, const Value& a, const Value& b) { return a == b; });
  // Equal contents are not enough: both values must hold the same object. Values without an
  // object, such as numbers, have null pointers on both sides, so a == b decides.
  type.Extension("ReferenceEquals", [](Handle<LuaComponent>, const Value& a, const Value& b) {
    return a.GetObject() == b.GetObject() && a == b;
  });
  type.Extension("Instantiate", [](Handle<LuaComponent>, Handle<Node> original, std::optional<Handle<Node>> parent) {
    return original->Instantiate(parent.value_or(nullptr));
  });
  type.Extension("Instantiate", [](Handle<LuaComponent>, Handle<Node> original, Handle<Node> parent, bool keepWorld) {
    return InstantiateKeeping(original, parent, keepWorld);
  });
  type.Extension("Instantiate", InstantiateAt);
  type.Extension("Destroy", [](Handle<LuaComponent> self, Handle<Tracked> object, std::optional<float> delay) {
    // The handle is captured and its kind is found out only when this runs, which may be after the
    // delay. A node is tried first, then a component.
    const auto destroy = [object] {
      if (const Handle<Node> node = object.As<Node>()) return node->Destroy();
      if (const Handle<Component> component = object.As<Component>()) component->Destroy();
    };
    // The delayed call belongs to this component and is filed under "Destroy". An absent, zero or
    // negative delay destroys at once.
    if (delay.value_or(0) > 0) return self->CallAfter("Destroy", *delay, destroy);
    destroy();
  });
  // Templates are copied, never shared, so there is no asset to guard and the flag changes nothing.
  type.Extension("DestroyImmediate", [](Handle<LuaComponent>, Handle<Tracked> object, std::optional<bool>) {
    if (const Handle<Node> node = object.As<Node>()) return node->DestroyNow();
    if (const Handle<Component> component = object.As<Component>()) component->DestroyNow();
  });
  type.Extension("FindObjectsOfType", FindObjectsOfType);
  type.Extension("FindObjectOfType",
                 [](Handle<LuaComponent> self, const Type* type) { return FirstOf(FindObjectsOfType(self, type)); });
  type.Extension("DontDestroyOnLoad", [](Handle<LuaComponent>, Handle<Node> node) { Scene::Keep(node); });
}

namespace {

// An absent callback is one that does nothing.
Action Given(Action action) {
  // The tween always gets an action it can call; whether there is something to run is tested
  // inside.
  return [action] {
    if (action) action();
  };
}

}  // namespace

DESCRIBE_NAMESPACE("LuaTweenSettingsExtensions") {
  type.Extension("LuaSetEase", [](Handle<Tween> tween, Ease ease) { return tween->SetEase(ease); });
  type.Extension("LuaSetDelay", [](Handle<Tween> tween, float delay) { return tween->SetDelay(delay); });
  type.Extension("LuaSetLoops",
                 [](Handle<Tween> tween, int32_t loops, LoopKind kind) { return tween->SetLoops(loops, kind); });
  type.Extension("LuaPlay", [](Handle<Tween> tween) { return tween->Play(); });
  type.Extension("LuaPause", [](Handle<Tween> tween) { return tween->Pause(); });
  type.Extension("LuaOnPause", [](Handle<Tween> tween, Action action) { return tween->OnPause(Given(action)); });
  type.Extension("LuaSetAutoKill", [](Handle<Tween> tween, bool autoKill) { return tween->SetAutoKill(autoKill); });
  // Gives the killed tween back, so a script can go on chaining; TweenKill below returns nothing.
  type.Extension("LuaKill", [](Handle<Tween> tween, bool complete) {
    tween->Kill(complete);
    return tween;
  });
  type.Extension("LuaOnPlay", [](Handle<Tween> tween, Action action) { return tween->OnPlay(Given(action)); });
  type.Extension("LuaOnComplete", [](Handle<Tween> tween, Action action) { return tween->OnComplete(Given(action)); });
  // The first parameter is a component, so this is a method of components and ends all tweens of
  // that target, not a single one.
  type.Extension("LuaRoKill",
                 [](Handle<Component> target, bool complete) { return Tween::KillAllOf(target, complete); });
  type.Extension("TweenKill", [](Handle<Tween> tween, bool complete) { tween->Kill(complete); });
}

}  // namespace BridgeExtension
