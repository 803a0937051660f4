#include "app/script_types.h"

#include "content/packages/hu_resources.h"
#include "content/tables/config_base.h"
#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/core/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/sound/sound_clip.h"
#include "foundation/buttons.h"
#include "script/lua_globals.h"
#include "script/lua_register.h"
#include "script/script_helpers.h"
#include "script/script_manifest.h"
#include "ui/ads/video_ad.h"

using namespace Engine;
using Register::LuaGlobals;

namespace {

// Each list names its types as they are described; a later registration of a short name replaces an earlier one.
const Type& Named(const char* name) {
  const Type* type = Type::Find(name);
  if (!type) throw std::logic_error(std::string("scripts are to see ") + name + ", which is not described");
  return *type;
}

void Types(std::initializer_list<const char*> names) {
  for (const char* name : names) LuaGlobals::RegisterType(Named(name));
}

void Extensions(std::initializer_list<const char*> names) {
  for (const char* name : names) LuaGlobals::RegisterExtensionType(Named(name));
}

// The factories read their values left to right; what is missing counts as 0.
float NumberAt(Arguments args, size_t index) { return index < args.size() ? FromValue<float>(args[index]) : 0; }
int32_t WholeAt(Arguments args, size_t index) { return index < args.size() ? FromValue<int32_t>(args[index]) : 0; }

Value NewSceneObject(Arguments args) {
  const Handle<Node> node = Node::Create(args.empty() ? "node" : FromValue<std::string>(args[0]));
  for (size_t i = 1; i < args.size(); ++i) node->AddComponent(*FromValue<const Type*>(args[i]));
  return ToValue(node);
}

Value NewColor(Arguments args) {
  return ToValue(Color{NumberAt(args, 0), NumberAt(args, 1), NumberAt(args, 2), NumberAt(args, 3)});
}

template <class Vector, auto read>
Value NewVector(Arguments args) {
  Vector vector(0);
  if (args.size() >= static_cast<size_t>(Vector::length())) {
    for (int i = 0; i < Vector::length(); ++i) vector[i] = read(args, i);
  }
  return ToValue(vector);
}

Value NewRect(Arguments args) {
  return ToValue(Rect{static_cast<float>(WholeAt(args, 0)), static_cast<float>(WholeAt(args, 1)),
                      static_cast<float>(WholeAt(args, 2)), static_cast<float>(WholeAt(args, 3))});
}

// Year, month, day, hour, minute, second, millisecond and kind; fewer than three values make no date, and fail.
Value NewDateTime(Arguments args) {
  return ToValue(DateTime::Make(WholeAt(args, 0), WholeAt(args, 1), WholeAt(args, 2), WholeAt(args, 3),
                                WholeAt(args, 4), WholeAt(args, 5), WholeAt(args, 6),
                                static_cast<DateTime::Kind>(WholeAt(args, 7))));
}

Value NewWaitSeconds(Arguments args) {
  if (args.empty()) throw std::invalid_argument("a wait needs its seconds");
  return ToValue(WaitSeconds{NumberAt(args, 0)});
}

// A script's advert listener, of its loaded and complete actions.
Value NewAdHelper(Arguments args) {
  const auto action = [&](size_t index) { return index < args.size() ? FromValue<Action>(args[index]) : nullptr; };
  return ToValue(MakeRef<AdHelper>(action(0), action(1)));
}

// The advertising kit's own classes stay out: the client shows its adverts through `VideoAd` alone, which a script
// may hand its own `AdHelper`.
void RegisterOtherLib() {
  Types({"ToggleChange_BottomUI"});
  LuaGlobals::RegisterType(Named("AdHelper"), NewAdHelper);
  Types({"ProgressBar", "FadeShow", "Floating", "PunchScale", "Rolling", "Shrink"});
}

// The kinds this engine has, in the order of the kinds of the list; those it lacks (download handlers, tile grids,
// materials, textures apart from sprites, time zones, a stopwatch) have no entry.
void RegisterEngineLib() {
  Types({"VersionHash", "WebRequest", "PackageRequest", "AssetPackage", "PackageCache", "AssetSource", "Asset",
         "Byte[]", "Template", "Component"});
  LuaGlobals::RegisterType(Named("Operation"), "WebRequestAsyncOperation", nullptr);
  Types({"Input",     "SoundSource", "Mixer",       "SoundClip",   "Key",        "PointerEvent",     "PointerEventKind",
         "TextAsset", "Platform",    "Device",      "Preferences", "Text",       "InputField",       "Button",
         "Image",     "Toggle",      "ToggleGroup", "Slider",      "Scrollbar",  "Dropdown",         "EventTrigger",
         "Sprite",    "SpriteAtlas", "RoutineRun",  "GridLayout",  "GridLayout", "HorizontalLayout", "VerticalLayout",
         "ScrollView"});
  LuaGlobals::RegisterType(Named("Node"), NewSceneObject);
  LuaGlobals::RegisterType(Named("Color"), NewColor);
  LuaGlobals::RegisterType(Named("Vec2"), NewVector<Vec2, NumberAt>);
  LuaGlobals::RegisterType(Named("Vec3"), NewVector<Vec3, NumberAt>);
  LuaGlobals::RegisterType(Named("IntVec2"), NewVector<IntVec2, WholeAt>);
  LuaGlobals::RegisterType(Named("IntVec3"), NewVector<IntVec3, WholeAt>);
  Types({"DateTimeKind"});
  LuaGlobals::RegisterType(Named("DateTime"), NewDateTime);
  LuaGlobals::RegisterType(Named("Rect"), NewRect);
  Types({"SleepTimeout", "Time"});
  LuaGlobals::RegisterType(Named("WaitSeconds"), NewWaitSeconds);
  // The paged view and the endless list that scripts build their long screens with.
  Types({"PageView", "InfiniteScroll", "InfiniteScroll::Direction"});
  Types({"ScriptLoader"});
}

void RegisterScriptLib() {
  // Every host function converts script functions by itself, so no converter needs registering first.
  Types({"Camera", "LuaAdapter::ScriptPath", "LuaAdapter::LuaComponent", "Serializer::BinaryReader",
         "Serializer::BinaryWriter", "Resources", "HotUpdate::HUResources", "HotUpdate::AssetPackageUpdate"});
  // These three have their globals, but neither "typeof" nor "NewObject" knows them.
  for (const char* name : {"BridgeExtension::SceneObjectExtension", "BridgeExtension::TransformExtension",
                           "BridgeExtension::ComponentExtension"}) {
    LuaAdapter::LuaRegister::RegisterExtensionType(Named(name));
  }
  LuaGlobals::RegisterScriptGlobals();
}

// The node is the scene object, the transform and the rect transform at once: it keeps the scene object's factory,
// and so is not registered again here. Tile maps, bounds, matrices and quality levels have nothing behind them.
void RegisterCustomLib() {
  Types({"Scene", "BtnPress", "ToggleGroup"});
  Extensions({"Utils"});
  Types({"Component", "SpriteRenderer", "PointerEvent", "EventCenter::EventArgs", "Rect", "Time", "SrcAnimator"});
  Extensions({"extendOfConfig", "Tweens", "LuaTweenSettingsExtensions", "Log"});
  Types({"EventCenter::EType", "LoginSer::ServerInfo"});
  LuaGlobals::RegisterType(TypeOf<std::vector<Ref<PlanTable::ConfigBase>>>(), "ConfigBase[]", nullptr);
  // The row classes, so that a script can name the rows it asks the typed lookup and the decoder for.
  for (const PlanTable::RowClass* rows : PlanTable::RowClasses()) {
    LuaGlobals::RegisterType(Named(("PlanTable::" + std::string(rows->name)).c_str()));
  }
  Types({"Random", "Tween", "Ease", "LoopKind", "Mixer", "Socket_Tcp", "VideoAd", "SceneLoader", "ScrollView"});
  Extensions({"Strings", "Extend", "Platform"});
}

}  // namespace

void PlugScriptHost() {
  LuaGlobals::SetLists({RegisterOtherLib, RegisterEngineLib, RegisterScriptLib, RegisterCustomLib});
  HotUpdate::HUResources::SetManifestReader(LuaAdapter::ScriptPath::LoadManifest);
  // The click sound comes through the scripts' loader.
  Utils::SetSoundLoader(Utils::loadByType<SoundClip>);
}
