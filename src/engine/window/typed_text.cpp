#include "engine/window/typed_text.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "engine/core/utf8.h"

namespace Engine {
namespace {

// The keysyms of Latin-1 are its code points; those of the rest of Unicode carry theirs in their low bits.
std::optional<char32_t> CharacterOf(KeySym symbol) {
  if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff)) return static_cast<char32_t>(symbol);
  constexpr KeySym kUnicode = 0x1000000;
  if (symbol >= kUnicode + 0xa0 && symbol <= kUnicode + 0x10ffff) return static_cast<char32_t>(symbol - kUnicode);
  return std::nullopt;
}

}  // namespace

bool ReadsTypedText(unsigned windowId) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

std::optional<std::string> TypedText(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XEvent event = message.msg.x11.event;
  if (event.type != KeyPress || event.xkey.state & (ControlMask | Mod1Mask)) return std::nullopt;
  char bytes[8];
  KeySym symbol = NoSymbol;
  // Without an input context: the layout, Shift, Caps Lock and the third level, and no composing.
  XLookupString(&event.xkey, bytes, sizeof bytes, &symbol, nullptr);
  const std::optional<char32_t> character = CharacterOf(symbol);
  if (!character) return std::nullopt;
  return Utf8::Encode(std::u32string(1, *character));
}

}  // namespace Engine
