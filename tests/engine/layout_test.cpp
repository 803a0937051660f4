#include "engine/layout/layout.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/draw/text.h"
#include "support/stage.h"

using namespace Engine;

namespace {

// Each shown child's "left top width height", from the parent's top left corner.
std::string Places(Handle<Node> parent) {
  const Rect whole = parent->WorldRect();
  std::string places;
  for (const Handle<Node> child : parent->Children()) {
    if (!child->IsActive()) continue;
    const Rect rect = child->WorldRect();
    places += fmt::format("[{:.0f} {:.0f} {:.0f} {:.0f}]", rect.x - whole.x, whole.Max().y - rect.Max().y, rect.width,
                          rect.height);
  }
  return places;
}

}  // namespace

TEST(Layouts, PlaceTheirChildren) {
  const std::pair<std::string, const char*> cases[] = {
      {R"(<VerticalLayout spacing="5" padding="1 2 3 4"/><node size="20 30"/><node active="false"/><node size="40 10"/>)",
       "[1 2 20 30][1 37 40 10]"},
      {R"(<VerticalLayout stretch="true" padding="10" align="bottom"/><node size="20 30" anchor="top-right"/>)",
       "[10 60 180 30]"},
      {R"(<HorizontalLayout spacing="10" align="center"/><node size="20 30" repeat="2"/>)",
       "[75 35 20 30][105 35 20 30]"},
      {R"(<HorizontalLayout spacing="10"/><node size="20 20"/><node size="5 20"><LayoutItem growth="1"/></node>
          <node anchor="fill"><LayoutItem ignored="true"/></node><node size="5 20"><LayoutItem growth="3"/></node>)",
       "[0 0 20 20][30 0 40 20][0 0 200 100][80 0 120 20]"},
      {R"(<GridLayout cellSize="95 20" spacing="10 5"/><node repeat="3"/>)", "[0 0 95 20][105 0 95 20][0 25 95 20]"},
      {R"(<GridLayout cellSize="20 20" columns="1" align="right"/><node repeat="2"/>)", "[180 30 20 20][180 50 20 20]"},
      {R"(<GridLayout cellSize="300 20"/><node repeat="2"/>)", "[0 0 300 20][0 20 300 20]"},
  };
  for (const auto& [inside, places] : cases) {
    const auto node = Spawn(R"(<node size="200 100">)" + inside + "</node>");
    StepFrames();
    EXPECT_EQ(Places(node), places) << inside;
  }
}

TEST(Layouts, FitANodeToItsContent) {
  const std::pair<std::string, Vec2> cases[] = {
      {R"(<ContentFit width="true" height="true"/><GridLayout columns="2" cellSize="30 20" spacing="2" padding="1"/>
          <node repeat="5"/>)",
       {64, 66}},
      {R"(<ContentFit height="true" minSize="0 7"/><VerticalLayout spacing="50"/>)", {100, 7}},
      {R"(<ContentFit height="true" extra="0 5"/><node anchor="top" pos="0 -10" size="20 30"/>)", {100, 45}},
      {R"(<ContentFit width="true" height="true"/><Text text="一二三" fontSize="20"/>)", {60, 24}},
      {R"(<ContentFit width="true" height="true" maxSize="60 0"/>
          <node anchor="fill" inset="5"><Text text="一二三" fontSize="20"/></node>)",
       {60, 58}},
  };
  for (const auto& [inside, size] : cases) {
    const auto node = Spawn(R"(<node active="false">)" + inside + "</node>");
    Layout::Now(node);
    EXPECT_NEAR(node->Size().x, size.x, 0.01) << inside;
    EXPECT_NEAR(node->Size().y, size.y, 0.01) << inside;
  }
}

TEST(Layouts, NestedWrappedTextsSettleInOnePassAfterEveryChange) {
  const auto list = Spawn(R"(<node size="150 0"><VerticalLayout stretch="true"/><ContentFit height="true"/>
      <node name="row{}" repeat="2"><HorizontalLayout/><ContentFit height="true"/>
        <node name="icon" size="40 30"/>
        <node name="text"><LayoutItem growth="1"/><ContentFit height="true"/><Text text="一" fontSize="20"/></node>
      </node></node>)");
  const std::pair<Action, const char*> changes[] = {
      {[] {}, "[0 0 150 30][0 30 150 30]"},
      {[&] { list->At("row0/text")->GetComponent<Text>()->SetText("一二三四五六"); }, "[0 0 150 48][0 48 150 30]"},
      {[&] {
         list->SetSize({90, 0});
       },
       "[0 0 90 72][0 72 90 30]"},
      {[&] { list->At("row1")->SetAsFirstSibling(); }, "[0 0 90 30][0 30 90 72]"},
      {[&] { list->At("row0/icon")->SetActive(false); }, "[0 0 90 30][0 30 90 48]"},
      {[&] { list->At("row1")->Destroy(); }, "[0 0 90 48]"},
  };
  for (const auto& [change, places] : changes) {
    change();
    StepFrames();
    EXPECT_EQ(Places(list), places);
    EXPECT_FALSE(list->IsLayoutDirty());
  }
  EXPECT_FLOAT_EQ(list->Size().y, 48);
}
