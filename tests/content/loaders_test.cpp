/*
 * Writes small resources into a temporary data folder and runs the resource loader, the scene
 * loader and the node pool on them. The resource tests rewrite or omit files to tell a cached
 * answer from a fresh one. The scene tests boot a tiny scene and step frames by hand, so
 * background loads and delayed actions advance only when told to. The active scene and its pool
 * are global, and each scene change replaces the pool that the static calls reach.
 */
#include "content/node_pool.h"
#include "content/resources_loader.h"
#include "content/scene_loader.h"
#include "content/tables/config_manager.h"
#include "engine/assets/template.h"
#include "engine/draw/sprite.h"
#include "engine/scene/scene.h"
#include "support/stage.h"
#include "with_content.h"

namespace {

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

using ShippedResources = WithContent;

TEST_F(ShippedResources, AreCachedByPathOnlyWhenAsked) {
  // The text tells where an asset came from. A load with false stores nothing, so the second load
  // reads the new file. That one stores its result, and from then on even a load with false gets
  // "second" and not "third".
  Ship("a.txt", "first");
  EXPECT_EQ(ResourcesLoader::Load<TextAsset>("a", false)->text, "first");
  Ship("a.txt", "second");
  EXPECT_EQ(ResourcesLoader::Load<TextAsset>("a", true)->text, "second");
  Ship("a.txt", "third");
  EXPECT_EQ(ResourcesLoader::Load<TextAsset>("a", false)->text, "second");

  // Three loads make two calls: an asset of the wrong type reaches the callback as null, while a
  // missing path only logs a warning.
  std::vector<bool> calls;
  const auto note = [&](const Ref<Asset>& asset) { calls.push_back(bool(asset)); };
  ResourcesLoader::Load("a", note, true);
  ResourcesLoader::Load<Template>("a", note, true);
  ResourcesLoader::Load("missing", note, true);
  EXPECT_THAT(calls, ElementsAre(true, false));
  EXPECT_THAT(_log.Warnings(), ElementsAre(HasSubstr("can not find resources ->missing")));
}

TEST_F(ShippedResources, SetsSortByNumberAndAreNoSingleAsset) {
  // Sorted as text, f10 would come before f2.
  for (const std::string name : {"f10", "f2", "f1"}) Ship("set/" + name + ".txt", name);
  std::string order;
  for (const auto& text : ResourcesLoader::LoadAll<TextAsset>("set", true, true)) order += text->text;
  EXPECT_EQ(order, "f1f2f10");
  EXPECT_FALSE(ResourcesLoader::Load<TextAsset>("set", true));
  EXPECT_THAT(ResourcesLoader::LoadAll<Template>("set", true, true), IsEmpty());
  EXPECT_FALSE(ResourcesLoader::LoadAll<TextAsset>("missing", nullptr, true, true));
}

TEST_F(ShippedResources, AnItemsPictureIsTheFirstOfItsLooks) {
  for (const std::string name : {"0", "1"}) Ship("item_p/7/" + name + ".svg", R"(<svg width="4" height="4"/>)");
  // The folder comes from Looks and not from Id. Item 1 leads to item_p/7 and its first picture,
  // "0"; item 7 has no Looks and gets nothing, although that folder exists; 8 has no row.
  PlanTable::ConfigManager::GetInstance().LoadConfig(PlanTable::Item::kClass, R"([{"Id": 1, "Looks": 7}, {"Id": 7}])");
  EXPECT_EQ(ResourcesLoader::LoadItemImg(1)->name, "0");
  EXPECT_FALSE(ResourcesLoader::LoadItemImg(7));
  EXPECT_FALSE(ResourcesLoader::LoadItemImg(8));
}

class Scenes : public WithContent {
 protected:
  Scenes() {
    // The line number is the scene's index, counted from zero, so LoadAsyncScene(1) means town.
    // Boot alone has no pool.
    Ship("scenes/order.txt", "boot\ntown\nfield\n");
    Ship("scenes/boot.xml", R"(<scene><node name="loader"><SceneLoader/></node></scene>)");
    for (const std::string name : {"town", "field"}) {
      Ship("scenes/" + name + ".xml", R"(<scene><node><ObjectPool poolName="Vell" templates="spark"/></node></scene>)");
    }
    Ship("spark.xml", R"(<node name="spark" pos="5 6"/>)");
    Scene::Load("boot");
    _loader = Scene::Roots().at(0)->GetComponent<SceneLoader>();
  }

  // The scene's name is read when the action runs, not when it is made, so the note shows which
  // scene was active by then.
  Action Note(std::string what) {
    return [this, what] { _ran.push_back(what + " in " + Scene::ActiveName()); };
  }

  // Tests start routines on it after the boot scene has been replaced, so its node has to outlive
  // that scene.
  Handle<SceneLoader> _loader;
  std::vector<std::string> _ran;
};

TEST_F(Scenes, ABackgroundLoadRunsItsActionOnceAndALittleLater) {
  _loader->StartRoutine(SceneLoader::LoadAsyncScene(1, Note("done")));
  StepFrames();
  // If no load were under way, the loop below would end at once and prove nothing.
  ASSERT_TRUE(SceneLoader::GetAsync());
  while (SceneLoader::GetAsync()) StepFrames();
  EXPECT_EQ(Scene::ActiveName(), "town");
  // The action trails the scene change by a few frames: not yet run after four, run after six. The
  // further second shows that it does not repeat.
  StepFrames(4);
  EXPECT_THAT(_ran, IsEmpty());
  StepFrames(2);
  EXPECT_THAT(_ran, ElementsAre("done in town"));
  StepSeconds(1);
  EXPECT_EQ(_ran.size(), 1u);
}

TEST_F(Scenes, OnlyTheLastActionRunsAndNotAfterAFailure) {
  // Both loads start before a frame has passed, and only the later action is kept.
  _loader->StartRoutine(SceneLoader::LoadAsyncScene("town", Note("first")));
  _loader->StartRoutine(SceneLoader::LoadAsyncScene("field", Note("second")));
  StepSeconds(1);
  _loader->StartRoutine(SceneLoader::LoadAsyncScene("missing", Note("failed")));
  StepSeconds(1);
  EXPECT_FALSE(SceneLoader::GetAsync());
  // No frame is stepped before the check, so this action has to run within the call.
  SceneLoader::LoadScene("town", Note("at once"));
  EXPECT_THAT(_ran, ElementsAre("second in field", "at once in town"));
}

TEST_F(Scenes, ThePoolReusesInstancesAndBelongsToItsScene) {
  EXPECT_THROW(NodePool::Get("spark"), std::runtime_error);
  Scene::Load("town");
  EXPECT_THROW(NodePool::Get("unknown"), std::runtime_error);
  const auto holder = Node::Create("holder");
  EXPECT_THROW(NodePool::Put(holder), std::runtime_error);

  const auto first = NodePool::Get("spark", holder);
  // The template sits at 5 6, but Get puts the instance at zero.
  EXPECT_EQ(first->LocalPosition(), Vec3(0));
  NodePool::Put(first);
  // A second Put must not list the node twice, or the two calls of Get below would hand out the
  // same one. Null is ignored.
  NodePool::Put(first);
  NodePool::Put(nullptr);
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(NodePool::Get("spark"), first);
  // Without a parent argument, Get also takes the node out of the holder it had before.
  EXPECT_TRUE(first->IsActiveInTree() && !first->Parent());
  EXPECT_NE(NodePool::Get("spark"), first);

  NodePool::Put(first);
  // The pool still lists the destroyed node, and Get has to pass over it and make another.
  first->DestroyNow();
  EXPECT_TRUE(NodePool::Get("spark"));

  // Registers the node as a template under its own name, so Get returns a copy. The pool of the
  // next scene knows nothing of it.
  NodePool::AddSpawnObj(holder);
  EXPECT_NE(NodePool::Get("holder"), holder);
  Scene::Load("field");
  EXPECT_THROW(NodePool::Get("holder"), std::runtime_error);
  EXPECT_TRUE(NodePool::Get("spark"));
}

}  // namespace
