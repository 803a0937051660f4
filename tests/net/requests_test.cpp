/*
 * Checks how a connection pairs answers with requests and what the player sees when an answer is
 * bad, refused or missing. The fixture's client talks to a `Peer` in the same process; a request
 * opens a mask, and the reply, refusal or loss that ends it must close that mask. `Settle` comes
 * before the checks, so that what the peer sent has been handled by then.
 */
#include "engine/scene/frame.h"
#include "net/link_policy.h"
#include "net_test.h"
#include "wire/messages/login.h"

using namespace LoginSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr auto kQuestion = "confirm 链接断开，是否重新链接";

class Requests : public NetTest {
 protected:
  // `net` is built after `peer`, whose host and port it needs, and is settled here so that each
  // test starts on a standing link.
  Requests() {
    Extend::RegisterErrorMsg(net, [this] { ++reconnects; });
    peer.Accept();
    peer.Settle(*net);
  }

  void AskForBulletin(std::string asker) {
    // A reply whose body could not be read reaches the callback as null and is noted as "no
    // record".
    const auto note = [this, asker](const auto& res) { replies.push_back(asker + (res ? res->line : " no record")); };
    net->SendAndListen<ReqBulletin, ResBulletin>(MsgId::Bulletin, note, true);
    peer.Expect<ReqBulletin>(MsgId::Bulletin);
  }
  void Refuse(int32_t level) { peer.Refuse(MsgId::Bulletin, level, "不行"); }

  Peer peer;
  Ref<Socket_Tcp> net = Socket_Tcp::NewInstance(peer.Host(), peer.Port(), node);
  std::vector<std::string> replies;
  int reconnects = 0;
};

TEST_F(Requests, TheLastAskerGetsEveryReplyAndTheFirstEndsEveryMask) {
  AskForBulletin("first ");
  AskForBulletin("second ");
  // Both requests share one id, so the second callback takes the place of the first, yet each has
  // a mask of its own. The first reply closes both.
  EXPECT_EQ(openMasks, 2);
  ResBulletin reply;
  reply.line = "news";
  for (int i = 0; i < 2; ++i) {
    peer.Send(MsgId::Bulletin, reply);
    peer.Settle(*net);
    EXPECT_EQ(openMasks, 0);
  }
  EXPECT_THAT(replies, ElementsAre("second news", "second news"));
}

// An answer that comes twice, or that nothing asked for, does not do again what the player did once.
TEST_F(Requests, AnAnswerRunsItsActionOnceAndOneThatNobodyAskedForNever) {
  AskForBulletin("asked ");
  ResBulletin reply;
  reply.line = "news";
  // One request is open and three answers arrive: the first runs the callback, the other two are
  // dropped and logged.
  for (int i = 0; i < 3; ++i) peer.Send(MsgId::Bulletin, reply);
  peer.Settle(*net);
  EXPECT_THAT(replies, ElementsAre("asked news"));
  EXPECT_TRUE(log.Mentions("an answer under 2004 that nothing asked for is dropped"));

  // A refusal answers too.
  AskForBulletin("refused ");
  Refuse(1);
  peer.Send(MsgId::Bulletin, reply);
  peer.Settle(*net);
  EXPECT_THAT(replies, ElementsAre("asked news"));
}

TEST_F(Requests, ABadReplyStillEndsTheMask) {
  // The first body deciphers to a record with an empty line. The second frame has length 5 and id
  // 0xd4 + 7 * 256 = 2004, which leaves one byte that cannot be deciphered, so the callback gets
  // null. The third has no body at all, and its callback does not run.
  const std::pair<std::vector<uint8_t>, std::vector<std::string>> cases[] = {
      {peer.FrameOf(2004, std::vector<uint8_t>{0}), {"reply"}},
      {{5, 0, 0, 0, 0xd4, 7, 0, 0, 1}, {"reply no record"}},
      {{4, 0, 0, 0, 0xd4, 7, 0, 0}, {}},
  };
  for (const auto& [frame, expected] : cases) {
    AskForBulletin("reply");
    peer.SendBytes(frame);
    peer.Settle(*net);
    EXPECT_EQ(std::exchange(replies, {}), expected);
    EXPECT_EQ(openMasks, 0);
  }
  EXPECT_TRUE(log.Mentions("2004 -> 发生错误"));
}

TEST_F(Requests, ARefusalEndsTheWaitAndIsShownByItsLevel) {
  const std::pair<int32_t, std::vector<std::string>> cases[] = {
      {0, {}},
      {1, {"fly <color=red>不行</color>"}},
      {2, {"alert <color=red>不行</color>"}},
      {4, {"alert 不行"}},
      // A second end of the game says nothing new.
      {4, {}},
  };
  for (const auto& [level, shown] : cases) {
    AskForBulletin("");
    Refuse(level);
    peer.Settle(*net);
    EXPECT_EQ(TakeShown(), shown);
    EXPECT_EQ(openMasks, 0);
  }
  EXPECT_THAT(replies, IsEmpty());
  // Showing the notice of level 4 does not quit yet; its button does.
  EXPECT_FALSE(Engine::QuitRequested());
  yes();
  EXPECT_TRUE(Engine::QuitRequested());
}

// The server has forgotten the player, who comes back as after a lost link; what was asked is not asked again.
TEST_F(Requests, AServerThatHangsUpAfterLevelThreeCausesOneQuestionAndOneRelogin) {
  AskForBulletin("lost ");
  Refuse(3);
  peer.HangUp();
  EXPECT_THAT(AwaitShown(), ElementsAre("confirm 不行"));
  EXPECT_FALSE(net->IsConnected());
  // Gives a second question, for the hang-up itself, time to appear.
  StepFrames(5);
  yes();
  peer.Accept();
  peer.Settle(*net);
  EXPECT_THAT(TakeShown(), IsEmpty());
  EXPECT_EQ(reconnects, 1);
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_THAT(replies, IsEmpty());
}

TEST_F(Requests, ALostLinkAsksOnceForEachAttempt) {
  peer.Listen(false);
  peer.HangUp();
  // The first yes meets a closed port and brings the question back; the second finds the peer
  // listening. That makes two questions but one reconnect.
  for (const bool listening : {false, true}) {
    EXPECT_THAT(AwaitShown(), ElementsAre(kQuestion));
    StepFrames(10);
    EXPECT_THAT(TakeShown(), IsEmpty());
    peer.Listen(listening);
    yes();
  }
  peer.Accept();
  peer.Settle(*net);
  EXPECT_EQ(reconnects, 1);

  peer.HangUp();
  AwaitShown();
  net->ChangeAddrPort("nowhere", 1);
  // Taken out of `yes` before it runs, because the alert it raises assigns `yes` again and would
  // replace the action while it is running.
  std::exchange(yes, {})();
  EXPECT_THAT(TakeShown(), ElementsAre("alert 连接失败，请重新登录"));
  // The alert sets no cancel, so this is the one from the question before it.
  no();
  EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(Requests, ARawCallbackRunsOnceBeforeTheHandler) {
  net->RegisterFunc(7, [&](const auto&) { replies.push_back("handler"); });
  net->SendDataToServer(7, {1}, [&] { replies.push_back("waiting"); });
  for (int i = 0; i < 2; ++i) peer.SendBytes(peer.FrameOf(7, {}));
  peer.Settle(*net);
  EXPECT_THAT(replies, ElementsAre("waiting", "handler", "handler"));
}

}  // namespace
