/*
 * Empties SDL's event queue and sorts what it finds: keys, text, pointer and wheel go to the input
 * queue, while quit, focus and redraw go to the frame loop. What has become of the pictures goes
 * back to the caller in WindowNews.
 */
#include "engine/window/window_events.h"

#include <SDL.h>

#include <optional>

#include "engine/device/device.h"
#include "engine/input/input_queue.h"
#include "engine/scene/frame.h"
#include "engine/window/typed_text.h"

namespace Engine {
namespace {

// Nothing for a key that types a character, since that arrives as text. SDLK_AC_BACK is Android's
// back button.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
  }
}

bool AsksToPaste(const SDL_Keysym& key) {
  return (key.sym == SDLK_v && key.mod & (KMOD_CTRL | KMOD_GUI)) || (key.sym == SDLK_INSERT && key.mod & KMOD_SHIFT);
}

void OnKey(const SDL_KeyboardEvent& event) {
  const bool pressed = event.state == SDL_PRESSED;
  // A paste takes the place of the key press. KeyOf knows neither V nor Insert, so their release
  // sends nothing either.
  if (pressed && AsksToPaste(event.keysym)) return InputQueue::Type(Device::ClipboardText());
  if (const std::optional<Key> key = KeyOf(event.keysym.sym)) {
    pressed ? InputQueue::KeyDown(*key) : InputQueue::KeyUp(*key);
  }
}

// Aims at the middle of the point, not its corner: x 10 is converted as 10.5.
Vec2 PointAt(int x, int y, const Viewport& viewport) { return viewport.ToUnits(Vec2(x, y) + 0.5f); }

void OnButton(const SDL_MouseButtonEvent& event, const Viewport& viewport) {
  if (event.button != SDL_BUTTON_LEFT) return;
  const Vec2 point = PointAt(event.x, event.y, viewport);
  if (event.state == SDL_PRESSED) return InputQueue::PointerDown(point);
  InputQueue::PointerUp(point);
  // A lifted finger hovers over nothing.
  if (event.which == SDL_TOUCH_MOUSEID) InputQueue::PointerLeave();
}

void OnWindow(const SDL_WindowEvent& event, WindowNews& news) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    // Both are needed: the flag makes the renderer forget its picture, and the request makes the
    // loop draw at all.
    case SDL_WINDOWEVENT_SIZE_CHANGED: news.exposed = true; return RequestRedraw();
    case SDL_WINDOWEVENT_LEAVE: return InputQueue::PointerLeave();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return NotifyFocus(true);
    // A key let go in another window may not be reported here, so everything is released before
    // the loss of focus is told.
    case SDL_WINDOWEVENT_FOCUS_LOST: InputQueue::ReleaseAll(); return NotifyFocus(false);
  }
}

}  // namespace

WindowNews TakeWindowEvents(const Viewport& viewport) {
  WindowNews news;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT: RequestQuit(); break;
      case SDL_WINDOWEVENT: OnWindow(event.window, news); break;
      case SDL_MOUSEMOTION: InputQueue::PointerMove(PointAt(event.motion.x, event.motion.y, viewport)); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: OnButton(event.button, viewport); break;
      case SDL_MOUSEWHEEL: InputQueue::Wheel({event.wheel.preciseX, event.wheel.preciseY}); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: OnKey(event.key); break;
      case SDL_TEXTINPUT: InputQueue::Type(event.text.text); break;
      // Comes only while Window::FollowCaret has these reports enabled. SDL's text input is
      // stopped then, so a key does not type twice.
      case SDL_SYSWMEVENT:
        if (const std::optional<std::string> typed = TypedText(*event.syswm.msg)) InputQueue::Type(*typed);
        break;
      case SDL_TEXTEDITING: InputQueue::Compose(event.edit.text); break;
      case SDL_TEXTEDITING_EXT:
        InputQueue::Compose(event.editExt.text);
        // SDL leaves the text of this longer form to its receiver to free, so Compose has to read
        // it first.
        SDL_free(event.editExt.text);
        break;
      case SDL_RENDER_DEVICE_RESET:
        news.texturesKept = false;
        RequestRedraw();
        break;
      // Only what was drawn into the targets is lost. The textures themselves still stand, so the
      // renderer need not be made anew.
      case SDL_RENDER_TARGETS_RESET:
        news.exposed = true;
        RequestRedraw();
        break;
    }
  }
  return news;
}

}  // namespace Engine
