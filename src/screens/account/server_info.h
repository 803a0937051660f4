// One row of the server list: a game server's name, how busy it is, and whether the account last played there.
#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace Engine {
class Node;
class Text;
class Toggle;
}  // namespace Engine

class ServerInfo final : public Engine::Component {
 public:
  void init();
  // A state of no known kind leaves the row's state text as it was.
  void Show(const std::string& name, int32_t state, bool last);

  // A row that is filled again for another server forgets what it did for the one before.
  void Bind(Handle<Engine::Toggle> toggle, std::function<void(bool)> chosen);
  void Unbind(Handle<Engine::Toggle> toggle);

 private:
  Handle<Engine::Text> serverName;
  Handle<Engine::Text> state;
  Handle<Engine::Node> last;
  bool load = false;
  Engine::ListenerId _chosen = 0;
};
