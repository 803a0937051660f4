// Finding nodes and components in the scene, and putting a node in a few fixed places.
#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/scene/node.h"

namespace Utils {

// Empty, with an error in the log, when there is no node at the path.
Handle<Engine::Node> FindNode(Handle<Engine::Node> transform, std::string_view path);

// The same for a component of that node. A node without one gives empty and no log line.
template <class T>
Handle<T> FindType(Handle<Engine::Node> transform, std::string_view path) {
  const Handle<Engine::Node> node = FindNode(transform, path);
  if constexpr (std::is_same_v<T, Engine::Node>) {
    return node;
  } else {
    return node ? node->GetComponent<T>() : nullptr;
  }
}

// Adds the component when the node has none.
template <class T>
Handle<T> TryFindComponent(Handle<Engine::Node> obj) {
  const Handle<T> found = obj->GetComponent<T>();
  return found ? found : obj->AddComponent<T>();
}

// Among the roots only.
Handle<Engine::Node> GetRootObjInScene(std::string_view name);
// The root that holds the screens.
Handle<Engine::Node> GetCanvas();

// Above its siblings.
void SetOnTop(Handle<Engine::Node> trans);
// Out of sight.
void OutSide(Handle<Engine::Node> obj);
void Center(Handle<Engine::Node> obj);

// Where each panel that slides in and out is at home.
std::unordered_map<Handle<Engine::Node>, Engine::Vec3>& animationPositionCache();

}  // namespace Utils
