// An advert watched from the settings screen, on the stand-in kit that a local server allows.
#include "journeys/journey.h"

namespace {

class Advert : public Journey {
 protected:
  Advert() : role(EnterGame()) {
    // The advert bridge tells that its video is ready at error level.
    AllowErrors("视频加载完成");
    Tap("optionBtn");
  }
  int64_t Diamonds() const { return role.info->package->diamondCount; }
  void Watch() {
    Tap("page/adBtn");
    Tap("btnGroup/yesBtn");
    Await("standInAd/video");
  }

  Local::Role& role;
};

TEST_F(Advert, AVideoWatchedToItsEndPays) {
  const int64_t before = Diamonds();
  Watch();
  Picture("advert");
  Step(50 * 31);
  EXPECT_EQ(TextAt("standInAd/video/countdown"), "视频已播完，可以关闭了");
  Picture("advert-watched");
  Tap("standInAd/close");
  ASSERT_TRUE(StepUntil([&] { return Diamonds() > before; }));
  EXPECT_FALSE(Find("standInAd"));
}

// The game pays from 15 s on, and the countdown says so rather than the length of the video.
TEST_F(Advert, TheCountdownEndsWhenTheRewardIsEarned) {
  const int64_t before = Diamonds();
  Watch();
  Step(50 * 10);
  EXPECT_EQ(TextAt("standInAd/video/countdown"), "5 秒后可领取奖励");
  Step(50 * 5 + 5);
  EXPECT_THAT(TextAt("standInAd/video/countdown"), testing::StartsWith("已可领取奖励"));
  Picture("advert-reward-earned");
  Tap("standInAd/close");
  ASSERT_TRUE(StepUntil([&] { return Diamonds() > before; }));
}

TEST_F(Advert, AVideoClosedEarlyPaysNothing) {
  const int64_t before = Diamonds();
  Watch();
  Step(50 * 5);
  Tap("standInAd/close");
  EXPECT_TRUE(AwaitText("观看时间少于15秒，无法获取奖励"));
  EXPECT_FALSE(Find("standInAd"));
  EXPECT_EQ(Diamonds(), before);
}

}  // namespace
