/*
 * Checks the tour of the game's screens, which leaves numbered pictures in a folder and returns
 * their paths in order. One test plays it with no character made yet, the other after one exists.
 */
#include "pilot/tour.h"

#include "engine/device/files.h"
#include "engine/draw/bitmap.h"
#include "journeys/journey.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Property;

namespace {

struct Tour : Journey {
  TempFolder pictures;
};

auto Named(const std::string& name) { return Property(&std::filesystem::path::filename, name); }

}  // namespace

TEST_F(Tour, LeavesAPictureOfEachScreenFromTheLoginToTheBag) {
  const auto taken = PlayTour(*this, pictures.Path() / "tour");
  EXPECT_THAT(taken, ElementsAre(Named("01-login.png"), Named("02-servers.png"), Named("03-new-character.png"),
                                 Named("04-main.png"), Named("05-bag.png")));
  for (const auto& picture : taken) {
    const Bitmap drawn = Bitmap::Decode(ReadFile(picture));
    EXPECT_EQ(drawn.size, IntVec2(kScreenWidth, kScreenHeight)) << picture;
  }
  EXPECT_TRUE(Find("package"));
  EXPECT_TRUE(server.FindRole("李青"));
  // The shipped content has nothing to complain of on the way.
  EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Tour, ACharacterThatExistsIsPlayedWithoutMakingAnother) {
  EnterGame("traveller");
  Tap("optionBtn");
  Tap("page/logOut");
  Tap("btnGroup/yesBtn");
  const auto taken = PlayTour(*this, pictures.Path());
  // The numbers follow the pictures really taken: without the new character screen, the main
  // screen moves from 04 to 03 and the bag from 05 to 04.
  EXPECT_THAT(taken,
              ElementsAre(Named("01-login.png"), Named("02-servers.png"), Named("03-main.png"), Named("04-bag.png")));
}
