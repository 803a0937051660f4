// One "Update" forwarded to 1,000 bound script components, against as many bare protected calls of an empty function.
#include <lua.hpp>

#include "app/script_types.h"
#include "content/packages/hu_resources.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "ratio.h"
#include "script/lua_component.h"
#include "script/lua_script.h"
#include "support/zip.h"

namespace {

constexpr int kComponents = 1000;

// The static's initializer runs once however many benchmarks call this, so the second one measures
// the same 1,000 components instead of adding 1,000 more.
void BindComponents() {
  static const bool bound = [] {
    PlugScriptHost();
    HotUpdate::HUResources::AddAssetPackage(
        Engine::AssetPackage::Open(BytesOf(Zip({{"scripts_p/Manifest.txt", "empty=scripts_p/empty"},
                                                {"scripts_p/empty.lua", "return {Update = function(self) end}"}}))));
    for (int i = 0; i < kComponents; ++i) {
      const Handle<Engine::Node> node = Engine::Node::Create("bound");
      // The node stays inactive until its component has a Name, so activation finds the script
      // name already set.
      node->SetActive(false);
      node->AddComponent<LuaAdapter::LuaComponent>()->Name = "empty";
      node->SetActive(true);
    }
    // One update runs here untimed, which keeps the work of a first frame out of the measured
    // loop.
    Engine::Lifecycle::Update();
    return true;
  }();
  (void)bound;
}

void BareCalls(benchmark::State& state) {
  BindComponents();
  lua_State* script = LuaAdapter::LuaScript::Script();
  // The chunk is not the function itself: running it returns the function, which luaL_ref then
  // pops and keeps in the registry.
  luaL_loadstring(script, "return function() end");
  lua_call(script, 0, 1);
  const int function = luaL_ref(script, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    for (int i = 0; i < kComponents; ++i) {
      // A protected call pops the function it runs, so every call pushes it again and the stack
      // ends level.
      lua_rawgeti(script, LUA_REGISTRYINDEX, function);
      lua_pcall(script, 0, 0, 0);
    }
  }
  luaL_unref(script, LUA_REGISTRYINDEX, function);
}

void ForwardedUpdate(benchmark::State& state) {
  BindComponents();
  for (auto _ : state) Engine::Lifecycle::Update();
}

BENCHMARK(BareCalls);
BENCHMARK(ForwardedUpdate);
RATIO(script_update, BareCalls, ForwardedUpdate, 0.6);

}  // namespace
