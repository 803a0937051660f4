/*
 * Plays the client from the login to the bag in a fixed order, where each step waits for the
 * screen that the one before it brings up. A Camera numbers and collects the pictures along the
 * way. There are five of them when a character has to be created and four otherwise.
 */
#include "pilot/tour.h"

#include <fmt/format.h>

#include "net/login_service.h"
#include "pilot/pilot.h"

using namespace Engine;

namespace {

// Lets the screen come to rest, then draws it.
class Camera {
 public:
  Camera(Pilot& pilot, std::filesystem::path folder) : _pilot(pilot), _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
  }

  void Take(std::string_view name) {
    constexpr int kSettlingFrames = 40;
    _pilot.Step(kSettlingFrames);
    // The number is the count of pictures so far plus one, so "main" is 04 after a new character
    // and 03 without one.
    _taken.push_back(_folder / fmt::format("{:02}-{}.png", _taken.size() + 1, name));
    _pilot.Shot(_taken.back());
  }

  // Empties the camera, hence the call only on one that is given up with std::move.
  std::vector<std::filesystem::path> Taken() && { return std::move(_taken); }

 private:
  Pilot& _pilot;
  std::filesystem::path _folder;
  std::vector<std::filesystem::path> _taken;
};

}  // namespace

std::vector<std::filesystem::path> PlayTour(Pilot& pilot, const std::filesystem::path& folder,
                                            const std::string& account) {
  Camera camera(pilot, folder);
  // A login asked for while the link still connects is taken for a lost link.
  const auto linked = [] {
    // The service, its connection and the link itself may each be missing in the first frames, so
    // they are tested in this order.
    const Handle<LoginService> login = LoginService::GetInstance();
    return login && login->net && login->net->IsConnected();
  };
  if (!pilot.StepUntil(linked)) throw std::runtime_error("the login server did not answer");
  camera.Take("login");

  pilot.Fill("prelogin/account", account);
  pilot.Fill("prelogin/pwd", "secret");
  pilot.Tap("prelogin/loginBtn");
  pilot.Await("serverList/startBtn");
  camera.Take("servers");

  pilot.TapText("玉门春风");
  pilot.Tap("serverList/startBtn");
  pilot.Tap("btnGroup/yesBtn");
  // Which of the two comes depends on whether the account already has a character on this server.
  const auto arrived = [&] { return pilot.Find("createRole") || pilot.Find("battlePage"); };
  if (!pilot.StepUntil(arrived)) throw std::runtime_error("neither the new character nor the game came up");
  if (pilot.Find("createRole")) {
    camera.Take("new-character");
    pilot.Fill("roleName", "李青");
    pilot.Tap("createRole/check");
  }
  const auto inGame = [&] {
    // The battle page alone is not enough: one of the other screens may still be up along with it.
    return pilot.Find("battlePage") && !pilot.Find("loadingPage") && !pilot.Find("login") && !pilot.Find("createRole");
  };
  if (!pilot.StepUntil(inGame)) throw std::runtime_error("the main screen did not come up");
  camera.Take("main");

  pilot.Tap("roleBtn");
  pilot.Await("package");
  camera.Take("bag");
  return std::move(camera).Taken();
}
