// The client in a real window with the pinyin input method on, as a Chinese player has it: a field that masks its
// text takes the keys as typed, and the others compose. The test runs itself once more inside a desktop bus of its
// own, through which SDL finds the input method's daemon, started on the test's own display and in a home of its own.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/client.h"
#include "engine/device/secrets.h"
#include "engine/draw/text.h"
#include "engine/input/input.h"
#include "engine/widgets/input_field.h"
#include "engine/window/window.h"
#include "journeys/journey.h"
#include "net/login_service.h"
#include "support/virtual_display.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// Set in the run inside the private desktop bus.
constexpr const char* kInsideTheSession = "JADEGATE_INPUT_METHOD_SESSION";
const IntVec2 kSize{540, 960};
// Where the input method finds its engines.
constexpr const char* kPinyinEngine = "/usr/share/ibus/component/libpinyin.xml";

bool Succeeds(const std::string& line) { return std::system((line + " >/dev/null 2>&1").c_str()) == 0; }

// The daemon on the display that the test has made, with the pinyin engine chosen; it is told to end with the test.
class Pinyin {
 public:
  Pinyin() {
    setenv("SDL_IM_MODULE", "ibus", true);
    if (!Succeeds("ibus-daemon --daemonize --replace --xim --panel=disable")) return;
    // The daemon takes a moment to answer, and the choice of an engine fails in its exit status even where it holds.
    for (int tries = 0; tries < 100 && !_on; ++tries) {
      Succeeds("ibus engine libpinyin");
      _on = Succeeds("ibus engine | grep -qx libpinyin");
      if (!_on) std::this_thread::sleep_for(100ms);
    }
  }
  ~Pinyin() { Succeeds("ibus exit"); }

  bool IsOn() const { return _on; }

 private:
  bool _on = false;
};

class WithPinyin : public testing::Test, protected JourneyGround {
 protected:
  bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds patience = 20s) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition() && std::chrono::steady_clock::now() < end) _window->RunOneFrame();
    return condition();
  }
  void Do(const std::string& commands) {
    ASSERT_TRUE(Xdotool(commands, [&] { _window->RunOneFrame(); })) << commands;
  }
  void Click(std::string_view path) {
    std::optional<Vec2> before;
    const auto ready = [&] {
      const Handle<Node> node = Pilot::Find(path);
      if (!node) return false;
      const Vec2 middle = node->WorldRect().Center();
      return std::exchange(before, middle) == middle && Pilot::Reaches(node);
    };
    ASSERT_TRUE(RunUntil(ready)) << path;
    const Vec2 pixel = Viewport(kSize).ToPixels(*before);
    Do(fmt::format("mousemove {} {} click 1", pixel.x, pixel.y));
    ASSERT_TRUE(RunUntil([&] { return Input::Selected() == Pilot::Find(path); }))
        << "the click on " << path << " was lost";
  }
  std::string TextOf(std::string_view path) { return Pilot::TextOf(*Pilot::Find(path)).value_or(""); }

  // In this order: the input method needs the display, and SDL looks for the input method as its window opens.
  std::optional<VirtualDisplay> _display;
  std::optional<Pinyin> _pinyin;
  std::optional<Window> _window;
  std::optional<Client> _client;
};

TEST_F(WithPinyin, APasswordTakesTheKeysAsTypedAndAnAccountComposes) {
  if (!std::getenv(kInsideTheSession)) {
    for (const char* program : {"dbus-run-session", "ibus-daemon", "ibus", "Xvfb", "xdotool"}) {
      if (!Succeeds(fmt::format("command -v {}", program))) GTEST_SKIP() << program << " is not installed";
    }
    if (!std::filesystem::exists(kPinyinEngine))
      GTEST_SKIP() << "the pinyin engine of the input method is not installed";
    const TempFolder desktop;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string line = fmt::format(
        "HOME='{0}' XDG_CONFIG_HOME='{0}/config' XDG_CACHE_HOME='{0}/cache' XDG_RUNTIME_DIR='{0}' {1}=1 "
        "dbus-run-session -- /proc/{2}/exe --gtest_filter={3}.{4}",
        desktop.Path().string(), kInsideTheSession, getpid(), test->test_suite_name(), test->name());
    EXPECT_EQ(std::system(line.c_str()), 0);
    return;
  }

  _display.emplace();
  _pinyin.emplace();
  ASSERT_TRUE(_pinyin->IsOn()) << "the input method did not take the pinyin engine";
  _window.emplace("玉门 Jadegate");
  Secrets::KeepInMemory();
  _client.emplace(Options{.home = home.Path(), .server = server.Address()});
  Do(fmt::format("search --sync --name Jadegate windowmove 0 0 windowsize --sync {} {} windowfocus --sync", kSize.x,
                 kSize.y));
  const auto linked = [] {
    const Handle<LoginService> login = LoginService::GetInstance();
    return login && login->net && login->net->IsConnected();
  };
  ASSERT_TRUE(RunUntil(linked));

  // Shift makes its own characters.
  Click("prelogin/pwd");
  Do("type --delay 100 'abc123A!'");
  EXPECT_TRUE(RunUntil([&] { return TextOf("prelogin/pwd") == "abc123A!"; }, 5s)) << TextOf("prelogin/pwd");
  const Handle<Text> stars = Pilot::Find("prelogin/pwd")->GetComponent<InputField>()->Label();
  EXPECT_EQ(stars->GetText(), "********");
  Picture("password-typed");

  // The digit chooses the first of the candidates for what was spelt.
  Click("prelogin/account");
  Do("type --delay 100 abc123");
  EXPECT_TRUE(RunUntil([&] { return TextOf("prelogin/account") == "阿保存23"; }, 5s)) << TextOf("prelogin/account");
  EXPECT_EQ(TextOf("prelogin/pwd"), "abc123A!");
}

}  // namespace
