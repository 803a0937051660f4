// The red dot that says something new waits behind a widget, and the lock on one that is not open yet.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace Engine {
class Sprite;
}

// A marker is a child, made on first use. It keeps the picture it was made with.
namespace Extend {

// Does nothing to a hidden node.
void SetOnRedDot(Handle<Engine::Node> node, const Ref<Engine::Sprite>& picture = nullptr);
void SetRedDotOff(Handle<Engine::Node> node);
void SetOnLock(Handle<Engine::Node> node, const Ref<Engine::Sprite>& picture = nullptr);
void SetLockOff(Handle<Engine::Node> node);

// These two load through the scripts' loader.
Ref<Engine::Sprite> loadSprite(const std::string& path);
// A new character. Throws when the loader has no template for it.
Handle<Engine::Node> getRoleInstance(Handle<Engine::Node> parent);

}  // namespace Extend
