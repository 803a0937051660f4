/*
 * Hands out instances of templates by name and takes them back for reuse. `Spawn` prefers a spare
 * and instantiates only when none is left; `Despawn` hides the instance and returns it to its
 * stock. `_handedOut` points into `_stocks`, which works because a `std::map` does not move its
 * elements when others are added.
 */
#include "engine/scene/object_pool.h"

#include <fmt/format.h>

#include <bit>

#include "engine/core/describe.h"

namespace Engine {
namespace {

std::vector<Handle<ObjectPool>>& Pools() {
  // Allocated and not freed, so the list outlasts static destruction.
  static auto& pools = *new std::vector<Handle<ObjectPool>>;
  return pools;
}

}  // namespace

Handle<ObjectPool> ObjectPool::Named(std::string_view name) {
  for (const Handle<ObjectPool> pool : Pools()) {
    if (pool && pool->poolName == name) return pool;
  }
  throw std::runtime_error(fmt::format("there is no pool named {}", name));
}

void ObjectPool::Awake() {
  std::erase_if(Pools(), [](Handle<ObjectPool> pool) { return !pool; });
  Pools().emplace_back(this);
  for (const Ref<Template>& listed : templates) AddTemplate(listed->Root());
}

void ObjectPool::AddTemplate(Handle<Node> original) {
  Stock& stock = _stocks[original->Name()];
  // A later template of the same name takes over only if the first is gone.
  if (!stock.original) stock.original = original;
}

Handle<Node> ObjectPool::Spawn(const std::string& templateName, Handle<Node> parent) {
  const auto known = _stocks.find(templateName);
  if (known == _stocks.end()) {
    throw std::runtime_error(fmt::format("the pool {} has no template {}", poolName, templateName));
  }
  Stock& stock = known->second;
  Handle<Node> instance = TakeSpare(stock);
  if (instance) {
    instance->SetParent(parent);
    instance->SetAnchoredPosition(stock.original->AnchoredPosition());
  } else {
    instance = stock.original->Instantiate(parent);
    // Those destroyed instead of given back are forgotten now and then.
    if (std::has_single_bit(_handedOut.size())) std::erase_if(_handedOut, [](const auto& out) { return !out.first; });
  }
  // Noted before activation, so a callback may already give the instance back.
  _handedOut[instance] = &stock;
  instance->SetActive(true);
  return instance;
}

Handle<Node> ObjectPool::TakeSpare(Stock& stock) {
  Handle<Node> instance;
  // The pop runs after the assignment, so the spare taken leaves the stock too, and destroyed ones
  // are dropped on the way.
  for (; !instance && !stock.spare.empty(); stock.spare.pop_back()) instance = stock.spare.back();
  return instance;
}

void ObjectPool::Despawn(Handle<Node> instance) {
  const auto handedOut = _handedOut.extract(instance);
  if (!handedOut) throw std::runtime_error(fmt::format("{} is not out of the pool {}", instance->Name(), poolName));
  instance->SetActive(false);
  // Callbacks of the hiding may have destroyed the instance or this pool.
  if (!instance || !Exists()) return;
  instance->SetParent(GetNode());
  handedOut.mapped()->spare.push_back(instance);
}

DESCRIBE(ObjectPool) { type.Field("poolName", &ObjectPool::poolName).Field("templates", &ObjectPool::templates); }

}  // namespace Engine
