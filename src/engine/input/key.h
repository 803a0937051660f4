// The keys that the client tells apart. What is typed arrives as text instead.
#pragma once

namespace Engine {

// `Back` is Escape on a keyboard.
enum class Key { Back, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End };

}  // namespace Engine
