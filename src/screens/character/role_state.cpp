/*
 * Shows the role's base attributes with what each one yields, and spends free points on them. One
 * table of rows drives the lookup of texts, the drawing and the storing of a raised value. Raise
 * sends the request and changes the role model only when the answer arrives, then announces the
 * change, which brings the page back through Redraw to Show. Drawing always reads the role model,
 * so the page holds no numbers of its own.
 */
#include "screens/character/role_state.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/optional_parts.h"
#include "foundation/wrapping.h"
#include "net/logic_service.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "ui/behaviours/btn_press.h"
#include "ui/items/attribute_lines.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using EventCenter::EM;

namespace {

constexpr int32_t kRepeatMills = 100;

// A row of the page: its prefix, its value and attribute texts, and the base attribute it stands for.
struct Row {
  const char* prefix;
  RoleState::Power power;
  Handle<Text> RoleState::*value;
  Handle<Text> RoleState::*gain;
  int32_t RolePowerAttribute::*field;
};

// The prefix leads the paths of a row's nodes, as in "liliang/value", "liliang/attribute" and
// "liliang/btn". The member pointers let one loop serve every row, so a new attribute needs a row
// here and a case in GainOf.
constexpr Row kRows[] = {
    {"liliang", RoleState::Power::Strength, &RoleState::strengthVal, &RoleState::strengthAttributeVal,
     &RolePowerAttribute::strength},
    {"minjie", RoleState::Power::Agile, &RoleState::agileVal, &RoleState::agileAttributeVal,
     &RolePowerAttribute::agile},
    {"tili", RoleState::Power::Health, &RoleState::powerVal, &RoleState::powerAttributeVal,
     &RolePowerAttribute::health},
    {"zhili", RoleState::Power::Knowledge, &RoleState::knowledgeVal, &RoleState::knowledgeAttributeVal,
     &RolePowerAttribute::knowledge},
};

// Points are the server's numbers, so the products wrap as its sums do.
int32_t Times(int32_t value, uint32_t factor) { return static_cast<int32_t>(static_cast<uint32_t>(value) * factor); }

}  // namespace

// The divisions drop the remainder: 10 points of Strength give atkMin 3 and atkMax 5, and 10 of
// Health give hp 30, mDef 2 and hpRecover 1. Fields that a case does not name keep their defaults.
Ref<Attribute> RoleState::GainOf(Power power, int32_t value) {
  auto gain = MakeRef<Attribute>();
  switch (power) {
    case Power::Strength:
      gain->atkMin = value / 3;
      gain->atkMax = value / 2;
      break;
    case Power::Agile:
      gain->def = value / 3;
      gain->atkSpeed = value / 5;
      break;
    case Power::Health:
      gain->hp = Times(value, 3);
      gain->mDef = value / 5;
      gain->hpRecover = value / 7;
      break;
    case Power::Knowledge:
      gain->mp = Times(value, 3);
      gain->magicMax = value / 2;
      gain->magicMin = value / 3;
      gain->mpRecover = value / 7;
      break;
  }
  return gain;
}

void RoleState::Awake() {
  for (const Row& row : kRows) {
    this->*row.value = Utils::FindType<Text>(GetNode(), fmt::format("{}/value", row.prefix));
    this->*row.gain = Utils::FindType<Text>(GetNode(), fmt::format("{}/attribute", row.prefix));
  }
  pointLeftVal = Utils::FindType<Text>(GetNode(), "leftPoint");
  battleCnt = Utils::FindType<Text>(GetNode(), "battleCnt");
}

// The page outlives a change of character, so it draws afresh each time it opens, and not only at its start.
void RoleState::OnEnable() { Show(); }

void RoleState::Start() {
  EM::Singleton().Add(kPointsChanged, this, &RoleState::Redraw);
  EM::Singleton().Add(EventCenter::EType::AttributeChange, this, &RoleState::Redraw);
}

void RoleState::Redraw() {
  // A hidden page can skip the event, because OnEnable draws it again when it opens.
  if (GetNode()->IsActiveInTree()) Show();
}

void RoleState::Show() {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  if (!role) return;
  // The value shown is the sum of what the level gives and the points the player has added; the
  // gain text is worked out from that sum too.
  const Ref<RolePowerAttribute> total = Extend::Add(ServerData::getLevelAttribute(), role->extraAttribute);

  Utils::SetText(pointLeftVal, fmt::format("剩余属性点:{}", role->attributePoint));
  Utils::SetText(battleCnt, "战斗力 :" + Utils::NumShow(Extend::BattleCnt(role->roleAttribute)));
  for (const Row& row : kRows) {
    const int32_t value = (*total).*row.field;
    Utils::SetText(this->*row.value, std::to_string(value));
    Utils::SetText(this->*row.gain, extendItemShowCell::GetAttributeText(GainOf(row.power, value)));
    if (const Handle<Node> button = Utils::FindNode(GetNode(), fmt::format("{}/btn", row.prefix))) {
      // The row's power is copied into the handler, and the page is held by handle, since the
      // handler stays bound after this loop ends.
      Utils::OnPress(
          button, [self = Handle(this), power = row.power] { self->Raise(power); }, kRepeatMills);
    }
  }
}

void RoleState::Raise(Power power) {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  if (!role) return;
  // With no points left the player is told at once and no request goes out.
  if (role->attributePoint <= 0) return ExtentOfTips::Fly("属性点不足");

  const auto fill = [power](ReqAddAttributePoint& req) { req.attributeType = static_cast<int32_t>(power); };
  const auto spend = [power](const Ref<ResAddAttributePoint>& res) {
    // The role is fetched again because the answer comes later, when the role seen at the click
    // may have been replaced or be gone.
    const Ref<AccountInfo> role = ServerData::GetRoleData();
    if (!role) return;
    // A role may have no added points yet, so the record is made before the first one is stored.
    if (!role->extraAttribute) role->extraAttribute = MakeRef<RolePowerAttribute>();
    for (const Row& row : kRows) {
      // The server's answer replaces the added points and is not summed with them, so an earlier
      // difference does not carry on.
      if (row.power == power) (*role->extraAttribute).*row.field = res->curPoint;
    }
    role->attributePoint = Utils::WrapSub(role->attributePoint, 1);
    // The event lets other listeners follow the change as well; this page listens to it from Start
    // on.
    EM::Singleton().Invoke(kPointsChanged);
  };
  LogicService::GetInstance()->net->SendAndListen<ReqAddAttributePoint, ResAddAttributePoint>(MsgId::AddAttributePoint,
                                                                                              fill, spend, true);
}

DESCRIBE(RoleState) {}
