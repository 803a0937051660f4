// A virtual X server for tests that open a real window and work it from outside with xdotool.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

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

// What the process's display shows in that rectangle; an empty picture when it cannot be read.
Engine::Bitmap OnTheDisplay(const Engine::PixelRect& rect);
// Runs xdotool with the commands, and the frame again and again until it is done. False when it failed.
bool Xdotool(const std::string& commands, const std::function<void()>& frame);
