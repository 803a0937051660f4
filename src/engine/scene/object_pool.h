// A named store of hidden instances, which are handed out again instead of being made anew.
#pragma once

#include <map>
#include <unordered_map>

#include "engine/assets/template.h"

namespace Engine {

class ObjectPool final : public Component {
 public:
  // Among the pools that have woken. Throws when there is none of that name.
  static Handle<ObjectPool> Named(std::string_view name);

  // It is known by its node's name. Of two with one name, the first holds.
  void AddTemplate(Handle<Node> original);
  // An active instance, placed as its template is. Throws for an unknown name.
  Handle<Node> Spawn(const std::string& templateName, Handle<Node> parent);
  // Hides the instance under the pool's node. Throws for a node that this pool has not handed out.
  void Despawn(Handle<Node> instance);

  std::string poolName;
  std::vector<Ref<Template>> templates;

 private:
  struct Stock {
    Handle<Node> original;
    std::vector<Handle<Node>> spare;
  };

  void Awake() override;
  static Handle<Node> TakeSpare(Stock& stock);

  std::map<std::string, Stock> _stocks;
  std::unordered_map<Handle<Node>, Stock*> _handedOut;
};

}  // namespace Engine
