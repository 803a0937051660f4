#include "screens/account/login.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"
#include "engine/device/preferences.h"
#include "engine/device/secrets.h"
#include "engine/draw/text.h"
#include "engine/sound/mixer.h"
#include "engine/widgets/input_field.h"
#include "foundation/buttons.h"
#include "foundation/event_center.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/lookup.h"
#include "foundation/texts.h"
#include "net/chat_service.h"
#include "net/logic_service.h"
#include "net/login_service.h"
#include "net/player_cache.h"
#include "net/server_address.h"
#include "screens/account/server_list.h"
#include "ui/markers.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/login.h"

using namespace Engine;
using LoginSer::ResChooseGameSer;
using Server = LoginSer::ServerInfo;

namespace {

constexpr auto kCannotConnect = "连接失败，请重新登录";
constexpr size_t kLongestAccount = 20;
constexpr size_t kLongestPassword = 30;
// Where the desktop's secret store keeps the password of the last successful login, beside its account.
constexpr const char* kPasswordSecret = "password";
// Where an earlier version of the client kept that password in the clear.
constexpr const char* kLegacyPassword = "userPwd";

bool TooLong(const std::string& text, size_t limit) { return Utf8::Length(text) > limit; }

// The password that an earlier version left in the settings, in the clear. It leaves them at its first reading,
// whether it can be read or not. Whatever the setting holds stays out of the log.
std::optional<std::string> TakeLegacyPassword() {
  if (!PlayerCache::HasKey(kLegacyPassword)) return std::nullopt;
  std::optional<std::string> password;
  try {
    const auto stored = Json::Read<PlayerCache::SaveBean>(Preferences::GetString(kLegacyPassword));
    if (const auto* text = stored.Data.If<std::string>()) password = *text;
  } catch (const std::exception&) {
  }
  PlayerCache::RemoveKey(kLegacyPassword);
  if (!password) Log::Warning("the password that an earlier version remembered cannot be read, and is dropped");
  return password;
}

// The servers highest index first; those of equal index as the reply lists them.
std::vector<Ref<Server>> InShownOrder(std::vector<Ref<Server>> servers) {
  std::ranges::stable_sort(servers, std::ranges::greater(), [](const Ref<Server>& server) { return server->index; });
  return servers;
}

}  // namespace

void Login::Awake() {
  UIManager::SetUI(GetNode(), UIManager::UIType::Login, false);
  Mixer::SetMasterVolume(PlayerCache::HasKey("gameVolume") ? PlayerCache::RestoreSetting<float>("gameVolume") : 1.0f);
  _rememberedAccount = PlayerCache::RestoreSetting<std::string>("userAccount");
  Input("prelogin/account")->SetText(_rememberedAccount);
  // A password is shown only beside its account: without one remembered, there is nothing to look for.
  if (!_rememberedAccount.empty()) {
    _passwordLookup = Secrets::Lookup(kPasswordSecret, _rememberedAccount);
    _legacyLookup = Secrets::Lookup(kPasswordSecret);
  }
  _legacyPassword = TakeLegacyPassword();
  if (_rememberedAccount.empty()) _legacyPassword.reset();

  Utils::ButtonEvent(Panel("prelogin")->At("loginBtn"), [this] { CheckLogin(); });
  Utils::ButtonEvent(Panel("prelogin")->At("regiterBtn"), [this] { Switch("prelogin", "assign"); });
  Utils::ButtonEvent(Panel("assign")->At("backBtn"), [this] { Switch("assign", "prelogin"); });
  Utils::ButtonEvent(Panel("assign")->At("btn"), [this] { CheckRegistration(); });
  bulletin();
  changePwdPage();
}

// The secret store answers in a later frame.
void Login::Update() {
  if (_passwordLookup && _passwordLookup->IsDone() && _legacyLookup->IsDone()) ShowRememberedPassword();
  if (_passwordSave && _passwordSave->IsDone()) {
    _passwordSave = nullptr;
    if (_nextPassword) {
      const auto [account, pwd] = *std::exchange(_nextPassword, std::nullopt);
      RememberPassword(account, pwd);
    }
  }
}

void Login::ShowRememberedPassword() {
  std::optional<std::string> password = std::exchange(_passwordLookup, nullptr)->Found();
  // Earlier versions kept one password, under no account, in the store and before that in the settings; it was
  // that of the account the settings remember, and is filed under it now, which forgets the old one. The store's
  // was written after the settings' was taken out of them. A login in the meantime has filed a newer password.
  const std::optional<std::string> legacy = std::exchange(_legacyLookup, nullptr)->Found();
  if (!password && (legacy || _legacyPassword)) {
    password = legacy ? legacy : _legacyPassword;
    if (!_passwordSave) RememberPassword(_rememberedAccount, *password);
  }
  _legacyPassword.reset();
  // What the player began to type in the meantime wins, and a password belongs beside its own account only.
  const Handle<InputField> input = Input("prelogin/pwd");
  const bool sameAccount = Input("prelogin/account")->GetText() == _rememberedAccount;
  if (password && sameAccount && input->GetText().empty()) input->SetText(*password);
}

Handle<Node> Login::Panel(std::string_view name) const { return GetNode()->At(name); }

Handle<InputField> Login::Input(std::string_view path) const { return Utils::FindType<InputField>(GetNode(), path); }

void Login::Switch(std::string_view from, std::string_view to) const {
  Panel(from)->SetActive(false);
  Panel(to)->SetActive(true);
}

void Login::CheckLogin() {
  const std::string account = Input("prelogin/account")->GetText();
  const std::string pwd = Input("prelogin/pwd")->GetText();
  if (account.empty() || pwd.empty()) return ExtentOfTips::Fly("账号和密码不能为空");
  if (TooLong(account, kLongestAccount)) return ExtentOfTips::Fly("账号不符合规范");
  if (TooLong(pwd, kLongestPassword)) return ExtentOfTips::Fly("密码不符合规范");
  loginSer(account, pwd);
}

void Login::loginSer(const std::string& accountStr, const std::string& pwdStr) {
  Utils::ButtonEvent(Panel("serverList")->At("backBtn"), [this] { serverBackToLogin(); });
  const Handle<Login> self = this;
  LoginService::GetInstance()->LoginToServer(accountStr, pwdStr, [self, accountStr, pwdStr](const auto& reply) {
    self->Switch("prelogin", "serverList");
    self->RememberPassword(accountStr, pwdStr);
    PlayerCache::StoreSetting("userAccount", accountStr);
    self->FillServerList(reply->serverList);
  });
  Utils::ButtonEvent(Panel("serverList")->At("startBtn"), [this] { EnterChosenServer(); });
}

void Login::RememberPassword(const std::string& account, const std::string& pwd) {
  // A task let go of breaks its call off, so each is kept until it is done. One at a time, so that the last
  // password given is the one that stays; a store that fails has said so in the log, and nothing is remembered.
  // The store keeps that of the last login only, filed under its account.
  if (_passwordSave) {
    _nextPassword = {account, pwd};
    return;
  }
  _passwordSave = Secrets::Replace(kPasswordSecret, pwd, account);
}

void Login::FillServerList(const std::vector<Ref<Server>>& servers) {
  std::vector<Ref<Server>> shown = InShownOrder(servers);
  // The server last played on leads the list, chosen; of several, the last.
  auto remembered = shown.end();
  for (auto server = shown.begin(); server != shown.end(); ++server) {
    if (!(*server)->last) continue;
    ServerList::Remember(**server);
    remembered = server;
  }
  if (remembered != shown.end()) std::rotate(shown.begin(), remembered, remembered + 1);
  Panel("serverList")->At("listOfSer")->GetComponent<ServerList>()->Fill(std::move(shown));
}

void Login::serverBackToLogin() { Switch("serverList", "prelogin"); }

void Login::EnterChosenServer() {
  const auto name = PlayerCache::RestoreSetting<std::string>("lastSelectServerName");
  const auto uid = PlayerCache::RestoreSetting<std::string>("lastSelectServerUid");
  if (name.empty()) return ExtentOfTips::Fly("未选择服务器");

  const Handle<Login> self = this;
  const auto enter = [self, uid] {
    LoginService::GetInstance()->SwitchToServer(uid, [self](const Ref<ResChooseGameSer>& reply) {
      // The login link stays open, so that the player can log in again at once.
      const ServerAddress logic{reply->addr, reply->port};
      if (!logic.CanConnect()) {
        Log::Warning("the game server's address " + logic.Describe() + " is unusable");
        return ExtentOfTips::Alert(kCannotConnect, [self] {
          if (self) self->serverBackToLogin();
        });
      }
      LoginService::GetInstance()->CloseNet();
      ChatService::InitSer(reply->chatAddr, reply->chatPort);
      const auto entered = [self] {
        if (self) self->GetNode()->SetActive(false);
        UIManager::GetInstance()->EnterGame();
      };
      LogicService::GetInstance()->StartNet(reply->addr, reply->port, reply->token, entered, BackToLogin);
    });
  };
  ExtentOfTips::Confirm("是否进入" + Utils::ColorText(name, "yellow"), enter);
}

// Nothing changes on screen until the login server answers; without it the player stays where they are.
void Login::BackToLogin() {
  LogicService::GetInstance()->net->CloseAll();
  if (const Ref<Socket_Tcp> chat = ChatService::GetInstance()->net) chat->CloseAll();
  LoginService::GetInstance()->Reconnect([] {
    const Handle<Login> login = UIManager::GetUI<Login>(UIManager::UIType::Login);
    if (!login) return;
    login->serverBackToLogin();
    login->GetNode()->SetActive(true);
    login->GetNode()->SetAsLastSibling();
  });
}

void Login::changePwdPage() {
  Utils::ButtonEvent(Panel("prelogin")->At("changePwdBtn"), [this] { Switch("prelogin", "pwdPage"); });
  Utils::ButtonEvent(Panel("pwdPage")->At("backBtn"), [this] { Switch("pwdPage", "prelogin"); });
  Utils::ButtonEvent(Panel("pwdPage")->At("btn"), [this] { CheckNewPassword(); });
}

void Login::CheckNewPassword() {
  const std::string account = Input("pwdPage/account")->GetText();
  const std::string oldPwd = Input("pwdPage/oldInput")->GetText();
  const std::string newPwd = Input("pwdPage/pwd1")->GetText();
  if (account.empty()) return ExtentOfTips::Fly("账号名不能为空");
  if (TooLong(account, kLongestAccount)) return ExtentOfTips::Fly("账号名不符合规则");
  if (TooLong(oldPwd, kLongestPassword)) return ExtentOfTips::Fly("老密码长度不符合规则");
  if (newPwd.empty() || TooLong(newPwd, kLongestPassword)) return ExtentOfTips::Fly("新密码不符合规则");
  if (newPwd != Input("pwdPage/pwd2")->GetText()) return ExtentOfTips::Fly("两次新密码不相同");

  const Handle<Login> self = this;
  LoginService::GetInstance()->ModifyPwd(account, oldPwd, newPwd, [self, account, newPwd](const auto&) {
    if (self) self->TakeNewPassword(account, newPwd);
    ExtentOfTips::Alert("密码修改成功，请牢记密码", [self] {
      if (self) self->Switch("pwdPage", "prelogin");
    });
  });
}

// The old password no longer opens the account: the login panel, and the store when it remembers this account, hold
// the new one, and the change page forgets what was typed into it.
void Login::TakeNewPassword(const std::string& account, const std::string& pwd) {
  for (const char* input : {"pwdPage/oldInput", "pwdPage/pwd1", "pwdPage/pwd2"}) Input(input)->SetText("");
  Input("prelogin/account")->SetText(account);
  Input("prelogin/pwd")->SetText(pwd);
  if (PlayerCache::RestoreSetting<std::string>("userAccount") == account) RememberPassword(account, pwd);
}

void Login::CheckRegistration() {
  const std::string account = Input("assign/account")->GetText();
  const std::string pwd = Input("assign/pwd1")->GetText();
  if (pwd != Input("assign/pwd2")->GetText()) return ExtentOfTips::Fly("两次密码不相同");
  if (pwd.empty() || TooLong(pwd, kLongestPassword)) return ExtentOfTips::Fly("密码不符合规范");
  if (account.empty() || TooLong(account, kLongestAccount) || account.find(' ') != std::string::npos) {
    return ExtentOfTips::Fly("账号不符合规范");
  }

  const Handle<Login> self = this;
  LoginService::GetInstance()->CreateAccount(account, pwd, [self, account, pwd](const auto&) {
    const auto takeNewAccount = [self, account, pwd] {
      if (!self) return;
      for (const char* input : {"assign/account", "assign/pwd1", "assign/pwd2"}) self->Input(input)->SetText("");
      self->Input("prelogin/account")->SetText(account);
      self->Input("prelogin/pwd")->SetText(pwd);
      self->Switch("assign", "prelogin");
    };
    ExtentOfTips::Alert("注册成功", takeNewAccount, true);
  });
}

void Login::bulletin() {
  _seenBulletin = PlayerCache::RestoreSetting<std::string>("bulletin");
  const Handle<Node> button = GetNode()->At("bulletinBtn");
  const Handle<Node> page = Panel("bulletin");
  EventCenter::EM::Singleton().Add(EventCenter::EType::BulletinChange, this, [this, button, page] {
    const std::string& line = LoginService::GetInstance()->bulletin;
    Utils::FindType<Text>(GetNode(), "bulletin/page/text/v/c/content")->SetText(line);
    Utils::HideOnClick(page->At("page/close"), page);
    if (line == _seenBulletin) return;
    Extend::SetOnRedDot(button);
    PlayerCache::StoreSetting("bulletin", line);
  });
  Utils::ButtonEvent(button, [button, page] {
    Extend::SetRedDotOff(button);
    page->SetActive(true);
  });
}

DESCRIBE(Login) { type.Method("loginSer", &Login::loginSer).Method("serverBackToLogin", &Login::serverBackToLogin); }
