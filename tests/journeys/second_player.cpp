/*
 * Starts the pilot program as a child process and plays it through two pipes, one JSON request per
 * line going out and one JSON answer per line coming back. Taps, typing and searches all end in
 * Ask, which blocks until the answer has come, while waits go through StepUntil and Step. Nodes
 * come back as copies of the tree at the moment of asking, so a position has to be fetched again
 * once frames have passed.
 */
#include "journeys/second_player.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using Json = SecondPlayer::Json;

// The node of the path, frontmost last.
void Collect(const Json& nodes, const std::string& above, std::vector<std::pair<std::string, Json>>& into) {
  // Parents go in before their children and earlier siblings before later ones, so a search from
  // the back meets the frontmost node first. A root "ui" with a child "bag" gives "/ui" and then
  // "/ui/bag".
  for (const Json& node : nodes) {
    const std::string path = above + "/" + node.at("name").get<std::string>();
    into.emplace_back(path, node);
    Collect(node.at("children"), path, into);
  }
}

}  // namespace

SecondPlayer::SecondPlayer(std::function<void()> stepJourney, const std::string& serverAddress)
    : _stepJourney(std::move(stepJourney)) {
  int toPilot[2];
  int fromPilot[2];
  // The close-on-exec flag keeps the pilot from inheriting the journey's ends. Holding the writing
  // end of its own input, it would never see that input end, and the destructor relies on that to
  // quit it.
  if (pipe2(toPilot, O_CLOEXEC) != 0 || pipe2(fromPilot, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
  const std::string program = (BuildFolder() / "bin" / "jadegate-pilot").string();
  const std::string home = _home.Path().string();
  _pid = fork();
  if (_pid == 0) {
    dup2(toPilot[0], STDIN_FILENO);
    dup2(fromPilot[1], STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), "--home", home.c_str(), "--server", serverAddress.c_str(), nullptr);
    _exit(127);
  }
  // If the journey kept the writing end of the answers open, fgetc would wait forever on a dead
  // pilot instead of returning EOF.
  close(toPilot[0]);
  close(fromPilot[1]);
  _requests = toPilot[1];
  _answers = fdopen(fromPilot[0], "r");
}

SecondPlayer::~SecondPlayer() {
  // The end of its input quits it as closing the window does.
  close(_requests);
  if (_answers) std::fclose(_answers);
  int status = 0;
  // Waits about two seconds, 200 rounds of 10 ms. Once the loop has reaped the process, the
  // waitpid below returns -1 and not 0, so only a pilot that is still running gets killed.
  for (int tries = 0; tries < 200 && waitpid(_pid, &status, WNOHANG) == 0; ++tries) {
    _stepJourney();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (waitpid(_pid, &status, WNOHANG) == 0) {
    kill(_pid, SIGKILL);
    waitpid(_pid, &status, 0);
  }
}

Json SecondPlayer::Ask(const Json& request) {
  const std::string line = request.dump() + "\n";
  if (write(_requests, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("the second player has gone");
  }
  std::string answer;
  for (int c = std::fgetc(_answers); c != '\n'; c = std::fgetc(_answers)) {
    if (c == EOF) throw std::runtime_error("the second player has gone");
    answer.push_back(static_cast<char>(c));
  }
  Json parsed = Json::parse(answer);
  if (!parsed.at("ok").get<bool>()) throw std::runtime_error("the second player: " + answer);
  return parsed;
}

void SecondPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    Ask({{"op", "step"}, {"frames", 1}});
    _stepJourney();
  }
}

void SecondPlayer::StepUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the second player waited in vain");
    Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

Json SecondPlayer::Find(std::string_view path) {
  std::vector<std::pair<std::string, Json>> nodes;
  Collect(Ask({{"op", "tree"}}).at("roots"), "", nodes);
  // The leading slash makes the first name match whole: "yesBtn" finds "/ui/yesBtn" but not
  // "/ui/oldyesBtn".
  const std::string wanted = "/" + std::string(path);
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    if (node->first.ends_with(wanted)) return node->second;
  }
  return nullptr;
}

Json SecondPlayer::FindText(std::string_view text) {
  std::vector<std::pair<std::string, Json>> nodes;
  Collect(Ask({{"op", "tree"}}).at("roots"), "", nodes);
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    if (node->second.value("text", "").find(text) != std::string::npos) return node->second;
  }
  return nullptr;
}

Json SecondPlayer::Await(const std::function<Json()>& find) {
  Json found;
  StepUntil([&] { return !(found = find()).is_null(); });
  return found;
}

void SecondPlayer::TapNode(const Json& node) {
  // The four numbers are x, y, width and height, so 100, 40, 60, 20 is tapped at 130, 50.
  const Json& rect = node.at("rect");
  const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
  const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
  Ask({{"op", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
  Step(2);
  Ask({{"op", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
  // A button answers after its feedback.
  Step(10);
}

void SecondPlayer::Tap(std::string_view path) {
  // Once it has stopped sliding in.
  Await([&] { return Find(path); });
  Step(20);
  // Looked up a second time because the first copy holds the place from before the 20 frames.
  TapNode(Await([&] { return Find(path); }));
}

void SecondPlayer::TapText(std::string_view text) {
  Await([&] { return FindText(text); });
  Step(20);
  TapNode(Await([&] { return FindText(text); }));
}

void SecondPlayer::Fill(std::string_view path, const std::string& text) {
  Tap(path);
  Ask({{"op", "key"}, {"key", "end"}});
  // The size counts bytes, so three Chinese characters get nine backspaces, which is never too
  // few. It is read once, before the first key.
  for (size_t i = Find(path).value("text", "").size(); i > 0; --i) Ask({{"op", "key"}, {"key", "backspace"}});
  Ask({{"op", "text"}, {"text", text}});
  Step(2);
}

std::string SecondPlayer::TextAt(std::string_view path) {
  return Await([&] { return Find(path); }).value("text", "");
}

void SecondPlayer::EnterGame(const std::string& account, const std::string& roleName) {
  // A request made while the login link still connects is taken for a lost link. The bulletin's mark shows that the
  // link stands, since the bulletin is asked for as soon as it does.
  StepUntil([&] { return !Find("bulletinBtn/red dot").is_null(); });
  Fill("prelogin/account", account);
  Fill("prelogin/pwd", "secret");
  Tap("prelogin/loginBtn");
  TapText("玉门春风");
  Tap("serverList/startBtn");
  Tap("btnGroup/yesBtn");
  Fill("roleName", roleName);
  Tap("createRole/check");
  StepUntil([&] { return !Find("battlePage").is_null() && Find("loadingPage").is_null() && Find("login").is_null(); });
}
