#include "engine/window/typed_text.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "engine/core/utf8.h"

namespace Engine {
namespace {

constexpr KeySym kUnicodeKeys = 0x1000000;

bool IsPrintable(char32_t character) {
  return (character >= 0x20 && character < 0x7f) || (character >= 0xa0 && character <= 0x10ffff);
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
  // Without an input context: the layout, Shift, Caps Lock, Num Lock and the third level, and no composing. The text
  // comes in Latin-1, as the keypad's digits do too; a key of the rest of Unicode types nothing but its symbol.
  const int count = XLookupString(&event.xkey, bytes, sizeof bytes, &symbol, nullptr);
  std::u32string characters;
  for (int i = 0; i < count; ++i) characters += static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  if (count == 0 && symbol > kUnicodeKeys) characters += static_cast<char32_t>(symbol - kUnicodeKeys);
  if (characters.empty() || !std::ranges::all_of(characters, IsPrintable)) return std::nullopt;
  return Utf8::Encode(characters);
}

}  // namespace Engine
