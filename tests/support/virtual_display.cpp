#include "support/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <string_view>

// SDL leaves a buffer of the desktop bus behind.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1"; }

VirtualDisplay::VirtualDisplay() {
  // The graphics library unloads its driver as the display closes, before the leak checker looks, and what the
  // driver held would be reported from code that no longer has a name. Kept loaded, the driver's memory stays
  // reachable. Without a graphics card this is the driver that the window tries before it chooses.
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  _server = fork();
  if (_server == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-screen", "0", "1600x1400x24", "-noreset",
           "-nolisten", "tcp", nullptr);
    _exit(1);
  }
  close(ends[1]);
  std::string name = ":";
  for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
  close(ends[0]);
  if (name == ":") throw std::runtime_error("Xvfb did not start");

  setenv("DISPLAY", name.c_str(), true);
  setenv("LC_ALL", "C.UTF-8", true);
  setenv("SDL_VIDEODRIVER", "x11", true);
}

VirtualDisplay::~VirtualDisplay() {
  kill(_server, SIGTERM);
  waitpid(_server, nullptr, 0);
}

namespace {

// A connection to the process's display for as long as it lives.
class Connection {
 public:
  Connection() : _display(XOpenDisplay(nullptr)) {
    if (!_display) throw std::runtime_error("no display to read");
  }
  Connection(const Connection&) = delete;
  ~Connection() { XCloseDisplay(_display); }
  operator Display*() const { return _display; }

 private:
  Display* _display;
};

}  // namespace

std::vector<uint32_t> PixelsOnScreen(int x, int y, int width, int height) {
  const Connection display;
  XImage* image =
      XGetImage(display, DefaultRootWindow(display.operator Display*()), x, y, width, height, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("the display gave no picture");
  std::vector<uint32_t> pixels;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

void ExposeWindow(const std::string& title) {
  const Connection display;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display.operator Display*()), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (!XFetchName(display, children[i], &name) || !name) continue;
    const bool wanted = std::string_view(name).find(title) != std::string_view::npos;
    XFree(name);
    if (!wanted) continue;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, children[i], &attributes);
    XEvent event{};
    event.xexpose = {.type = Expose, .window = children[i], .width = attributes.width, .height = attributes.height};
    XSendEvent(display, children[i], False, ExposureMask, &event);
  }
  if (children) XFree(children);
  XFlush(display);
}

bool Xdotool(const std::string& commands, const std::function<void()>& frame) {
  const std::string line = "timeout 20 xdotool " + commands;
  auto status = std::async(std::launch::async, [&] { return std::system(line.c_str()); });
  do {
    frame();
  } while (status.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
  return status.get() == 0;
}

Engine::Bitmap OnTheDisplay(const Engine::PixelRect& rect) {
  Engine::Bitmap picture;
  picture.size = {rect.width, rect.height};
  picture.pixels = PixelsOnScreen(rect.x, rect.y, rect.width, rect.height);
  for (uint32_t& pixel : picture.pixels) pixel |= 0xff000000;
  return picture;
}
