/*
 * Shows the role's name, level, portrait and experience, and lets the player change the name.
 * Awake finds the experience widgets and stores the component in instance, so it has to run before
 * FlashTopStateBar. The name button opens an input window that hands its text to Rename; when the
 * server's reply comes, the new name goes into the role data and the bar is drawn again from
 * there.
 */
#include "ui/top_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/resources_loader.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/core/utf8.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/tween/tweens.h"
#include "foundation/buttons.h"
#include "foundation/lookup.h"
#include "net/chat_service.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

constexpr size_t kLongestName = 5;
constexpr int64_t kRenamePrice = 1000;
constexpr float kExpSeconds = 1;

Handle<TopUI> instance;

Ref<Sprite> PortraitOf(int32_t job) {
  const char* figure = job == 1 ? "archer" : job == 2 ? "wizard" : "warrior";
  return ResourcesLoader::Load<Sprite>(fmt::format("figure/{}_head", figure), true);
}

// The result is false in every case, so that a check in Rename can tell the player and leave in
// one statement.
bool Refuse(const std::string& reason) {
  ExtentOfTips::Fly(reason);
  return false;
}

}  // namespace

Handle<TopUI> TopUI::GetInstance() { return instance; }

void TopUI::Awake() {
  instance = this;
  UIManager::SetUI(GetNode(), UIManager::UIType::TopUI, false);
  expBar = Utils::FindType<Image>(GetNode(), "exp/val");
  expVal = Utils::FindType<Text>(GetNode(), "exp/valText");
  Utils::ButtonEvent(GetNode()->At("nameBtn"), [] {
    const std::string notice = fmt::format("修改角色名需要{}元宝", kRenamePrice);
    // False from Rename keeps the window open with the typed text, for another try.
    TipsManager::GetInstance().InputWindows(notice, fmt::format("新名字，最多{}个字", kLongestName), Rename);
  });
}

void TopUI::FlashTopStateBar() {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  if (!role) return;
  Utils::FindType<Text>(GetNode(), "nameBtn/name")->SetText(role->name);
  Utils::FindType<Text>(GetNode(), "nameBtn/level")->SetText(fmt::format("{}级", role->level));
  const Handle<Image> head = Utils::FindType<Image>(GetNode(), "nameBtn/portrait/head");
  head->SetSprite(PortraitOf(role->job));
  head->SetEnabled(head->GetSprite() != nullptr);

  // A level with no way up shows a full bar.
  const auto row = extendOfConfig::GetConfigById<PlanTable::LvCnf>(role->level);
  const int64_t need = row ? row->upNeed : 0;
  // With 50 of 200 the bar fills to 0.25; 300 of 200 gives 1.5, which the clamp below cuts to 1.
  const double share = need > 0 ? static_cast<double>(role->curExp) / static_cast<double>(need) : 1;
  // A fill still running from the last call would pull the bar towards its old share.
  Tween::KillAllOf(expBar);
  Tweens::Fill(expBar, static_cast<float>(std::clamp(share, 0.0, 1.0)), kExpSeconds);
  expVal->SetText(need > 0 ? fmt::format("{}/{}", role->curExp, need) : std::to_string(role->curExp));
}

bool TopUI::Rename(const std::string& name) {
  bool illegal = false;
  ChatService::maskWords(name, illegal);
  if (illegal) return Refuse("取个名字你也调皮？");
  if (name.empty() || Utf8::Length(name) > kLongestName) return Refuse("名字也太长了吧");
  if (ServerData::diamondCnt() <= kRenamePrice) return Refuse("元宝不足");

  const auto fill = [&](ReqAlterName& req) { req.name = name; };
  // The reply comes after Rename has returned, so the name is captured by value.
  const auto takeName = [name](const auto&) {
    ServerData::GetRoleData()->name = name;
    instance->FlashTopStateBar();
  };
  LogicService::GetInstance()->net->SendAndListen<ReqAlterName, ResAlterName>(MsgId::AlterName, fill, takeName, true);
  return true;
}

DESCRIBE(TopUI) {}
