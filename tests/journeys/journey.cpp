/*
 * Puts a client and its local server into one frame loop and drives the client between the login
 * and main screens. Each ground's constructor publishes its server in a file-wide pointer, which a
 * frame step polls, so one ground at a time is served. The waits step frames and so give the
 * server its turns; a login link or main screen that does not come throws.
 */
#include "journeys/journey.h"

#include "engine/scene/frame.h"
#include "net/login_service.h"
#include "support/covered_parts.h"

using namespace Engine;

namespace {

Local::Server* runningServer = nullptr;

const FrameStep kServe(FramePhase::Services, [] {
  if (runningServer) runningServer->network.Poll();
});

}  // namespace

JourneyGround::JourneyGround(const HomeSetup& setUp) {
  // The set-up writes into the home here because this base is built before Pilot, which is then
  // handed the folder's path.
  if (setUp) setUp(home);
  runningServer = &server;
}

// Cleared before the member server is destroyed, so a later frame finds null and polls nothing.
JourneyGround::~JourneyGround() { runningServer = nullptr; }

Journey::Journey(const HomeSetup& setUp)
    : JourneyGround(setUp), Pilot({.home = home.Path(), .server = server.Address()}) {}

Journey::~Journey() {
  for (const std::string& error : log.Errors()) {
    const auto allows = [&](const std::string& text) { return error.find(text) != std::string::npos; };
    if (std::ranges::none_of(_allowedErrors, allows)) ADD_FAILURE() << "logged: " << error;
  }
}

void Journey::Picture(const std::string& name) {
  if (const Handle<Engine::Node> canvas = Find("Canvas")) {
    EXPECT_THAT(CoveredParts(canvas), testing::IsEmpty()) << "on the screen of " << name;
  }
  ::Picture(name);
}

void Journey::AwaitLoginLink() {
  const auto linked = [] {
    const Handle<LoginService> login = LoginService::GetInstance();
    return login && login->net && login->net->IsConnected();
  };
  if (!StepUntil(linked)) throw std::runtime_error("the login server did not answer");
}

void Journey::LogIn(const std::string& account, const std::string& password) {
  AwaitLoginLink();
  Fill("prelogin/account", account);
  Fill("prelogin/pwd", password);
  Tap("prelogin/loginBtn");
}

Local::Role& Journey::EnterGame(const std::string& account, const std::string& roleName,
                                const std::function<void(Local::Role&)>& prepare) {
  LogIn(account);
  // Before it the name may stand elsewhere, such as in a chat line behind the login screen.
  Await("serverList/startBtn");
  TapText("玉门春风");
  Tap("serverList/startBtn");
  Tap("btnGroup/yesBtn");
  // For a character the server already knows, creation is skipped and `prepare` is not used.
  if (!server.FindRole(roleName)) {
    server.onNewRole = prepare;
    Fill("roleName", roleName);
    Tap("createRole/check");
  }
  // The battle page alone is not enough: the pages that lead to it must be gone too.
  const auto inGame = [&] {
    return Find("battlePage") && !Find("loadingPage") && !Find("login") && !Find("createRole");
  };
  if (!StepUntil(inGame)) throw std::runtime_error("the main screen did not come up");
  return *server.FindRole(roleName);
}

void Journey::LogOut() {
  Tap("optionBtn");
  Tap("page/logOut");
  Tap("btnGroup/yesBtn");
  Await("prelogin/loginBtn");
}

std::string Journey::TextAt(std::string_view path) { return TextOf(*Await(path)).value(); }

std::vector<std::string> Journey::ChatWordsShown(const Engine::Node& content) {
  std::vector<std::string> words;
  for (const auto row : content.Children()) {
    if (!row->IsActive()) continue;
    const std::string text = TextOf(*row->At("Text")).value();
    // Cuts after the last colon and space: "李青: 你好" gives "你好".
    words.push_back(text.substr(text.rfind(": ") + 2));
  }
  return words;
}
