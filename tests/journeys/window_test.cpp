// The client in a real window, from its launch to the bag, worked by a real pointer and keyboard.

#include "engine/window/window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/client.h"
#include "engine/device/secrets.h"
#include "journeys/journey.h"
#include "net/login_service.h"
#include "support/virtual_display.h"
#include "ui/tips/tips_manager.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

const IntVec2 kSize{540, 960};

// Drawn the way the window chooses, or by the SDL renderer that a parameter names.
class InAWindow : public testing::Test, protected JourneyGround {
 protected:
  InAWindow() {
    Do(fmt::format("search --sync --name Jadegate windowmove 0 0 windowsize --sync {} {} windowfocus --sync", kSize.x,
                   kSize.y));
  }

  bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds patience = 20s) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition() && std::chrono::steady_clock::now() < end) _window.RunOneFrame();
    return condition();
  }
  void Do(const std::string& commands) {
    ASSERT_TRUE(Xdotool(commands, [&] { _window.RunOneFrame(); })) << commands;
  }
  // Clicks the node's middle once it has come, stands still and nothing stands in front of it.
  void Click(std::string_view path) { Click(path, Pilot::Find); }
  void ClickText(std::string_view text) { Click(text, Pilot::FindText); }
  void Click(std::string_view wanted, Handle<Node> (*find)(std::string_view)) {
    std::optional<Vec2> before;
    const auto ready = [&] {
      const Handle<Node> node = find(wanted);
      if (!node) return false;
      const Vec2 middle = node->WorldRect().Center();
      return std::exchange(before, middle) == middle && Pilot::Reaches(node);
    };
    ASSERT_TRUE(RunUntil(ready)) << wanted;
    const Vec2 pixel = Viewport(kSize).ToPixels(*before);
    Do(fmt::format("mousemove {} {} click 1", pixel.x, pixel.y));
  }
  // xdotool lends a key for a moment only, which a starved process can miss; so each character is waited for.
  void Fill(std::string_view path, std::string_view text) {
    Click(path);
    for (size_t typed = 1; typed <= text.size(); ++typed) {
      const auto arrived = [&] { return Pilot::TextOf(*Pilot::Find(path)) == text.substr(0, typed); };
      for (int tries = 0; tries < 5 && !arrived(); ++tries) {
        Do(fmt::format("type --delay 100 {}", text[typed - 1]));
        RunUntil(arrived, 1s);
      }
      ASSERT_TRUE(arrived()) << path;
    }
  }

  // Where a test asks for another way of drawing, before the window chooses.
  static bool ChooseRenderer() {
    const char* renderer = testing::UnitTest::GetInstance()->current_test_info()->value_param();
    if (renderer && std::string_view(renderer).find("opengl") != std::string_view::npos) {
      setenv("SDL_RENDER_DRIVER", "opengl", true);
    }
    return true;
  }

  void EnterTheGame() {
    const auto linked = [] {
      const Handle<LoginService> login = LoginService::GetInstance();
      return login && login->net && login->net->IsConnected();
    };
    ASSERT_TRUE(RunUntil(linked));
    Fill("prelogin/account", "li");
    Fill("prelogin/pwd", "pw");
    Click("prelogin/loginBtn");
    ClickText("玉门春风");
    Click("serverList/startBtn");
    Click("btnGroup/yesBtn");
    // The name field comes filled with a name of the chosen school.
    Click("createRole/check");
    ASSERT_TRUE(RunUntil([] { return Pilot::Find("battlePage") && !Pilot::Find("loadingPage"); }));
  }

  VirtualDisplay _display;
  const bool _chosen = ChooseRenderer();
  Window _window{"玉门 Jadegate"};
  const Client _client{Leaving(home, server)};

 private:
  // The desktop's secrets are left alone.
  static Options Leaving(const TempFolder& home, Local::Server& server) {
    Secrets::KeepInMemory();
    return {.home = home.Path(), .server = server.Address()};
  }
};

}  // namespace

TEST_F(InAWindow, APlayerGoesFromTheLoginToTheBag) {
  EnterTheGame();
  Click("roleBtn");
  EXPECT_TRUE(RunUntil([] { return static_cast<bool>(Pilot::Find("package")); }));
}

class DrawnEitherWay : public InAWindow, public testing::WithParamInterface<std::string_view> {};

// After a toast has passed over the chat panel, drawn in part frame by frame, the panel shows what a whole drawing
// shows, on either way of drawing.
TEST_P(DrawnEitherWay, APartialPictureIsTheWholeOne) {
  EnterTheGame();
  const Handle<Node> panel = Pilot::Find("battlePage/chatPanel");
  ASSERT_TRUE(panel);
  const PixelRect area = Viewport(kSize).ToPixels(panel->WorldRect());
  const auto shown = [&] { return PixelsOnScreen(area.x, area.y, area.width, area.height); };
  for (int toast = 0; toast < 3; ++toast) {
    ExtentOfTips::Fly("发送太频繁啦");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Pilot::FindText("发送太频繁啦")); }));
    ASSERT_TRUE(RunUntil([] { return !Pilot::FindText("发送太频繁啦"); }));
    RunUntil([] { return false; }, 1s);
    const std::vector<uint32_t> partial = shown();
    ExposeWindow("Jadegate");
    RunUntil([] { return false; }, 1s);
    const std::vector<uint32_t> whole = shown();
    int differing = 0;
    IntVec2 least(area.width, area.height), most(-1, -1);
    for (size_t i = 0; i < whole.size(); ++i) {
      if (partial[i] == whole[i]) continue;
      ++differing;
      const IntVec2 at(static_cast<int>(i) % area.width, static_cast<int>(i) / area.width);
      least = {std::min(least.x, at.x), std::min(least.y, at.y)};
      most = {std::max(most.x, at.x), std::max(most.y, at.y)};
    }
    EXPECT_EQ(differing, 0) << "after toast " << toast << ", from " << least.x << ' ' << least.y << " to " << most.x
                            << ' ' << most.y << " of the panel";
  }
}

// This machine's accelerated renderer draws without a graphics card, which the window would not choose by itself.
INSTANTIATE_TEST_SUITE_P(Ways, DrawnEitherWay, testing::Values("", "opengl"));
