// A real window on a virtual X server, worked from outside by xdotool.

#include "engine/window/window.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "gallery.h"
#include "support/virtual_display.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

class RealWindow : public Gallery, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  RealWindow() {
    Do(fmt::format("search --sync --name gallery windowmove 0 0 windowsize --sync {} {} windowfocus --sync", Size().x,
                   Size().y));
  }

  static IntVec2 Size() { return {GetParam().first, GetParam().second}; }

  bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds patience = 20s) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition() && std::chrono::steady_clock::now() < end) _window.RunOneFrame();
    return condition();
  }

  // Frames go on while xdotool works.
  void Do(const std::string& commands) {
    EXPECT_TRUE(Xdotool(commands, [&] { _window.RunOneFrame(); })) << commands;
  }

  // `share` is a place in the component's rectangle, from its bottom left.
  void PointAt(Handle<Component> target, Vec2 share = {0.5f, 0.5f}) {
    const Rect rect = target->GetNode()->WorldRect();
    const IntVec2 pixel = Viewport(Size()).ToPixels(rect.Min() + rect.Size() * share);
    Do(fmt::format("mousemove {} {}", pixel.x, pixel.y));
  }

  // xdotool lends a key to the character for a moment only, which a starved process can miss.
  void Type(const InputField& field, std::string_view character) {
    const auto arrived = [&] { return field.GetText().ends_with(character); };
    for (int tries = 0; tries < 5 && !arrived(); ++tries) {
      Do(fmt::format("type --delay 300 {}", character));
      RunUntil(arrived, 1s);
    }
  }

  VirtualDisplay _display;
  Window _window{"gallery"};
};

}  // namespace

TEST_P(RealWindow, TakesClicksDragsTheWheelAndChinese) {
  int clicks = 0;
  Get<Button>("buttons/button")->onClick.Add([&] { ++clicks; });
  PointAt(Get<Button>("buttons/button"));
  Do("click 1");
  EXPECT_TRUE(RunUntil([&] { return clicks == 1; }));

  const auto slider = Get<Slider>("slider");
  PointAt(slider, {0.1f, 0.5f});
  Do("mousedown 1");
  PointAt(slider, {1.2f, 0.5f});
  Do("mouseup 1");
  EXPECT_TRUE(RunUntil([&] { return slider->GetValue() == slider->Max(); }));

  const auto list = Get<ScrollView>("rows");
  PointAt(list);
  Do("click 5");
  EXPECT_TRUE(RunUntil([&] { return list->VerticalPosition() < 0.99f; }));
  PointAt(list, {0.5f, 0.1f});
  Do("mousedown 1");
  for (const float height : {0.2f, 0.5f, 0.95f}) PointAt(list, {0.5f, height});
  Do("mouseup 1");
  EXPECT_TRUE(RunUntil([&] { return list->VerticalPosition() < 0.85f; }));

  const auto field = Get<InputField>("account");
  PointAt(field);
  Do("click 1");
  ASSERT_TRUE(RunUntil([] { return Input::TextCaret().has_value(); }));
  for (const char* character : {"玉", "门", "x"}) Type(*field, character);
  Device::SetClipboardText("关");
  Do("key BackSpace ctrl+v Return");
  EXPECT_TRUE(RunUntil([&] { return !field->IsEditing(); }));
  EXPECT_EQ(field->GetText(), "玉门关");
}

INSTANTIATE_TEST_SUITE_P(Sizes, RealWindow, testing::Values(std::pair(405, 720), std::pair(1500, 1000)));
