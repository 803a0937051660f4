/*
 * Finds nodes by path or root name, moves them to fixed places, and offers this to scripts with
 * the component type passed as a `Type` at run time. A failed search gives an empty handle, so
 * callers have to test the result.
 */
#include "foundation/lookup.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"

using namespace Engine;

namespace Utils {

Handle<Node> FindNode(Handle<Node> transform, std::string_view path) {
  const Handle<Node> node = transform->Find(path);
  if (!node) {
    Log::Error(fmt::format("{} of parent {} not found in root,please check for child Path", path, transform->Name()));
  }
  return node;
}

Handle<Node> GetRootObjInScene(std::string_view name) {
  for (const Handle<Node> root : Scene::Roots()) {
    // When roots share a name, the first in the order of `Scene::Roots` wins.
    if (root->Name() == name) return root;
  }
  return nullptr;
}

// Searched anew on each call, so no handle is kept across a change of scene.
Handle<Node> GetCanvas() { return GetRootObjInScene("Canvas"); }

void SetOnTop(Handle<Node> trans) { trans->SetAsLastSibling(); }

// The position is local, so the distance is counted from the parent.
void OutSide(Handle<Node> obj) { obj->SetLocalPosition({2 * kScreenWidth, 2 * kScreenHeight, 0}); }

void Center(Handle<Node> obj) { obj->SetLocalPosition(Vec3(0)); }

std::unordered_map<Handle<Node>, Vec3>& animationPositionCache() {
  static auto& cache = *new std::unordered_map<Handle<Node>, Vec3>;
  return cache;
}

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("FindType", [](Handle<Node> transform, std::string_view path, const Type* kind) {
    const Handle<Node> node = FindNode(transform, path);
    // A missing node takes the first branch too, which keeps `GetComponent` from being called on
    // it.
    return !node || kind == &TypeOf<Node>() ? ToValue(node) : ToValue(node->GetComponent(*kind));
  });
  type.Extension("TryFindComponent", [](Handle<Node> obj, const Type* kind) {
    const Handle<Component> found = obj->GetComponent(*kind);
    return found ? found : obj->AddComponent(*kind);
  });
  type.Extension("GetRootObjInScene", GetRootObjInScene).Static("GetCanvas", GetCanvas);
  type.Static("SetOnTop", SetOnTop).Extension("OutSide", OutSide).Extension("Center", Center);
}

}  // namespace Utils
