// The remembered password in the desktop's real secret store: the client itself, in a window, logs in, quits and
// starts again. The test runs itself once more inside a desktop bus of its own, with a keyring daemon unlocked in a
// home folder of its own, so that no secret of the machine is touched; the daemon ends with that bus.
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/device/secrets.h"
#include "journeys/second_player.h"
#include "server/local_server.h"
#include "support/folders.h"
#include "support/virtual_display.h"

using namespace std::chrono_literals;

namespace {

// Set in the run inside the private desktop bus.
constexpr const char* kInsideTheSession = "JADEGATE_KEYRING_SESSION";
// The window is made this size, three quarters of the picture that the pilot measures in.
constexpr int kWidth = 540;
constexpr float kScale = 540.0f / 720;
// A pixel of the window is taken as the pilot's when no channel is further off than this; text, drawn at each size of
// its own, is off at its edges.
constexpr int kOffLevels = 64;
constexpr double kOffShare = 0.15;

bool OnPath(const std::string& program) {
  return std::system(fmt::format("command -v {} >/dev/null 2>&1", program).c_str()) == 0;
}

pid_t Launch(const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Asks it to end as the desktop does, and waits; a process that does not end in time is killed.
void End(pid_t pid, const std::function<void()>& meanwhile) {
  kill(pid, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    meanwhile();
  }
}

class InAKeyring : public testing::Test {
 protected:
  using Peers = std::set<std::shared_ptr<Local::Peer>>;

  ~InAKeyring() override {
    if (_client > 0) End(_client, [&] { Serve(); });
  }

  void Serve() {
    server.network.Poll();
    std::this_thread::sleep_for(10ms);
  }
  bool ServeUntil(const std::function<bool()>& condition, std::chrono::seconds patience = 20s) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition() && std::chrono::steady_clock::now() < end) Serve();
    return condition();
  }

  // What the desktop's store holds under the key for the account, asked as the client asks it.
  static std::optional<std::string> Ask(const std::string& key, const std::string& account = "",
                                        bool* answered = nullptr) {
    const auto lookup = Engine::Secrets::Lookup(key, account);
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!lookup->IsDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    if (answered) *answered = lookup->IsDone() && lookup->Succeeded();
    return lookup->IsDone() ? lookup->Found() : std::nullopt;
  }
  // The password remembered for the account that the home remembers.
  std::optional<std::string> Remembered() const {
    std::ifstream file(home->Path() / "preferences.json");
    const auto settings = nlohmann::json::parse(file, nullptr, false);
    if (!settings.is_object() || !settings.contains("userAccount")) return std::nullopt;
    const auto account = nlohmann::json::parse(settings["userAccount"].get<std::string>(), nullptr, false);
    return Ask("password", account.value("Data", ""));
  }

  // The session's keyring, once it answers.
  bool KeyringAnswers() {
    return ServeUntil([] {
      bool answered = false;
      Ask("probe", "", &answered);
      return answered;
    });
  }

  // Where the login panel's parts stand, in pixels of the window, and how the panel looks empty and filled in: the
  // pilot lays out and draws the same screen.
  void Measure() {
    SecondPlayer pilot{[&] { Serve(); }, server.Address()};
    pilot.Step(20);
    for (const char* part : {"prelogin/account", "prelogin/pwd", "prelogin/loginBtn"}) {
      const auto rect = pilot.Find(part).at("rect");
      _parts[part] = Engine::PixelRect::Between({rect[0].get<float>() * kScale, rect[1].get<float>() * kScale},
                                                {(rect[0].get<float>() + rect[2].get<float>()) * kScale,
                                                 (rect[1].get<float>() + rect[3].get<float>()) * kScale});
    }
    _empty = Drawing(pilot);
    pilot.Fill("prelogin/account", "li");
    pilot.Fill("prelogin/pwd", "pw");
    // Away from the fields, so that no caret shows.
    pilot.TapText("账号登录");
    _filled = Drawing(pilot);
  }
  Engine::Bitmap Drawing(SecondPlayer& pilot) const {
    const std::filesystem::path file = home->Path() / "login.png";
    pilot.Step(25);
    pilot.Ask({{"op", "shot"}, {"file", file.string()}});
    std::ifstream png(file, std::ios::binary);
    return Engine::Bitmap::Decode(std::string(std::istreambuf_iterator<char>(png), {}));
  }

  // Whether the window shows each part of the panel as the pilot drew it in `expected` rather than in `other`. A field
  // is compared where its text starts, which tells an empty one from a filled one.
  bool Shows(const Engine::Bitmap& expected, const Engine::Bitmap& other) const {
    return std::ranges::all_of(_parts, [&](const auto& part) {
      const bool field = part.first != "prelogin/loginBtn";
      Engine::PixelRect rect = part.second;
      if (field) rect.width /= 4;
      const Engine::Bitmap shown = OnTheDisplay(rect);
      if (shown.pixels.empty()) return false;
      const double off = OffShare(shown, rect, expected);
      return off <= kOffShare && (!field || off < OffShare(shown, rect, other));
    });
  }
  // The share of the pixels shown in the rectangle that are not as drawn.
  static double OffShare(const Engine::Bitmap& shown, const Engine::PixelRect& rect, const Engine::Bitmap& drawn) {
    int off = 0;
    for (int y = 0; y < rect.height; ++y) {
      for (int x = 0; x < rect.width; ++x) {
        const uint32_t pixel =
            drawn.At(static_cast<int>((rect.x + x + 0.5f) / kScale), static_cast<int>((rect.y + y + 0.5f) / kScale));
        off += ChannelGap(shown.At(x, y), pixel) > kOffLevels;
      }
    }
    return static_cast<double>(off) / (rect.width * rect.height);
  }
  static int ChannelGap(uint32_t one, uint32_t other) {
    int gap = 0;
    for (const int shift : {0, 8, 16}) {
      gap = std::max(gap, std::abs(static_cast<int>(one >> shift & 0xff) - static_cast<int>(other >> shift & 0xff)));
    }
    return gap;
  }

  // Until its window shows the login panel as `expected`, and not as `other`.
  void StartClient(const Engine::Bitmap& expected, const Engine::Bitmap& other) {
    const std::string program = (BuildFolder() / "bin" / "jadegate").string();
    _client = Launch({program, "--home", home->Path().string(), "--server", server.Address()});
    Do(fmt::format("search --sync --name Jadegate windowmove 0 0 windowsize --sync {} {} windowfocus --sync", kWidth,
                   kWidth * 16 / 9));
    ASSERT_TRUE(ServeUntil([&] { return !NewPeers().empty(); })) << "the client did not reach the login server";
    ASSERT_TRUE(ServeUntil([&] { return Shows(expected, other); })) << "the window did not show the login panel";
  }
  void QuitClient() {
    End(std::exchange(_client, -1), [&] { Serve(); });
    for (const auto& peer : server.login.Peers()) _earlier.insert(peer);
  }

  void Do(const std::string& commands) {
    ASSERT_TRUE(Xdotool(commands, [&] { Serve(); })) << commands;
  }
  void Click(const std::string& part) {
    const Engine::PixelRect rect = _parts.at(part);
    Do(fmt::format("mousemove {} {} click 1", rect.x + rect.width / 2, rect.y + rect.height / 2));
  }
  void Type(const std::string& part, const std::string& text) {
    Click(part);
    Do(fmt::format("type --delay 100 {}", text));
  }

  // The login links of the client that runs now.
  Peers NewPeers() const {
    Peers peers;
    for (const auto& peer : server.login.Peers()) {
      if (!_earlier.contains(peer)) peers.insert(peer);
    }
    return peers;
  }
  // The account that the running client has logged in to, or none.
  const Local::Account* LoggedIn() const {
    for (const auto& peer : NewPeers()) {
      if (peer->account) return peer->account;
    }
    return nullptr;
  }

  // Replaced to start the client as on a machine it has never run on.
  std::unique_ptr<TempFolder> home = std::make_unique<TempFolder>();
  Local::Server server;
  Engine::Bitmap _empty, _filled;

 private:
  pid_t _client = -1;
  Peers _earlier;
  std::map<std::string, Engine::PixelRect> _parts;
};

TEST_F(InAKeyring, APasswordGivenAtLoginIsFilledInAtTheNextStart) {
  if (!std::getenv(kInsideTheSession)) {
    for (const char* program : {"dbus-run-session", "gnome-keyring-daemon", "Xvfb", "xdotool"}) {
      if (!OnPath(program)) GTEST_SKIP() << program << " is not installed";
    }
    // The same test again, in a desktop bus with an unlocked keyring, and a home of its own.
    const TempFolder desktop;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string line = fmt::format(
        "HOME='{0}' XDG_DATA_HOME='{0}/data' XDG_CONFIG_HOME='{0}/config' XDG_RUNTIME_DIR='{0}' {1}=1 "
        "dbus-run-session -- sh -c "
        "'echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec \"$0\" --gtest_filter=\"$1\"' "
        "/proc/{2}/exe {3}.{4}",
        desktop.Path().string(), kInsideTheSession, getpid(), test->test_suite_name(), test->name());
    EXPECT_EQ(std::system(line.c_str()), 0);
    return;
  }

  const VirtualDisplay display;
  ASSERT_TRUE(KeyringAnswers()) << "the keyring daemon did not answer";
  Measure();

  StartClient(_empty, _filled);
  Type("prelogin/account", "li");
  Type("prelogin/pwd", "pw");
  Click("prelogin/loginBtn");
  ASSERT_TRUE(ServeUntil([&] { return LoggedIn(); })) << "the first login did not come";
  EXPECT_EQ(LoggedIn()->password, "pw");
  EXPECT_TRUE(ServeUntil([&] { return Remembered() == "pw"; }, 10s)) << "the secret store never took the password";
  QuitClient();

  // Nothing is typed now: the account and the password come filled in.
  StartClient(_filled, _empty);
  Click("prelogin/loginBtn");
  ASSERT_TRUE(ServeUntil([&] { return LoggedIn(); })) << "the next start did not log in by itself";
  EXPECT_EQ(LoggedIn()->password, "pw");
  QuitClient();

  // A new home remembers no account, and so no password: the account alone opens nothing.
  home = std::make_unique<TempFolder>();
  StartClient(_empty, _filled);
  Type("prelogin/account", "li");
  Click("prelogin/loginBtn");
  EXPECT_FALSE(ServeUntil([&] { return LoggedIn(); }, 2s)) << "a password was filled in beside no account";
}

}  // namespace
