// A real window on a virtual X server, worked from outside by xdotool.

#include "engine/window/window.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <tuple>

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

// A window of a given size, drawn the way it chooses by itself or, where the parameter names one, by that SDL
// renderer: this machine's accelerated renderer draws without a graphics card, which the window would not choose.
class RealWindow : public Gallery,
                   public testing::WithParamInterface<std::tuple<std::pair<int, int>, std::string_view>> {
 protected:
  RealWindow() { Resize(_size); }

  bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds patience = 20s) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition() && std::chrono::steady_clock::now() < end) _window.RunOneFrame();
    return condition();
  }

  // Frames go on while xdotool works.
  void Do(const std::string& commands) {
    EXPECT_TRUE(Xdotool(commands, [&] { _window.RunOneFrame(); })) << commands;
  }

  void Resize(IntVec2 size) {
    _size = size;
    Do(fmt::format("search --sync --name gallery windowmove 0 0 windowsize --sync {} {} windowfocus --sync", size.x,
                   size.y));
  }

  // `share` is a place in the component's rectangle, from its bottom left.
  IntVec2 PixelAt(Handle<Component> target, Vec2 share = {0.5f, 0.5f}) const {
    const Rect rect = target->GetNode()->WorldRect();
    return Viewport(_size).ToPixels(rect.Min() + rect.Size() * share);
  }
  void PointAt(Handle<Component> target, Vec2 share = {0.5f, 0.5f}) {
    const IntVec2 pixel = PixelAt(target, share);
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

  static bool Choose(std::string_view renderer) {
    if (!renderer.empty()) setenv("SDL_RENDER_DRIVER", std::string(renderer).c_str(), true);
    return true;
  }

  IntVec2 _size{std::get<0>(GetParam()).first, std::get<0>(GetParam()).second};
  VirtualDisplay _display;
  const bool _chosen = Choose(std::get<1>(GetParam()));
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

// Whatever its shape, the window shows the whole screen in its proportions, with bars beside it, and a tap lands on
// what is drawn under it.
TEST_P(RealWindow, KeepsItsProportionsAndItsTapsWhenItsShapeChanges) {
  constexpr uint32_t kBackdrop = 0x232a35, kButton = 0x3f9a7c, kBar = 0;
  int clicks = 0;
  const auto button = Get<Button>("buttons/button");
  button->onClick.Add([&] { ++clicks; });
  for (const IntVec2 size : {IntVec2(1000, 700), IntVec2(500, 1100)}) {
    Resize(size);
    const std::string shape = fmt::format("{} x {}", size.x, size.y);
    const Viewport viewport(size);
    const IntVec2 topLeft = viewport.ToPixels(Vec2(0, kScreenHeight));
    const IntVec2 bottomRight = IntVec2(viewport.ToPixels(Vec2(kScreenWidth, 0))) - 1;
    const bool wide = size.x * kScreenHeight > size.y * kScreenWidth;
    const IntVec2 across = wide ? IntVec2(3, 0) : IntVec2(0, 3);
    const IntVec2 middle = size / 2;
    const IntVec2 beforeBar = wide ? IntVec2(topLeft.x, middle.y) : IntVec2(middle.x, topLeft.y);
    const IntVec2 afterBar = wide ? IntVec2(bottomRight.x, middle.y) : IntVec2(middle.x, bottomRight.y);
    const std::pair<IntVec2, uint32_t> probes[] = {{topLeft + 1, kBackdrop},
                                                   {bottomRight - 1, kBackdrop},
                                                   {beforeBar - across, kBar},
                                                   {afterBar + across, kBar},
                                                   {PixelAt(button, {0.05f, 0.5f}), kButton},
                                                   {PixelAt(button, {0.95f, 0.5f}), kButton},
                                                   {PixelAt(button, {-0.05f, 0.5f}), kBackdrop}};
    const auto shown = [&] {
      return std::ranges::all_of(
          probes, [](const auto& probe) { return PixelOnScreen(probe.first.x, probe.first.y) == probe.second; });
    };
    EXPECT_TRUE(RunUntil(shown, 5s)) << shape;
    for (const auto& [pixel, colour] : probes) {
      EXPECT_EQ(PixelOnScreen(pixel.x, pixel.y), colour) << pixel.x << ' ' << pixel.y << " in " << shape;
    }

    // Both ends of the button, where it is drawn, and just beside it, where it is not.
    const int before = clicks;
    for (const Vec2 share : {Vec2(0.05f, 0.5f), Vec2(0.95f, 0.5f), Vec2(-0.05f, 0.5f)}) {
      PointAt(button, share);
      Do("click 1");
    }
    RunUntil([&] { return clicks > before + 2; }, 1s);
    EXPECT_EQ(clicks, before + 2) << shape;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RealWindow,
                         testing::Combine(testing::Values(std::pair(405, 720), std::pair(1500, 1000)),
                                          testing::Values("", "opengl")));
