// The screen manager's road from a standing logic connection to the main screens.
#include "content/resources_loader.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/draw/image.h"
#include "engine/scene/routine.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/chat_service.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "ui/markers.h"
#include "ui/red_packets.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using EventCenter::EM;
using EventCenter::EType;
using UIType = UIManager::UIType;

namespace {

// The pages that slide in over the battle page, in the order in which they are made.
struct Page {
  const char* prefab;
  UIType type;
  const char* toggle;
};

constexpr Page kPages[] = {
    {"prefab/gift/giftPage", UIType::MapPage, "giftBtn"},
    {"prefab/role/rolePage", UIType::RolePage, "roleBtn"},
    {"prefab/gamePlay/GamePlay", UIType::GamePlay, "mainTownBtn"},
    {"prefab/option/option", UIType::OptionPage, "optionBtn"},
};

// The bar counts this many steps that never come, so it is not seen to stand full.
constexpr int kSpareSteps = 5;
constexpr float kProgressSeconds = 0.2f;

// Empty for a template that is missing or broken, which has been logged; the game goes on without that screen.
Handle<Node> Make(const std::string& path, Handle<Node> parent) {
  Ref<Template> prefab;
  Guard(path, [&] { prefab = ResourcesLoader::Load<Template>(path, true); });
  return prefab ? prefab->Instantiate(parent) : nullptr;
}

bool MakeScreen(const std::string& path, Handle<Node> parent, UIType type, bool hidden) {
  const Handle<Node> screen = Make(path, parent);
  if (screen) UIManager::SetUI(screen, type, hidden);
  return !!screen;
}

void HideScreen(UIType type) {
  if (const Handle<Node> screen = UIManager::GetUI(type)) screen->SetActive(false);
}

void MarkNewChat(Handle<Toggle> toggle) {
  const Handle<Node> tab = toggle->GetNode();
  EM::Singleton().Add(EType::NewChat, toggle, [toggle, tab] {
    const Handle<Node> chat = UIManager::GetUI(UIType::ChatPage);
    if (!(chat && chat->IsActiveInTree()) && !toggle->IsOn()) Extend::SetOnRedDot(tab);
  });
  toggle->onValueChanged.Add([tab](bool on) {
    if (on) Extend::SetRedDotOff(tab);
  });
}

void MarkNewMail(Handle<Toggle> toggle) {
  const Handle<Node> tab = toggle->GetNode();
  const auto markWaitingMail = [tab] {
    if (ServerData::HaveNotTakeMail()) Extend::SetOnRedDot(tab);
  };
  EM::Singleton().Add(EType::NewMail_Received, toggle, [tab] { Extend::SetOnRedDot(tab); });
  // The mail list may come after the page is made.
  EM::Singleton().Add(UIManager::kGameEntered, toggle, markWaitingMail);
  markWaitingMail();
  toggle->onValueChanged.Add([tab, markWaitingMail](bool on) { on ? Extend::SetRedDotOff(tab) : markWaitingMail(); });
}

void MakePage(const Page& page, Handle<Node> parent, Handle<Node> bar) {
  if (!MakeScreen(page.prefab, parent, page.type, true)) return;
  const Handle<Toggle> toggle = Utils::FindType<Toggle>(bar, page.toggle);
  if (!toggle) return;
  if (page.type == UIType::MapPage) MarkNewMail(toggle);
  toggle->onValueChanged.Add(
      [type = page.type](bool on) { on ? UIManager::OpenPanel(type) : UIManager::ClosePanel(type); });
}

// With no tween left on it.
Handle<Image> StoppedBar(Handle<Node> loadingPage) {
  const Handle<Image> bar = loadingPage->At("bar/val")->GetComponent<Image>();
  Tween::KillAllOf(bar);
  return bar;
}

}  // namespace

void UIManager::EnterGame() {
  ShowLoadingPage();
  LogicService::GetInstance()->LoginToSer([self = Handle(this)](const Ref<ResLogin>& res) {
    if (res->isNewHuman) {
      // A repeated answer, after a reconnect or from a server gone wrong, shows the screen that is already there.
      Handle<Node> creation = Utils::GetCanvas()->Find("createRole");
      if (!creation) creation = Make("prefab/createRole/createRole", Utils::GetCanvas());
      if (creation) creation->SetActive(true);
      return;
    }
    ServerData::SetRoleData(res->info, false);
    self->StartLoadingPage();
    ChatService::GetInstance()->StartServer();
  });
}

// One sequence at a time. A sequence under way when the player logged in anew, after its link was given up, asks
// again for what it still waits for.
void UIManager::StartLoadingPage() {
  if (completLoading) return ResumeLoading();
  StartRoutine(loadAllPage());
}

Routine UIManager::loadAllPage() {
  ShowLoadingPage();
  _awaited.clear();
  for (const LoadingStep step : {LoadingStep::Storage, LoadingStep::Collection, LoadingStep::Mail}) AwaitStep(step);
  RequestRoleData();
  completLoading = [this] { FinishLoading(); };
  if (std::exchange(lastLoad, true)) co_return ResetScreens(_lastRole == ServerData::GetRoleUid());

  ListenForRedPackets(GetNode()->At("hongbaopool"));
  LogicService::GetInstance()->net->RegistFunc<ResGameInstanceData>(
      MsgId::GameInstanceData, [](const Ref<ResGameInstanceData>&) { EM::Singleton().Invoke(kInstanceRefresh); });
  AwaitStep(LoadingStep::Screens);
  Make("prefab/item/itemShow", GetNode());
  co_await NextFrame{};

  MakeScreen("prefab/battle/battlePage", uiGroup, UIType::BattlePage, false);
  battleToggleBtn = Utils::FindType<Toggle>(btnGroup, "battleBtn");
  if (battleToggleBtn) MarkNewChat(battleToggleBtn);
  co_await NextFrame{};

  for (const Page& page : kPages) {
    MakePage(page, uiGroup, btnGroup);
    co_await NextFrame{};
  }

  CompleteStep(LoadingStep::Screens);
  MakeScreen("prefab/gameShop/gameShop", GetNode(), UIType::GameShop, true);
  MakeScreen("prefab/chat/chat", GetNode(), UIType::ChatPage, true);
  LogicService::GetInstance()->ReqOfflineReward(nullptr);
}

void UIManager::CompleteOneLoading() {
  ++completeCnt;
  const float progress = static_cast<float>(completeCnt) / static_cast<float>(loadingCnt + kSpareSteps);
  Tweens::Fill(StoppedBar(loadingPage), progress, kProgressSeconds);
  if (completeCnt < loadingCnt) return;
  loadingCnt = completeCnt = 0;
  if (const Action complete = std::exchange(completLoading, nullptr)) complete();
}

void UIManager::ShowLoadingPage() {
  loadingPage->SetActive(true);
  loadingPage->SetAsLastSibling();
  StoppedBar(loadingPage)->SetFillAmount(0);
}

void UIManager::AwaitStep(LoadingStep step) {
  if (_awaited.insert(step).second) PlusPlusLoadingCnt();
}

void UIManager::CompleteStep(LoadingStep step) {
  if (_awaited.erase(step) > 0) CompleteOneLoading();
}

void UIManager::RequestRoleData() {
  const Handle<LogicService> logic = LogicService::GetInstance();
  const Handle<UIManager> self = this;

  if (_awaited.contains(LoadingStep::Storage)) {
    logic->ReqGetStorageData([self](const Ref<ResGetStorageData>& res) {
      ServerData::GetStorage().clear();
      ServerData::SetStorageData(res->list);
      self->CompleteStep(LoadingStep::Storage);
    });
  }
  if (_awaited.contains(LoadingStep::Collection)) {
    logic->ReqEquipCollectionInfo([self](const Ref<ResEquipCollectionInfo>& res) {
      ServerData::ResEquipCollectionInfo() = res;
      self->CompleteStep(LoadingStep::Collection);
    });
  }
  if (_awaited.contains(LoadingStep::Mail)) {
    logic->ReqMailList([self](const Ref<ResMailList>& res) {
      ServerData::SetMailBox(res->mailList);
      self->CompleteStep(LoadingStep::Mail);
    });
  }
}

// The screens are as the last role left them, with the settings in front. Red packets that another role was
// offered are not this one's to take, and the places where another role had scrolled its lists are not this one's.
void UIManager::ResetScreens(bool sameRole) {
  if (battleToggleBtn) battleToggleBtn->SetOnSilently(true);
  for (const Page& page : kPages) HideScreen(page.type);
  HideScreen(UIType::GameShop);
  HideScreen(UIType::ChatPage);
  for (const Handle<Node> tab : btnGroup->Children()) Extend::SetRedDotOff(tab);
  if (sameRole) return;
  Utils::CloseAllChild(GetNode()->At("hongbaopool"), true);
  for (const Handle<ScrollView> list : GetNode()->GetComponentsInChildren<ScrollView>(true)) list->SetPosition({0, 1});
}

void UIManager::FinishLoading() {
  _lastRole = ServerData::GetRoleUid();
  LogicService::GetInstance()->EnterGame(nullptr);
  loadingPage->SetActive(false);
  EM::Singleton().Invoke(kGameEntered);
}

// The answers that the loading page still waited for were lost with the connection. The sequence goes on.
void UIManager::ResumeLoading() {
  if (completLoading) RequestRoleData();
}
