/*
 * Checks that a tab locked by level opens when the role reaches that level, and that marker dots
 * are placed and reused properly. A test changes the role in ServerData and then raises the event
 * that tells the gates to look again. What follows is read from the lock mark, the tab's active
 * state, the gate's answer and the floating lines.
 */
#include "content/tables/config_manager.h"
#include "foundation/event_center.h"
#include "net/server_data.h"
#include "ui/markers.h"
#include "ui/on_canvas.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using EventCenter::EM;
using testing::ElementsAre;
using System = UIManager::SystemType;

namespace {

// The sample tables open strengthening at level 3.
struct LevelGate : OnCanvas {
  LevelGate() { PlanTable::ConfigManager::GetInstance().Init(); }

  // The role must be in place before the event is raised, since the listeners judge by the level
  // they find then.
  static void LogInAt(int level) {
    const auto role = MakeRef<LogicSer::AccountInfo>();
    role->level = level;
    ServerData::SetRoleData(role);
    EM::Singleton().Invoke(UIManager::kGameEntered);
  }
  // Needs an earlier LogInAt, because it raises the level of the role already set.
  static void LevelUp() {
    ++ServerData::GetRoleData()->level;
    EM::Singleton().Invoke(EventCenter::EType::LevelUp);
  }
  // Find comes first because a tab that was never locked may have no such child.
  bool WearsLock() const { return tab->Find("locked Mark") && tab->At("locked Mark")->IsActive(); }

  Handle<Node> tab = Spawn("<node/>", canvas);
};

TEST_F(LevelGate, OpensOnceAtItsLevel) {
  LogInAt(1);
  // The last argument asks for the tab to be hidden while it is locked; with false, as in the next
  // test, it stays visible and only wears the lock.
  const UIManager::Gate gate = UIManager::CheckUnlockSystem(tab, System::EquipStrength, true);
  LevelUp();
  // Asking a closed gate floats the line that names the needed level.
  EXPECT_FALSE(gate());
  EXPECT_TRUE(WearsLock() && !tab->IsActive());

  LevelUp();
  EXPECT_TRUE(gate());
  EXPECT_TRUE(!WearsLock() && tab->IsActive());
  // Level 4 is past the opening level and must not announce the unlocking a second time.
  LevelUp();
  EXPECT_THAT(FloatingLines(), ElementsAre("3级解锁装备强化", "装备强化已解锁"));
}

TEST_F(LevelGate, FollowsWhoeverIsLoggedIn) {
  const UIManager::Gate gate = UIManager::CheckUnlockSystem(tab, System::EquipStrength, false);
  EXPECT_TRUE(gate());
  LogInAt(2);
  EXPECT_TRUE(WearsLock() && tab->IsActive());
  // A system number without a known entry counts as open.
  EXPECT_TRUE(UIManager::CheckUnlockSystem(tab, static_cast<System>(99), true)());
  // Logging in at a sufficient level unlocks without a floating line, unlike levelling up to it.
  LogInAt(3);
  EXPECT_FALSE(WearsLock());
  EXPECT_TRUE(gate());
  EXPECT_THAT(FloatingLines(), ElementsAre());
}

TEST_F(LevelGate, AMarkerIsOneDirectChildAndNoDotGoesOnAHiddenNode) {
  tab = Spawn(R"(<node active="false"><node name="icon"><node name="red dot"/></node></node>)", canvas);
  Extend::SetOnRedDot(tab);
  // The dot inside the icon is no direct child of the tab, and the hidden tab gets none, so the
  // icon stays the only child.
  EXPECT_EQ(tab->ChildCount(), 1);

  tab->SetActive(true);
  Extend::SetOnRedDot(tab);
  Extend::SetRedDotOff(tab);
  EXPECT_FALSE(tab->At("red dot")->IsActive());
  // Switching the dot on again reuses the hidden one, which keeps the count at two: the icon and
  // one dot.
  Extend::SetOnRedDot(tab);
  EXPECT_TRUE(tab->At("red dot")->IsActive());
  EXPECT_EQ(tab->ChildCount(), 2);
  EXPECT_EQ(MiddleOf(tab->At("red dot")), tab->WorldRect().Max());
}

}  // namespace
