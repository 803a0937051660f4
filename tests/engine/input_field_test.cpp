#include "engine/widgets/input_field.h"

#include "engine/draw/text.h"
#include "engine/gallery.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/scene/frame.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

class Typing : public Gallery {
 protected:
  Handle<InputField> _account = Get<InputField>("account");
  Handle<InputField> _password = Get<InputField>("password");
};

}  // namespace

TEST_F(Typing, EditsWholeCharactersAtTheCaret) {
  TypeText("lost");
  EXPECT_FALSE(Input::TextCaret());
  ClickOn(At("account"));
  EXPECT_TRUE(At("account/area/hint")->IsActive());
  TypeText("玉😀\r\n门");
  EXPECT_FALSE(At("account/area/hint")->IsActive());
  for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Right}) TapKey(key);
  TypeText("<b>");
  for (const Key key : {Key::Delete, Key::Delete}) TapKey(key);
  EXPECT_EQ(_account->GetText(), "玉<b>");
  EXPECT_FALSE(_account->Label()->IsRich());

  ClickAt(_account->Label()->GetNode()->WorldRect().Min() + Vec2(30, 20));
  TypeText("关");
  EXPECT_EQ(_account->GetText(), "玉关<b>");
}

TEST_F(Typing, APasswordIsStarredAndItsLimitSplitsNoCharacter) {
  ClickOn(At("password"));
  TypeText("密码abc😀");
  EXPECT_EQ(_password->GetText(), "密码abc");
  EXPECT_EQ(_password->Label()->GetText(), "*****");
  ClickAt(_password->Label()->GetNode()->LocalToWorld(_password->Label()->CaretAt(1).Center()));
  TypeText("12");
  EXPECT_EQ(_password->GetText(), "密1码abc");
  _password->SetText("1234567");
  EXPECT_EQ(_password->GetText(), "123456");
}

// A resting loop would otherwise blink it late. Once it stays lit, it asks for nothing.
TEST_F(Typing, TheCaretAsksForAFrameByEachBlinkWhileItBlinks) {
  using std::chrono::milliseconds;
  ClickOn(At("account"));
  for (int frame = 0; frame < 3; ++frame) {
    TakeFrameRequest();
    StepFrames();
    const std::optional<Clock::Duration> asked = TakeFrameRequest();
    ASSERT_TRUE(asked);
    EXPECT_GT(*asked, Clock::Now());
    EXPECT_LE(*asked, Clock::Now() + milliseconds(500));
  }
  StepSeconds(11);
  TakeFrameRequest();
  StepFrames();
  EXPECT_EQ(TakeFrameRequest(), std::nullopt);
}

TEST_F(Typing, ACompositionIsShownAndKeepsTheKeysUntilItIsCommitted) {
  std::vector<std::string> changes;
  _account->onValueChanged.Add([&](const std::string& text) { changes.push_back(text); });
  ClickOn(At("account"));
  TypeText("玉");
  InputQueue::Compose("men");
  for (const Key key : {Key::Backspace, Key::Enter, Key::Back}) TapKey(key);
  EXPECT_FALSE(Input::IsKeyHeld(Key::Back));
  EXPECT_EQ(_account->Label()->GetText(), "玉men");
  TypeText("门");
  EXPECT_EQ(_account->Label()->GetText(), "玉门");
  EXPECT_THAT(changes, ElementsAre("玉", "玉门"));
}

TEST_F(Typing, LongTextSlidesToKeepTheCaretInSight) {
  const Rect area = At("account/area")->WorldRect();
  ClickOn(At("account"));
  TypeText(std::string(80, 'm'));
  EXPECT_NEAR(Input::TextCaret()->Max().x, area.Max().x, 0.1);
  TapKey(Key::Backspace);
  EXPECT_NEAR(Input::TextCaret()->Max().x, area.Max().x, 0.1);
  TapKey(Key::Home);
  EXPECT_NEAR(Input::TextCaret()->x, area.x, 0.1);
  TapKey(Key::End);
  TapKey(Key::Enter);
  EXPECT_NEAR(At("account/area/text")->WorldRect().x, area.x, 0.1);
}

TEST_F(Typing, EveryWayOutEndsTheEditingOnce) {
  int ends = 0;
  int submits = 0;
  _account->onEndEdit.Add([&](const std::string&) { ++ends; });
  _account->onSubmit.Add([&](const std::string&) { ++submits; });
  const Action ways[] = {
      [] { TapKey(Key::Enter); },
      [] { TapKey(Key::Back); },
      [] { TapKey(Key::Tab); },
      [] { ClickOn(At("title")); },
      [&] { _account->SetInteractable(false); },
      [&] { At("account")->SetActive(false); },
  };
  for (const Action& leave : ways) {
    ends = 0;
    ClickOn(At("account"));
    leave();
    _account->SetInteractable(true);
    At("account")->SetActive(true);
    TypeText("x");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(_account->GetText(), "");
  }
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(_password->GetText(), "x");
}

TEST_F(Typing, TabSkipsAFieldThatIsCovered) {
  Spawn(R"(<node pos="180 350"><Image/></node>)");
  ClickOn(At("account"));
  TapKey(Key::Tab);
  EXPECT_TRUE(_account->IsEditing());
}

TEST_F(Typing, AListenerMayDestroyTheField) {
  _account->onValueChanged.Add([&](const std::string&) { At("account")->DestroyNow(); });
  _password->onEndEdit.Add([&](const std::string&) { At("password")->DestroyNow(); });
  for (const auto field : {_account, _password}) {
    ClickOn(field->GetNode());
    TypeText("x");
    TapKey(Key::Enter);
    EXPECT_FALSE(field);
    EXPECT_FALSE(Input::TextCaret());
  }
}
