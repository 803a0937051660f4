// The marquee: a strip that carries the server's line notices from right to left, one after another.
#pragma once

#include <list>
#include <string>

#include "engine/scene/component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class Broadcast final : public Engine::Component {
 public:
  enum class PlayState : int32_t { Playing, Stoped };

  static constexpr const char* kNewBroadcast = "New_Broadcast";

  // Takes every notice that waits with the logic client, and opens the strip.
  void PlayBroadcast();

  // The background's opacity while lines play.
  float Alpha = 1;
  // Units a second.
  int32_t Speed = 100;

 private:
  void Awake() override;
  void Update() override;
  void Fade(float alpha);
  void StartNext();

  bool _closed = true;
  PlayState _playState = PlayState::Stoped;
  std::list<std::string> _broadcastList;
  std::string _currentMsg;
  Handle<Engine::Text> _textMsg;
  Handle<Engine::Node> _textPosotion;
  // The x at which the current line has passed, and how far it still has to go.
  float _textStart = 0;
  float _textOffset = 0;
};
