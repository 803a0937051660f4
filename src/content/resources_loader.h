// Loads the assets shipped with the client, through a cache by path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/convert.h"

namespace Engine {
class Node;
class Sprite;
}  // namespace Engine

// A path with nothing at it is warned of. With `store` the result is cached under the path alone, so asking for it as
// another type, or for one asset where a set is cached, gives nothing.
class ResourcesLoader {
 public:
  template <class T>
  static Ref<T> Load(const std::string& path, bool store) {
    return Find(path, Engine::TypeOf<T>(), store).value_or(nullptr).template As<T>();
  }
  // The callback is not called when nothing is found.
  template <class T = Engine::Asset>
  static void Load(const std::string& path, const std::type_identity_t<std::function<void(Ref<T>)>>& callback,
                   bool store) {
    const auto found = Find(path, Engine::TypeOf<T>(), store);
    if (found && callback) callback(found->template As<T>());
  }

  // The assets of a folder. `sort` orders them by the numbers in their names.
  template <class T>
  static std::vector<Ref<T>> LoadAll(const std::string& path, bool sort, bool store) {
    return AllAs<T>(FindAll(path, Engine::TypeOf<T>(), sort, store).value_or(Assets()));
  }
  template <class T>
  static bool LoadAll(const std::string& path,
                      const std::type_identity_t<std::function<void(const std::vector<Ref<T>>&)>>& callback, bool sort,
                      bool store) {
    const auto found = FindAll(path, Engine::TypeOf<T>(), sort, store);
    if (found && callback) callback(AllAs<T>(*found));
    return found.has_value();
  }

  // The root of the template under "prefab_p/", for the caller to instantiate.
  static Handle<Engine::Node> LoadPrefab(const std::string& path);
  static Handle<Engine::Node> getItemSlotPrefab() { return LoadPrefab("item/itemSlot"); }
  // Empty when the item has no row or no pictures.
  static Ref<Engine::Sprite> LoadItemImg(int32_t itemId);

 private:
  using Assets = std::vector<Ref<Engine::Asset>>;

  static std::optional<Ref<Engine::Asset>> Find(const std::string& path, const Engine::Type& type, bool store);
  static std::optional<Assets> FindAll(const std::string& path, const Engine::Type& type, bool sort, bool store);

  template <class T>
  static std::vector<Ref<T>> AllAs(const Assets& assets) {
    std::vector<Ref<T>> typed;
    for (const auto& asset : assets) {
      if (!typed.emplace_back(asset.template As<T>())) return {};
    }
    return typed;
  }
};
