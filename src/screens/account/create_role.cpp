/*
 * Lets the player pick a job and a name, then asks the logic server for the role. Awake wires the
 * buttons and toggles, which only change the name field and `_job`; Create reads both when the
 * player confirms. The server's reply stores the role, starts the loading page, removes this
 * screen and starts the chat.
 */
#include "screens/account/create_role.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/lookup.h"
#include "net/chat_service.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;

namespace {

// The position is the job number sent to the server, so the order matters.
constexpr const char* kJobs[] = {"job/warrior", "job/archer", "job/wizard"};

}  // namespace

void CreateRole::Awake() {
  _name = Utils::FindType<InputField>(GetNode(), "roleName");
  randomName();
  Utils::ButtonEvent(GetNode()->At("random"), [this] { randomName(); });
  _job = 0;
  for (int32_t job = 0; job < static_cast<int32_t>(std::size(kJobs)); ++job) {
    const Handle<Toggle> toggle = Utils::FindType<Toggle>(GetNode(), kJobs[job]);
    if (!toggle) continue;
    toggle->onValueChanged.Add([this, job](bool on) {
      // A toggle also reports being switched off, which must not overwrite the job just chosen.
      if (on) _job = job;
    });
  }
  Utils::ButtonEvent(GetNode()->At("check"), [this] { Create(); });
}

void CreateRole::randomName() {
  const auto& surname = firName[Random::Range(0, static_cast<int>(kSurnames))];
  const auto& givenName = secondName[Random::Range(0, static_cast<int>(kGivenNames))];
  _name->SetText(std::string(surname) + std::string(givenName));
}

void CreateRole::Create() {
  const std::string name = _name->GetText();
  bool illegal = false;
  // Only the flag counts here: the masked text is dropped, and an illegal name is refused rather
  // than altered.
  ChatService::maskWords(name, illegal);
  if (illegal) return ExtentOfTips::Fly("名字不合法");

  const auto fill = [this](LogicSer::ReqCreateNewRole& req) {
    req.name = _name->GetText();
    req.job = _job;
  };
  // The reply comes in a later step, when this screen may be gone, so it holds a handle and checks
  // it before destroying the node.
  LogicService::GetInstance()->CreateRole(fill, [self = Handle(this)](const Ref<LogicSer::ResCreateNewRole>& res) {
    // The new role is in place before its way into the game starts, as for a role that logs in.
    ServerData::SetRoleData(res->info, true);
    UIManager::GetInstance()->StartLoadingPage();
    if (self) self->GetNode()->Destroy();
    ChatService::GetInstance()->StartServer();
  });
}

DESCRIBE(CreateRole) { type.Method("randomName", &CreateRole::randomName); }
