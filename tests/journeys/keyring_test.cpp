// The remembered password in the desktop's real secret store: the client itself, in a window, logs in, quits and
// starts again. The test runs itself once more inside a desktop bus of its own, with a keyring daemon unlocked in a
// home folder of its own, so that no secret of the machine is touched; the daemon ends with that bus.
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

  // Where the login panel's parts stand, in pixels of the window: the pilot lays out the same screen.
  void Measure() {
    SecondPlayer pilot{[&] { Serve(); }, server.Address()};
    pilot.Step(20);
    for (const char* part : {"prelogin/account", "prelogin/pwd", "prelogin/loginBtn"}) {
      const auto rect = pilot.Find(part).at("rect");
      _where[part] = {(rect[0].get<float>() + rect[2].get<float>() / 2) * kScale,
                      (rect[1].get<float>() + rect[3].get<float>() / 2) * kScale};
    }
  }

  void StartClient() {
    const std::string program = (BuildFolder() / "bin" / "jadegate").string();
    _client = Launch({program, "--home", home->Path().string(), "--server", server.Address()});
    Do(fmt::format("search --sync --name Jadegate windowmove 0 0 windowsize --sync {} {} windowfocus --sync", kWidth,
                   kWidth * 16 / 9));
    ASSERT_TRUE(ServeUntil([&] { return !NewPeers().empty(); })) << "the client did not reach the login server";
    // For its first frames to come, which a busy machine may hold up.
    ServeUntil([] { return false; }, 1s);
  }
  void QuitClient() {
    End(std::exchange(_client, -1), [&] { Serve(); });
    for (const auto& peer : server.login.Peers()) _earlier.insert(peer);
  }

  void Do(const std::string& commands) {
    ASSERT_TRUE(Xdotool(commands, [&] { Serve(); })) << commands;
  }
  void Click(const std::string& part) {
    const auto [x, y] = _where.at(part);
    Do(fmt::format("mousemove {} {} click 1", static_cast<int>(x), static_cast<int>(y)));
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

 private:
  pid_t _client = -1;
  Peers _earlier;
  std::map<std::string, std::pair<float, float>> _where;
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

  StartClient();
  // A busy machine may let a click or a key go by, so the player tries again, typing on after what came through.
  const auto logIn = [&] {
    Type("prelogin/account", "li");
    Type("prelogin/pwd", "pw");
    Click("prelogin/loginBtn");
    return ServeUntil([&] { return LoggedIn(); }, 3s);
  };
  bool loggedIn = false;
  for (int tries = 0; tries < 5 && !loggedIn; ++tries) loggedIn = logIn();
  ASSERT_TRUE(loggedIn) << "the first login did not come";
  // What the server was given, whatever came through of the typing.
  const std::string password = LoggedIn()->password;
  ASSERT_FALSE(password.empty());
  EXPECT_TRUE(ServeUntil([&] { return Remembered() == password; }, 10s)) << "the secret store never took the password";
  QuitClient();

  // Nothing is typed now: the account and the password come filled in.
  StartClient();
  const auto logInAgain = [&] {
    Click("prelogin/loginBtn");
    return ServeUntil([&] { return LoggedIn(); }, 3s);
  };
  bool again = false;
  for (int tries = 0; tries < 5 && !again; ++tries) again = logInAgain();
  ASSERT_TRUE(again) << "the next start did not log in by itself";
  EXPECT_EQ(LoggedIn()->password, password);
  QuitClient();

  // A new home remembers no account, and so no password: the account alone opens nothing.
  home = std::make_unique<TempFolder>();
  StartClient();
  for (int tries = 0; tries < 3; ++tries) {
    Type("prelogin/account", "li");
    Click("prelogin/loginBtn");
    EXPECT_FALSE(ServeUntil([&] { return LoggedIn(); }, 2s)) << "a password was filled in beside no account";
  }
}

}  // namespace
