// A bar that empties over a number of seconds, telling how many are left, and then hides and calls back.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class ProgressBar final : public Engine::Component {
 public:
  // The clock, not the bar, decides the end, so a pause of the game does not stretch the wait. A second countdown
  // replaces the first, whose call is then never made.
  void Show(int32_t sec, Engine::Action call, const std::string& line);
  void load();

  int32_t leftSec = 0;
  int32_t totalSec = 0;

 private:
  Handle<Engine::Image> bar;
  Handle<Engine::Text> line;
  bool init = false;
};
