/*
 * Turns the player's saved choices into sale requests to the server. A switch writes its choice
 * straight to the settings store, and the store is read back when the panel opens, the level is
 * drawn or a sale is made, so no second copy can disagree with it. The manual sale filters the bag
 * here with Matches and sends the chosen items, while the automatic one sends the choices
 * themselves and leaves the picking to the server. Both ask the player to confirm first.
 */
#include "screens/character/item_sell.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/lookup.h"
#include "foundation/texts.h"
#include "foundation/wrapping.h"
#include "net/logic_service.h"
#include "net/player_cache.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "screens/character/role_package.h"
#include "ui/behaviours/btn_press.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

constexpr int32_t kRepeatMills = 100;

struct Quality {
  const ItemSell::Setting<bool>& setting;
  const char* toggle;
  const char* word;
};

// The position in this table is the item's starRank, which Matches uses as an index, so the order
// of the rows decides what is sold.
const Quality kQualities[] = {
    {ItemSell::zero, "1", "白色  "},
    {ItemSell::one, "2", "绿色  "},
    {ItemSell::two, "3", "蓝色  "},
    {ItemSell::three, "4", "红色  "},
};

// The four words, each empty while its class is off.
std::array<std::string, 4> Words() {
  std::array<std::string, 4> words;
  for (size_t i = 0; i < words.size(); ++i) words[i] = kQualities[i].setting.Get() ? kQualities[i].word : "";
  return words;
}

// What wearing it needs most of; 0 for nothing.
int32_t NeedOf(const PlanTable::Item& row) {
  // Starting from 0 keeps the result from going negative, and an item with no requirement counts
  // as needing 0.
  int32_t need = 0;
  for (const std::string& line : row.NeedLevel) need = std::max(need, Extend::SplitAttribute(line).value);
  return need;
}

// Each switch of the panel and the choice it stands for.
template <class Visit>
void EachSwitch(Handle<Node> panel, const Visit& visit) {
  for (const Quality& quality : kQualities) {
    visit(Utils::FindType<Toggle>(panel, std::string("page/btnGroup/") + quality.toggle), quality.setting);
  }
  visit(Utils::FindType<Toggle>(panel, "page/lvVal/medal"), ItemSell::medal);
  visit(Utils::FindType<Toggle>(panel, "page/drug"), ItemSell::sellDrug);
}

}  // namespace

// The role's id leads the key, so characters on one device keep their choices apart: the level of
// role 7 lies under "7auto_level".
template <class T>
std::string ItemSell::Setting<T>::Key() const {
  return std::to_string(ServerData::GetRoleUid()) + suffix;
}

template <class T>
T ItemSell::Setting<T>::Get() const {
  return PlayerCache::RestoreSetting<T>(Key());
}

template <class T>
void ItemSell::Setting<T>::Set(T value) const {
  PlayerCache::StoreSetting(Key(), value);
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here; a setting of a third type needs its own line.
template struct ItemSell::Setting<bool>;
template struct ItemSell::Setting<int32_t>;

bool ItemSell::Matches(const Item& item) {
  if (item.itemType <= EquipType::ItemTypeBook) return false;
  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(item.itemId);
  if (!row) return false;
  // A rank outside the table is refused before it is used as an index; with four rows only 0 to 3
  // pass.
  if (item.starRank < 0 || item.starRank >= std::ssize(kQualities)) return false;
  if (!kQualities[item.starRank].setting.Get()) return false;
  // A medal must pass its own switch as well as the one for its quality.
  if (item.itemType == EquipType::ItemTypeBlessMedal && !medal.Get()) return false;
  // The limit itself is not sold: at level 40 an item that needs 39 goes and one that needs 40
  // stays. A level never set reads as 0 and matches nothing, since no need is below 0.
  return NeedOf(*row) < level.Get();
}

void ItemSell::Awake() {
  const Handle<Node> panel = GetNode();
  Utils::HideOnClick(Utils::FindNode(panel, "bg"), panel);
  panel->SetActive(false);
  EachSwitch(panel, [](Handle<Toggle> toggle, const Setting<bool>& setting) {
    // The reference may be kept in the handler because it names a static setting, which lives as
    // long as the program.
    if (toggle) toggle->onValueChanged.Add([&setting](bool on) { setting.Set(on); });
  });
  Utils::OnPress(
      Utils::FindNode(panel, "page/lvVal/add"), [self = Handle(this)] { self->ChangeLevel(1); }, kRepeatMills);
  Utils::OnPress(
      Utils::FindNode(panel, "page/lvVal/desc"), [self = Handle(this)] { self->ChangeLevel(-1); }, kRepeatMills);
  Utils::ButtonEvent(Utils::FindNode(panel, "page/confirm"), [self = Handle(this)] { self->SellNow(); });
  Utils::ButtonEvent(Utils::FindNode(panel, "page/setAuto"), [self = Handle(this)] { self->SetAuto(); });
  Utils::ButtonEvent(Utils::FindNode(panel, "page/offAuto"), [self = Handle(this)] { self->OffAuto(); });
}

// The panel outlives a change of character, so it reads the choices again each time it opens.
void ItemSell::OnEnable() {
  // The switches are set silently, so that showing the stored choices does not run the handlers
  // that store them.
  EachSwitch(GetNode(), [](Handle<Toggle> toggle, const Setting<bool>& setting) {
    if (toggle) toggle->SetOnSilently(setting.Get());
  });
  ShowLevel();
}

void ItemSell::ShowLevel() {
  if (const auto text = Utils::FindType<Text>(GetNode(), "page/lvVal")) {
    text->SetText(fmt::format("{}        级以下", level.Get()));
  }
}

void ItemSell::ChangeLevel(int32_t step) {
  // No lower limit is applied, so the level can go below 0, where Matches takes nothing.
  level.Set(Utils::WrapAdd(level.Get(), step));
  ShowLevel();
}

void ItemSell::SellNow() {
  const auto words = Words();
  // The list is gathered when the player confirms, not when the dialog opens, so it holds what the
  // bag contains at that moment. Without a role it stays empty and no request is sent.
  const auto sell = [self = Handle(this)] {
    ServerData::Items list;
    if (const Ref<AccountInfo> role = ServerData::GetRoleData()) {
      std::ranges::copy_if(role->package->items, std::back_inserter(list),
                           [](const auto& item) { return Matches(*item); });
    }
    if (list.empty()) return ExtentOfTips::Fly("没有可以出售的装备");
    const auto fill = [list](ReqUsedItem& req) {
      req.useType = UseType::Sell;
      req.list = list;
    };
    // The answer comes later, when the panel may be gone; the bag is therefore looked up anew, and
    // the panel is closed only if its handle still holds.
    LogicService::GetInstance()->ReqUseItem(fill, [self](const Ref<ResUsedItem>&) {
      if (const auto bag = UIManager::GetUI<::RolePackage>(UIManager::UIType::RolePackage)) bag->Show();
      if (self) self->GetNode()->SetActive(false);
    });
  };
  ExtentOfTips::Confirm(fmt::format("手动出售将自动出售所有低于您等级{}以下 {}{}{}{}装备", level.Get(), words[0],
                                    words[1], words[2], words[3]),
                        sell);
}

void ItemSell::SetAuto() {
  const auto words = Words();
  const std::string notice =
      fmt::format("确定将自动出售设置为{}以下{}{}{}{}装备自动出售\n", level.Get(), words[0], words[1], words[2],
                  words[3]) +
      Utils::ColorText("该操作直接由系统控制回收装备，可能会导致您一些功能获得装备时直接变成金币，望周知", "yellow");
  // The callback needs no handle to the panel, because it reads only static settings, and it reads
  // them when the request is filled.
  ExtentOfTips::Confirm(notice, [] {
    const auto fill = [](ReqAutoGameOption& req) {
      req.containMedal = medal.Get();
      req.lv = level.Get();
      req.zero = zero.Get();
      req.one = one.Get();
      req.two = two.Get();
      req.three = three.Get();
    };
    LogicService::GetInstance()->net->SendAndListen<ReqAutoGameOption, ResAutoGameOption>(
        MsgId::AutoGameOption, fill, [](const auto&) { ExtentOfTips::Fly("设置成功", kYellow); }, true);
  });
}

void ItemSell::OffAuto() {
  ExtentOfTips::Confirm(
      "确定取消系统自动出售吗?\n取消后将系统数据全部重置成默认值，本地手动售卖数据不修改\n可以再次设置回原值", [] {
        // This is the message that SetAuto sends, left unfilled: its default values are what
        // cancel the automatic sale. The choices stored on the device stay as they are.
        LogicService::GetInstance()->net->SendAndListen<ReqAutoGameOption, ResAutoGameOption>(
            MsgId::AutoGameOption, [](ReqAutoGameOption&) {},
            [](const auto&) { ExtentOfTips::Fly("取消成功", kYellow); }, true);
      });
}

DESCRIBE(ItemSell) {}
