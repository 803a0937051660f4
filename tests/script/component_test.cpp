/*
 * Checks the component that ties a Lua table to a node, and the extension functions that scripts
 * call on nodes and components. The fixture packs a few small scripts, and the recorder among them
 * notes each event it receives in a global list that Heard reads and empties. A component binds
 * when its node is created with a known script name, or later through Name and WakeStep, and until
 * then its events wait. The extension tests mostly put a component into a script global, run a
 * chunk on it and check the globals that the chunk leaves behind.
 */
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "foundation/strings.h"
#include "script/extensions.h"
#include "script/lua_component.h"
#include "script/lua_register.h"
#include "script/script_helpers.h"
#include "support/gestures.h"
#include "support/stage.h"
#include "with_scripts.h"

namespace LuaAdapter {
namespace {

using Engine::Value;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

// Each table writes what it hears to the global "heard".
constexpr const char* kRecorder = R"(
  local t = {}
  local function hear(key) return function(self, ...) heard[#heard + 1] = key .. select('#', ...) end end
  for _, key in ipairs({'Awake', 'OnEnable', 'Start', 'Update', 'LateUpdate', 'OnDisable', 'OnDestroy',
                        'mOnApplicationQuit', 'OnApplicationQuit', 'OnApplicationFocus', 'OnApplicationPause',
                        'OnTriggerEnter', 'OnCollisionEnter', 'OnTransformParentChanged',
                        'OnBeginDrag', 'OnDrag', 'OnEndDrag', 'Again'}) do
    t[key] = hear(key)
  end
  t.FixedUpdate = 5
  return t)";

// Shared by the tests of the component and, under the name Extensions, by those of the
// script-facing helpers.
class Component : public WithScripts {
 protected:
  Component() {
    // The manifest maps a script name to its path without the ".lua" ending. A name that is not
    // listed here, such as "unknown", never binds.
    Package({{"scripts_p/Manifest.txt",
              "recorder=scripts_p/recorder\nbroken=scripts_p/broken\nlate=scripts_p/late\ncaller=scripts_p/caller"},
             {"scripts_p/caller.lua",
              "return {Ping = function(self, value) pings = (pings or 0) + 1 pinged = value end,"
              " Run = function(self, value) ran = value coroutine.yield() ran = 'on' end}"},
             {"scripts_p/recorder.lua", kRecorder},
             {"scripts_p/broken.lua", "return {Update = function() error('broken') end}"},
             {"scripts_p/late.lua",
              "return {Awake = function(self) seen = (seen or 0) + 1 self.seen = seen end,"
              " Mark = function(self) self.marked = true end}"}});
    // The recorder appends to this list, so it must exist before the first recorder is bound.
    Run("heard = {}");
  }

  // Reading also empties the list, so each call returns only what was heard since the one before.
  std::vector<std::string> Heard() {
    const std::string heard = Run("local h = table.concat(heard, ' ') heard = {} return h").AsText();
    // The empty text is handled apart, so that no events give an empty list whatever the split
    // makes of an empty text.
    return heard.empty() ? std::vector<std::string>() : Strings::SplitOld(heard, " ");
  }
  // The name serves for both the node and the script, so the node can be found under the script's
  // name as well.
  static Handle<LuaComponent> Bound(const std::string& name, Handle<Engine::Node> parent = nullptr) {
    return Spawn("<node name='" + name + "'><LuaComponent Name='" + name + "'/></node>", parent)
        ->GetComponent<LuaComponent>();
  }
};

TEST_F(Component, HandsEveryEventToItsTable) {
  const Handle<LuaComponent> component = Bound("recorder");
  ASSERT_TRUE(component->mScriptLoadFinish);
  LuaRegister::RegisterGlobal("component", Engine::ToValue(component));
  EXPECT_EQ(Run("return component.LuaTable.this == component"), Value(true));
  // One frame brings Start, Update and LateUpdate; the events below are then raised by hand, one
  // after another.
  StepFrames(1);
  component->OnTriggerEnter(Value("other"));
  component->OnCollisionEnter();
  Engine::NotifyFocus(false);
  Engine::NotifyPause(true);
  component->GetNode()->SetParent(Spawn("<node/>"));
  // Shutdown ends the run in a fixed order: the quit event, then OnDisable, then OnDestroy. Of the
  // two quit names that the recorder knows, only the one starting with "m" is called.
  Engine::Shutdown();
  // The digit is the number of arguments after self. Focus and pause pass their flag and so end in
  // 1, while the collision, called without a value, ends in 0.
  EXPECT_THAT(Heard(), ElementsAre("Awake0", "OnEnable0", "Start0", "Update0", "LateUpdate0", "OnTriggerEnter1",
                                   "OnCollisionEnter0", "OnApplicationFocus1", "OnApplicationPause1",
                                   "OnTransformParentChanged0", "mOnApplicationQuit0", "OnDisable0", "OnDestroy0"));
  EXPECT_THAT(_log.Errors(), IsEmpty()) << "the number under FixedUpdate calls nothing";
}

TEST_F(Component, HearsADragBeginAndEndButNotItsSteps) {
  const Handle<Engine::Node> node =
      Spawn("<node name='recorder' size='400 400'><Image/><LuaComponent Name='recorder'/></node>");
  StepFrames(1);
  // Throws away the events of creation and the first frame, so that only those of the drag are
  // read below.
  Heard();
  DragBy(MiddleOf(node), {150, 0});
  const std::vector<std::string> heard = Heard();
  // The drag takes frames of its own, whose updates mix with the drag events. The checks therefore
  // look for single entries and not for a whole sequence.
  EXPECT_THAT(heard, testing::Contains("OnBeginDrag1"));
  EXPECT_THAT(heard, testing::Contains("OnEndDrag1"));
  EXPECT_THAT(heard, testing::Not(testing::Contains("OnDrag1")));
}

TEST_F(Component, GivesEachItsOwnTableAndLooksKeysUpOnce) {
  const Handle<LuaComponent> first = Bound("recorder");
  const Handle<LuaComponent> second = Bound("recorder");
  EXPECT_NE(first->LuaTable(), second->LuaTable());
  LuaRegister::RegisterGlobal("first", first->LuaTable());
  // The functions were looked up when the script was bound. Replacing Update in the table
  // afterwards changes nothing, so "replaced" must not be heard.
  Run("heard = {} first.Update = function() heard[#heard + 1] = 'replaced' end");
  StepFrames(1);
  // Each event appears twice because two components run the same script, each with its own table.
  EXPECT_THAT(Heard(), ElementsAre("Start0", "Start0", "Update0", "Update0", "LateUpdate0", "LateUpdate0"));
  // Reload runs Awake on the new table and then the function it is given. The second component is
  // untouched, so Awake0 and Again0 come once while the updates still come in pairs.
  first->Reload("Again", false);
  StepFrames(1);
  EXPECT_THAT(Heard(), ElementsAre("Awake0", "Again0", "Update0", "Update0", "LateUpdate0", "LateUpdate0"))
      << "a reload takes the new table's functions";
}

TEST_F(Component, ReloadKeepsDataUnlessCleared) {
  const Handle<LuaComponent> component = Bound("late");
  LuaRegister::RegisterGlobal("component", Engine::ToValue(component));
  // Awake runs again and sets the new table's count to 2, but the old data is laid over it, so
  // seen is back at 1. Mark runs as the named function.
  component->Reload("Mark", false);
  EXPECT_EQ(Run("return component.LuaTable.seen == 1 and component.LuaTable.marked"), Value(true));
  // With clearing on, nothing is carried over. The third Awake leaves its own 3, and marked is
  // true only because Mark ran once more.
  component->Reload("Mark", true);
  EXPECT_EQ(Run("return component.LuaTable.seen == 3 and component.LuaTable.marked"), Value(true));
  // Only functions are listed; the data fields seen and marked are not.
  EXPECT_THAT(component->MethodNames(), testing::UnorderedElementsAre("Awake", "Mark"));
}

TEST_F(Component, KeepsEventsUntilItIsBound) {
  const Handle<Engine::Node> node = Spawn("<node name='node'><LuaComponent/></node>");
  const Handle<LuaComponent> component = node->GetComponent<LuaComponent>();
  // A component without a name reports it once at creation and stays unbound, though it can still
  // be given a name later.
  EXPECT_THAT(_log.Errors(), ElementsAre("node Script Name is Null"));
  EXPECT_THAT(component->MethodNames(), IsEmpty());
  // Five frames leave OnEnable, Start and five pairs of updates waiting, with the trigger event
  // behind them.
  StepFrames(5);
  component->OnTriggerEnter(Value("other"));
  component->Name = "recorder";
  // WakeStep binds the script now instead of at the next frame. Only Awake runs at once; the
  // waiting events are kept for the next routine step.
  component->WakeStep();
  EXPECT_THAT(Heard(), ElementsAre("Awake0"));
  // The frame's own update comes first; the waiting events follow in the routine step, in the order they came.
  StepFrames(1);
  EXPECT_THAT(Heard(), ElementsAre("Update0", "OnEnable0", "Start0", "Update0", "LateUpdate0", "Update0", "LateUpdate0",
                                   "Update0", "LateUpdate0", "Update0", "LateUpdate0", "Update0", "LateUpdate0",
                                   "OnTriggerEnter1", "LateUpdate0"));
}

TEST_F(Component, KeepsItsOneOffEventsHoweverManyFramesPass) {
  const Handle<LuaComponent> component =
      Spawn("<node name='node'><LuaComponent/></node>")->GetComponent<LuaComponent>();
  // Each frame adds an Update and a LateUpdate, so this many frames produce twice as many ticks as
  // may wait. The oldest ticks have to go, but OnEnable and Start must not go with them.
  StepFrames(LuaComponent::kMostWaiting);
  component->Name = "recorder";
  component->WakeStep();
  StepFrames(1);
  // The frame's own update, then what waited: the one-off events first, as they came, and the latest ticks.
  const std::vector<std::string> heard = Heard();
  ASSERT_GT(heard.size(), 4u);
  // Awake0 comes from WakeStep and the first Update0 from the new frame, so what waited begins
  // with OnEnable0.
  EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 4), ElementsAre("Awake0", "Update0", "OnEnable0", "Start0"));
  // The bound is made of the four entries above, the ticks that may wait and the LateUpdate that
  // closes the frame.
  EXPECT_LE(heard.size(), 4 + LuaComponent::kMostWaiting + 1) << "no more ticks than may wait, and the frame's last";
}

TEST_F(Component, KeepsEveryOneOffEventAndDropsThemWithItself) {
  const Handle<Engine::Node> node = Spawn("<node name='node'><LuaComponent/></node>");
  const Handle<LuaComponent> component = node->GetComponent<LuaComponent>();
  StepFrames(1);
  // Twice the limit for ticks, to show that one-off events are not held to it.
  for (size_t i = 0; i < 2 * LuaComponent::kMostWaiting; ++i) component->OnCollisionEnter();
  component->Name = "recorder";
  component->WakeStep();
  StepFrames(1);
  const std::vector<std::string> heard = Heard();
  ASSERT_GE(heard.size(), 5 + 2 * LuaComponent::kMostWaiting);
  // The fifth entry is the Update of the single frame that passed before binding, so that tick was
  // not pushed out by the collisions either.
  EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 5),
              ElementsAre("Awake0", "Update0", "OnEnable0", "Start0", "Update0"))
      << "the first of the waiting events are kept";
  EXPECT_EQ(std::ranges::count(heard, "OnCollisionEnter0"), 2 * LuaComponent::kMostWaiting);
  // Destroying the node raises events of its own. They are read and discarded so that the second
  // half starts with an empty list.
  node->DestroyNow();
  Heard();

  // This script can never bind, so its events are still waiting when the node is destroyed. They
  // have to vanish with it and not run in a later frame.
  const Handle<Engine::Node> dropped = Spawn("<node name='dropped'><LuaComponent Name='unknown'/></node>");
  for (size_t i = 0; i < LuaComponent::kMostWaiting; ++i) dropped->GetComponent<LuaComponent>()->OnCollisionEnter();
  dropped->DestroyNow();
  StepFrames(2);
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Component, GivesUpAScriptThatMoreEventsWaitForThanItKeeps) {
  const Handle<Engine::Node> node = Spawn("<node name='node'><LuaComponent/></node>");
  const Handle<LuaComponent> component = node->GetComponent<LuaComponent>();
  component->Name = "recorder";
  // The loop runs one time more than the limit on purpose, so that the component gives up inside
  // it.
  for (size_t i = 0; i <= LuaComponent::kMostOneOff; ++i) component->OnCollisionEnter();
  // One more event after giving up must not log the message a second time.
  component->OnCollisionEnter();
  EXPECT_THAT(_log.Errors(), ElementsAre("node Script Name is Null",
                                         "node gives up its script recorder: more than 4096 events wait for it"));
  // The name is a valid one, yet the component must no longer bind: nothing is heard and its table
  // stays empty.
  component->WakeStep();
  StepFrames(1);
  EXPECT_THAT(Heard(), IsEmpty()) << "a script that would miss its first events never runs";
  EXPECT_EQ(component->LuaTable(), Value());
}

TEST_F(Component, LogsAFailingEventAndGoesOn) {
  Bound("broken");
  // Two frames give two equal errors, so a failing Update is called again in the next frame and
  // not switched off.
  StepFrames(2);
  EXPECT_THAT(_log.Errors(), ElementsAre("scripts_p/broken.lua:1: broken", "scripts_p/broken.lua:1: broken"));
}

using Extensions = Component;

TEST_F(Extensions, FindAComponentByTypeOrScript) {
  const Handle<Engine::Node> node = Bound("recorder")->GetNode();
  // A component type gives the component itself, a script name gives that script's table, and a
  // name that matches neither gives an empty value.
  EXPECT_EQ(BridgeExtension::TransformExtension::GetLuaComponent(node, "LuaComponent", true),
            Engine::ToValue(node->GetComponent<LuaComponent>()));
  EXPECT_EQ(BridgeExtension::TransformExtension::GetLuaComponent(node, "recorder", true),
            node->GetComponent<LuaComponent>()->LuaTable());
  EXPECT_EQ(BridgeExtension::TransformExtension::GetLuaComponent(node, "other", true), Value());
}

TEST_F(Extensions, FindAScriptByPathAndCutATextIntoATable) {
  const Handle<Engine::Node> root = Spawn("<node name='root'/>");
  const Handle<LuaComponent> component = Bound("recorder", root);
  EXPECT_EQ(Utils::FindObject(root, "recorder", "recorder"), component->LuaTable());
  EXPECT_EQ(Utils::FindObject(root, "missing", "recorder"), Value());
  // A null root is answered with an empty value and a logged error, the same as a path that leads
  // nowhere.
  EXPECT_EQ(Utils::FindObject(nullptr, "recorder", "recorder"), Value());
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("missing  not found recorder in object name: root"),
                                         HasSubstr("recorder  not found recorder ,cause object is null")));
  // The empty piece between the commas is kept, so there are three entries and the joined text is
  // "3ab".
  EXPECT_EQ(Run("local t = Strings.Split('a,,b', ',') return #t .. t[1] .. t[2] .. t[3]"), Value("3ab"));
}

TEST_F(Extensions, SetATweensCallbacksFromScripts) {
  // The tween's setter does nothing, since only its callbacks matter here.
  const auto tween = [] { return Engine::Tween::Create(nullptr, 1, [] { return [](double) {}; }); };
  LuaRegister::RegisterGlobal("tween", Engine::ToValue(tween()));
  LuaRegister::RegisterGlobal("quiet", Engine::ToValue(tween()));
  // The chained calls show that each returns the tween. Killing with true runs the callback at
  // once, without a frame and in spite of the delay, and a nil callback must not cause an error.
  Run("tween:LuaOnComplete(function() completed = true end):LuaSetDelay(0.5):LuaKill(true)"
      " quiet:LuaOnComplete(nil):LuaKill(true)");
  EXPECT_EQ(Run("return completed"), Value(true)) << "killing with the flag completes first";
  EXPECT_THAT(_log.Errors(), IsEmpty());
}

TEST_F(Extensions, ReachTheEnginesOperationsThroughAComponent) {
  LuaRegister::RegisterGlobal("c", Engine::ToValue(Bound("caller")));
  // Invoke only sets a timer of one second, while SendMessage calls at once and StartCoroutine
  // runs up to the first yield. That is why "sent" and 5 can be read before a frame has passed.
  // The extra 1 given with "Nothing" keeps the missing receiver from being logged.
  Run("c:Invoke('Ping', 1) invoking = c:IsInvoking('Ping') and c:IsInvoking() and not c:IsInvoking('Other')"
      " c:SendMessage('Ping', 'sent') c:SendMessage('Nothing', nil, 1) c:StartCoroutine('Run', 5)");
  EXPECT_EQ(Run("return invoking and pinged == 'sent' and ran == 5"), Value(true));
  // The timer has now fired, which makes two pings with the one sent. It passes no value, so
  // pinged has gone from "sent" to nil.
  StepSeconds(1.1f);
  EXPECT_EQ(Run("return pings == 2 and pinged == nil and ran == 'on' and not c:IsInvoking()"), Value(true));

  // The second Invoke is cancelled at once, which is why pings is still 2 at the end, more than a
  // second later.
  Run("c:Invoke('Ping', 1) c:CancelInvoke() gone = NewObject('Node', 'gone') later = NewObject('Node', 'later')"
      " c:Destroy(gone) c:Destroy(later, 0.5)");
  Run("now = NewObject('Node', 'now') c:DestroyImmediate(now, true)");
  EXPECT_THAT(Failure("return now.name"), HasSubstr("cannot be used")) << "at once, whatever the flag";
  // Two frames are enough for the plain Destroy but far less than the half second given for the
  // other node, which must still answer with its name.
  StepFrames(2);
  EXPECT_THAT(Failure("return gone.name"), HasSubstr("cannot be used"));
  EXPECT_EQ(Run("return later.name"), Value("later"));
  StepSeconds(1);
  EXPECT_THAT(Failure("return later.name"), HasSubstr("cannot be used"));
  EXPECT_EQ(Run("return pings"), Value(int64_t{2}));
  // Without the extra argument a missing receiver is logged, but it is no error for the script, so
  // the failure text is empty.
  EXPECT_THAT(Failure("c:SendMessage('Nothing')"), IsEmpty());
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("SendMessage Nothing has no receiver")));
}

TEST_F(Extensions, StopRoutinesByTheirMethodsName) {
  const Handle<LuaComponent> component = Bound("caller");
  LuaRegister::RegisterGlobal("c", Engine::ToValue(component));
  // Stopping by name takes both routines started as "Run", so ran keeps the 2 set before the
  // yield. The routine started from a function has no such name and goes on. Stopping an unknown
  // name does nothing.
  Run("c:StartCoroutine('Run', 1) c:StartCoroutine('Run', 2)"
      " c:StartCoroutine(function() coroutine.yield() other = 'on' end) c:StopCoroutine('Run') "
      "c:StopCoroutine('None')");
  StepFrames(2);
  EXPECT_EQ(Run("return ran .. other"), Value("2on")) << "only the routines of that name stop";

  Run("c:StartCoroutine('Run', 3) c:StartCoroutine(function() coroutine.yield() other = 'again' end)");
  // Both new routines wait at their yield when the node is hidden. So ran stays 3 and other keeps
  // the old "on" instead of becoming "again".
  component->GetNode()->SetActive(false);
  StepFrames(2);
  EXPECT_EQ(Run("return ran .. other"), Value("3on")) << "hiding the node stops what runs on the component";
  EXPECT_THAT(Failure("c:StartCoroutine('Run', 4)"), HasSubstr("hidden node"));
}

TEST_F(Extensions, FillAScriptsListWithTheComponentsFound) {
  const Handle<LuaComponent> component = Bound("caller");
  component->GetNode()->AddComponent<LuaComponent>()->Name = "late";
  LuaRegister::RegisterGlobal("c", Engine::ToValue(component));
  // The list is refilled in place: the two components replace the first two entries, the left-over
  // third is removed and the named key x survives. The chunk returns x, hence the 1.
  EXPECT_EQ(Run("local found = {1, 2, 3, x = 1} c:GetComponents(typeof('LuaComponent'), found)"
                " return #found == 2 and found[1] == c and found[2].Name == 'late' and found[3] == nil and found.x"),
            Value(int64_t{1}));
  EXPECT_EQ(Run("local found = {1} c:GetComponents(typeof('Image'), found) return #found"), Value(int64_t{0}));
  // TryGetComponent returns two results, the flag and the component. The place for the found
  // component may be left out or given as nil.
  EXPECT_EQ(Run("local found, it = c:TryGetComponent(typeof('LuaComponent')) local none, nothing ="
                " c:TryGetComponent(typeof('Image'), nil) return found and it == c and not none and nothing == nil"),
            Value(true));
  EXPECT_THAT(Failure("c:GetComponents(typeof('LuaComponent'), 'found')"), testing::Not(IsEmpty()));
}

TEST_F(Extensions, CopyATemplateWhereTheScriptSays) {
  const Handle<Engine::Node> parent = Spawn("<node name='parent'/>");
  // The parent is moved off the origin so that keeping the local place and keeping the world place
  // give different results. Under it, a copy at local (10, 20) lies at (110, 70), while one that
  // stays at (10, 20) in the world needs the local place (-90, -30).
  parent->SetLocalPosition({100, 50, 0});
  const Handle<Engine::Node> original = Spawn("<node name='template'/>");
  original->SetLocalPosition({10, 20, 0});
  LuaRegister::RegisterGlobal("c", Engine::ToValue(Bound("caller")));
  LuaRegister::RegisterGlobal("parent", Engine::ToValue(parent));
  LuaRegister::RegisterGlobal("original", Engine::ToValue(original));
  // The kinds of the arguments choose the form: a node is the parent, a flag after it keeps the
  // place in the world, and a position with an angle sets both.
  Run("plain = c:Instantiate(original) under = c:Instantiate(original, parent) kept = c:Instantiate(original, parent, "
      "true)"
      " placed = c:Instantiate(original, NewObject('Vec3', 5, 6, 0), 90)"
      " placedUnder = c:Instantiate(original, NewObject('Vec3', 5, 6, 0), 45, parent)");
  const auto node = [this](const char* name) {
    return Engine::FromValue<Handle<Engine::Node>>(Run(std::string("return ") + name));
  };
  EXPECT_FALSE(node("plain")->Parent());
  EXPECT_EQ(node("under")->AnchoredPosition(), original->AnchoredPosition()) << "the local placement is kept";
  EXPECT_EQ(node("kept")->Parent(), parent);
  EXPECT_EQ(node("kept")->WorldPosition(), original->WorldPosition()) << "the place in the world is kept";
  EXPECT_EQ(node("placed")->WorldPosition(), Engine::Vec3(5, 6, 0));
  EXPECT_EQ(node("placed")->Rotation(), 90);
  EXPECT_EQ(node("placedUnder")->Parent(), parent);
  // The position given is one in the world, so the parent's own offset must not be added to it.
  EXPECT_EQ(node("placedUnder")->WorldPosition(), Engine::Vec3(5, 6, 0));
  EXPECT_EQ(node("placedUnder")->Rotation(), 45);
}

TEST_F(Extensions, AddAComponentThatIsBoundOnce) {
  LuaRegister::RegisterGlobal("shown", Engine::ToValue(Spawn("<node/>")));
  LuaRegister::RegisterGlobal("hidden", Engine::ToValue(Spawn("<node active='false'/>")));
  // The first Awake returns 1 and the second 2, together 3. The hidden node's script is therefore
  // bound at once and does not wait until the node is shown.
  EXPECT_EQ(Run("return shown:AddLuaComponent('late').seen + hidden:AddLuaComponent('late').seen"), Value(int64_t{3}));
  // Showing the node is the moment when a second Awake could slip in, so the count is checked
  // again afterwards.
  Run("hidden:SetActive(true)");
  EXPECT_EQ(Run("return seen"), Value(int64_t{2})) << "Awake ran once for each";

  // A name that is neither a script nor a component type gives nil, while the name of an engine
  // component adds that component.
  EXPECT_EQ(Run("return shown:AddLuaComponent('Nothing') == nil and shown:AddLuaComponent('Image') ~= nil"),
            Value(true));
}

}  // namespace
}  // namespace LuaAdapter
