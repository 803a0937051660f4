// The bar at the top of the main screen: who the role is, and how far it has come.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class TopUI final : public Engine::Component {
 public:
  static Handle<TopUI> GetInstance();

  void FlashTopStateBar();
  // Whether the new name was sent. When it was not, the player has been told why.
  static bool Rename(const std::string& name);

 private:
  void Awake() override;

  Handle<Engine::Image> expBar;
  Handle<Engine::Text> expVal;
};
