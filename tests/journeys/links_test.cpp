// What the player is told when a server stops answering or gives an address that cannot be used, and the way back
// into the game that follows.
#include <utility>

#include "journeys/journey.h"
#include "peer/peer.h"
#include "wire/messages/logic.h"
#include "wire/messages/login.h"

namespace {

constexpr auto kUnanswered = "服务器没有响应，是否重新链接";
constexpr auto kCannotConnect = "连接失败，请重新登录";
// A little longer than a request may wait for its answer.
constexpr int kFramesPastTheBound = 50 * 21;
// As long as a connect may take.
constexpr int kFramesToTheBound = 50 * 10;

class Links : public Journey {
 protected:
  // While `silent`, the server takes the requests of this id and answers none, as a hung process does.
  void Silence(Local::Service& service, auto id) {
    const auto answer = service.HandlerOf(static_cast<int32_t>(id));
    service.OnBody(static_cast<int32_t>(id), [this, answer](Local::Peer& peer, std::span<const uint8_t> body) {
      ++heard;
      if (!silent) answer(peer, body);
    });
  }
  // Once the server has heard the request, lets more game time pass than its answer may take.
  void OutwaitTheBound(int request) {
    if (!StepUntil([&] { return heard == request; })) throw std::runtime_error("the request did not come");
    Step(kFramesPastTheBound);
  }
  void ChooseTheServer() {
    // Before the list the name may stand elsewhere, such as in a chat line behind the login screen.
    Await("serverList/startBtn");
    TapText("玉门春风");
    Tap("serverList/startBtn");
    Tap("btnGroup/yesBtn");
  }
  // The login server gives this address of the game server, until the player logs in again.
  void GiveTheGameServer(std::string addr, int32_t port) {
    _choose = server.login.HandlerOf(kChoose);
    server.login.OnBody(kChoose, [addr, port](Local::Peer& peer, std::span<const uint8_t>) {
      LoginSer::ResChooseGameSer reply;
      reply.addr = addr;
      reply.port = port;
      peer.Send(LoginSer::MsgId::ChooseGameSer, reply);
    });
  }
  // From the window that sends the player back, into the game on the server's own address.
  void LogInAgainAndEnter() {
    Tap("btnGroup/confirmBtn");
    server.login.OnBody(kChoose, _choose);
    Tap("prelogin/loginBtn");
    ChooseTheServer();
    Fill("roleName", "李青");
    Tap("createRole/check");
    ExpectInTheGame();
  }
  void ExpectInTheGame() {
    EXPECT_TRUE(StepUntil([] { return Find("battlePage") && !Find("loadingPage") && !Find("login"); }));
  }
  void ExpectLinesOfReasonableLength() {
    for (const std::string& line : log.Warnings()) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
  }

  bool silent = true;
  int heard = 0;

 private:
  static constexpr auto kChoose = static_cast<int32_t>(LoginSer::MsgId::ChooseGameSer);
  Local::Service::Handler _choose;
};

TEST_F(Links, ALoginServerThatStopsAnsweringIsAskedAboutAndTheLoginGoesThroughOnceItAnswers) {
  Silence(server.login, LoginSer::MsgId::LoginToSer);
  LogIn();
  OutwaitTheBound(1);
  AwaitText(kUnanswered);
  Picture("login-unanswered");
  silent = false;
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(Await("serverList/startBtn"));
}

// The loading page does not wait for ever: the player is asked, and yes enters once the server answers.
TEST_F(Links, AGameServerThatNeverAnswersTheLoginIsAskedAboutFromTheLoadingPage) {
  EnterGame();
  LogOut();
  Silence(server.logic, LogicSer::MsgId::Login);
  Tap("prelogin/loginBtn");
  ChooseTheServer();
  Await("loadingPage");
  OutwaitTheBound(1);
  AwaitText(kUnanswered);
  Picture("loading-unanswered");
  silent = false;
  Tap("btnGroup/yesBtn");
  ExpectInTheGame();
}

// The same address is not offered for ever: after the third link the player goes back to log in.
TEST_F(Links, AGameServerThatKeepsSilentLeadsBackToTheLogin) {
  Silence(server.logic, LogicSer::MsgId::Login);
  LogIn();
  ChooseTheServer();
  for (int request = 1; request <= 2; ++request) {
    OutwaitTheBound(request);
    AwaitText(kUnanswered);
    Tap("btnGroup/yesBtn");
  }
  OutwaitTheBound(3);
  AwaitText(kCannotConnect);
  Picture("cannot-connect");
  Tap("btnGroup/confirmBtn");
  silent = false;
  Tap("prelogin/loginBtn");
  ChooseTheServer();
  Fill("roleName", "李青");
  Tap("createRole/check");
  ExpectInTheGame();
}

// Said at once, and the login link is still there to log in again.
TEST_F(Links, AnUnusableGameServerAddressSendsThePlayerBackToLogIn) {
  const std::pair<std::string, int32_t> addresses[] = {
      {"127.0.0.1", 70000}, {"example.invalid", 80}, {std::string(100'000, '9'), 80}, {"127.0.0.1", 0}};
  LogIn();
  const auto choose = server.login.HandlerOf(static_cast<int32_t>(LoginSer::MsgId::ChooseGameSer));
  for (const auto& [addr, port] : addresses) {
    server.login.On<LoginSer::ReqChooseGameSer>(LoginSer::MsgId::ChooseGameSer, [&](Local::Peer&, const auto&) {
      LoginSer::ResChooseGameSer reply;
      reply.addr = addr;
      reply.port = port;
      return reply;
    });
    ChooseTheServer();
    AwaitText(kCannotConnect);
    Tap("btnGroup/confirmBtn");
    Tap("prelogin/loginBtn");
  }
  server.login.OnBody(static_cast<int32_t>(LoginSer::MsgId::ChooseGameSer), choose);
  ChooseTheServer();
  Fill("roleName", "李青");
  Tap("createRole/check");
  ExpectInTheGame();
  ExpectLinesOfReasonableLength();
}

// Nobody listens there: the player is asked twice, then goes back to log in.
TEST_F(Links, AGameServerThatRefusesTheLinkLeadsBackToLogIn) {
  GiveTheGameServer("127.0.0.1", 1);
  LogIn();
  ChooseTheServer();
  for (int question = 0; question < 2; ++question) {
    AwaitText("链接断开，是否重新链接");
    Tap("btnGroup/yesBtn");
  }
  AwaitText(kCannotConnect);
  LogInAgainAndEnter();
}

// As a host that is down or behind a filter: each link waits ten seconds, not the system's minutes.
TEST_F(Links, AGameServerThatNeverTakesTheLinkIsAskedAboutAfterTenSecondsAndLeadsBackToLogIn) {
  Peer host;
  host.Hang();
  GiveTheGameServer(host.Host(), host.Port());
  LogIn();
  ChooseTheServer();
  Step(kFramesToTheBound - 50);
  EXPECT_FALSE(FindText("链接断开，是否重新链接"));
  for (int question = 0; question < 2; ++question) {
    Step(question == 0 ? 60 : kFramesToTheBound + 10);
    AwaitText("链接断开，是否重新链接");
    if (question == 0) Picture("game-server-never-taking");
    Tap("btnGroup/yesBtn");
  }
  Step(kFramesToTheBound + 10);
  AwaitText(kCannotConnect);
  const std::string given = "the logic link to 127.0.0.1:" + std::to_string(host.Port()) + ": no connection in 10 s";
  EXPECT_EQ(std::ranges::count_if(log.Warnings(), [&](const std::string& line) { return line.starts_with(given); }), 3);
  LogInAgainAndEnter();
}

}  // namespace
