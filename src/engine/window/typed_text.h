// The text of a key as typed, read from the window system's own report of it, with no input method in between: what
// a field that masks its text takes.
#pragma once

#include <optional>
#include <string>

struct SDL_SysWMmsg;

namespace Engine {

// Whether this window system's reports can be read so.
bool ReadsTypedText(unsigned windowId);
// The characters of a pressed key, as the keyboard's layout and its shift keys make them; nothing for another report,
// a key that types nothing, or one held with Control or Alt, which is a command.
std::optional<std::string> TypedText(const SDL_SysWMmsg& message);

}  // namespace Engine
