/*
 * Checks helpers that search, fill, walk and animate node trees, along with curves and object
 * lists. Most tests spawn a tree from markup, call a helper and compare names or letters gathered
 * in order. Where the engine acts over time, frames have to be stepped before the result can be
 * seen.
 */
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/assets/resources.h"
#include "engine/core/color.h"
#include "engine/core/describe.h"
#include "engine/scene/collider.h"
#include "foundation/animation_events.h"
#include "foundation/children.h"
#include "foundation/curves.h"
#include "foundation/lookup.h"
#include "foundation/objects.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/stage.h"

namespace {

using namespace Engine;
using namespace Utils;
using testing::ElementsAre;
using testing::HasSubstr;

struct Fighter : Component {
  std::string moves;
};

// Clip events call these methods by name, so the names must match those given to AddClipsEvent.
DESCRIBE(Fighter) {
  type.Method("Strike", [](Fighter& self) { self.moves += 's'; });
  type.Method("Rest", [](Fighter& self) { self.moves += 'r'; });
}

TEST(Lookup, OnlyAMissingNodeIsLogged) {
  const LogCapture log;
  const auto page = Spawn(R"(<node name="page"><node name="Canvas" active="false"><Collider/></node></node>)");
  EXPECT_TRUE(FindType<Collider>(page, "Canvas"));
  EXPECT_FALSE(FindType<Fighter>(page, "Canvas"));
  EXPECT_FALSE(FindType<Collider>(page, "a/b"));
  EXPECT_FALSE(GetCanvas());
  // Neither the missing Fighter component nor the inactive Canvas adds a line; only the path
  // without a node does.
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("a/b of parent page not found in root,please check for child Path")));
}

TEST(Children, AListReusesItsRowsAndHidesTheRest) {
  const auto list = Spawn(R"(<node name="list"><node name="old{}" repeat="3"/></node>)");
  const auto fill = [list](std::string_view items) {
    int index = 0;
    for (const char item : items) {
      // The helper moves index on itself. It uses the row at that place, makes one when the rows
      // run out, and hides those left over.
      ReloadViewListWithOldChild(list, &index, [item](Handle<Node> row) { row->SetName({item}); });
    }
    std::string shown;
    for (const auto row : list->Children()) shown += row->IsActive() ? row->Name() : "-";
    return shown;
  };
  EXPECT_EQ(fill("ab"), "ab-");
  EXPECT_EQ(fill("cdefg"), "cdefg");
  // Rows are hidden rather than destroyed, so five remain.
  EXPECT_EQ(fill("h"), "h----");
  EXPECT_EQ(CloseAllChild(list, true), 5);
  StepFrames();
  // With all rows gone there is nothing to copy a new one from.
  EXPECT_ANY_THROW(fill("i"));
}

TEST(Children, WalksGoDepthFirstAndStopALevelAtATime) {
  Spawn(R"(<node name="1"><node name="a"><node name="stop"/><node name="x"/></node><node name="b"/></node>)");
  Spawn(R"(<node name="2"><node name="c"/></node>)");
  Spawn(R"(<node name="childless"/>)");
  Spawn(R"(<node name="4"><node name="y"/></node>)");
  std::vector<std::string> seen;
  GetAllChildInScene([&seen](Handle<Node> node) { return seen.emplace_back(node->Name()) != "stop"; });
  // Children come before their parent, and roots are not reported. Returning false at stop skips
  // its sibling x, but a and b still follow. The childless root ends the whole walk, so y is never
  // reached.
  EXPECT_THAT(seen, ElementsAre("stop", "a", "b", "c"));
}

TEST(AnimationEvents, AddedEventsReplaceThoseOfTheirTimeAndAreCalledInOrder) {
  const TempFolder data;
  data.Write("resources/slash.clip", R"(<clip length="1"><event time="1" call="Strike"/></clip>)");
  SetDataFolder(data.Path());
  const auto node = Spawn(R"(<node name="hero"><ClipPlayer clip="slash"/><Fighter/></node>)");
  const auto player = node->GetComponent<ClipPlayer>();

  // A clip without content is refused.
  EXPECT_FALSE(AddClipsEvent(MakeRef<AnimationClip>(), "Rest", 1));
  // Takes the place of the Strike that the file has at time 1.
  AddClipsEvent(player->clip, "Rest", 1);
  AddClipsEvent(player->clip, "Strike", 0.99f);
  AddClipsEvent(player->clip, "Strike", 0);
  player->Play();
  StepSeconds(0.9f);
  EXPECT_EQ(node->GetComponent<Fighter>()->moves, "s");
  StepSeconds(2);
  // The first s came at time 0; the rest are Strike at 0.99 and then Rest at 1, although Rest was
  // added first.
  EXPECT_EQ(node->GetComponent<Fighter>()->moves, "ssr");
}

TEST(AnimationEvents, ThePlayTimeIsThatOfTheFirstEffectUnderWay) {
  const auto node = Spawn(R"(<node name="hit"><node name="off" active="false"><ParticleEffect/></node>
                             <node name="on"><ParticleEffect duration="2"/></node></node>)");
  // The inactive effect comes first in the tree but is passed over.
  EXPECT_EQ(GetParticleSystemPlayLongMills(node), 1000);
  StepSeconds(0.5f);
  EXPECT_EQ(GetParticleSystemPlayLongMills(node), 500);
}

TEST(Curves, KnownPoints) {
  // Half way, the straight line is at (4, 20), and the full height of 100 is added to it.
  EXPECT_EQ(Parabola(Vec2(0, 10), Vec2(8, 30), 100, 0.5f), Vec2(4, 120));
  EXPECT_EQ(convert({3, -5}), Vec3(5, -5, 0));
  EXPECT_THAT(EightRound(IntVec2(0), 1), ElementsAre(IntVec2(0, -1), IntVec2(0, 1), IntVec2(1, -1), IntVec2(1, 0),
                                                     IntVec2(1, 1), IntVec2(-1, 1), IntVec2(-1, -1), IntVec2(-1, 0)));
  const auto curve = DrawCurve(Vec3(0), Vec3(100, 100, 0), 2);
  // The start is not among the points, and the last is exactly the end.
  EXPECT_THAT(curve, ElementsAre(testing::_, Vec3(100, 100, 0)));
  EXPECT_NEAR(curve[0].y, 40, 10);
}

TEST(Objects, NamesAndListsAreChecked) {
  const LogCapture log;
  EXPECT_EQ(FromValue<Color>(New("Color")), Color());
  EXPECT_TRUE(New("Dragon").IsNil());
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Dragon not exist")));

  const std::vector<Ref<Asset>> assets = {MakeRef<TextAsset>(), MakeRef<AnimationClip>()};
  // An element of another type becomes null here, whereas the conversion below throws.
  EXPECT_THAT(GetBaisListToSonList<TextAsset>(assets), ElementsAre(testing::IsTrue(), testing::IsFalse()));
  EXPECT_THROW(GetListToBaisList<TextAsset>(assets), ConversionError);
  EXPECT_THAT(CutArray(std::vector{1, 2, 3, 4}, 1, 2), ElementsAre(2, 3));
  // Adding 1 to INT32_MAX would overflow an int, so the bounds check must not rely on that sum.
  EXPECT_THROW(CutArray(assets, 1, INT32_MAX), std::out_of_range);
}

}  // namespace
