// The client as far as its first drawn login screen or through every screen, against a server named on the command
// line. Without a window, after the whole tour it prints the most memory it held, in kilobytes; or it times the battle
// page's frames drawn in part and whole. In a real window it leaves each screen of a share of them at rest and prints
// the share of one core that the screen took meanwhile, and after the tour the most memory it held, in megabytes. In
// "window" mode it starts as the player's client does, in a real window, and says "shown" once the window has shown
// the login screen.
//   client_tour login|window|every|redraw HOST:PORT HOME
//   client_tour rest HOST:PORT HOME SHARE SHARES

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iostream>

#include "engine/draw/graphic.h"
#include "engine/draw/renderer.h"
#include "engine/window/window.h"
#include "foundation/event_center.h"
#include "net/logic_service.h"
#include "net/login_service.h"
#include "pilot/pilot.h"
#include "screens/town/broadcast.h"

using namespace Engine;

namespace {

using namespace std::chrono_literals;

constexpr const char* kUsage =
    "usage: client_tour login|window|every|redraw HOST:PORT HOME, or client_tour rest HOST:PORT HOME SHARE SHARES";
constexpr auto kSettling = 3s;
constexpr auto kWatched = 10s;
constexpr auto kFirstNotice = 10s;
constexpr auto kLongestStart = 90s;

// The high-water mark of the resident set, from the kernel's own count.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(line.find_first_of("0123456789")));
  }
  throw std::runtime_error("the kernel tells no peak memory");
}

// What the tour does on each screen it comes to, named after it.
using Look = std::function<void(std::string_view screen)>;

// The buttons of the login panel that open windows of their own, and those windows.
constexpr std::array<std::array<std::string_view, 3>, 2> kLoginWindows = {
    {{"prelogin/regiterBtn", "assign", "register"}, {"prelogin/changePwdBtn", "pwdPage", "password"}}};

// Each tour is a new player, with a name of its own, so that it creates a character too.
std::string NewName(std::string prefix) {
  constexpr std::string_view kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int left = getpid() % 10000, digits = 0; digits < 4; left /= 10, ++digits) prefix += kDigits[left % 10];
  return prefix;
}

void Login(Pilot& pilot, const Look& look) {
  const auto linked = [] {
    const Handle<LoginService> login = LoginService::GetInstance();
    return login && login->net && login->net->IsConnected();
  };
  if (!pilot.StepUntil(linked)) throw std::runtime_error("the login server did not answer");
  look("login");
  pilot.Tap("login/bulletinBtn");
  look("bulletin");
  pilot.Tap("bulletin/page/close");
  for (const auto& [button, window, screen] : kLoginWindows) {
    pilot.Tap(button);
    look(screen);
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

void VisitEveryScreen(Pilot& pilot, const Look& look) {
  Login(pilot, look);
  look("battle");
  pilot.Tap("bottomUI/roleBtn");
  for (const char* tab : {"packBtn", "roleBtn", "skillBtn", "attributeBtn", "storageBtn"}) {
    pilot.Tap(fmt::format("titleBtnGroup/{}", tab));
    look(fmt::format("role_{}", std::string_view(tab).substr(0, std::string_view(tab).size() - 3)));
  }
  pilot.Tap("titleBtnGroup/packBtn");
  pilot.Tap("package/btnGroup/sellBtn");
  look("sell");
  // Closed by a tap on the shade, beside the panel.
  pilot.Await("itemSellPage/page/confirm");
  pilot.Tap(Vec2(20, kScreenHeight / 2));
  if (!pilot.StepUntil([&] { return !pilot.Find("itemSellPage/page"); })) {
    throw std::runtime_error("the sell panel stayed");
  }
  pilot.Tap("package/btnGroup/takePartBtn");
  pilot.Await("equipTakePartPage/equipList/view/con");
  look("take_part");
  pilot.Tap("equipTakePartPage/close");
  pilot.Tap("bottomUI/giftBtn");
  look("gift");
  pilot.Tap("bottomUI/mainTownBtn");
  pilot.Await("shopList/view/con/goods");
  constexpr std::pair<const char*, const char*> kTownTabs[] = {{"驿站", "town_post"},
                                                               {"仓库", "town_storage"},
                                                               {"铁匠铺", "town_smithy"},
                                                               {"神秘人", "town_stranger"},
                                                               {"商店", "town_shop"}};
  for (const auto& [tab, screen] : kTownTabs) {
    pilot.TapText(tab);
    look(screen);
  }
  pilot.TapText("驿站");
  pilot.TapText("都尉手令");
  pilot.Await("MailPage/Mail/Title");
  look("mail");
  pilot.Tap("MailPage/Close");
  pilot.Tap("topUI/shopBtn");
  pilot.Await("gameShop/page/chargeInfo");
  look("store");
  for (const auto& [tab, screen] : {std::pair{"每日特惠", "store_daily"}, std::pair{"累计充值", "store_total"}}) {
    pilot.TapText(tab);
    look(screen);
  }
  pilot.Tap("gameShop/page/back");
  pilot.Tap("topUI/chatBtn");
  pilot.Await("chat/chatList");
  look("chat");
  pilot.Tap("chat/panel/close");
  pilot.Tap("bottomUI/optionBtn");
  pilot.Await("option/page/cdKey/val");
  look("settings");
  pilot.Tap("page/hongbao");
  look("red_packet");
  pilot.Tap("redSendPage/page/close");
  pilot.Tap("page/rankBtn");
  look("rank");
  pilot.Tap("rank/page/close");
  // The quality chosen last on this device is taken first.
  pilot.Tap("page/qualitySetting/dropDown");
  pilot.TapText("高效模式");
  pilot.Tap("bottomUI/battleBtn");
  look("battle_notice");
  pilot.Tap("bottomUI/optionBtn");
  pilot.Tap("page/qualitySetting/dropDown");
  pilot.TapText("省电模式");
  pilot.Tap("bottomUI/battleBtn");
  look("battle_notice_saving");
}

// Each page is drawn once it has come to rest.
void Draw(Pilot& pilot) {
  pilot.Step(25);
  TakePicture();
}

// Processor time of the whole process, user and system, in seconds.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Lets the window run as the client's own loop does, for that long.
void RunFor(Window& window, std::chrono::duration<double> spell) {
  for (const auto end = std::chrono::steady_clock::now() + spell; std::chrono::steady_clock::now() < end;) {
    window.RunOneFrame();
  }
}

// Until the notices that greet the role have come and gone along the strip.
void LetTheNoticesPass(Window& window) {
  const auto shown = [] {
    const Handle<Node> message = Pilot::Find("battlePage/broadcast/Message");
    return message && !Pilot::TextOf(*message).value_or("").empty();
  };
  const auto start = std::chrono::steady_clock::now();
  bool came = false;
  while (!(came && !shown() && LogicService::lineMsg().empty())) {
    if (!came && std::chrono::steady_clock::now() > start + kFirstNotice) return;
    if (std::chrono::steady_clock::now() > start + kLongestStart) throw std::runtime_error("the notices did not end");
    window.RunOneFrame();
    came |= shown();
  }
}

// A line long enough to pass along the strip for longer than a screen is watched.
void AnnounceALongLine() {
  std::string line = "玉门关外";
  for (int i = 0; i < 8; ++i) line += "，春风不度，黄沙百战穿金甲";
  LogicService::lineMsg().push(line);
  EventCenter::EM::Singleton().Invoke(Broadcast::kNewBroadcast);
}

// Leaves a share of the screens at rest in the window and tells what each cost: one line of its name and its percent
// of a core. The battle page first lets its start-up notices pass.
Look Measure(Window& window, int share, int shares) {
  return [&window, share, shares, screen = 0](std::string_view name) mutable {
    if (screen++ % shares != share) return;
    if (name == "battle") LetTheNoticesPass(window);
    if (name.starts_with("battle_notice")) AnnounceALongLine();
    RunFor(window, kSettling);
    const double before = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    RunFor(window, kWatched);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    fmt::print("{} {:.3f}\n", name, 100 * (ProcessorSeconds() - before) / elapsed.count());
    std::fflush(stdout);
  };
}

// Whether the window's latest picture showed the login panel's button.
bool LoginScreenShown() {
  const Handle<Node> button = Pilot::Find("prelogin/loginBtn");
  const Graphic* drawn = button ? button->FindComponent<Graphic>() : nullptr;
  return drawn && drawn->WasInSight();
}

// The battle page with its figure and a notice passing, in a window's picture of 648 x 1152 drawn as the window draws
// it: each frame its changes only, and then the whole picture afresh for comparison. Prints the median of each, in
// microseconds.
void TimeBattleFrames(Pilot& pilot) {
  Login(pilot, [](std::string_view) {});
  Canvas canvas(IntVec2(648, 1152));
  Renderer renderer(canvas);
  renderer.DrawChanges();
  AnnounceALongLine();
  constexpr int kFrames = 300;
  std::vector<double> partial, whole;
  const auto timed = [](const auto& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  };
  for (int frame = 0; frame < kFrames; ++frame) {
    pilot.Step();
    partial.push_back(timed([&] { renderer.DrawChanges(); }));
    whole.push_back(timed([&] { renderer.Draw(); }));
  }
  const auto median = [](std::vector<double>& times) {
    std::ranges::nth_element(times, times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2));
    return times[times.size() / 2];
  };
  fmt::print("{:.1f} {:.1f}\n", median(partial), median(whole));
}

}  // namespace

int main(int argc, char** argv) try {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (argc != (mode == "rest" ? 6 : 4)) throw std::runtime_error(kUsage);
  const Options options{.home = argv[3], .server = argv[2]};
  if (mode == "rest") {
    Window window("玉门 Jadegate");
    Pilot pilot(options);
    VisitEveryScreen(pilot, Measure(window, std::stoi(argv[4]), std::stoi(argv[5])));
    fmt::print("peak_MB {:.1f}\n", PeakKilobytes() / 1024.0);
    return 0;
  }
  if (mode == "window") {
    // In the order of the player's client: the window first.
    Window window("玉门 Jadegate");
    Pilot pilot(options);
    for (const auto end = std::chrono::steady_clock::now() + kLongestStart; !LoginScreenShown();) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the window never showed the login screen");
      window.RunOneFrame();
    }
    std::cout << "shown" << std::endl;
    return 0;
  }
  Pilot pilot(options);
  if (mode == "login") {
    pilot.Await("prelogin/loginBtn");
    TakePicture();
    return 0;
  }
  if (mode == "redraw") {
    TimeBattleFrames(pilot);
    return 0;
  }
  if (mode != "every") throw std::runtime_error(kUsage);
  VisitEveryScreen(pilot, [&](std::string_view) { Draw(pilot); });
  std::cout << PeakKilobytes() << '\n';
  return 0;
} catch (const std::exception& error) {
  std::cerr << "client_tour: " << error.what() << '\n';
  return 1;
}
