// A real window on a virtual X server, worked from outside by xdotool.

#include "engine/window/window.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "gallery.h"

using namespace Engine;
using namespace std::chrono_literals;

// SDL leaves a buffer of the desktop bus behind.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1"; }

namespace {

// It is the process's display while it lives, and ends with the process at the latest.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    _server = fork();
    if (_server == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-screen", "0", "1600x1400x24", "-noreset",
             "-nolisten", "tcp", nullptr);
      _exit(1);
    }
    close(ends[1]);
    std::string name = ":";
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
    close(ends[0]);
    if (name == ":") throw std::runtime_error("Xvfb did not start");

    setenv("DISPLAY", name.c_str(), true);
    setenv("LC_ALL", "C.UTF-8", true);
    setenv("SDL_VIDEODRIVER", "x11", true);
    // The leak checker would report what graphics drivers keep.
    setenv("SDL_RENDER_DRIVER", "software", true);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", true);
  }

  ~VirtualDisplay() {
    kill(_server, SIGTERM);
    waitpid(_server, nullptr, 0);
  }

 private:
  pid_t _server;
};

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
    const std::string line = "timeout 20 xdotool " + commands;
    auto status = std::async(std::launch::async, [&] { return std::system(line.c_str()); });
    do {
      _window.RunOneFrame();
    } while (status.wait_for(0s) != std::future_status::ready);
    EXPECT_EQ(status.get(), 0) << line;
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
