// Red packets from the settings screen to every player in the game: small ones are taken at once, large ones tapped.
#include <cstdlib>

#include "journeys/journey.h"
#include "journeys/second_player.h"

namespace {

class RedPackets : public Journey {
 protected:
  RedPackets() : sender(EnterGame("traveller", "李青")) { other.EnterGame("wanderer", "霍去病"); }

  void Send(const char* shares) {
    Tap("optionBtn");
    Tap("page/hongbao");
    Fill("redSendPage/page/line", "恭喜发财");
    Picture("red-packet-send");
    Tap(std::string("redSendPage/page/") + shares);
    Tap("btnGroup/yesBtn");
  }
  void LogOut() {
    Tap("optionBtn");
    Tap("page/logOut");
    Tap("btnGroup/yesBtn");
    Await("prelogin/loginBtn");
  }
  int64_t Coins(const Local::Role& role) const { return role.info->package->goldCount; }

  Local::Role& sender;
  SecondPlayer other{[this] { Step(); }, server.Address()};
};

TEST_F(RedPackets, ASmallPacketIsTakenByEveryoneAtOnce) {
  const Local::Role& taker = *server.FindRole("霍去病");
  const int64_t before = Coins(taker);
  Send("ten");
  other.StepUntil([&] { return Coins(taker) > before; });
  EXPECT_TRUE(StepUntil([&] { return !!FindText("自动领取小额红包"); }));
}

TEST_F(RedPackets, ALargePacketWaitsAsACardUntilItIsTapped) {
  const Local::Role& taker = *server.FindRole("霍去病");
  const int64_t before = Coins(taker);
  Send("fivty");
  other.StepUntil([&] { return !other.Find("redCard").is_null(); });
  if (const char* folder = std::getenv("JADEGATE_PICTURES")) {
    other.Step(25);
    other.Ask({{"op", "shot"}, {"file", std::string(folder) + "/red-packet-card.png"}});
  }
  other.Tap("redCard");
  other.StepUntil([&] { return Coins(taker) > before; });
  other.StepUntil([&] { return other.Find("redCard").is_null(); });
}

// Only the role that was offered a packet can take it, and it may do so after it comes back.
TEST_F(RedPackets, AnUntakenCardWaitsForTheSameRoleAndNoOther) {
  other.Tap("optionBtn");
  other.Tap("page/hongbao");
  other.Fill("redSendPage/page/line", "恭喜发财");
  other.Tap("redSendPage/page/fivty");
  other.Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return !!Find("redCard"); }));

  LogOut();
  EnterGame("traveller", "李青");
  EXPECT_TRUE(Find("redCard"));
  LogOut();
  EnterGame("stranger", "卫青");
  EXPECT_FALSE(Find("redCard"));
}

}  // namespace
