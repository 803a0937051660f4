/*
 * Runs the store's tabs and fills the list of spending tiers with their rewards. Awake ties each
 * toggle to its page, and a toggle with a fill restarts that fill as a routine whenever it turns
 * on. The tier routine reads the role's spending once and then builds a row a frame, so a change
 * in spending shows only after a restart, which OnEnable brings about when the tier page is open.
 * Awake must come first, because it sets the list that showGoldBuy empties.
 */
#include "screens/town/game_store.h"

#include <fmt/format.h>

#include "content/resources_loader.h"
#include "content/tables/config_manager.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "net/server_data.h"
#include "ui/items/item_show.h"
#include "ui/items/item_slot.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;

namespace {

// Unreached tiers shown beyond the first one.
constexpr int kUnreachedAllowance = 5;

// 0 while there is no role data, so every tier with a positive threshold counts as unreached.
int64_t SpentDiamonds() {
  const Ref<LogicSer::AccountInfo> role = ServerData::GetRoleData();
  return role ? role->diamondUseCnt : 0;
}

// "id#count", each 0 when it is no whole number.
std::pair<int32_t, int32_t> RewardOf(std::string_view text) {
  // "1001#5" gives 1001 and 5, "1001" gives 1001 and 0, and pieces after the second are ignored.
  const std::vector<std::string> parts = Strings::SplitOld(text, "#");
  const auto field = [&](size_t at) {
    return at < parts.size() ? Utils::ParseNumber<int32_t>(parts[at]).value_or(0) : 0;
  };
  return {field(0), field(1)};
}

void ShowTier(Handle<Node> row, const PlanTable::Kejin& tier, int64_t spent) {
  Utils::FindType<Text>(row, "title")->SetText(fmt::format("消费元宝满{}可获得", tier.Spend));
  const Handle<Node> rewards = Utils::FindNode(row, "item/Viewport/Content");
  // The row may have shown another tier before, so its old cells are closed ahead of the refill.
  Utils::CloseAllChild(rewards);
  int index = 0;
  for (const std::string& reward : tier.Reward) {
    Utils::ReloadViewListWithOldChild(rewards, &index, ResourcesLoader::getItemSlotPrefab(), [&](Handle<Node> cell) {
      const auto [id, count] = RewardOf(reward);
      const Ref<LogicSer::Item> item = ItemShow::ItemOf(id, count);
      // Reaching the threshold exactly is enough: with 500 spent, the tier of 500 is marked and
      // that of 501 is not.
      cell->GetComponent<ItemSlot>()->Show(item)->SetTakeMark(spent >= tier.Spend);
      Utils::ButtonEvent(cell, [item] { extendItemShowCell::OpenDialog(item); });
    });
  }
}

}  // namespace

void GameStore::Awake() {
  Utils::HideOnClick(GetNode()->At("bg"), GetNode());
  Utils::HideOnClick(GetNode()->At("page/back"), GetNode());
  content = Utils::FindNode(GetNode(), "page/chargePage/view/con");
  EventCenter::EM::Singleton().Add("充值", this, [self = Handle(this)] {
    // A hidden store skips the event, since OnEnable brings the figure up to date when it opens.
    if (self->GetNode()->IsActiveInTree()) self->showGoldBuy();
  });

  const Handle<Node> page = GetNode()->At("page");
  const Handle<Node> tabs = page->At("btnList");
  ShowWhileOn(tabs->At("1"), page->At("chargePage"));
  ShowWhileOn(tabs->At("2"), page->At("perDayPage"));
  ShowWhileOn(tabs->At("3"), page->At("totalCharge"), showTotalChargeAmount);
  ShowWhileOn(GetNode()->At("page/chargeInfo/tips"), page->At("totalDiamond"), showDiamondCostPage);
  // Comes last, when the handlers are in place. Had the tab been on from the start, ShowWhileOn
  // has already matched its page.
  tabs->At("1")->GetComponent<Toggle>()->SetOn(true);
}

// The tiers are marked by what the role has spent, which may have changed, or be another role's, since they were
// filled.
void GameStore::OnEnable() {
  showGoldBuy();
  const Handle<Toggle> tiers = Utils::FindType<Toggle>(GetNode(), "page/chargeInfo/tips");
  // The toggle's state has not changed, so nothing would be raised by itself; raising it by hand
  // runs the handler that restarts the fill.
  if (tiers && tiers->IsOn()) tiers->onValueChanged.Raise(true);
}

void GameStore::ShowWhileOn(Handle<Node> toggle, Handle<Node> page, Fill refill) {
  const Handle<Toggle> control = toggle->GetComponent<Toggle>();
  const auto show = [self = Handle(this), page, refill](bool on) {
    page->SetActive(on);
    // Turning off only hides the page; a fill under way goes on.
    if (!on || !refill) return;
    // Keyed by the fill function. The previous run is stopped first, or two runs would write into
    // the same rows.
    Handle<RoutineRun>& running = self->_fills[refill];
    if (running) running->Stop();
    const Handle<UIManager> manager = UIManager::GetInstance();
    running = RoutineRun::Start(refill(self), manager ? Handle<Component>(manager) : Handle<Component>(self));
  };
  control->onValueChanged.Add(show);
  // Matches the page to the toggle's present state without starting a fill.
  page->SetActive(control->IsOn());
}

void GameStore::showGoldBuy() {
  Utils::CloseAllChild(content);
  Utils::FindType<Text>(GetNode(), "page/chargeInfo")
      ->SetText("当前元宝消费:" + Utils::NumShowChinese(SpentDiamonds()));
}

Routine GameStore::showDiamondCostPage(Handle<GameStore> self) {
  const Handle<Node> list = Utils::FindNode(self->GetNode(), "page/totalDiamond/view/con");
  const auto tiers = PlanTable::ConfigManager::GetInstance().GetConfigList<PlanTable::Kejin>();
  // One figure for the whole run, so all its rows are marked by the same spending.
  const int64_t spent = SpentDiamonds();
  int allowance = kUnreachedAllowance;
  int index = 0;
  for (const Ref<PlanTable::Kejin>& tier : tiers) {
    // The store may have gone while this waited.
    if (!self) co_return;
    Utils::ReloadViewListWithOldChild(list, &index, [&](Handle<Node> row) { ShowTier(row, *tier, spent); });
    // Checked after the row is drawn. The allowance falls from 5 to 0 over five unreached tiers,
    // and the sixth takes it to -1 and ends the run, so six are shown. Reached tiers leave it
    // alone.
    if (spent < tier->Spend && --allowance < 0) co_return;
    co_await NextFrame{};
  }
}

// What the total-charge page should offer is not settled, so it keeps its list empty.
Routine GameStore::showTotalChargeAmount([[maybe_unused]] Handle<GameStore> self) { co_await NextFrame{}; }

std::string GameStore::ShowPrice(int64_t fen) {
  // Whole yuan lose their decimals, and other prices have two: 605 gives "6.05", 50 gives "0.50"
  // and 0 gives "0".
  if (fen % 100 == 0) return std::to_string(fen / 100);
  return fmt::format("{:.2f}", static_cast<double>(fen) / 100);
}

DESCRIBE(GameStore) {
  type.Static("ShowPrice", &GameStore::ShowPrice);
  type.Method("showGoldBuy", &GameStore::showGoldBuy).Method("showPerDay", &GameStore::showPerDay);
}
