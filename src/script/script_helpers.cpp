#include "script/script_helpers.h"

#include "engine/core/describe.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "script/extensions.h"
#include "script/lua_factory.h"

using namespace Engine;

namespace Utils {

Value FindObject(Handle<Node> transform, const std::string& path, const std::string& component) {
  if (!transform) {
    Log::Error(path + "  not found " + component + " ,cause object is null");
    return {};
  }
  const Handle<Node> node = transform->Find(path);
  if (!node) {
    Log::Error(path + "  not found " + component + " in object name: " + transform->Name());
    return {};
  }
  return BridgeExtension::TransformExtension::GetLuaComponent(node, component, true);
}

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("FindObject", FindObject).Extension("Find", FindObject);
  type.Static("loadByType",
              [](const std::string& path, const Type* kind) { return CallScriptLoader<Value>("Load", path, kind); });
}

}  // namespace Utils

namespace Strings {

Value Split(const std::string& str, const std::string& c) {
  if (c.empty()) throw std::invalid_argument("a text is split at a character");
  std::vector<Value> pieces;
  for (std::string& piece : SplitOld(str, c)) pieces.emplace_back(std::move(piece));
  return LuaAdapter::LuaFactory::NewTable(pieces);
}

DESCRIBE_NAMESPACE("Strings") { type.Static("Split", Split); }

}  // namespace Strings
