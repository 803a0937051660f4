/*
 * Plays actions on a character and checks which frame numbers the animator was given, how fast
 * they run and whether the node is mirrored. The controller turns an action and a direction into a
 * list of sprites, and the tests read that list back from the animator on the same node.
 */
#include <gmock/gmock.h>

#include "ui/animation/player_animation_controller.h"
#include "ui/animation/src_animator.h"
#include "ui/on_canvas.h"

using namespace Engine;
using testing::ElementsAre;
using Act = PlayerAnimationController::ActionType;

namespace {

struct Character : OnCanvas {
  Character()
      : node(Spawn(R"(<node size="240 240"><PlayerAnimationController imagePath="d_002"/></node>)", canvas)),
        controller(node->GetComponent<PlayerAnimationController>()),
        animator(node->GetComponent<SrcAnimator>()) {}

  // The numbers of the frames now playing.
  std::vector<int32_t> Frames() const {
    std::vector<int32_t> numbers;
    for (const auto& sprite : animator->Clips()) numbers.push_back(RoleBean::Get(sprite).num);
    return numbers;
  }

  Handle<Node> node;
  Handle<PlayerAnimationController> controller;
  Handle<SrcAnimator> animator;
};

TEST_F(Character, StandsFacingUpOnceItWakes) {
  EXPECT_THAT(Frames(), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_FLOAT_EQ(animator->StepsPerFrame(), 10);
}

TEST_F(Character, PlaysEachDirectionFromItsFramesAndMirrorsTheLeft) {
  controller->Control(Act::Walk, "left");
  EXPECT_THAT(Frames(), ElementsAre(13, 14, 15, 16, 17, 18));
  // Left plays the same frames as right, 13 to 18, with x scaled by -1. A later direction that is
  // not mirrored has to set the scale back.
  EXPECT_EQ(node->LocalScale(), Vec3(-1, 1, 1));

  controller->Control(Act::Run, "down_right");
  EXPECT_THAT(Frames(), ElementsAre(19, 20, 21, 22, 23, 24));
  EXPECT_EQ(node->LocalScale(), Vec3(1));
}

TEST_F(Character, DiesOnceAtTenFramesASecondAndStaysDown) {
  controller->Control(Act::Dead, "down");
  EXPECT_THAT(Frames(), ElementsAre(17, 18, 19, 20));
  EXPECT_FLOAT_EQ(animator->StepsPerFrame(), 5);
  StepFrames(60);
  // The index counts within the four clips, so 3 is the last one, and resting there shows that the
  // death does not loop.
  EXPECT_EQ(animator->CurrentFrame(), 3);
}

TEST_F(Character, IgnoresAnUnknownDirectionOrAction) {
  // A valid walk comes first, so the frames left by it show that neither bad call changed
  // anything.
  controller->Control(Act::Walk, "right");
  controller->Control(Act::Walk, "sideways");
  controller->Control(static_cast<Act>(6), "up");
  EXPECT_THAT(Frames(), ElementsAre(13, 14, 15, 16, 17, 18));
}

TEST_F(Character, AnotherRoleTakesThePlaceOfTheFirst) {
  controller->InitRole("d_000");
  controller->Control(Act::Idle, "up");
  EXPECT_THAT(Frames(), ElementsAre(0, 1, 2, 3, 4));
  // Both roles number these frames 0 to 4, so only the sprite's name shows that the role has
  // changed.
  EXPECT_EQ(animator->Clips()[0]->name, "d_000_0_0");
}

}  // namespace
