/*
 * Opens tips, alerts, questions, masks and panels on a test canvas, then taps, steps time and
 * looks at the nodes and pixels that result. The tips manager is a single instance that outlives a
 * canvas, and it uses its windows again, so many tests check that nothing of an earlier use leaks
 * into the next. Callbacks made by Note append a word to one list, whose order shows which answers
 * ran.
 */
#include "engine/draw/renderer.h"
#include "engine/draw/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "foundation/buttons.h"
#include "ui/on_canvas.h"
#include "ui/slide.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr Vec2 kBackdrop{40, 40};

struct Tips : OnCanvas {
  // The first shown window among those open; at(0) throws when none is shown.
  Handle<Node> Window() const { return Shown("tipPage").at(0); }
  // Shown or not.
  int Windows() const {
    // Hidden windows count too, so a number equal to the shown ones proves that closed windows are
    // used again and not piled up.
    return std::ranges::count_if(canvas->Children(), [](auto node) { return node->Name() == "tipPage"; });
  }
  Action Note(std::string word) {
    return [this, word] { heard.push_back(word); };
  }

  TipsManager& tips = TipsManager::GetInstance();
  std::vector<std::string> heard;
};

TEST_F(Tips, FloatingMessagesStackDownToALimitAndAreReused) {
  for (int i = 0; i < 30; ++i) ExtentOfTips::Fly("元宝不足");
  EXPECT_EQ(Shown("floatMsg").front()->LocalPosition().y, -20);
  EXPECT_EQ(Shown("floatMsg").back()->LocalPosition().y, -426);
  StepSeconds(2.6f);
  EXPECT_THAT(FloatingLines(), IsEmpty());

  ExtentOfTips::Fly("再来");
  // The count stays at 30 because the new message takes a node whose own message has ended.
  EXPECT_EQ(canvas->ChildCount(), 30);
  EXPECT_EQ(Shown("floatMsg").at(0)->LocalPosition().y, -20);
}

// Two pieces of news at once, such as a sent red packet and one taken at the same moment, are read one under the
// other while they wait and while they rise; one that comes later takes the place that is clear.
TEST_F(Tips, MessagesShownTogetherNeverCoverEachOther) {
  // Compares each pair of shown messages once by their rectangles on the screen.
  const auto apart = [&] {
    const auto shown = Shown("floatMsg");
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        if (shown[i]->WorldRect().Overlaps(shown[j]->WorldRect())) return false;
      }
    }
    return true;
  };
  ExtentOfTips::Fly("发送成功", kYellow);
  ExtentOfTips::Fly("自动领取小额红包  你好", kYellow);
  StepFrames();
  EXPECT_TRUE(apart());
  Picture("tips-two-at-once");
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames();
    EXPECT_TRUE(apart()) << "at frame " << frame;
  }
  ExtentOfTips::Fly("又一个");
  StepFrames();
  EXPECT_TRUE(apart());
  StepSeconds(2.6f);
  EXPECT_THAT(FloatingLines(), IsEmpty());
}

TEST_F(Tips, WhatWentWithTheLastCanvasIsForgotten) {
  // Leaves a used window and a waiting message behind on the canvas that is about to go, so that
  // the manager holds nodes that no longer exist.
  tips.Mask(1).EndMask();
  ExtentOfTips::Fly("旧");
  canvas->DestroyNow();
  canvas = Spawn(R"(<node name="Canvas" anchor="fill" inset="0"/>)");

  ExtentOfTips::Alert("新");
  ExtentOfTips::Fly("新");
  EXPECT_EQ(Shown("tipPage").size(), 1u);
  // The top place is free again: the lost message doesn't push this one down.
  EXPECT_EQ(Shown("floatMsg").at(0)->LocalPosition().y, -20);
}

TEST_F(Tips, LoadingStopsInputAtOnceShowsItselfLaterAndEndsByItself) {
  Utils::ButtonEvent(Spawn("<node/>", canvas), Note("clicked"));
  tips.Loading("connecting...", 1);
  // The mask takes this tap although its sign is still hidden; the sign appears only after half a
  // second.
  Tap(canvas);
  EXPECT_FALSE(Window()->At("loading")->IsActive());
  StepSeconds(0.5f);
  EXPECT_TRUE(Window()->At("loading")->IsActive());
  EXPECT_THAT(heard, IsEmpty());
  StepSeconds(0.5f);
  Tap(canvas);
  EXPECT_THAT(heard, ElementsAre("clicked"));
}

TEST_F(Tips, AnEndedMaskLeavesTheNextUseOfItsWindowAlone) {
  // Keeps the handle of a loading that runs out by itself, while the next one is ended by hand,
  // twice. Neither handle may close the alert that is opened afterwards.
  const TipsNode::Use expired = tips.Loading("", 0.1f);
  StepSeconds(0.2f);
  const TipsNode::Use ended = tips.Loading("", 1);
  ended.EndMask();
  ended.EndMask();

  tips.Alert("甲");
  expired.EndMask();
  ended.EndMask();
  // Waits past the one second of the ended loading, whose timer must not touch the alert either.
  StepSeconds(2);
  EXPECT_FALSE(Window()->At("loading")->IsActive());
  tips.Alert("乙");
  EXPECT_EQ(Shown("tipPage").size(), 2u);
}

TEST_F(Tips, TheBackdropClosesOnlyTheAlertThatAskedForIt) {
  tips.Alert("甲", Note("backdrop"), true);
  Tap(kBackdrop);
  tips.Alert("乙", Note("button"), true);
  Tap(Window()->At("btnGroup/confirmBtn"));
  tips.Confirm("丙", Note("yes"), Note("no"));
  // This question follows two alerts that closed on a backdrop tap. The tap must do nothing here,
  // so only the button's answer is heard.
  Tap(kBackdrop);
  Tap(Window()->At("btnGroup/noBtn"));
  EXPECT_THAT(heard, ElementsAre("backdrop", "button", "no"));
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
}

// Only plain alerts give way to newer ones, and the same news twice is one window.
TEST_F(Tips, AFloodOfAlertsKeepsTheQuestionsAndOnlyTheNewestPlainAlertsOpen) {
  const auto notice = [](Handle<Node> window) {
    return std::string(window->At("msgWin/port/Content/msg")->GetComponent<Text>()->GetText());
  };
  tips.Confirm("reconnect?", Note("yes"), Note("no"));
  tips.Alert("first", Note("first"));
  for (int i = 1; i < 40; ++i) tips.Alert(std::to_string(i));
  auto shown = Shown("tipPage");
  // The question and the alert with an action both stay, which leaves 14 of the 16 places for
  // plain alerts: 26 to 39.
  ASSERT_EQ(shown.size(), 16u);
  EXPECT_EQ(Windows(), 16);
  EXPECT_EQ(notice(shown[0]), "reconnect?");
  EXPECT_EQ(notice(shown[1]), "first");
  EXPECT_EQ(notice(shown[2]), "26");
  EXPECT_EQ(notice(shown.back()), "39");

  // An alert with this text is still open, so it comes to the top instead of opening a second
  // time.
  tips.Alert("30");
  shown = Shown("tipPage");
  EXPECT_EQ(shown.size(), 16u);
  EXPECT_EQ(notice(shown.back()), "30");
  EXPECT_EQ(std::ranges::count_if(shown, [&](auto window) { return notice(window) == "30"; }), 1);

  Tap(shown.back()->At("btnGroup/confirmBtn"));
  tips.Alert("again");
  // Closing one window left 15 open, so this alert fills the free place without pushing another
  // out.
  EXPECT_EQ(Shown("tipPage").size(), 16u);
  EXPECT_EQ(Windows(), 16);
  EXPECT_EQ(notice(Window()), "reconnect?");
  EXPECT_THAT(heard, IsEmpty());
}

// However many windows stand open, what lies behind them is dimmed once, by the top one that has a backdrop.
TEST_F(Tips, OnlyTheTopBackdropDimsTheScreen) {
  // Gives the sampled point a picture to dim; the colour there tells how many backdrops lie over
  // it.
  Spawn(R"(<node anchor="fill" inset="0"><Image/></node>)", canvas);
  const auto behind = [] { return TakePicture().At(kBackdrop.x, kBackdrop.y); };
  const auto closeTop = [&] { Tap(Shown("tipPage").back()->At("btnGroup/confirmBtn")); };
  const uint32_t bare = behind();
  tips.Alert("0");
  const uint32_t dimmed = behind();
  ASSERT_NE(dimmed, bare);

  for (int i = 1; i < 20; ++i) tips.Alert(std::to_string(i));
  EXPECT_EQ(behind(), dimmed);
  const TipsNode::Use mask = tips.Mask(5);
  EXPECT_EQ(behind(), dimmed) << "a mask shows no backdrop of its own";
  const TipsNode::Use loading = tips.Loading("", 5);
  // Goes past the half second after which the loading sign shows.
  StepSeconds(0.6f);
  EXPECT_EQ(behind(), dimmed) << "a loading sign that shows dims no deeper";
  loading.EndMask();
  mask.EndMask();
  EXPECT_EQ(behind(), dimmed);

  closeTop();
  tips.Alert("3");
  EXPECT_EQ(behind(), dimmed);
  while (!Shown("tipPage").empty()) closeTop();
  EXPECT_EQ(behind(), bare);
  tips.Confirm("again?", nullptr);
  EXPECT_EQ(behind(), dimmed);
}

TEST_F(Tips, OfTwoAnswersGivenTogetherOnlyTheFirstCounts) {
  tips.Confirm(
      "甲", [&] { tips.Alert("乙"); }, Note("no"));
  // Clicks both buttons directly with no frame between them, as two taps in one frame would. Only
  // the alert opened by the first answer may remain.
  for (const char* button : {"btnGroup/yesBtn", "btnGroup/noBtn"})
    Window()->At(button)->GetComponent<Button>()->Click();
  StepFrames(5);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_EQ(Shown("tipPage").size(), 1u);
}

TEST_F(Tips, TypedTextStaysUntilItIsAccepted) {
  // The callback decides whether the text is accepted; a refused text leaves the window open.
  const auto ask = [&] { tips.InputWindows("名字", "", [](const std::string& text) { return text == "李青"; }); };
  ask();
  const Handle<InputField> input = Window()->At("input")->GetComponent<InputField>();
  Tap(input->GetNode());
  TypeText("李");
  Tap(Window()->At("btnGroup/yesBtn"));
  // Closes the window without an accepted text, so the first character is still in the field when
  // it opens again and the second completes the name.
  Tap(Window()->At("btnGroup/noBtn"));

  ask();
  Tap(input->GetNode());
  TypeText("青");
  Tap(Window()->At("btnGroup/yesBtn"));
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
  // The same field is read through the handle from the first window; accepting the text has
  // emptied it.
  EXPECT_EQ(input->GetText(), "");
}

TEST_F(Tips, TheFrameHoldsItsPartsOnTheScreenHoweverLongTheNotice) {
  for (const std::string& notice :
       {std::string(), "<size=96>" + std::string(3000, 'W') + "</size>", std::string("短")}) {
    tips.InputWindows(notice, "", nullptr);
    StepFrames();
    const Rect frame = Window()->At("page")->WorldRect();
    // The intersection equals the frame only if no part of the frame lies off the screen.
    EXPECT_EQ(frame.Intersection(kScreenRect), frame);
    for (const char* part : {"msgWin", "input", "btnGroup"}) {
      const Rect rect = Window()->At(part)->WorldRect();
      // With both corners inside the frame, the whole part is inside.
      EXPECT_TRUE(frame.Contains(rect.Min()) && frame.Contains(rect.Max())) << part;
    }
    // Window() returns the first shown window, so this one has to be gone before the next notice
    // is measured.
    Tap(Window()->At("btnGroup/yesBtn"));
  }
}

TEST_F(Tips, ASlideIsMaskedAndEndsAtThePanelsFirstHome) {
  const Handle<Node> panel = Spawn(R"(<node pos="10 20"/>)", canvas);
  Utils::UIAnimation(panel, 0.3f, false, Note("in"));
  // A slide in starts away from home by 720 and 1280: 10 + 720 and 20 + 1280.
  EXPECT_EQ(panel->LocalPosition(), Vec3(730, 1300, 0));
  StepFrames(5);
  EXPECT_EQ(Shown("tipPage").size(), 1u);
  // Starts while the first slide is under way. The panel must still end at (10, 20), not at the
  // point where this slide found it.
  Utils::UIAnimation(panel, 0.3f, true, Note("out"));
  StepSeconds(0.4f);
  EXPECT_THAT(heard, ElementsAre("in", "out"));
  EXPECT_EQ(panel->LocalPosition(), Vec3(10, 20, 0));
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
}

// Opening looks only at whether the screen shows, so a screen sliding out stays closed; closing always slides.
TEST_F(Tips, APanelOpensOnlyWhenHiddenAndClosesWhateverItsState) {
  using UIType = UIManager::UIType;
  const Handle<Node> panel = Spawn(R"(<node pos="10 20"/>)", canvas);
  UIManager::SetUI(panel, UIType::OptionPage, true);
  EXPECT_FALSE(panel->IsActive());

  UIManager::OpenPanel(UIType::OptionPage);
  EXPECT_TRUE(panel->IsActive());
  StepSeconds(0.4f);
  UIManager::OpenPanel(UIType::OptionPage);
  // No time has passed since the second opening, so a slide started by it would show as a position
  // away from home.
  EXPECT_EQ(panel->LocalPosition(), Vec3(10, 20, 0));

  UIManager::ClosePanel(UIType::OptionPage);
  StepSeconds(0.1f);
  // The panel is still visible in the middle of its slide out, so this opening is ignored and the
  // panel ends hidden.
  UIManager::OpenPanel(UIType::OptionPage);
  StepSeconds(0.3f);
  EXPECT_FALSE(panel->IsActive());

  UIManager::ClosePanel(UIType::OptionPage);
  // Even a hidden panel slides when closed, which shows in the one window that masks input
  // meanwhile.
  EXPECT_THAT(Shown("tipPage"), ElementsAre(testing::_));
  StepSeconds(0.3f);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_EQ(panel->LocalPosition(), Vec3(10, 20, 0));
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
}

TEST_F(Tips, APanelNobodyRegisteredIsOnlyLogged) {
  UIManager::OpenPanel(UIManager::UIType::Rank);
  UIManager::ClosePanel(UIManager::UIType::Rank);
  const auto unknown = testing::HasSubstr(R"(["ui not found "])");
  EXPECT_THAT(log.Errors(), ElementsAre(unknown, unknown));
  log.Clear();
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
}

}  // namespace
