/*
 * Talks to the login server and remembers enough to log in again without the player. Awake settles
 * the address and opens a link for the login screen, on which the account requests run; the last
 * login and choice of server are written to Kept, which outlives the component. ConnectToLogin
 * later opens a link of its own, replays the login, then the choice, and hands over the token from
 * the last reply. Both kinds of link go through Open, which closes the previous one, so the
 * service holds one connection at a time.
 */
#include "net/login_service.h"

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "foundation/event_center.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "net/link_policy.h"
#include "net/ports.h"
#include "wire/messages/login.h"

using namespace Engine;
using namespace LoginSer;

namespace {

constexpr int32_t kDefaultPort = 3564;

// What outlives the live service: the address, and the last login and choice of server, kept in memory only to be
// replayed.
struct Remembered {
  Handle<LoginService> instance;
  std::optional<ServerAddress> commandLine;
  ServerAddress server;
  std::string ChooseUid;
  std::string account;
  std::string pwd;
  bool useSdkLogin = false;
  std::string args;
  // Of the new client, while the question is open.
  std::optional<std::string> newClientUrl;
};

Remembered& Kept() {
  static Remembered& kept = *new Remembered;
  return kept;
}

bool OnDesktop() { return Device::CurrentPlatform() != Device::Platform::Android; }

void FillLogin(ReqLoginToSer& req) {
  req.account = Kept().account;
  req.pwd = Kept().pwd;
  req.version = LoginService::version;
}

void FillSdkLogin(ReqSDKLogin& req, const std::string& args) {
  const std::vector<std::string> parts = Strings::SplitOld(args, ",");
  // Checked before the first field is set. The parts are positional, as in u,s,t,c; any beyond the
  // fourth are ignored.
  if (parts.size() < 4) throw std::invalid_argument("an SDK login needs a user, a signature, a time and a channel");
  req.userId = parts[0];
  req.sign = parts[1];
  req.timeStamp = parts[2];
  req.channel = parts[3];
  req.deviceId = Device::UniqueId();
  req.version = LoginService::version;
}

void FillChoice(ReqChooseGameSer& req) { req.chooseUid = Kept().ChooseUid; }

// One question however often the server tells; yes opens the newest address.
void OfferNewClient(const Ref<NewClientNotify>& notice) {
  if (notice->url.empty()) return;
  // The exchange stores the new address and returns the old. A first address A finds nothing and
  // the question opens; then B finds A and returns, leaving B for the open question. Either answer
  // empties the slot, so a later notice asks again.
  if (std::exchange(Kept().newClientUrl, notice->url)) return;
  const auto download = [] { Device::OpenAddress(std::exchange(Kept().newClientUrl, std::nullopt).value()); };
  NetPorts::Get().confirm("是否下载新客户端?", download, [] { Kept().newClientUrl.reset(); });
}

void ReplayLogin(Socket_Tcp& net) {
  if (!Kept().useSdkLogin) return net.SendDataToServer<ReqLoginToSer>(MsgId::LoginToSer, FillLogin);
  const auto fill = [](ReqSDKLogin& req) { FillSdkLogin(req, Kept().args); };
  net.SendDataToServer<ReqSDKLogin>(MsgId::SDKLogin, fill, true);
}

// Nothing when the reply is damaged, which has been logged.
std::optional<std::string> TokenIn(const Socket_Tcp::Body& body) {
  std::optional<std::string> token;
  Guard("reading the token", [&] {
    Ref<ResChooseGameSer> res;
    if (body) Serializer::Proto::Unmarshal(*body, res);
    // Assigned last, so a failure in any earlier step leaves the outer token empty.
    token = res->token;
  });
  return token;
}

}  // namespace

Handle<LoginService> LoginService::GetInstance() { return Kept().instance; }

void LoginService::UseServer(ServerAddress address) { Kept().commandLine = std::move(address); }

void LoginService::Awake() {
  Kept().instance = this;
  if (Kept().commandLine) return ConnectFirst(*Kept().commandLine);

  const auto shipped = ResourcesLoader::Load<TextAsset>(std::string(addrFileName), true);
  // Without the file no link is opened and net stays missing.
  if (!shipped) return;
  const std::string& line = shipped->text;
  // A blank file falls back to the settings on any platform, useDefault only off Android.
  const bool builtIn = Strings::IsNullOrWhiteSpace(line) || (useDefault && OnDesktop());
  if (builtIn) return ConnectFirst({Settings::Text("login.defaultHost"), kDefaultPort});
  try {
    ConnectFirst(ServerAddress::Parse(line));
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(
        fmt::format("the login server's address in resources/{}.txt: {}", addrFileName, error.what()));
  }
}

void LoginService::ConnectFirst(ServerAddress address) {
  Kept().server = std::move(address);
  OpenForTheLoginScreen([self = Handle(this)] { self->AskForBulletin(); });
}

// The server may tell of a new client on any of its links.
void LoginService::Open(Handle<Node> node, Action connected) {
  CloseNet();
  // A login asked on the old link must not be replayed on the new one.
  _loginAsked = false;
  net = Socket_Tcp::NewNamed("login", Kept().server.addr, Kept().server.port, node, std::move(connected));
  net->RegistFunc<NewClientNotify>(MsgId::NewClientNotify, OfferNewClient);
}

// The first standing may well come after a reconnect, when the server could not be reached or hung up at once. Each
// standing replays a login that was asked on this link, whose reply goes to whoever asked it.
void LoginService::OpenForTheLoginScreen(Action firstStanding) {
  // The callback is copied, to Open and to RegisterErrorMsg, so the first action sits behind a
  // shared pointer: whichever copy runs first empties it for both. With separate copies a
  // reconnect could run it a second time.
  const auto connected = [self = Handle(this), first = std::make_shared<Action>(std::move(firstStanding))] {
    if (const Action action = std::exchange(*first, nullptr)) action();
    if (self->_loginAsked) self->net->SendDataToServer<ReqLoginToSer>(MsgId::LoginToSer, FillLogin);
  };
  Open(GetNode(), connected);
  Extend::RegisterErrorMsg(net, connected);
}

void LoginService::AskForBulletin() {
  net->SendAndListen<ReqBulletin, ResBulletin>(MsgId::Bulletin, [self = Handle(this)](const Ref<ResBulletin>& res) {
    self->bulletin = res->line;
    EventCenter::EM::Singleton().Invoke(EventCenter::EType::BulletinChange);
  });
}

void LoginService::LoginToServer(const std::string& account, const std::string& pwd, Reply<ResLoginToSer> call) {
  // FillLogin takes the account from Kept, so these must be set before sending. Clearing
  // useSdkLogin makes ReplayLogin repeat this login rather than an earlier SDK one.
  Kept().account = account;
  Kept().pwd = pwd;
  Kept().useSdkLogin = false;
  _loginAsked = true;
  net->SendAndListen<ReqLoginToSer, ResLoginToSer>(MsgId::LoginToSer, FillLogin, std::move(call), true);
}

void LoginService::SDKLoginToServer(const std::string& args, Reply<ResSDKLogin> call) {
  const auto fill = [&](ReqSDKLogin& req) {
    FillSdkLogin(req, args);
    // Recorded only after FillSdkLogin has accepted the arguments, so a malformed string leaves
    // the previous login in place for ReplayLogin.
    Kept().useSdkLogin = true;
    Kept().args = args;
  };
  net->SendAndListen<ReqSDKLogin, ResSDKLogin>(MsgId::SDKLogin, fill, std::move(call), true);
}

void LoginService::SwitchToServer(const std::string& serUid, Reply<ResChooseGameSer> res) {
  // Kept for FillChoice now and for ConnectToLogin later.
  Kept().ChooseUid = serUid;
  net->SendAndListen<ReqChooseGameSer, ResChooseGameSer>(MsgId::ChooseGameSer, FillChoice, std::move(res), true);
}

void LoginService::CreateAccount(const std::string& account, const std::string& pwd, Reply<ResRegisterNewUser> call) {
  const auto fill = [&](ReqRegisterNewUser& req) {
    req.account = account;
    req.pwd = pwd;
    req.platform = Device::PlatformName();
    req.deviceId = Device::UniqueId();
  };
  net->SendAndListen<ReqRegisterNewUser, ResRegisterNewUser>(MsgId::RegisterNewUser, fill, std::move(call), true);
}

void LoginService::ModifyPwd(const std::string& account, const std::string& oldPwd, const std::string& newPwd,
                             Reply<ResChangePwd> callback) {
  const auto fill = [&](ReqChangePwd& req) {
    req.account = account;
    req.oldPwd = oldPwd;
    req.newPwd = newPwd;
  };
  net->SendAndListen<ReqChangePwd, ResChangePwd>(MsgId::ChangePwd, fill, std::move(callback), true);
}

void LoginService::CloseNet() {
  if (net) net->CloseAll();
}

void LoginService::Reconnect(Action connect) { OpenForTheLoginScreen(std::move(connect)); }

void LoginService::ConnectToLogin(Handle<Node> transform, std::function<void(const std::string&)> onconnect,
                                  Action failed) {
  Open(transform, [self = Handle(this)] { ReplayLogin(*self->net); });

  // The callbacks registered below act on this very socket, not on whatever net holds by then.
  Socket_Tcp* const tcp = net.Get();
  const auto giveUp = [tcp, failed = std::move(failed)] {
    tcp->CloseAll();
    if (failed) failed();
  };
  net->OnDisconnected(giveUp);
  // A loss and a refusal at any step both end in giveUp, which closes the link before telling the
  // caller.
  Extend::RegisterRefusals(net, giveUp);

  // The login's reply serves only as the signal to go on, whichever of the two logins was
  // replayed.
  const auto choose = [tcp](const auto&) { tcp->SendDataToServer<ReqChooseGameSer>(MsgId::ChooseGameSer, FillChoice); };
  net->RegisterAnswer(MessageId(MsgId::LoginToSer).value, choose);
  net->RegisterAnswer(MessageId(MsgId::SDKLogin).value, choose);
  net->RegisterAnswer(MessageId(MsgId::ChooseGameSer).value, [tcp, giveUp, onconnect](const Socket_Tcp::Body& body) {
    // The token is read out before the link is closed, and the link is closed before the caller
    // goes on.
    const auto token = TokenIn(body);
    if (!token) return giveUp();
    tcp->CloseAll();
    if (onconnect) onconnect(*token);
  });
}

DESCRIBE(LoginService) { type.Field("useDefault", &LoginService::useDefault); }
