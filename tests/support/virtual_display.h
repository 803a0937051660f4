// A virtual X server for tests that open a real window and work it from outside with xdotool.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/bitmap.h"

// It is the process's display while it lives, and ends with the process at the latest.
class VirtualDisplay {
 public:
  VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

 private:
  pid_t _server;
};

// What the process's display shows in that rectangle, as a picture.
Engine::Bitmap OnTheDisplay(const Engine::PixelRect& rect);
// The colours of pixels of the display, as 0xRRGGBB row by row: what windows show there, as the player sees it.
std::vector<uint32_t> PixelsOnScreen(int x, int y, int width, int height);
inline uint32_t PixelOnScreen(int x, int y) { return PixelsOnScreen(x, y, 1, 1).front(); }
// Tells the window of that title that all of it must be shown again, as a desktop does when it uncovers it.
void ExposeWindow(const std::string& title);

// Runs xdotool with the commands, and the frame again and again until it is done. False when it failed.
bool Xdotool(const std::string& commands, const std::function<void()>& frame);
