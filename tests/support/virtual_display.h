// A virtual X server for tests that open a real window and work it from outside with xdotool.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

// It is the process's display while it lives, and ends with the process at the latest.
class VirtualDisplay {
 public:
  VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

 private:
  pid_t _server;
};

// The colour of a pixel of the display, as 0xRRGGBB: what a window shows there, as the player sees it.
uint32_t PixelOnScreen(int x, int y);

// Runs xdotool with the commands, and the frame again and again until it is done. False when it failed.
bool Xdotool(const std::string& commands, const std::function<void()>& frame);
