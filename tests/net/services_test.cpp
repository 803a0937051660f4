/*
 * Runs the login, game and chat services against peers in the same process, with the test playing
 * both the server and the player. A test accepts a link, reads the requests in the order they
 * arrive, answers or withholds the answer, and then looks at the windows shown and at what goes
 * out next. The game tests build on the login fixture, because a lost game link fetches a new
 * token over a login link before it logs in again. Timeouts are reached by stepping game time.
 */
#include "content/tables/config_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/scene/frame.h"
#include "foundation/bytes.h"
#include "foundation/event_center.h"
#include "net/chat_service.h"
#include "net/logic_service.h"
#include "net/login_service.h"
#include "net/server_data.h"
#include "net_test.h"
#include "support/folders.h"
#include "wire/messages/chat.h"
#include "wire/messages/logic.h"
#include "wire/messages/login.h"

using testing::ElementsAre;
using testing::IsEmpty;
using LoginId = LoginSer::MsgId;
using LogicId = LogicSer::MsgId;

namespace {

constexpr auto kQuestion = "confirm 链接断开，是否重新链接";
constexpr auto kUnanswered = "confirm 服务器没有响应，是否重新链接";
constexpr auto kCannotConnect = "alert 连接失败，请重新登录";
// A little longer than a request may wait for its answer.
constexpr float kPastTheBound = 20.1f;

// Counts over warnings and infos together, so a test need not know at which of the two levels a
// line is written.
size_t LinesMentioning(const LogCapture& log, std::string_view text) {
  const auto holds = [&](const std::string& line) { return line.find(text) != line.npos; };
  return std::ranges::count_if(log.Warnings(), holds) + std::ranges::count_if(log.Infos(), holds);
}

// Steps game time, with the network answering in between as it would.
void StepGameSeconds(float seconds) {
  const float end = Engine::Clock::Seconds() + seconds;
  StepUntil([&] { return Engine::Clock::Seconds() >= end; });
}

// The chat server is later told this uUID, and `AcceptAssign` looks for it.
void InstallRole() {
  const auto role = MakeRef<LogicSer::AccountInfo>();
  role->uUID = 42;
  role->level = 1;
  ServerData::SetRoleData(role);
}

TEST(ServerAddress, ReadsAHostAndAPort) {
  // Spaces and a line end around the port are allowed, as in an address read from a text file. A
  // further part after a second colon is ignored.
  EXPECT_EQ(ServerAddress::Parse("10.0.0.1: 3564 \r\n"), (ServerAddress{"10.0.0.1", 3564}));
  EXPECT_EQ(ServerAddress::Parse("10.0.0.1:80:old"), (ServerAddress{"10.0.0.1", 80}));
  // The brackets of an IPv6 address are taken off here and put back by `Describe`.
  EXPECT_EQ(ServerAddress::Parse("[::1]:80"), (ServerAddress{"::1", 80}));
  EXPECT_EQ(ServerAddress::Parse("localhost:80"), (ServerAddress{"127.0.0.1", 80}));
  // A port must lie between 1 and 65535, and the host may not be empty.
  for (const char* bad :
       {"", "[", "10.0.0.1", "10.0.0.1:", "10.0.0.1:x", "10.0.0.1:65536", "10.0.0.1:0", "example.invalid:80", ":80"}) {
    EXPECT_THROW(ServerAddress::Parse(bad), std::invalid_argument) << bad;
  }
  // What is said of a long one fits on a line.
  const ServerAddress flood{std::string(100'000, '9'), 80};
  EXPECT_FALSE(flood.CanConnect());
  EXPECT_EQ(flood.Describe(), std::string(60, '9') + "... (100000 bytes):80");
  EXPECT_EQ((ServerAddress{"::1", 80}).Describe(), "[::1]:80");
}

// Holds a login server and the service that talks to it. `Wake` starts the service, `AcceptFirst`
// takes its first link, and `LogIn` with `ExpectLoginAnswered` carries one login through to the
// screen.
class Login : public NetTest {
 protected:
  // Runs after every test built on this fixture: neither the password nor a token may have reached
  // the log.
  ~Login() override {
    EXPECT_FALSE(log.Mentions("s3cret"));
    EXPECT_FALSE(log.Mentions("token-"));
  }

  void Wake() {
    // Set before the component is added, as adding it already starts the link.
    LoginService::UseServer({loginPeer.Host(), loginPeer.Port()});
    login = node->AddComponent<LoginService>();
  }
  void AcceptFirst() {
    loginPeer.Accept();
    // Reads the bulletin request away, so that a later `Expect` or `HeardNothing` is not met by
    // it.
    loginPeer.Expect<LoginSer::ReqBulletin>(LoginId::Bulletin);
  }
  void ExpectLogin() {
    const auto req = loginPeer.Expect<LoginSer::ReqLoginToSer>(LoginId::LoginToSer);
    EXPECT_EQ(std::tuple(req->account, req->pwd, req->version), std::tuple("li", "s3cret", 4000));
  }

  void LogIn() {
    login->LoginToServer("li", "s3cret", [this](const auto&) { ++loginReplies; });
  }
  // The login goes out once more, and its answer reaches the screen that asked.
  void ExpectLoginAnswered() {
    ExpectLogin();
    loginPeer.Send(LoginId::LoginToSer, LoginSer::ResLoginToSer());
    // Counts from zero, so this works for one `LogIn` in a test. A reply that also reached the
    // callback of an earlier attempt would pass 1.
    StepUntil([&] { return loginReplies == 1; });
    EXPECT_TRUE(loginPeer.HeardNothing());
    // The mask of the attempt that was lost must be gone too.
    EXPECT_EQ(openMasks, 0);
  }

  Peer loginPeer;
  Handle<LoginService> login;
  int loginReplies = 0;
};

TEST_F(Login, ConnectsToTheShippedAddress) {
  const TempFolder data;
  // The new folder takes the place of the sample one, so the settings have to come along.
  std::filesystem::copy(SampleDataFolder() / "settings.json", data.Path());
  data.Write("resources/addr_qev.txt", "127.0.0.1:" + std::to_string(loginPeer.Port()) + "\n");
  Engine::SetDataFolder(data.Path());
  node->AddComponent<LoginService>();
  AcceptFirst();
}

TEST_F(Login, GetsTheBulletinEvenAfterAFailedStartAndReplaysTheNewestLogin) {
  std::string bulletin;
  EventCenter::EM::Singleton().Add(EventCenter::EType::BulletinChange, [&] { bulletin = login->bulletin; });
  // With nobody listening the first attempt fails before the bulletin could be asked for. The
  // request then goes out on the link that follows the player's yes.
  loginPeer.Listen(false);
  Wake();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
  loginPeer.Listen(true);
  yes();
  AcceptFirst();
  LoginSer::ResBulletin news;
  news.line = "开服";
  loginPeer.Send(LoginId::Bulletin, news);
  StepUntil([&] { return bulletin == "开服"; });
  EXPECT_TRUE(loginPeer.HeardNothing());

  int replies = 0;
  login->LoginToServer("wang", "old", nullptr);
  // The second login takes the place of the first as the one to repeat. After the loss
  // `ExpectLogin` finds it at once on the new link, and its callback still gets the reply.
  login->LoginToServer("li", "s3cret", [&](const auto&) { ++replies; });
  loginPeer.HangUp();
  AwaitShown();
  yes();
  loginPeer.Accept();
  ExpectLogin();
  loginPeer.Send(LoginId::LoginToSer, LoginSer::ResLoginToSer());
  StepUntil([&] { return replies == 1; });
}

TEST_F(Login, AServerThatHangsUpAtOnceIsAskedForTheBulletinOnceItStands) {
  Wake();
  loginPeer.HangUpOnArrival(*login->net);
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
  yes();
  AcceptFirst();
  LogIn();
  ExpectLoginAnswered();
}

// As from a server process that hangs while its socket stays open.
TEST_F(Login, AServerThatNeverAnswersIsAskedAboutOnceTheWaitPassesItsBound) {
  Wake();
  AcceptFirst();
  LogIn();
  ExpectLogin();
  // 19 seconds are within the bound of 20 and show nothing. The rest of the 20.1 seconds goes past
  // it.
  StepSeconds(19);
  EXPECT_THAT(TakeShown(), IsEmpty());
  StepGameSeconds(kPastTheBound - 19);
  EXPECT_THAT(AwaitShown(), ElementsAre(kUnanswered));
  EXPECT_TRUE(log.Mentions("the login link to 127.0.0.1:" + std::to_string(loginPeer.Port()) +
                           ": no answer to the request 2000 in 20 s"));
  yes();
  loginPeer.Accept();
  ExpectLoginAnswered();
}

// As a host that is down or behind a filter, which the operating system would wait for for minutes.
TEST_F(Login, AServerThatNeverTakesTheLinkIsAskedAboutAfterTenSeconds) {
  // Has to come before `Wake`, since the attempt begins there.
  loginPeer.Hang();
  Wake();
  // 9.9 seconds are short of the limit of ten, and 0.2 more pass it.
  StepSeconds(9.9f);
  EXPECT_THAT(TakeShown(), IsEmpty());
  StepSeconds(0.2f);
  EXPECT_THAT(TakeShown(), ElementsAre(kQuestion));
  EXPECT_EQ(LinesMentioning(
                log, "the login link to 127.0.0.1:" + std::to_string(loginPeer.Port()) + ": no connection in 10 s"),
            1u);
  loginPeer.Listen(true);
  yes();
  AcceptFirst();
  LogIn();
  ExpectLoginAnswered();
}

// The reader steps over the length byte by byte and lands on one read inside the next frame's header, far longer
// than anything the server sends; the wait for it ends as any unanswered wait does.
TEST_F(Login, AShortOrNegativeLengthIsSteppedOverAndTheWaitItLeadsToEnds) {
  Wake();
  AcceptFirst();
  LogIn();
  for (const int32_t length : {0, 1, -1, INT32_MIN}) {
    ExpectLogin();
    Utils::Bytes bytes = Utils::IntoBytesBigEnd(length);
    // 120 bytes pad to 128, and with the id the length is 132. After a zero length the reader sees
    // 0 0 0 132, which is negative, and steps on to 0 0 132 0, which is 8650752. That is below the
    // limit, so it waits for bytes that do not come. The first byte must be 128 or more for this,
    // hence the assertion.
    const Utils::Bytes answer = loginPeer.FrameOf(MessageId(LoginId::LoginToSer).value, Utils::Bytes(120, 7));
    ASSERT_EQ(answer[0], 132);
    bytes.insert(bytes.end(), answer.begin(), answer.end());
    loginPeer.SendBytes(bytes);
    StepGameSeconds(kPastTheBound);
    EXPECT_THAT(AwaitShown(), ElementsAre(kUnanswered)) << length;
    // Several steps over one bad length give a single line in the log, and the stream's bytes do
    // not swell it.
    EXPECT_EQ(LinesMentioning(log, "cannot hold a message id"), 1u) << length;
    for (const std::string& line : log.Warnings()) EXPECT_LT(line.size(), 200u) << line;
    // Cleared so that the count of one holds for the next length by itself.
    log.Clear();
    yes();
    // The login sent again on this link is read at the top of the next round, or after the loop by
    // `ExpectLoginAnswered`.
    loginPeer.Accept();
  }
  ExpectLoginAnswered();
}

TEST_F(Login, AfterARefusalThatHangsUpYesLogsInAgain) {
  Wake();
  AcceptFirst();
  LogIn();
  ExpectLogin();
  loginPeer.Refuse(LoginId::LoginToSer, 3, "服务器繁忙");
  EXPECT_THAT(AwaitShown(), ElementsAre("confirm 服务器繁忙"));
  yes();
  loginPeer.Accept();
  ExpectLoginAnswered();
}

// After a log-out, where the server goes away and comes back on the same port while the player waits.
TEST_F(Login, BackOnTheLoginScreenALostLinkIsAskedAboutAndTheLoginGoesThrough) {
  Wake();
  AcceptFirst();
  int screens = 0;
  // Opens a fresh link and runs the callback once it stands. Later reconnects of that link do not
  // run it again, which the last count of `screens` checks.
  login->Reconnect([&] { ++screens; });
  loginPeer.Accept();
  StepUntil([&] { return screens == 1; });
  loginPeer.Listen(false);
  loginPeer.HangUp();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
  yes();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));

  // Asked for while there is no link; it is kept and goes out when one stands.
  LogIn();
  loginPeer.Listen(true);
  yes();
  loginPeer.Accept();
  ExpectLoginAnswered();
  EXPECT_EQ(screens, 1);
  EXPECT_THAT(TakeShown(), IsEmpty());
}

// Asked once however often the server tells, with the newest address.
TEST_F(Login, OffersANewClientOnlyWithAnAddress) {
  std::string opened;
  Engine::Device::SetDesktop({.openAddress = [&](const std::string& address) { opened = address; }});
  Wake();
  AcceptFirst();
  LoginSer::NewClientNotify notice;
  // Without an address there is nothing to open, so this one asks nothing.
  loginPeer.Send(LoginId::NewClientNotify, notice);
  for (const char* url : {"http://127.0.0.1/old", "http://127.0.0.1/client"}) {
    notice.url = url;
    loginPeer.Send(LoginId::NewClientNotify, notice);
  }
  loginPeer.Settle(*login->net);
  EXPECT_THAT(TakeShown(), ElementsAre("confirm 是否下载新客户端?"));
  yes();
  // One window was shown for two addresses, and `notice` still holds the second, so its button
  // opens the newest.
  EXPECT_EQ(opened, notice.url);

  // Once the window has been answered, a further notice asks again.
  loginPeer.Send(LoginId::NewClientNotify, notice);
  loginPeer.Settle(*login->net);
  EXPECT_THAT(TakeShown(), ElementsAre("confirm 是否下载新客户端?"));
}

TEST_F(Login, TheLinkOfALogOutHearsOfANewClientToo) {
  Wake();
  AcceptFirst();
  // The new link needs its handlers registered anew; otherwise the notice would end as an
  // unregistered message in the log.
  login->Reconnect(nullptr);
  loginPeer.AwaitHangUp();
  loginPeer.Accept();
  LoginSer::NewClientNotify notice;
  notice.url = "http://127.0.0.1/client";
  loginPeer.Send(LoginId::NewClientNotify, notice);
  EXPECT_THAT(AwaitShown(), ElementsAre("confirm 是否下载新客户端?"));
  EXPECT_FALSE(log.Mentions("没有注册"));
}

TEST_F(Login, ShowsAWrongPasswordAfterALogOut) {
  Wake();
  AcceptFirst();
  // The login goes out from within the callback, when the new link has just come to stand.
  login->Reconnect([&] { login->LoginToServer("li", "s3cret", nullptr); });
  loginPeer.AwaitHangUp();
  loginPeer.Accept();
  ExpectLogin();
  loginPeer.Refuse(LoginId::LoginToSer, 1, "密码错误");
  EXPECT_THAT(AwaitShown(), ElementsAre("fly <color=red>密码错误</color>"));
  EXPECT_EQ(openMasks, 0);
}

TEST_F(Login, ReplaysAnSdkLoginButNeverAnIncompleteOne) {
  Wake();
  AcceptFirst();
  login->SDKLoginToServer("user,s3cret,123,shop", nullptr);
  loginPeer.Next();
  // Three parts instead of four throw before anything is sent. The complete login from before also
  // stays the one to repeat, as the request read below shows.
  EXPECT_THROW(login->SDKLoginToServer("a,b,c", nullptr), std::invalid_argument);
  EXPECT_TRUE(loginPeer.HeardNothing());

  login->ConnectToLogin(node, nullptr);
  loginPeer.Accept();
  const auto req = loginPeer.Expect<LoginSer::ReqSDKLogin>(LoginId::SDKLogin);
  EXPECT_EQ(std::tuple(req->userId, req->sign, req->timeStamp, req->channel),
            std::tuple("user", "s3cret", "123", "shop"));
  loginPeer.Send(LoginId::SDKLogin, LoginSer::ResSDKLogin());
  // Once the login is answered, the service goes on to the choice of the game server by itself.
  loginPeer.Expect<LoginSer::ReqChooseGameSer>(LoginId::ChooseGameSer);
}

// Starts where the player has chosen a server.
class Logic : public Login {
 protected:
  Logic() {
    PlanTable::ConfigManager::GetInstance().Init();
    Wake();
    AcceptFirst();
    login->LoginToServer("li", "s3cret", nullptr);
    // The name of the chosen server is kept, since a token fetch has to ask for the same one
    // again.
    login->SwitchToServer("east", nullptr);
    login->CloseNet();
    // The requests above were left unanswered; the count starts anew for the tests.
    openMasks = 0;
  }

  void Start(const std::string& token) {
    logic->StartNet(peer.Host(), peer.Port(), token, [this] {
      // Counts how often the way into the game is begun, which tells a fresh entry from a quiet
      // reconnect.
      ++entries;
      logic->LoginToSer(nullptr);
    });
  }
  std::string AcceptLogin() {
    peer.Accept();
    return peer.Expect<LogicSer::ReqLogin>(LogicId::Login)->token;
  }
  void Enter() {
    Start("token-1");
    EXPECT_EQ(AcceptLogin(), "token-1");
    peer.Send(LogicId::Login, LogicSer::ResLogin());
    // The reply carries no account, so the role is put in by hand.
    InstallRole();
    logic->EnterGame(nullptr);
    peer.Expect<LogicSer::ReqEnterGame>(LogicId::EnterGame);
    TakeShown();
  }
  // Plays the rest of a token fetch: the login is answered, the same server is chosen, and the new
  // token is given. The client then lets the login link go and logs in on the game link with that
  // token.
  void ExpectFreshToken() {
    ExpectChoice();
    LoginSer::ResChooseGameSer choice;
    choice.token = "token-2";
    loginPeer.Send(LoginId::ChooseGameSer, choice);
    loginPeer.AwaitHangUp();
    EXPECT_EQ(peer.Expect<LogicSer::ReqLogin>(LogicId::Login)->token, "token-2");
  }
  void Push(LogicId id, const Serializer::ISerializable& record) {
    peer.Send(id, record);
    // Settled so that the caller can check the effects right away.
    peer.Settle(*logic->net);
  }
  void AgreeToReconnect() {
    yes();
    // The game link comes first and waits, while the token is fetched over the login link.
    // Accepting both and reading the repeated login leaves the fetch at the point where
    // `ExpectChoice` or a failure can follow.
    peer.Accept();
    loginPeer.Accept();
    ExpectLogin();
  }
  void ExpectChoice() {
    loginPeer.Send(LoginId::LoginToSer, LoginSer::ResLoginToSer());
    EXPECT_EQ(loginPeer.Expect<LoginSer::ReqChooseGameSer>(LoginId::ChooseGameSer)->chooseUid, "east");
  }

  Peer peer;
  Handle<LogicService> logic = node->AddComponent<LogicService>();
  int entries = 0;
};

Ref<LogicSer::Item> Stack(int32_t id, int64_t count, LogicSer::ChangeType change = LogicSer::ChangeType::Add) {
  const auto item = MakeRef<LogicSer::Item>();
  // The uid equals the id, so requests that name an item by uid can be checked against the same
  // number.
  item->itemId = item->itemUUID = id;
  item->count = count;
  item->changeType = change;
  return item;
}

// Refused, or taken and hung up on at once as by a full server.
TEST_F(Logic, EachStartLogsInOnceEvenWhenItsFirstAttemptFails) {
  Enter();
  for (const bool hungUp : {false, true}) {
    const std::string token = hungUp ? "token-3" : "token-2";
    // Ends the link of the round before, so that the new start does not share the peer with it.
    logic->net->CloseAll();
    peer.Listen(hungUp);
    Start(token);
    if (hungUp) peer.HangUpOnArrival(*logic->net);
    EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
    peer.Listen(true);
    yes();
    // No token was used up on the failed attempt, so the start's own token goes out again without
    // a visit to the login server.
    EXPECT_EQ(AcceptLogin(), token);
    Push(LogicId::Login, LogicSer::ResLogin());
    EXPECT_TRUE(peer.HeardNothing());
    EXPECT_THAT(TakeShown(), IsEmpty());
  }
}

// Until the game is entered, the loading page that is under way asks for what it needs and enters.
TEST_F(Logic, AfterARefusalThatHangsUpYesLogsInWithAFreshTokenOnce) {
  Start("token-1");
  EXPECT_EQ(AcceptLogin(), "token-1");
  Push(LogicId::Login, LogicSer::ResLogin());
  peer.Refuse(LogicId::GetStorageData, 3, "服务器重启");
  EXPECT_THAT(AwaitShown(), ElementsAre("confirm 服务器重启"));
  AgreeToReconnect();
  ExpectFreshToken();
  LogicSer::ResLogin res;
  res.info = MakeRef<LogicSer::AccountInfo>();
  Push(LogicId::Login, res);
  EXPECT_THAT(TakeShown(), ElementsAre("top bar", "fly 重连成功"));
  // Neither entering nor the mail is asked for here, as the game had not been entered before the
  // loss. The entry callback does not run a second time either.
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_TRUE(loginPeer.HeardNothing());
  EXPECT_EQ(entries, 1);
}

// The server took the link and never answered the login, so the way into the game starts again.
TEST_F(Logic, ALoginNeverAnsweredEntersAgainWithAFreshToken) {
  Start("token-1");
  EXPECT_EQ(AcceptLogin(), "token-1");
  peer.HangUp();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
  AgreeToReconnect();
  ExpectFreshToken();
  // Unlike after an answered login, the entry callback runs again, now with the fresh token, and
  // there is no notice of a reconnect.
  EXPECT_EQ(entries, 2);
  Push(LogicId::Login, LogicSer::ResLogin());
  EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(Logic, LogsInAgainWithAFreshTokenAfterAReconnect) {
  Enter();
  peer.HangUp();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
  AgreeToReconnect();
  ExpectFreshToken();

  LogicSer::ResLogin res;
  res.info = MakeRef<LogicSer::AccountInfo>();
  res.info->level = 7;
  peer.Send(LogicId::Login, res);
  // In a game already entered the client enters again and asks for the mail by itself, so that its
  // state is that of the server. The null mail in the list is dropped.
  peer.Expect<LogicSer::ReqEnterGame>(LogicId::EnterGame);
  peer.Expect<LogicSer::ReqMailList>(LogicId::MailList);
  LogicSer::ResMailList mail;
  mail.mailList = {nullptr, MakeRef<LogicSer::Mail>()};
  Push(LogicId::MailList, mail);
  EXPECT_THAT(TakeShown(), ElementsAre("top bar", "fly 重连成功"));
  EXPECT_EQ(ServerData::GetRoleLv(), 7);
  EXPECT_EQ(ServerData::mailBox().size(), 1u);
}

TEST_F(Logic, AFailedTokenFetchBringsTheQuestionBack) {
  Enter();
  peer.HangUp();
  AwaitShown();

  AgreeToReconnect();
  // The token fetch fails in four ways from here on: the login link is lost, the login is refused,
  // the choice is answered without a body, and the login server takes no link. After each the
  // player is asked again instead of being left waiting.
  loginPeer.HangUp();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));

  AgreeToReconnect();
  loginPeer.Refuse(LoginId::LoginToSer, 3, "维护中");
  // The game link, still waiting for a token, is let go as well.
  peer.AwaitHangUp();
  StepFrames(2);
  EXPECT_THAT(TakeShown(), ElementsAre("alert <color=red>维护中</color>", kQuestion));

  AgreeToReconnect();
  ExpectChoice();
  loginPeer.SendBytes(loginPeer.FrameOf(2001, {}));
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));

  loginPeer.Listen(false);
  yes();
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
}

// Yes does not try the same address for ever, but leads back to the login.
TEST_F(Logic, AGameServerThatRefusesTheLinkLeadsBackToTheLoginAtTheThirdTime) {
  int backs = 0;
  peer.Listen(false);
  logic->StartNet(peer.Host(), peer.Port(), "token-1", nullptr, [&] { ++backs; });
  // Two failures ask, the third gives up. The callback back to the login runs when the alert's
  // button is pressed.
  for (const char* shown : {kQuestion, kQuestion, kCannotConnect}) {
    EXPECT_THAT(AwaitShown(), ElementsAre(shown));
    yes();
  }
  EXPECT_EQ(backs, 1);

  // Twice refused, then in the game and back to the login: the next server is asked about anew.
  logic->StartNet(peer.Host(), peer.Port(), "token-2", nullptr, [&] { ++backs; });
  for (int refused = 0; refused < 2; ++refused) {
    EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
    // Listening before the second yes, so that the third attempt succeeds and the count of
    // failures starts over.
    if (refused == 1) peer.Listen(true);
    yes();
  }
  peer.Accept();
  peer.Settle(*logic->net);
  logic->net->CloseAll();
  peer.Listen(false);
  logic->StartNet(peer.Host(), peer.Port(), "token-3", nullptr, [&] { ++backs; });
  // A count carried over from the last server would show the alert here.
  EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
  EXPECT_EQ(backs, 1);
}

// A hung server process whose socket stays open: the loading page waits for the login's answer.
TEST_F(Logic, AGameServerThatNeverAnswersTheLoginIsAskedAboutAndThenLeftForTheLogin) {
  int backs = 0;
  logic->StartNet(
      peer.Host(), peer.Port(), "token-1", [this] { logic->LoginToSer(nullptr); }, [&] { ++backs; });
  EXPECT_EQ(AcceptLogin(), "token-1");
  for (const char* shown : {kUnanswered, kUnanswered, kCannotConnect}) {
    // The link itself stands in every round. What counts as a failure is the login without an
    // answer, so taking the link alone must not reset the count.
    StepGameSeconds(kPastTheBound);
    EXPECT_THAT(AwaitShown(), ElementsAre(shown));
    // Compares pointers, not text, which works because the list holds the constant itself.
    if (shown == kCannotConnect) break;
    AgreeToReconnect();
    ExpectFreshToken();
  }
  // The alert alone does not lead back; its button does.
  EXPECT_EQ(backs, 0);
  yes();
  EXPECT_EQ(backs, 1);
}

TEST_F(Logic, TheCaptchaRefusesAnAnswerThatOnlyAScriptCouldGive) {
  Enter();
  LogicSer::MapCheckAliveNotify captcha;
  captcha.question = "aB3";
  peer.Send(LogicId::MapCheckAliveNotify, captcha);
  EXPECT_THAT(AwaitShown(), ElementsAre("input 请输入验证码\naB3\n的第1个字母或数字(大小写敏感)"));
  StepSeconds(1);
  // One second after the question the right letter is still refused, and a frame later the same
  // letter is taken. The result of `answer` says which.
  EXPECT_FALSE(answer("a"));
  EXPECT_THAT(TakeShown(), ElementsAre("alert 请关闭脚本软件"));
  StepFrames();
  EXPECT_TRUE(answer("a"));
  // Nothing was sent for the refused answer, so this is the first request to arrive.
  EXPECT_EQ(peer.Expect<LogicSer::ReqInputCheckLineString>(LogicId::InputCheckLineString)->line, "a");
  Push(LogicId::InputCheckLineString, LogicSer::ResInputCheckLineString());
  EXPECT_THAT(TakeShown(), ElementsAre("fly 验证成功"));

  // A new question makes the open one void.
  for (const char* question : {"x1", "y2"}) {
    captcha.question = question;
    peer.Send(LogicId::MapCheckAliveNotify, captcha);
  }
  peer.Settle(*logic->net);
  // The window of a former question is closed before the next one opens, and the one already
  // answered is closed in this way too.
  EXPECT_THAT(TakeShown(), ElementsAre("closed input 请输入验证码\naB3\n的第1个字母或数字(大小写敏感)",
                                       "input 请输入验证码\nx1\n的第1个字母或数字(大小写敏感)",
                                       "closed input 请输入验证码\nx1\n的第1个字母或数字(大小写敏感)",
                                       "input 请输入验证码\ny2\n的第1个字母或数字(大小写敏感)"));
}

TEST_F(Logic, PushesKeepTheModelCurrentAndWhole) {
  Enter();
  const auto role = ServerData::GetRoleData();
  LogicSer::ItemChangeNotify change;
  change.show = true;
  // The null entry is neither counted nor stored, so the window tells of 2 items. The coins go to
  // the gold and leave one stack in the bag.
  change.list = {nullptr, Stack(201, 5), Stack(ServerData::gameCoinId, 9)};
  Push(LogicId::ItemChangeNotify, change);

  LogicSer::BeingKilledNotify killed;
  killed.killer = "张三";
  killed.list = {nullptr, MakeRef<LogicSer::Equip>()};
  // Takes 2 of the 5 in the bag, which leaves the 3 checked below.
  killed.itemList = {Stack(201, 2, LogicSer::ChangeType::Del), nullptr};
  Push(LogicId::BeingKilledNotify, killed);
  // Carries no attributes, and those of the role must not become null through it.
  Push(LogicId::AttributeNotify, LogicSer::AttributeNotify());
  role->guildName = "旧";
  // An empty notice means that the player is out of the guild: the name is cleared and a line says
  // so.
  Push(LogicId::GuildEnterNotify, LogicSer::GuildEnterNotify());
  LogicSer::NewMailNotify mail;
  mail.mailList = {MakeRef<LogicSer::Mail>(), nullptr};
  mail.mailList[0]->itemList = {nullptr};
  Push(LogicId::NewMailNotify, mail);

  EXPECT_THAT(TakeShown(), ElementsAre("恭喜获得 2", "sound/gold", "您被击杀张三，掉落下列装备 1",
                                       "fly 你被会长请离行会，另谋高就吧"));
  EXPECT_THAT(log.Errors(), IsEmpty());
  ASSERT_EQ(role->package->items.size(), 1u);
  EXPECT_EQ(role->package->items[0]->count, 3);
  EXPECT_TRUE(role->package->items[0]->sizeRect && role->roleAttribute && role->extraAttribute);
  EXPECT_EQ(role->equip.size(), 1u);
  EXPECT_EQ(role->guildName, "");
  ASSERT_EQ(ServerData::mailBox().size(), 1u);
  EXPECT_THAT(ServerData::mailBox()[0]->itemList, IsEmpty());
}

// The pages that show the bag or what is worn hear of every push that changes either, once it has been read.
TEST_F(Logic, EveryPushThatChangesTheItemsTellsThePagesOnceAfterwards) {
  Enter();
  const auto role = ServerData::GetRoleData();
  std::vector<size_t> heardWithBag;
  // Notes the size of the bag at the moment of the event, so an event sent before the push is read
  // would show one item too few.
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange,
                                   [&] { heardWithBag.push_back(role->package->items.size()); });
  LogicSer::ItemChangeNotify change;
  change.list = {Stack(201, 5)};
  LogicSer::KilledPersonNotify spoils;
  spoils.itemList = {Stack(202, 1)};
  LogicSer::ChargeNotify charge;
  charge.item = {Stack(203, 1)};
  LogicSer::BeingKilledNotify killed;
  killed.itemList = {Stack(201, 5, LogicSer::ChangeType::Del)};

  Push(LogicId::ItemChangeNotify, change);
  Push(LogicId::KilledPersonNotify, spoils);
  Push(LogicId::ChargeNotify, charge);
  // `killed` has an empty list of what is still worn, which replaces this one.
  role->equip = {MakeRef<LogicSer::Equip>()};
  Push(LogicId::BeingKilledNotify, killed);
  // Three pushes add one stack each and the last removes one, with one event for each push.
  EXPECT_THAT(heardWithBag, ElementsAre(1, 2, 3, 2));
  EXPECT_THAT(role->equip, IsEmpty());
}

TEST_F(Logic, StoresAStackWithTheCountItHad) {
  Enter();
  const auto ore = Stack(201, 5);
  ServerData::AddItemToPackage({ore});
  logic->InsertStorage(ore, nullptr);
  // The request names the item by uid alone and the reply is empty, so the count in storage has to
  // come from the client's own stack.
  EXPECT_EQ(peer.Expect<LogicSer::ReqInsertItemToStorage>(LogicId::InsertItemToStorage)->itemUid, 201);
  Push(LogicId::InsertItemToStorage, LogicSer::ResInsertItemToStorage());
  EXPECT_THAT(ServerData::GetItemByItemId(201), IsEmpty());
  ASSERT_EQ(ServerData::GetStorage().size(), 1u);
  EXPECT_EQ(ServerData::GetStorage()[0]->count, 5);
}

TEST_F(Logic, SendsNoMailRequestWithARepeatedId) {
  Enter();
  EXPECT_THROW(logic->ReadMail(nullptr, {"a", "a"}), std::invalid_argument);
  logic->DeleteMail(nullptr, {"a", "b"});
  // The first request to arrive is the deletion, so the read that threw sent nothing.
  EXPECT_EQ(peer.Expect<LogicSer::ReqDeleteMail>(LogicId::DeleteMail)->mailUidList.size(), 2u);
  EXPECT_EQ(openMasks, 1);
}

// Holds a chat server and a service that is not yet started, so that a test can first decide how
// the server behaves. Kind 1 is the world channel and kind 2 the guild, which is kept by the
// line's `way`.
class ChatClient : public NetTest {
 protected:
  ChatClient() {
    PlanTable::ConfigManager::GetInstance().Init();
    InstallRole();
    TakeShown();
    ChatService::InitSer(peer.Host(), peer.Port());
    NetPorts::Get().showChat = [this](const ChatService::History& chats, bool guild) {
      // Each call starts the list again, so `shown` holds the channel and lines of the latest one.
      shown = {guild ? "guild" : "world"};
      for (const auto& line : chats) shown.push_back(line->msg);
    };
  }

  void AcceptAssign() {
    peer.Accept();
    EXPECT_EQ(peer.Expect<Chat::ReqAssignToServer>(Chat::MsgId::AssignToServer)->userId, "42");
  }
  static Ref<Chat::ResChat> Line(std::string msg, int64_t time = 0, int32_t kind = 1) {
    const auto line = MakeRef<Chat::ResChat>();
    line->msg = std::move(msg);
    line->time = time;
    line->kind = kind;
    line->way = "玉门";
    return line;
  }

  Peer peer;
  Handle<ChatService> chat = node->AddComponent<ChatService>();
  std::vector<std::string> shown;
};

TEST_F(ChatClient, GuardsNamesBeforeItHasStarted) {
  bool illegal = false;
  EXPECT_EQ(ChatService::maskWords("我是管理员", illegal), "我是*");
  EXPECT_TRUE(illegal);
  // Before the start there is no link; the call must return without using it or the null callback.
  chat->SendChatMsg(nullptr);
}

TEST_F(ChatClient, JoinsSilentlyAfterAFailedStartAndAfterALoss) {
  peer.Listen(false);
  chat->StartServer();
  StepUntil([&] { return log.Mentions("连接失败"); });
  peer.Listen(true);
  AcceptAssign();
  AcceptAssign();

  Chat::ResAssignToServer history;
  // The lines are sorted by time, and those with equal times, c and a, keep their order. The space
  // inside the masked word does not hide it, and the null entry is dropped.
  history.historyChat = {Line("c", 9), nullptr, Line("卖外 挂", 1), Line("a", 9)};
  peer.Send(Chat::MsgId::AssignToServer, history);
  peer.Settle(*chat->net);
  EXPECT_THAT(shown, ElementsAre("world", "卖*", "c", "a"));
  // Unlike the login and game links, the chat reconnects without asking the player.
  EXPECT_THAT(TakeShown(), IsEmpty());
}

// About a dozen attempts in half a minute, not one a frame; back within a few seconds of the server.
TEST_F(ChatClient, ARefusingServerIsTriedAfterAGrowingPauseAndJoinedSoonAfterItIsBack) {
  peer.Listen(false);
  chat->StartServer();
  StepGameSeconds(30);
  const size_t attempts = LinesMentioning(log, "连接失败");
  EXPECT_GE(attempts, 5u);
  EXPECT_LE(attempts, 15u);
  peer.Listen(true);
  const float back = Engine::Clock::Seconds();
  AcceptAssign();
  // Holds wherever in a pause the server returns, so the pause must stop growing after a while.
  EXPECT_LE(Engine::Clock::Seconds() - back, 4.5f);
}

// A host that never takes the link is given up after ten seconds and tried again after the pause, as one that refuses.
TEST_F(ChatClient, AServerThatNeverTakesTheLinkIsTriedAgainAfterAPause) {
  peer.Hang();
  chat->StartServer();
  StepSeconds(9.9f);
  const std::string given = "the chat link to 127.0.0.1:" + std::to_string(peer.Port()) + ": no connection in 10 s";
  EXPECT_EQ(LinesMentioning(log, given), 0u);
  StepSeconds(0.2f);
  EXPECT_EQ(LinesMentioning(log, given), 1u);
  // The next attempt waits as long, after a quarter of a second.
  StepSeconds(10.5f);
  // The first attempt ends at 10 seconds and the second at 10 + 0.25 + 10 = 20.25, before the 20.6
  // reached here.
  EXPECT_EQ(LinesMentioning(log, given), 2u);
  peer.Listen(true);
  const float back = Engine::Clock::Seconds();
  AcceptAssign();
  EXPECT_LE(Engine::Clock::Seconds() - back, 1.5f);
}

// Neither the history of a join nor the player's own line comes back, as when the link waits for a frame that the
// server never sends.
TEST_F(ChatClient, AServerThatNeverSendsBackTheHistoryOrALineIsJoinedAgain) {
  chat->StartServer();
  AcceptAssign();
  // The link stands but the history is missing, and after 20 seconds the service joins anew.
  StepGameSeconds(kPastTheBound);
  AcceptAssign();
  EXPECT_TRUE(log.Mentions("the chat link to"));
  peer.Send(Chat::MsgId::AssignToServer, Chat::ResAssignToServer());
  peer.Settle(*chat->net);

  chat->SendChatMsg([](Chat::ReqChat& req) { req.msg = "在吗"; });
  EXPECT_EQ(peer.Expect<Chat::ReqChat>(Chat::MsgId::Chat)->msg, "在吗");
  // The player's own line coming back counts as the answer to it, so its absence ends the link in
  // the same way.
  StepGameSeconds(kPastTheBound);
  AcceptAssign();
  EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(ChatClient, KeepsTheLastFiftyLinesOfEachChannel) {
  chat->StartServer();
  AcceptAssign();
  int calls = 0;
  chat->ListenSelfChat([&] { ++calls; });
  // 51 lines go to a channel that holds 50, so "0" falls out and "1" is the oldest.
  for (int i = 0; i <= 50; ++i) peer.Send(Chat::MsgId::Chat, *Line(std::to_string(i)));
  peer.Send(Chat::MsgId::Chat, *Line("a@b", 0, 2));
  peer.Settle(*chat->net);

  EXPECT_EQ(calls, 1);
  // The guild line has an @ in it and is masked whole.
  EXPECT_THAT(shown, ElementsAre("guild", "*"));
  EXPECT_EQ(chat->hisChat_guild.at("玉门").size(), 1u);
  ASSERT_EQ(chat->hisChat_world.size(), 50u);
  EXPECT_EQ(chat->hisChat_world.front()->msg, "1");
}

}  // namespace
