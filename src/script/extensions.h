// Operations that scripts call as methods of nodes, script-bound components and tweens.
#pragma once

#include "engine/core/value.h"
#include "engine/scene/node.h"

namespace BridgeExtension::TransformExtension {

// A component whose type has that name, else the table of the first script-bound component of that script, bound
// now when it is not yet and `init` is set; nil when there is neither.
Engine::Value GetLuaComponent(Handle<Engine::Node> node, const std::string& name, bool init);
// A new script-bound component of a script the manifest names, which is bound before this returns, or a new
// component of a registered type of that name; nil and nothing added for any other name.
Engine::Value AddLuaComponent(Handle<Engine::Node> node, const std::string& name, bool init);
// The number of elements of a list or of a script's table.
int32_t Length(const Engine::Value& list);

}  // namespace BridgeExtension::TransformExtension
