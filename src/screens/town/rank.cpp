/*
 * A ranking is requested by type, and its reply lights the matching tab and refills the list with
 * one RankSlot per record. The level ranking has its own entry, ShowLevels, because the settings
 * screen requests it too and its values need scaling before they are shown. Rows are closed and
 * reused between lists, so a slot sets its texts, colour and plate afresh each time it is shown.
 */
#include "screens/town/rank.h"

#include <fmt/format.h>

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/texts.h"
#include "net/logic_service.h"
#include "net/mend_records.h"
#include "net/server_data.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

// The first three places have plates of their own; everyone after them shares the fourth.
constexpr int kPlatedPlaces = 3;

struct Ranking {
  Rank::RankType type;
  const char* button;
  const char* prefix;
};

// RankingOf indexes this table with the enum's value and checks no bounds, so the rows must stay
// in RankType's order and a new type needs a row here.
constexpr Ranking kRankings[] = {
    {Rank::RankType::Level, "lvBtn", "等级:"},
    {Rank::RankType::Power, "atkBtn", "战斗力:"},
    {Rank::RankType::Kills, "goldBtn", "杀敌数:"},
};

const Ranking& RankingOf(Rank::RankType type) { return kRankings[static_cast<int>(type)]; }

}  // namespace

void RankSlot::load_() {
  // The widgets are looked up once. Show calls this itself, so a slot can be filled before
  // anything else has prepared it.
  if (std::exchange(load, true)) return;
  roleName = Utils::FindType<Text>(GetNode(), "name");
  roleVal = Utils::FindType<Text>(GetNode(), "val");
  rankIndex = Utils::FindType<Text>(GetNode(), "rank");
  bg = GetNode()->GetComponent<Image>();
}

void RankSlot::Show(const RankBean& bean, int index, const std::string& prefix) {
  load_();
  roleName->SetText(bean.name);
  roleVal->SetText(prefix + Utils::NumShowChinese(bean.val));
  const std::string place = std::to_string(index + 1);
  // Index 0 reads "1". From index 3, fourth place, the number is wrapped in white.
  rankIndex->SetText(index < kPlatedPlaces ? place : Utils::ColorText(place, "white"));
  // The player's own row is tinted red. The white branch matters as well, since a reused row may
  // still carry the red of an earlier list.
  bg->SetColor(bean.roleId == ServerData::GetRoleUid() ? kRed : kWhite);
  // Indexes 0, 1 and 2 load plates of the same number, while index 3 and all later ones load plate
  // 3.
  const int plate = std::min(index, kPlatedPlaces);
  bg->SetSprite(ResourcesLoader::Load<Sprite>(fmt::format("common/rankbg/{}", plate), true));
  bg->SetEnabled(bg->GetSprite() != nullptr);
}

void Rank::Awake() {
  content = Utils::FindNode(GetNode(), "page/list/view/Content");
  Utils::HideOnClick(GetNode()->At("page/close"), GetNode());
  // The last role's place in the lists is not the next one's.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [self = Handle(this)] {
    Utils::CloseAllChild(self->content);
    self->GetNode()->SetActive(false);
  });
}

void Rank::Start() {
  const Handle<Node> buttons = GetNode()->At("page/btnGroup");
  for (const Ranking& ranking : kRankings) {
    Utils::ButtonEvent(buttons->At(ranking.button),
                       [self = Handle(this), type = ranking.type] { self->Request(type); });
  }
  Request(RankType::Level);
}

void Rank::Request(RankType type) {
  const Ref<Socket_Tcp> net = LogicService::GetInstance()->net;
  const auto fill = [type](ReqRanKList& req) { req.rankType = static_cast<int32_t>(type); };
  const Handle<Rank> self = this;
  if (type == RankType::Level) {
    return net->SendAndListen<ReqRanKList, ResRanKList>(MsgId::RankList, fill,
                                                        [self](const auto& reply) { self->ShowLevels(reply); });
  }
  // The tab is lit when the reply comes, not at the tap, and from the type captured with the
  // request, so the lit tab and the prefix agree with the list drawn.
  net->SendAndListen<ReqRanKList, ResRanKList>(MsgId::RankList, fill, [self, type](const auto& reply) {
    self->Light(type);
    self->show(Mended(reply->rankList), RankingOf(type).prefix, false);
  });
}

void Rank::ShowLevels(const Ref<ResRanKList>& reply) {
  Light(RankType::Level);
  show(Mended(reply->rankList), RankingOf(RankType::Level).prefix, true);
}

// The tab of the list shown is lit, whoever asked for the list.
void Rank::Light(RankType type) {
  const Handle<Toggle> tab =
      Utils::FindType<Toggle>(GetNode(), fmt::format("page/btnGroup/{}", RankingOf(type).button));
  if (tab) tab->SetOnSilently(true);
}

void Rank::show(const std::vector<Ref<RankBean>>& list, const std::string& prefix, bool lv) {
  Utils::CloseAllChild(content);
  int index = 0;
  for (const Ref<RankBean>& bean : list) {
    // This changes the shared record: 4500 becomes 45. A list must therefore pass through here
    // with `lv` only once, or its levels shrink again.
    if (lv) bean->val /= 100;
    // The place is copied before the call because the helper receives the address of `index`,
    // which this loop never advances itself.
    const int place = index;
    Utils::ReloadViewListWithOldChild(
        content, &index, [&](Handle<Node> row) { row->GetComponent<RankSlot>()->Show(*bean, place, prefix); });
  }
}

DESCRIBE(RankSlot) { type.Method("load_", &RankSlot::load_); }
DESCRIBE(Rank) {}
