/*
 * Passes each call on to the pool named "Vell", looked up anew every time, so no pool is held
 * across a change of scene.
 */
#include "content/node_pool.h"

#include "engine/scene/object_pool.h"

using namespace Engine;

namespace {

// Every scene has its own.
Handle<ObjectPool> Pool() { return ObjectPool::Named("Vell"); }

}  // namespace

void NodePool::AddSpawnObj(Handle<Node> original) { Pool()->AddTemplate(original); }

Handle<Node> NodePool::Get(const std::string& templateName) { return Pool()->Spawn(templateName, nullptr); }

Handle<Node> NodePool::Get(const std::string& templateName, Handle<Node> parent) {
  const Handle<Node> instance = Pool()->Spawn(templateName, parent);
  instance->SetLocalPosition(Vec3(0));
  return instance;
}

void NodePool::Put(Handle<Node> node) {
  // A node under the pool's own node counts as returned, so a second Put does nothing.
  if (node && node->Parent() != Pool()->GetNode()) Pool()->Despawn(node);
}
