// The client in a real window, from its launch to the bag, worked by a real pointer and keyboard.

#include "engine/window/window.h"

#include <fmt/format.h>

#include "app/client.h"
#include "engine/device/secrets.h"
#include "journeys/journey.h"
#include "net/login_service.h"
#include "support/virtual_display.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

const IntVec2 kSize{540, 960};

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

  VirtualDisplay _display;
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
  Click("roleBtn");
  EXPECT_TRUE(RunUntil([] { return static_cast<bool>(Pilot::Find("package")); }));
}
