/*
 * Shows the role's gifts by the points they need, with one tab for each group. Awake sorts the
 * table into giftList once and sets up the tabs; loadGiftList then draws from that list whenever a
 * tab turns on or the page opens. The chosen group is remembered in _group, so reopening the page
 * returns to it with fresh points.
 */
#include "screens/town/gift_page.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/tables/config_manager.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/children.h"
#include "foundation/lookup.h"
#include "net/server_data.h"
#include "wire/messages/logic.h"

using namespace Engine;
using PlanTable::RoleGift;

namespace {

// In the order of the Group enum, which starts at 1: the name at index 0 belongs to Attack and the
// one at 3 to Balance.
constexpr const char* kGroupNames[] = {"攻击", "防御", "元素", "平衡"};

// The points the role has put into the gift, as its record tells.
int32_t SpentOn(const RoleGift& gift) {
  // 0 for a missing role, a gift without a record and an empty record alike.
  const Ref<LogicSer::AccountInfo> role = ServerData::GetRoleData();
  if (!role) return 0;
  const auto found = role->giftList.find(gift.Id);
  return found != role->giftList.end() && found->second ? found->second->point : 0;
}

}  // namespace

void GiftPage::Awake() {
  for (const Ref<RoleGift>& gift : PlanTable::ConfigManager::GetInstance().GetConfigList<RoleGift>()) {
    // A linear search instead of a map keeps the table's order: needs 0, 5, 0, 10 make the entries
    // 0, 5 and 10, and the third gift joins the first. The insertion may move the vector's
    // storage, so its returned iterator is the one used.
    auto need = std::ranges::find(giftList, gift->Need, &Gifts::value_type::first);
    if (need == giftList.end()) need = giftList.insert(need, {gift->Need, {}});
    need->second.push_back(gift);
  }

  giftContent = Utils::FindNode(GetNode(), "page/giftList/view/Content");
  const Handle<Node> tabs = GetNode()->At("page/btnList/view/Content");
  Handle<Toggle> first;
  for (int index = 0; index < std::ssize(kGroupNames); ++index) {
    Utils::ReloadViewListWithOldChild(tabs, index, [&](Handle<Node> tab) {
      Utils::FindType<Text>(tab, "name")->SetText(kGroupNames[index]);
      const Handle<Toggle> toggle = tab->GetComponent<Toggle>();
      // Drops handlers a reused tab may carry, so one click loads one list.
      toggle->onValueChanged.Clear();
      toggle->onValueChanged.Add([self = Handle(this), group = index + 1](bool on) {
        if (on) self->loadGiftList(self->_group = group);
      });
      if (!first) first = toggle;
    });
  }
  // Silent, so nothing is drawn yet; OnEnable does the first load.
  first->SetOnSilently(true);
  _group = Attack;
}

// The points shown are those of whoever plays now.
void GiftPage::OnEnable() { loadGiftList(_group); }

void GiftPage::loadGiftList(int32_t type) {
  Utils::CloseAllChild(giftContent);
  int index = 0;
  // Named apart, since clang 14 cannot capture a structured binding.
  for (const auto& entry : giftList) {
    const auto& need = entry.first;
    const auto& gifts = entry.second;
    Utils::ReloadViewListWithOldChild(giftContent, &index, [&](Handle<Node> row) {
      Utils::FindType<Text>(row, "need/Text")->SetText(fmt::format("需\n{}\n点", need));
      const Handle<Node> layout = row->At("layout");
      // A reused row may still hold cells of another group. A need without gifts of this group
      // keeps its row, with no cells in it.
      Utils::CloseAllChild(layout);
      // Counts only the gifts that match, so the cells close up without gaps.
      int slot = 0;
      for (const Ref<RoleGift>& gift : gifts) {
        if (gift->Group != type) continue;
        Utils::ReloadViewListWithOldChild(layout, &slot, [&](Handle<Node> cell) {
          Utils::FindType<Text>(cell, "name")->SetText(gift->Name);
          Utils::FindType<Text>(cell, "val")->SetText(fmt::format("{}/{}", SpentOn(*gift), gift->Limit));
        });
      }
    });
  }
}

DESCRIBE(GiftPage) {
  type.Field("mainTownContent", &GiftPage::mainTownContent).Method("loadGiftList", &GiftPage::loadGiftList);
}
