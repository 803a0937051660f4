#include "engine/window/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/frame.h"
#include "engine/sound/mixer.h"
#include "engine/window/typed_text.h"
#include "engine/window/window_events.h"

namespace Engine {
namespace {

// Enough to keep the connections served while nothing is seen.
constexpr int kMinimizedFrameRate = 10;
// While nothing on the screen changes and nothing has asked for a frame. Input ends the wait at once; what the
// services bring waits a little.
constexpr int kRestingFrameRate = 10;
constexpr float kShareOfDisplay = 0.9f;

void StartVideo() {
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(fmt::format("there is no display to open a window on: {}", SDL_GetError()));
  }

  // Finding no display, SDL settles for a window that nobody can see.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("there is no display to open a window on");
  }
}

IntVec2 FirstSize() {
  SDL_Rect display{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &display);
  const float fitting = Viewport({display.w, display.h}).PixelsPerUnit() * kShareOfDisplay;
  return kScreenRect.Size() * std::min(fitting, 1.f);
}

Device::Desktop SystemDesktop() {
  return {
      .readClipboard =
          [] { return std::string(std::unique_ptr<char, void (*)(void*)>(SDL_GetClipboardText(), SDL_free).get()); },
      .writeClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
      .openAddress =
          [](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) != 0) LogWarning(fmt::format("no browser opened: {}", SDL_GetError()));
          },
  };
}

}  // namespace

struct Window::Native {
  explicit Native(const std::string& title) {
    StartVideo();
    const IntVec2 size = FirstSize();
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    SDL_SetWindowMinimumSize(window, kScreenWidth / 4, kScreenHeight / 4);
  }

  ~Native() {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window = nullptr;
};

Window::Window(const std::string& title)
    : _native(std::make_unique<Native>(title)), _canvas(SDL_GetWindowID(_native->window)), _renderer(_canvas) {
  // Only now, because making the canvas may replace the system's window with another.
  SDL_ShowWindow(_native->window);
  SDL_StopTextInput();
  _readsTypedText = ReadsTypedText(SDL_GetWindowID(_native->window));
  Device::SetDesktop(SystemDesktop());
  Mixer::Open();
}

Window::~Window() {
  Mixer::Close();
  Device::SetDesktop({});
}

void Window::Run() {
  while (!QuitRequested()) RunOneFrame();
}

void Window::RunOneFrame() {
  TakeEvents();
  const Moment now = Now();
  RunFrame(now - std::exchange(_lastFrame, now));
  FollowCaret();
  FollowSleepTimeout();
  const bool shown = !_minimized && TakeRedrawRequest() && Show();
  const std::optional<Clock::Duration> asked = TakeFrameRequest();

  const int rate = _minimized ? kMinimizedFrameRate : Device::TargetFrameRate();
  const Clock::Duration period = Clock::Duration(std::chrono::seconds(1)) / rate;
  // After a slow frame the next ones do not hurry to catch up.
  _nextFrame = std::max(_nextFrame + period, Now());
  std::this_thread::sleep_until(_nextFrame);
  if (shown || _minimized) return;

  Moment rested = _nextFrame + Clock::Duration(std::chrono::seconds(1)) / kRestingFrameRate;
  if (asked) {
    // On the frame that the loop would have come to awake, so that what is due keeps the rhythm it has awake.
    const Moment due = _lastFrame + (*asked - Clock::Now());
    const auto frames = due > _nextFrame ? (due - _nextFrame + period - Clock::Duration(1)) / period : 0;
    rested = std::min(_nextFrame + period * frames, rested);
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(rested - Now()).count();
  if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
  _nextFrame = std::min(rested, Now());
}

Window::Moment Window::Now() { return std::chrono::floor<Clock::Duration>(std::chrono::steady_clock::now()); }

void Window::TakeEvents() {
  const WindowNews news = TakeWindowEvents(PointerViewport());
  if (!news.texturesKept) _renderer.emplace(_canvas);
  if (news.exposed) _renderer->ForgetPicture();
  const bool minimized = SDL_GetWindowFlags(_native->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
  if (std::exchange(_minimized, minimized) != minimized) NotifyPause(minimized);
}

bool Window::Show() {
  const std::vector<PixelRect> drawn = _renderer->DrawChanges();
  if (!drawn.empty()) _canvas.Present(drawn);
  // Some drivers give the canvas its new size only after they have shown one more picture in the old.
  if (std::exchange(_shownSize, _canvas.Size()) != _canvas.Size()) RequestRedraw();
  return !drawn.empty();
}

void Window::FollowCaret() {
  std::optional<PixelRect> caret;
  if (const std::optional<Rect> onScreen = Input::TextCaret()) caret = PointerViewport().ToPixels(*onScreen);
  // Where the window system's own reports cannot be read, the input method is the only way text comes.
  const bool asTyped = caret && _readsTypedText && !Input::ComposesText();
  if (caret == _caret && asTyped == _typing) return;

  if (caret && !asTyped) {
    SDL_Rect place{caret->x, caret->y, std::max(caret->width, 1), caret->height};
    SDL_SetTextInputRect(&place);
    if (!_caret || _typing) SDL_StartTextInput();
  } else if (_caret && !_typing) {
    // Off, the input method neither composes nor shows its candidates, and SDL hands on no text of its own.
    SDL_StopTextInput();
  }
  // Keys as typed then come from the window system's reports.
  SDL_EventState(SDL_SYSWMEVENT, asTyped ? SDL_ENABLE : SDL_DISABLE);
  _caret = caret;
  _typing = asTyped;
}

void Window::FollowSleepTimeout() {
  // Both do nothing when it is so already.
  Device::ScreenSleepTimeout() == Device::SleepTimeout::Never ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

Viewport Window::PointerViewport() const {
  IntVec2 size;
  SDL_GetWindowSize(_native->window, &size.x, &size.y);
  return Viewport(size);
}

}  // namespace Engine
