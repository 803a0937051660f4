// The server's rankings of roles by level, combat power and kills, one list at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class RankSlot final : public Engine::Component {
 public:
  void Show(const LogicSer::RankBean& bean, int index, const std::string& prefix);
  void load_();

  Handle<Engine::Text> roleName, roleVal, rankIndex;
  Handle<Engine::Image> bg;
  bool load = false;
};

class Rank final : public Engine::Component {
 public:
  enum class RankType : int32_t { Level, Power, Kills };

  // With `lv` the values are levels times 100, and are divided in place first.
  void show(const std::vector<Ref<LogicSer::RankBean>>& list, const std::string& prefix, bool lv);
  // Asks for a ranking. Only the newest request's reply is drawn.
  void Request(RankType type);
  // The reply to a request for the level ranking, from here or from the settings screen.
  void ShowLevels(const Ref<LogicSer::ResRanKList>& reply);

  Handle<Engine::Node> content;

 private:
  void Awake() override;
  void Start() override;
  void Light(RankType type);
};
