// The scripts' global environment: the host types they see, by short name, and the host's own global functions.
#pragma once

#include <map>
#include <string>

#include "engine/core/convert.h"
#include "engine/core/signal.h"
#include "engine/scene/routine.h"
#include "script/script_objects.h"

namespace Register {

class LuaGlobals {
 public:
  // Makes an object from the script values that "NewObject" was given after the name.
  using ObjectFactory = std::function<Engine::Value(Engine::Arguments)>;

  // The port through which the application gives the four registration lists, which run in this order.
  struct Lists {
    Engine::Action RegisterOtherLib;
    Engine::Action RegisterEngineLib;
    Engine::Action RegisterScriptLib;
    Engine::Action RegisterCustomLib;
  };
  static void SetLists(Lists lists);

  // Fills the environment, once, as the interpreter is made. Without lists it defines the globals alone.
  static void Init();

  // A later registration of the same short name replaces the global, the type and the factory alike.
  static void RegisterType(const Engine::Type& type, ObjectFactory objectFactory = nullptr);
  static void RegisterType(const Engine::Type& type, const std::string& shortName, ObjectFactory objectFactory);
  template <class T>
  static void RegisterType(ObjectFactory objectFactory = nullptr) {
    RegisterType(Engine::TypeOf<T>(), std::move(objectFactory));
  }
  static void RegisterExtensionType(const Engine::Type& type, ObjectFactory objectFactory = nullptr);
  // Script functions become callbacks of every shape by themselves, so this is a plain registration.
  template <class T>
  static void CustomRegister() {
    RegisterType(Engine::TypeOf<T>());
  }

  // Null when the short name is not registered.
  static const Engine::Type* GetType(const std::string& typeName);
  static const Engine::Type* GetRegisterType(const std::string& type) { return GetType(type); }
  static std::map<std::string, const Engine::Type*> Iterator();

  static Engine::Value NewObject(const std::string& className, Engine::Arguments args);
  static Engine::Value TypeOf(const std::string& typeName);

  // The script globals, in their order: the last step of the script list.
  static void RegisterScriptGlobals();
  // Those globals, each with how a script calls it and what it does.
  struct Function {
    const char* name;
    const char* summary;
  };
  static std::vector<Function> HostFunctions();

  // The routine of "StartCoroutine", not yet started. `from` is the script that starts it, if any.
  static Engine::Routine Coroutine(Ref<LuaAdapter::ScriptObject> coroutine, std::vector<Engine::Value> args,
                                   lua_State* from = nullptr);
  // Gives the table with "LuaCoroutine" and "HostCoroutine".
  static Engine::Value NewCoroutine(const Engine::Value& closure, Engine::Arguments args, lua_State* from = nullptr);
  static void StopCoroutine(const Engine::Value& table);
};

}  // namespace Register
