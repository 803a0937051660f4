// The client without a window, as far as its first drawn login screen or through every screen, against a server
// named on the command line. After the whole tour it prints the most memory it held, in kilobytes.
//   client_tour login|every HOST:PORT HOME

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "engine/draw/renderer.h"
#include "net/login_service.h"
#include "pilot/pilot.h"

using namespace Engine;

namespace {

// The high-water mark of the resident set, from the kernel's own count.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(line.find_first_of("0123456789")));
  }
  throw std::runtime_error("the kernel tells no peak memory");
}

// Each page is drawn once it has come to rest.
void Look(Pilot& pilot) {
  pilot.Step(25);
  TakePicture();
}

// The buttons of the login panel that open windows of their own, and those windows.
constexpr std::pair<std::string_view, std::string_view> kLoginWindows[] = {{"prelogin/regiterBtn", "assign"},
                                                                           {"prelogin/changePwdBtn", "pwdPage"}};

// Each tour is a new player, with a name of its own, so that it creates a character too.
std::string NewName(std::string prefix) {
  constexpr std::string_view kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int left = getpid() % 10000, digits = 0; digits < 4; left /= 10, ++digits) prefix += kDigits[left % 10];
  return prefix;
}

void Login(Pilot& pilot) {
  const auto linked = [] {
    const Handle<LoginService> login = LoginService::GetInstance();
    return login && login->net && login->net->IsConnected();
  };
  if (!pilot.StepUntil(linked)) throw std::runtime_error("the login server did not answer");
  pilot.Tap("login/bulletinBtn");
  Look(pilot);
  pilot.Tap("bulletin/page/close");
  for (const auto& [button, window] : kLoginWindows) {
    pilot.Tap(button);
    Look(pilot);
    pilot.Tap(fmt::format("{}/backBtn", window));
  }
  pilot.Fill("prelogin/account", fmt::format("wanderer{}", getpid()));
  pilot.Fill("prelogin/pwd", "secret");
  pilot.Tap("prelogin/loginBtn");
  pilot.Await("serverList/startBtn");
  pilot.TapText("玉门春风");
  pilot.Tap("serverList/startBtn");
  pilot.Tap("btnGroup/yesBtn");
  pilot.Fill("roleName", NewName("游子"));
  pilot.Tap("createRole/check");
  const auto inGame = [&] {
    return pilot.Find("battlePage") && !pilot.Find("loadingPage") && !pilot.Find("login") && !pilot.Find("createRole");
  };
  if (!pilot.StepUntil(inGame)) throw std::runtime_error("the main screen did not come up");
}

void VisitEveryScreen(Pilot& pilot) {
  Login(pilot);
  Look(pilot);
  pilot.Tap("bottomUI/roleBtn");
  for (const char* tab : {"packBtn", "roleBtn", "skillBtn", "attributeBtn", "storageBtn"}) {
    pilot.Tap(fmt::format("titleBtnGroup/{}", tab));
    Look(pilot);
  }
  pilot.Tap("titleBtnGroup/packBtn");
  pilot.Tap("package/btnGroup/sellBtn");
  Look(pilot);
  // Closed by a tap on the shade, beside the panel.
  pilot.Await("itemSellPage/page/confirm");
  pilot.Tap(Vec2(20, kScreenHeight / 2));
  if (!pilot.StepUntil([&] { return !pilot.Find("itemSellPage/page"); })) {
    throw std::runtime_error("the sell panel stayed");
  }
  pilot.Tap("package/btnGroup/takePartBtn");
  pilot.Await("equipTakePartPage/equipList/view/con");
  Look(pilot);
  pilot.Tap("equipTakePartPage/close");
  pilot.Tap("bottomUI/giftBtn");
  Look(pilot);
  pilot.Tap("bottomUI/mainTownBtn");
  pilot.Await("shopList/view/con/goods");
  for (const char* tab : {"驿站", "仓库", "铁匠铺", "神秘人", "商店"}) {
    pilot.TapText(tab);
    Look(pilot);
  }
  pilot.TapText("驿站");
  pilot.TapText("都尉手令");
  pilot.Await("MailPage/Mail/Title");
  Look(pilot);
  pilot.Tap("MailPage/Close");
  pilot.Tap("topUI/shopBtn");
  pilot.Await("gameShop/page/chargeInfo");
  for (const char* tab : {"每日特惠", "累计充值"}) {
    pilot.TapText(tab);
    Look(pilot);
  }
  pilot.Tap("gameShop/page/back");
  pilot.Tap("topUI/chatBtn");
  pilot.Await("chat/chatList");
  Look(pilot);
  pilot.Tap("chat/panel/close");
  pilot.Tap("bottomUI/optionBtn");
  pilot.Await("option/page/cdKey/val");
  Look(pilot);
  pilot.Tap("page/hongbao");
  Look(pilot);
  pilot.Tap("redSendPage/page/close");
  pilot.Tap("page/rankBtn");
  Look(pilot);
  pilot.Tap("rank/page/close");
  pilot.Tap("bottomUI/battleBtn");
  Look(pilot);
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 4) throw std::runtime_error("usage: client_tour login|every HOST:PORT HOME");
  const std::string_view mode = argv[1];
  Pilot pilot({.home = argv[3], .server = argv[2]});
  if (mode == "login") {
    pilot.Await("prelogin/loginBtn");
    TakePicture();
    return 0;
  }
  if (mode != "every") throw std::runtime_error(fmt::format("no such tour: {}", mode));
  VisitEveryScreen(pilot);
  std::cout << PeakKilobytes() << '\n';
  return 0;
} catch (const std::exception& error) {
  std::cerr << "client_tour: " << error.what() << '\n';
  return 1;
}
