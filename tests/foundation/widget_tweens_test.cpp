/*
 * Checks tweens on labels, scroll views, scrollbars and thrown nodes by stepping frames and
 * reading the widget. A frame lasts 0.02 seconds, so a tween of 0.04 is half way after one frame
 * and done after two.
 */
#include "foundation/widget_tweens.h"

#include <gtest/gtest.h>

#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/scrollbar.h"
#include "support/stage.h"

namespace {

using namespace Engine;
using namespace Utils;

TEST(WidgetTweens, ALabelCountsFromWhatItShows) {
  const auto label = Spawn(R"(<node name="gold"><Text text="1,200"/></node>)")->GetComponent<Text>();
  NumTo(label, 5200, 0.04f);
  StepFrames();
  // Half the time gives three quarters of the way: 1200 + 4000 * 0.75 = 4200.
  EXPECT_EQ(label->GetText(), "4,200");
  StepFrames();
  NumTo(label, 5200.0, 1);
  // The label already shows 5200, so no tween was started.
  EXPECT_EQ(Tween::KillAllOf(label), 0);
  NumTo(label, 0.1f, 0.04f);
  StepFrames(2);
  EXPECT_EQ(label->GetText(), "0.1");

  label->SetText("金币");
  EXPECT_THROW(NumTo(label, 1.0, 1), std::invalid_argument);
  NumTo(label, INT64_MAX, 0.04f);
  StepFrames(2);
  // A double cannot hold INT64_MAX, so the end value must stay an integer.
  EXPECT_EQ(label->GetText(), "9,223,372,036,854,775,807");
}

TEST(WidgetTweens, ScrollingToOneShowsTheBottom) {
  const auto list = Spawn(R"(<node name="list"><ScrollView/><node name="Viewport">
      <node name="Content" anchor="top" size="100 500"/></node></node>)");
  ScrollToY(list->GetComponent<ScrollView>(), 1, 0.1f);
  StepSeconds(0.1f);
  EXPECT_EQ(list->At("Viewport/Content")->WorldRect().y, list->WorldRect().y);
}

TEST(WidgetTweens, ABarGrowsByItsHandleOrByItsFill) {
  const auto node = Spawn(R"(<node name="bar"><Scrollbar handle="knob"/><node name="knob"><Image/></node></node>)");
  const auto bar = node->GetComponent<Scrollbar>();
  const auto image = node->GetComponentInChildren<Image>();
  SizeTo(bar, 0.25f, 0.1f)->Complete();
  EXPECT_EQ(bar->Size(), 0.25f);

  image->SetFill(ImageFill::Left);
  SizeTo(bar, 0.5f, 0.1f);
  EXPECT_EQ(Tween::KillAllOf(bar, true), 1);
  // With a fill set, the bar keeps its full size and the image's fill amount carries the value
  // instead.
  EXPECT_EQ(bar->Size(), 1);
  EXPECT_EQ(image->FillAmount(), 0.5f);
}

TEST(WidgetTweens, AThrowArcsAndLandsExactly) {
  const auto coin = Node::Create("coin");
  coin->SetWorldPosition(Vec3(0));
  DoParabola(coin, {80, 0, 0}, 0.04f);
  StepFrames();
  // The height of 100 is reached half way.
  EXPECT_EQ(coin->WorldPosition(), Vec3(40, 100, 0));
  StepFrames();
  EXPECT_EQ(coin->WorldPosition(), Vec3(80, 0, 0));
}

}  // namespace
