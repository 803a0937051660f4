/*
 * Drives the controls of a gallery screen with simulated mouse, touch and key input and checks
 * their state, their events and what they draw. Most tests collect the events of a control in a
 * list and compare it at the end, so an event too many fails as surely as one too few. Positions
 * come from the nodes' own layout, and the expected numbers depend on the sizes set in the
 * gallery.
 */
#include "engine/draw/image.h"
#include "engine/draw/renderer.h"
#include "engine/draw/text.h"
#include "engine/gallery.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/scene/frame.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "support/folders.h"

using namespace Engine;
using testing::ElementsAre;

using Controls = Gallery;

// It leaves gallery.png in the build folder, to be looked at.
TEST_F(Controls, AStillScreenNeedsNoLayoutAndNoRedraw) {
  DragBy(MiddleOf(At("rows")), {0, 130});
  ClickOn(At("password"));
  TypeText("1234");
  ClickOn(At("account"));
  TypeText("黄河远上白云间，一片孤城万仞山");
  InputQueue::Compose("qiang di");
  StepFrames();
  TakePicture().SavePng(BuildFolder() / "gallery.png");

  StepSeconds(11);
  // Taking the request clears it, so only the two seconds that follow are judged.
  TakeRedrawRequest();
  StepSeconds(2);
  EXPECT_FALSE(TakeRedrawRequest());
  EXPECT_FALSE(At(".")->IsLayoutDirty());
}

TEST_F(Controls, AButtonShowsItsStateAndKeepsItsColour) {
  const auto face = Get<Image>("buttons/button");
  const Color color = face->GetColor();
  const Vec2 point = MiddleOf(face->GetNode());
  MoveTo(point);
  // The state is shown by the tint alone: hovering darkens it, pressing darkens it further, and
  // the colour stays as it was set.
  const float hovered = face->Tint().r;
  PressAt(point);
  EXPECT_LT(hovered, 1);
  EXPECT_LT(face->Tint().r, hovered);
  EXPECT_EQ(face->GetColor(), color);
  EXPECT_EQ(Input::Selected(), face->GetNode());

  // Hiding the button must also end its selection and reset its tint.
  face->GetNode()->SetActive(false);
  EXPECT_FALSE(Input::Selected());
  EXPECT_EQ(face->Tint(), kWhite);
  EXPECT_NE(Get<Text>("buttons/locked/label")->Tint(), kWhite);
}

TEST_F(Controls, ALockedButtonSwallowsAClickAndADisabledOnePassesItOn) {
  std::string clicks;
  const auto button = Get<Button>("buttons/button");
  button->onClick.Add([&] { clicks += "own "; });
  // Three clicks leave two entries. The first reaches the button's own listener, the second is
  // swallowed by the locked button, and the third passes through the disabled one to its parent.
  At("buttons")->AddComponent<Button>()->onClick.Add([&] { clicks += "parent "; });
  ClickOn(button->GetNode());
  button->SetInteractable(false);
  ClickOn(button->GetNode());
  button->SetEnabled(false);
  ClickOn(button->GetNode());
  EXPECT_EQ(clicks, "own parent ");
}

TEST_F(Controls, AGroupKeepsOneToggleOn) {
  std::vector<std::string> changes;
  for (const auto toggle : At("jobs")->GetComponentsInChildren<Toggle>()) {
    toggle->onValueChanged.Add(
        [&, toggle](bool on) { changes.push_back((on ? "+" : "-") + toggle->GetNode()->Name()); });
  }
  ClickOn(At("jobs/archer"));
  ClickOn(At("jobs/archer"));
  // The old toggle goes off before the new one comes on, and a click on the one that is already on
  // changes nothing.
  EXPECT_THAT(changes, ElementsAre("-warrior", "+archer"));
  EXPECT_TRUE(At("jobs/archer/box/check")->IsActive());
  EXPECT_FALSE(At("jobs/warrior/box/check")->IsActive());

  const auto group = Get<ToggleGroup>("jobs");
  // The source is on, but the group already has its one, so the copy must start off.
  const auto copy = At("jobs/archer")->Instantiate(At("jobs"));
  EXPECT_FALSE(copy->GetComponent<Toggle>()->IsOn());
  EXPECT_EQ(group->Current(), Get<Toggle>("jobs/archer"));

  At("jobs")->SetActive(false);
  // The group keeps its rule even while it is inactive.
  Get<Toggle>("jobs/wizard")->SetOn(true);
  EXPECT_FALSE(Get<Toggle>("jobs/archer")->IsOn());
  At("jobs")->SetActive(true);

  group->allowNone = true;
  ClickOn(At("jobs/wizard"));
  EXPECT_FALSE(group->Current());
}

TEST_F(Controls, AToggleListenerMayChooseAgain) {
  // Clicking archer turns warrior off, and that listener picks wizard before archer has been
  // announced. Archer must then never be reported as on, and its check mark must stay hidden.
  Get<Toggle>("jobs/warrior")->onValueChanged.Add([](bool) { Get<Toggle>("jobs/wizard")->SetOn(true); });
  Get<Toggle>("jobs/archer")->onValueChanged.Add([](bool on) { EXPECT_FALSE(on); });
  ClickOn(At("jobs/archer"));
  EXPECT_EQ(Get<ToggleGroup>("jobs")->Current(), Get<Toggle>("jobs/wizard"));
  EXPECT_FALSE(At("jobs/archer/box/check")->IsActive());
}

TEST_F(Controls, ASliderJumpsToAPressButNotUnderAHeldKnob) {
  const auto slider = Get<Slider>("slider");
  std::vector<float> values;
  slider->onValueChanged.Add([&](float value) { values.push_back(value); });
  // Still on the knob but off its middle: pressing here must not move it.
  const Vec2 knobEdge = MiddleOf(At("slider/line/knob")) + Vec2(10, 0);
  PressAt(knobEdge);
  ReleaseAt(knobEdge + Vec2(3, 0));
  PressAt(MiddleOf(At("slider")) + Vec2(75, 0));
  EXPECT_FLOAT_EQ(At("slider/line/fill")->Size().x, 225);
  ReleaseAt({2000, 0});
  slider->SetMax(10);
  slider->SetValue(std::nanf(""));
  // Dragging 3 of 300 units adds 1% and gives 41. The press gives 75, the release far to the right
  // stops at 100, lowering the maximum pulls the value to 10, and NaN becomes 0.
  EXPECT_THAT(values, ElementsAre(41, 75, 100, 10, 0));
}

TEST_F(Controls, ADropdownOpensAboveEverythingAndTakesAChoice) {
  const auto dropdown = Get<Dropdown>("dropdown");
  std::vector<int> choices;
  dropdown->onValueChanged.Add([&](int index) { choices.push_back(index); });
  // Two heights, so the list has to find room on either side: wholly on the screen and clear of
  // the dropdown.
  for (const float y : {270.0f, -600.0f}) {
    dropdown->GetNode()->SetAnchoredPosition({180, y});
    dropdown->GetNode()->SetAsLastSibling();
    ClickOn(dropdown->GetNode());
    // The open list is a root of its own and the last one.
    const auto list = Scene::Roots().back()->At("list");
    EXPECT_EQ(list->Size(), Vec2(320, 3 * 56));
    EXPECT_EQ(list->WorldRect().Intersection(kScreenRect), list->WorldRect());
    EXPECT_FALSE(list->WorldRect().Overlaps(dropdown->GetNode()->WorldRect()));
    ClickOn(list->At("Viewport/Content")->ChildAt(1));
    EXPECT_FALSE(dropdown->IsOpen());
  }
  // The second round picks the same entry again, which is no change and raises no event.
  EXPECT_THAT(choices, ElementsAre(1));
  EXPECT_EQ(dropdown->Caption()->GetText(), "省电模式");
}

TEST_F(Controls, ADropdownClosesWithoutTouchingAnythingElse) {
  const auto dropdown = Get<Dropdown>("dropdown");
  // A click elsewhere, the back key after a drag that must leave the list open, and the end of the
  // dropdown itself. Destroying it comes last, because the other two still need it.
  const Action ways[] = {
      [] { ClickOn(At("check")); },
      [] {
        DragBy(MiddleOf(Scene::Roots().back()->At("list")), {0, 40});
        TapKey(Key::Back);
      },
      [&] { dropdown->GetNode()->DestroyNow(); },
  };
  for (const Action& close : ways) {
    ClickOn(dropdown->GetNode());
    EXPECT_EQ(Scene::Roots().size(), 2);
    close();
    EXPECT_EQ(Scene::Roots().size(), 1);
    EXPECT_FALSE(Input::IsKeyHeld(Key::Back));
  }
  // The click that closed the list landed on this toggle and must not have switched it.
  EXPECT_FALSE(Get<Toggle>("check")->IsOn());
}
