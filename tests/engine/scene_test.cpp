#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/scene/frame.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/stage.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> calls;

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

// Notes its callbacks, and in the one named by `when` does what `deed` says.
struct Probe : Component {
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& callback) {
    calls.push_back(label + callback);
    if (callback != when) return;
    if (deed == "hide") GetNode()->SetActive(false);
    if (deed == "destroy") target->DestroyNow();
    if (deed == "fail") throw std::runtime_error("on purpose");
  }

  std::string label, when, deed;
  Handle<Node> target;
};

DESCRIBE(Probe) {
  type.Field("label", &Probe::label).Field("when", &Probe::when).Field("deed", &Probe::deed);
  type.Field("target", &Probe::target);
}

TEST(Lifecycle, CallbacksComeInOrderAndWakingWaitsForTheTree) {
  const auto root = Spawn(R"(<node active="false"><node name="child"><Probe/></node></node>)");
  StepFrames();
  EXPECT_THAT(TakeCalls(), IsEmpty());

  root->SetActive(true);
  StepFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"));

  root->SetActive(false);
  StepFrames();
  root->SetActive(true);
  root->Destroy();
  root->Destroy();
  StepFrames();
  EXPECT_THAT(TakeCalls(),
              ElementsAre("OnDisable", "OnEnable", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
  EXPECT_THROW(root->Name(), MissingObject);
  EXPECT_EQ(Tracked::LivingCount(), 0);
}

TEST(Lifecycle, AComponentMayHideItsNodeWhileWaking) {
  const auto node = Spawn(R"(<node><Probe when="Awake" deed="hide"/></node>)");
  StepFrames();
  node->SetActive(true);
  EXPECT_THAT(TakeCalls(), ElementsAre("Awake", "OnEnable"));
}

TEST(Lifecycle, AnyCallbackMayDestroyItsOwnTreeOrFail) {
  for (const char* when : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "OnDisable", "OnDestroy"}) {
    for (const std::string deed : {"destroy", "fail"}) {
      SCOPED_TRACE(deed + " in " + when);
      const LogCapture log;
      const auto root = Spawn(fmt::format(R"(<node><node name="a"><Probe when="{}" deed="{}" target=".."/></node>
                                             <node name="b"><Probe/></node></node>)",
                                          when, deed));
      StepFrames();
      if (root) root->At("a")->DestroyNow();
      if (root) root->DestroyNow();
      EXPECT_EQ(log.Errors().size(), deed == "fail" ? 1 : 0);
      EXPECT_EQ(std::ranges::count(calls, "Awake"), std::ranges::count(calls, "OnDestroy"));
      EXPECT_EQ(Tracked::LivingCount(), 0);
      calls.clear();
    }
  }
}

TEST(Lifecycle, DelayedCallsAreCancelledByNameAndEndWithTheirOwner) {
  const auto probe = Node::Create("node")->AddComponent<Probe>();
  std::string fired;
  probe->CallAfter("late", 0.2f, [&] { fired += "late"; });
  probe->CallAfter("cancelled", 0.1f, [&] { fired += "cancelled"; });
  probe->CallAfter("kept", 0.1f, [&] { fired += "kept"; });
  probe->CancelCalls("cancelled");
  StepFrames(4);
  EXPECT_EQ(fired, "");
  StepFrames();
  probe->DestroyNow();
  StepSeconds(1);
  EXPECT_EQ(fired, "kept");
}

TEST(Node, PlacementFollowsAnchorsPivotScaleAndRotation) {
  const auto root = Spawn(R"(<node anchor="fill"><node name="bar" anchor="fill-top" size="0 100" inset="10 0 30 0">
                               <node name="dot" anchor="right" pos="-5 0" size="20 20"/></node></node>)");
  EXPECT_EQ(root->At("bar")->WorldRect(), (Rect{10, 1180, 680, 100}));
  const auto dot = root->At("bar/dot");
  EXPECT_EQ(dot->WorldRect(), (Rect{665, 1220, 20, 20}));

  const auto turned = Spawn(R"(<node scale="2" rotation="90"/>)");
  dot->SetParent(turned, true);
  EXPECT_NEAR(dot->WorldPosition().x, 685, 0.01);
  EXPECT_NEAR(dot->LocalPosition().x, (1230 - 640) / 2.0, 0.01);
  EXPECT_THROW(turned->SetParent(dot), std::invalid_argument);
}

TEST(Node, ACopyKeepsOuterReferencesAndRedirectsInnerOnes) {
  const auto root = Spawn(R"(<node><node name="outside"/><node name="row">
                               <Probe target="inner"/><node name="inner" active="false"><Probe target="../../outside"/></node>
                             </node></node>)");
  const auto copy = root->At("row")->Instantiate(root);
  EXPECT_EQ(copy->SiblingIndex(), 2);
  EXPECT_EQ(copy->GetComponent<Probe>()->target, copy->At("inner"));
  EXPECT_EQ(copy->At("inner")->GetComponent<Probe>()->target, root->At("outside"));
}

class WithResources : public testing::Test {
 protected:
  WithResources() { SetDataFolder(_data.Path()); }
  void Ship(const std::string& file, std::string_view text) { _data.Write("resources/" + file, text); }

 private:
  TempFolder _data;
};

TEST_F(WithResources, WidgetsTakeParametersAndChanges) {
  Ship("theme.xml", R"(<theme><param name="deed" default="themed"/></theme>)");
  Ship("w.xml", R"(<node size="7 8"><param name="text" default="none"/>
                     <node name="label"><Probe label="$text" deed="$deed"/></node></node>)");
  const auto node = Spawn(R"(<node use="w" text="你好"><node name="label"><Probe when="never"/></node>
                               <node name="cell{}" repeat="2"/></node>)");
  EXPECT_EQ(node->Size(), Vec2(7, 8));
  EXPECT_EQ(node->ChildAt(2)->Name(), "cell1");
  const auto probes = node->GetComponentsInChildren<Probe>();
  ASSERT_EQ(probes.size(), 1);
  EXPECT_EQ(probes[0]->label + probes[0]->deed + probes[0]->when, "你好themednever");
}

TEST_F(WithResources, ABadTemplateNamesFileLineAndCulprit) {
  Ship("loop.xml", R"(<node use="loop"/>)");
  const std::pair<const char*, const char*> cases[] = {
      {"<Nothing/>", "test.xml:2: unknown component Nothing"},
      {R"(<Probe colour="red"/>)", "test.xml:2: Probe has no property colour"},
      {R"(<Probe target="gone"/>)", "test.xml:2: target:"},
      {R"(<Probe label="$what"/>)", "test.xml:2: unknown parameter $what"},
      {R"(<node size="1 wide"/>)", "test.xml:2: size: \"wide\" is not a number"},
      {R"(<node label="x"/>)", "test.xml:2: unknown attribute label"},
      {R"(<node use="../secret"/>)", "test.xml:2: unknown widget ../secret"},
      {R"(<node use="loop"/>)", "loop.xml:1: nested too deeply"},
      {"<node <", "test.xml:2: "},
  };
  for (const auto& [line, message] : cases) {
    const std::string xml = fmt::format("<node>\n{}\n</node>", line);
    EXPECT_THAT([&] { Spawn(xml); }, testing::ThrowsMessage<TemplateError>(HasSubstr(message)));
  }
  EXPECT_EQ(Tracked::LivingCount(), 0);
}

TEST_F(WithResources, APictureThatIsMissingOrDamagedLeavesOnlyItsImageEmpty) {
  Ship("damaged.png", "\x89PNG\r\n\x1a\n and no more");
  LogCapture log;
  const auto node = Spawn(R"(<node>
      <node name="backdrop"><Image sprite="gone"/></node>
      <node name="cover"><Image sprite="damaged"/></node><node name="form"/></node>)");
  EXPECT_TRUE(node->At("form"));
  for (const char* path : {"backdrop", "cover"}) {
    const Handle<Image> image = node->At(path)->GetComponent<Image>();
    EXPECT_FALSE(image->GetSprite()) << path;
    EXPECT_FALSE(image->IsEnabled()) << path;
  }
  EXPECT_THAT(log.Warnings(),
              ElementsAre("test.xml:2: sprite: no Sprite at \"gone\"", "test.xml:3: sprite: no Sprite at \"damaged\""));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("damaged.png: ")));
}

TEST_F(WithResources, ASceneReplacesAllButWhatIsKept) {
  Ship("scenes/one.xml", R"(<scene><node name="kept"/><node name="left"/></scene>)");
  Ship("scenes/two.xml", R"(<scene><node name="new"><Probe/></node></scene>)");
  Scene::Load("one");
  const auto roots = Scene::Roots();
  Scene::Keep(roots[0]);
  EXPECT_THROW(Scene::Load("three"), std::runtime_error);

  const auto load = Scene::LoadInBackground("two");
  EXPECT_TRUE(roots[1]);
  StepFrames(2);
  EXPECT_EQ(load->Progress(), 1);
  EXPECT_EQ(Scene::ActiveName(), "two");
  EXPECT_TRUE(roots[0]);
  EXPECT_FALSE(roots[1]);
  EXPECT_EQ(calls.at(0), "Awake");
}

}  // namespace
