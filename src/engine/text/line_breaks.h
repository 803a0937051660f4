// Where a line of mixed Chinese and Latin text may end.
#pragma once

namespace Engine {

// Blanks hang past the end of a line instead of starting the next.
bool IsBlank(char32_t character);
// Controls and joiners, which have no picture and take no room.
bool IsInvisible(char32_t character);
// False for closing punctuation and for marks that belong to the character before them.
bool MayStartLine(char32_t character);
bool MayBreakBetween(char32_t before, char32_t after);

}  // namespace Engine
