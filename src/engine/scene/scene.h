// The open scene. Scenes are the shipped templates under "scenes/"; "scenes/order" lists their names, one a line,
// which gives each its index.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/operation.h"

namespace Engine {

class Scene {
 public:
  // Empty before the first load.
  static const std::string& ActiveName();
  static std::vector<Handle<Node>> Roots() { return RootList(); }
  // Throws for an index that no scene has.
  static std::string NameAt(int index);

  // Replaces the open scene before it returns. A scene that is missing or bad throws, and the open one stays.
  static void Load(std::string name);
  // Reads the scene in the next frame and switches to it in the one after. A failure is logged, and ends the
  // operation short of a progress of 1.
  static Ref<Operation> LoadInBackground(std::string name);
  // Raised with the scene's name once its components have woken.
  static Signal<const std::string&>& Loaded();

  // The root above the node survives every scene change.
  static void Keep(Handle<Node> node);

 private:
  friend class Node;

  static std::vector<Handle<Node>>& RootList();
};

// At namespace scope. It runs once, when the first scene has woken: `const StartupHook kHook(CreateDispatcher);`
struct StartupHook {
  explicit StartupHook(void (*hook)());
};

}  // namespace Engine
