#include "screens/town/town_page.h"

#include "content/tables/config_manager.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/server_data.h"
#include "ui/markers.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"

using namespace Engine;

namespace {

// The pages that only their tab shows; the shop stays as it was until its tab is turned on.
constexpr const char* kHiddenAtOpening[] = {"strength", "storagePage", "MailBoxPage", "equipRefine", "bookStore"};

struct Tab {
  const char* text;
  const char* page;
  bool gated = false;
};

// Whether the role may use the smithy and the mystery man. The gate shows the player why not.
bool StrengthOpen() {
  const auto row = UIManager::GetSystemUnlockCnf(UIManager::SystemType::EquipStrength);
  return !row || !ServerData::GetRoleData() || ServerData::GetRoleLv() >= row->OpenCross;
}

}  // namespace

Handle<TownPage> TownPage::instance;

void TownPage::Awake() {
  instance = this;
  auto& events = EventCenter::EM::Singleton();
  // The red dot follows the mail box, whether the mailbox changed it or a new mail came.
  for (const auto change : {EventCenter::EType::Mail_StateChanged, EventCenter::EType::NewMail_Received}) {
    events.Add(change, this, [self = Handle(this)] {
      if (self->GetNode()->IsActiveInTree()) self->MarkWaitingMail();
    });
  }
  events.Add(EventCenter::EType::LevelUp, this, [this] { GateTabs(true); });
  events.Add(EventCenter::EType::GameReconnected, this, [this] { GateTabs(false); });
  events.Add(UIManager::kGameEntered, this, [this] { GateTabs(false); });
}

// A page may close itself, as the post station does with its ×. The town then goes back to its first tab rather than
// stand blank under a tab that is still on, and so cannot be tapped to show its page again.
void TownPage::Update() {
  for (const auto& [toggle, page] : _pages) {
    if (toggle && toggle != _firstTab && toggle->IsOn() && page && !page->IsActive()) return _firstTab->SetOn(true);
  }
}

void TownPage::MarkWaitingMail() const {
  if (!mailToggleBtn) return;
  ServerData::HaveNotTakeMail() ? Extend::SetOnRedDot(mailToggleBtn) : Extend::SetRedDotOff(mailToggleBtn);
}

void TownPage::OnEnable() {
  const Ref<PlanTable::GameTown> town = PlanTable::ConfigManager::GetInstance().GetTownById(curTown);
  if (!town) return;

  const Handle<Node> tabs = Utils::FindNode(GetNode(), "btnGroup/Viewport/Content");
  const Handle<Node> pages = Utils::FindNode(GetNode(), "contentView");
  Utils::CloseAllChild(tabs);
  for (const char* page : kHiddenAtOpening) pages->At(page)->SetActive(false);
  _pages.clear();

  std::vector<Tab> offered{{"商店", "shopList"}, {"驿站", "MailBoxPage"}};
  if (town->Storage) offered.push_back({"仓库", "storagePage"});
  if (town->CanStrength) offered.push_back({"铁匠铺", "strength", true});
  if (town->HasEquipRefine) offered.push_back({"神秘人", "equipRefine", true});

  int index = 0;
  Handle<Toggle> first;
  _gatedTabs.clear();
  for (const Tab& tab : offered) {
    Utils::ReloadViewListWithOldChild(tabs, &index, [&](Handle<Node> row) {
      Utils::FindType<Text>(row, "Text")->SetText(tab.text);
      const Handle<Toggle> toggle = row->GetComponent<Toggle>();
      toggle->onValueChanged.Clear();
      toggle->onValueChanged.Add([page = pages->At(tab.page)](bool on) { page->SetActive(on); });
      _pages.emplace_back(toggle, pages->At(tab.page));
      if (!first) first = toggle;
      if (tab.page == std::string_view("MailBoxPage")) {
        mailToggleBtn = row;
        MarkWaitingMail();
      }
      // The row may have shown a gated tab of another town.
      Extend::SetLockOff(row);
      if (tab.gated) _gatedTabs.push_back(row);
    });
  }
  _firstTab = first;
  GateTabs(false);
  first->SetOn(true);
}

// The gate belongs to the tab, not to the list row that shows it now: a row that shows another tab later, or none,
// is left alone.
void TownPage::GateTabs(bool announceUnlock) {
  const bool open = StrengthOpen();
  for (const Handle<Node> row : _gatedTabs) {
    if (!row) continue;
    if (open) {
      Extend::SetLockOff(row);
      row->SetActive(true);
    } else {
      // Hidden before its mark shows, which needs a picture.
      row->SetActive(false);
      Extend::SetOnLock(row);
    }
  }
  if (announceUnlock && open && _strengthLocked) {
    const auto row = UIManager::GetSystemUnlockCnf(UIManager::SystemType::EquipStrength);
    for (size_t i = 0; row && i < _gatedTabs.size(); ++i) ExtentOfTips::Fly(row->name + "已解锁", kYellow);
  }
  _strengthLocked = !open;
}

DESCRIBE(TownPage) {
  type.Field("curTown", &TownPage::curTown);
  type.StaticProperty("instance", [] { return TownPage::instance; });
}
