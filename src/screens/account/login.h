// The first screen of the game: log in, register, change the password, read the bulletin and choose a server.
#pragma once

#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/login_fwd.h"

namespace Engine {
class InputField;
class Node;
class SecretTask;
}  // namespace Engine

class Login final : public Engine::Component {
 public:
  // Closes the game's links and, once a new login link stands, shows the login panel in front of everything.
  static void BackToLogin();

  void loginSer(const std::string& accountStr, const std::string& pwdStr);
  void serverBackToLogin();
  void changePwdPage();
  void bulletin();

 private:
  void Awake() override;
  void Update() override;

  Handle<Engine::Node> Panel(std::string_view name) const;
  Handle<Engine::InputField> Input(std::string_view path) const;
  void Switch(std::string_view from, std::string_view to) const;

  void CheckLogin();
  void CheckRegistration();
  void CheckNewPassword();
  void FillServerList(const std::vector<Ref<LoginSer::ServerInfo>>& servers);
  void EnterChosenServer();
  void TakeNewPassword(const std::string& account, const std::string& pwd);
  void RememberPassword(const std::string& account, const std::string& pwd);
  void ShowRememberedPassword();

  // The account of the last successful login, as the settings held it at wake.
  std::string _rememberedAccount;
  // Its password, and the one that earlier versions kept under no account.
  Ref<Engine::SecretTask> _passwordLookup, _legacyLookup;
  Ref<Engine::SecretTask> _passwordSave;
  // Given while the save before it was still under way: the account and its password.
  std::optional<std::pair<std::string, std::string>> _nextPassword;
  // Taken out of the settings at wake; it goes into the store when the store holds no password.
  std::optional<std::string> _legacyPassword;
  std::string _seenBulletin;
};
