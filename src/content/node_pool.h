// Takes instances from the open scene's pool, and gives them back.
#pragma once

#include "engine/scene/node.h"

// Every operation throws in a scene that has no pool named "Vell".
class NodePool {
 public:
  static void AddSpawnObj(Handle<Engine::Node> original);

  // A root of the scene.
  static Handle<Engine::Node> Get(const std::string& templateName);
  // At the parent's origin.
  static Handle<Engine::Node> Get(const std::string& templateName, Handle<Engine::Node> parent);
  template <class T>
  static Handle<T> Get(const std::string& templateName) {
    return Get(templateName)->GetComponent<T>();
  }
  template <class T>
  static Handle<T> Get(const std::string& templateName, Handle<Engine::Node> parent) {
    return Get(templateName, parent)->GetComponent<T>();
  }

  // Leaves alone an empty node, and one that is in the pool already.
  static void Put(Handle<Engine::Node> node);
};
