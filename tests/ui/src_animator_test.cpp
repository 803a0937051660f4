/*
 * Plays named sprites through a SrcAnimator on a node of a canvas and checks which one the node's
 * Image shows after each fixed step. The fixture steps the engine one frame at a time and reads
 * the sprite's name, so a test compares short lists of names or the steps at which the name
 * changed. Each SetClips call starts a new frame set, and completion actions are bound after it
 * because it drops the earlier ones.
 */
#include "ui/animation/src_animator.h"

#include <gmock/gmock.h>

#include "engine/draw/image.h"
#include "on_canvas.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

std::vector<Ref<Sprite>> Frames(std::initializer_list<const char*> names) {
  std::vector<Ref<Sprite>> sprites;
  for (const char* name : names) {
    sprites.push_back(Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"));
    sprites.back()->name = name;
  }
  return sprites;
}

class Animator : public OnCanvas {
 protected:
  Animator() : animator(Spawn(R"(<node size="64 64"><SrcAnimator/></node>)", canvas)->GetComponent<SrcAnimator>()) {}

  // The frame that shows after each of `steps` fixed steps, by its name.
  std::vector<std::string> Shown(int steps) {
    std::vector<std::string> names;
    for (int i = 0; i < steps; ++i) {
      StepFrames(1);
      names.push_back(animator->GetNode()->GetComponent<Image>()->GetSprite()->name);
    }
    return names;
  }

  // The steps at which the shown frame changed to another.
  std::vector<int> Changes(int steps) {
    std::vector<int> at;
    const auto names = Shown(steps);
    // Index i is step i + 1. A change that shows the same frame again isn't seen here.
    for (size_t i = 1; i < names.size(); ++i) {
      if (names[i] != names[i - 1]) at.push_back(static_cast<int>(i) + 1);
    }
    return at;
  }

  Handle<SrcAnimator> animator;
};

TEST_F(Animator, CountsItsStepsPerFrameFromTheSpeed) {
  struct Case {
    int frames, speed;
    float steps;
  };
  // At a set speed a frame lasts 50 / speed steps, so speed 10 gives 5. Speed 0 takes twice the
  // number of frames instead: 5 frames last 10 steps each.
  for (const Case& each : {Case{5, 0, 10}, Case{4, 0, 8}, Case{6, 0, 12}, Case{3, 10, 5}, Case{3, 7, 50.0f / 7}}) {
    const auto sprites = Frames({"0", "1", "2", "3", "4", "5"});
    animator->SetClips(std::vector(sprites.begin(), sprites.begin() + each.frames), each.speed, true);
    EXPECT_FLOAT_EQ(animator->StepsPerFrame(), each.steps) << each.frames << " at " << each.speed;
  }
}

TEST_F(Animator, ShowsTheFirstFrameAtOnceAndLoopsOrHoldsTheLast) {
  animator->SetClips(Frames({"a", "b", "c"}), 25, true);
  EXPECT_EQ(animator->GetNode()->GetComponent<Image>()->GetSprite()->name, "a");
  // Two steps a frame; the first frame is shown again at the first change.
  EXPECT_THAT(Shown(8), ElementsAre("a", "a", "a", "b", "b", "c", "c", "a"));

  animator->SetClips(Frames({"a", "b", "c"}), 25, false);
  EXPECT_THAT(Shown(10), ElementsAre("a", "a", "a", "b", "b", "c", "c", "c", "c", "c"));
}

TEST_F(Animator, ASlowerSpeedChangesFramesOnTheStepThatReachesIt) {
  animator->SetClips(Frames({"0", "1", "2", "3"}), 0, true);
  animator->SetSpeed(3);
  // 16.67 steps a frame: a change every 17 steps.
  const auto changes = Changes(70);
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[1] - changes[0], 17);
  EXPECT_EQ(changes[2] - changes[1], 17);
}

TEST_F(Animator, RunsTheActionsOfTheLastFrameOncePerCycleOrOnceInAll) {
  int kept = 0;
  animator->SetClips(Frames({"a", "b"}), 50, true);
  animator->OnComplete([&] { ++kept; }, false);
  // At speed 50 a frame lasts one step, so two frames make a cycle of 2 steps and 8 steps complete
  // 4 cycles.
  StepFrames(8);
  EXPECT_EQ(kept, 4);

  int removed = 0;
  animator->SetClips(Frames({"a", "b"}), 50, true);
  animator->OnComplete([&] { ++removed; }, true);
  StepFrames(8);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(kept, 4) << "a new frame set drops the actions of the last";
}

TEST_F(Animator, ASecondBindingOfAnIndexRunsTheFirstAtOnce) {
  std::vector<std::string> ran;
  animator->SetClips(Frames({"a", "b", "c"}), 10, true);
  animator->OnComplete([&] { ran.push_back("first"); }, true);
  animator->OnComplete([&] { ran.push_back("second"); }, true);
  EXPECT_THAT(ran, ElementsAre("first"));
}

TEST_F(Animator, AnEmptySetIsReportedAndShowsNothingNew) {
  animator->SetClips(Frames({"a"}), 10, true);
  animator->SetClips(std::vector<Ref<Sprite>>(), 10, true);
  StepFrames(20);
  EXPECT_EQ(animator->GetNode()->GetComponent<Image>()->GetSprite()->name, "a");
  EXPECT_THAT(log.Errors(), ElementsAre("clips length is 0"));
  log.Clear();
}

TEST_F(Animator, OrdersAssetsByTheNumberInTheirNames) {
  // A name with no number comes first, and f9 precedes f10 because numbers are compared, not
  // letters. f1_2 lands after f11, where 12 would stand.
  const auto sorted = SrcAnimator::Sort(Frames({"f10", "f9", "f1_2", "f11", "plain", "f2"}));
  std::vector<std::string> names;
  for (const auto& sprite : sorted) names.push_back(sprite->name);
  EXPECT_THAT(names, ElementsAre("plain", "f2", "f9", "f10", "f11", "f1_2"));
}

}  // namespace
