// The game's window. While it is open, the clipboard and the browser are the desktop's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/draw/renderer.h"
#include "engine/draw/viewport.h"

namespace Engine {

class Window {
 public:
  // Throws when there is no display.
  explicit Window(const std::string& title);
  ~Window();

  // Until the application is asked to quit.
  void Run();
  // Draws again only what has changed, then sleeps until the target frame rate wants the next. While nothing has, it
  // sleeps longer: until input comes, something asks for a frame by then, or the resting rate wants the next.
  void RunOneFrame();

 private:
  struct Native;
  using Moment = std::chrono::time_point<std::chrono::steady_clock, Clock::Duration>;

  static Moment Now();
  void TakeEvents();
  // False when nothing had changed.
  bool Show();
  void FollowCaret();
  void FollowSleepTimeout();
  // In the window's own points, which on a dense display are larger than its pixels.
  Viewport PointerViewport() const;

  std::unique_ptr<Native> _native;
  Canvas _canvas;
  std::optional<Renderer> _renderer;
  Moment _lastFrame = Now();
  Moment _nextFrame = _lastFrame;
  IntVec2 _shownSize{0, 0};
  bool _minimized = false;
  std::optional<PixelRect> _caret;
  // Whether the window system's reports of keys can be read, and are read now, in place of the input method's text.
  bool _readsTypedText = false;
  bool _typing = false;
};

}  // namespace Engine
