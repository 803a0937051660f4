// The client of the login server: accounts, the list of game servers, and the token for the chosen one.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "net/server_address.h"
#include "net/socket_tcp.h"
#include "wire/messages/login_fwd.h"

// Connects when it wakes, and asks for the bulletin.
class LoginService final : public Engine::Component {
 public:
  static constexpr int32_t version = 4000;
  static constexpr std::string_view addrFileName = "addr_qev";

  static Handle<LoginService> GetInstance();
  // In place of the shipped address. Call it before the service wakes.
  static void UseServer(ServerAddress address);

  void LoginToServer(const std::string& account, const std::string& pwd, Reply<LoginSer::ResLoginToSer> call);
  // `args` is "userId,sign,timeStamp,channel". With fewer parts it throws and sends nothing.
  void SDKLoginToServer(const std::string& args, Reply<LoginSer::ResSDKLogin> call);
  void SwitchToServer(const std::string& serUid, Reply<LoginSer::ResChooseGameSer> res);
  void CreateAccount(const std::string& account, const std::string& pwd, Reply<LoginSer::ResRegisterNewUser> call);
  void ModifyPwd(const std::string& account, const std::string& oldPwd, const std::string& newPwd,
                 Reply<LoginSer::ResChangePwd> callback);

  void CloseNet();
  // A new connection, for the return to the login screen. `connect` runs once it first stands.
  void Reconnect(Engine::Action connect);
  // Fetches a fresh token by replaying the last login and choice of server on a connection of its own. `failed` runs
  // instead when the server cannot be reached, hangs up, refuses or answers nonsense.
  void ConnectToLogin(Handle<Engine::Node> transform, std::function<void(const std::string&)> onconnect,
                      Engine::Action failed = {});

  Ref<Socket_Tcp> net;
  // On a desktop, prefers the address in the settings to the shipped one.
  bool useDefault = false;
  std::string bulletin;

 private:
  void Awake() override;

  void ConnectFirst(ServerAddress address);
  void Open(Handle<Engine::Node> node, Engine::Action connected);
  // A link that the player logs in on: a loss is asked about, and refusals are shown.
  void OpenForTheLoginScreen(Engine::Action firstStanding);
  void AskForBulletin();

  // Whether an account login was sent on the current link, to be replayed after a reconnect.
  bool _loginAsked = false;
};
