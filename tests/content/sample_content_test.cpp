/*
 * Checks the sample data itself instead of files made for the test: pictures for the table rows,
 * every widget, and a list built from a widget. It fails when content and code no longer fit
 * together, so a change to the data folder alone can break it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "content/resources_loader.h"
#include "content/tables/config_manager.h"
#include "content/tables/rows.h"
#include "engine/assets/resources.h"
#include "engine/draw/sprite.h"
#include "engine/widgets/scroll_view.h"
#include "support/folders.h"
#include "support/stage.h"

using namespace Engine;

namespace {

class SampleContent : public testing::Test {
 protected:
  SampleContent() { SetDataFolder(SampleDataFolder()); }
};

TEST_F(SampleContent, EveryItemAndSkillHasItsPictures) {
  auto& tables = PlanTable::ConfigManager::GetInstance();
  tables.Init();
  // With an empty table the loop would pass without checking a single item.
  ASSERT_FALSE(tables.GetConfigList<PlanTable::Item>().empty());
  for (const auto& item : tables.GetConfigList<PlanTable::Item>()) {
    EXPECT_TRUE(ResourcesLoader::LoadItemImg(item->Id)) << item->Id;
    EXPECT_FALSE(Resources().LoadAll<Sprite>(fmt::format("item/{}", item->Looks)).empty()) << item->Id;
  }
  for (const auto& skill : tables.GetConfigList<PlanTable::Magic>()) {
    EXPECT_TRUE(Resources().Load<Sprite>(fmt::format("skill/{}", skill->Id))) << skill->Id;
  }
}

TEST_F(SampleContent, EveryWidgetBuilds) {
  for (const auto& file : std::filesystem::directory_iterator(SampleDataFolder() / "resources/widgets")) {
    // A widget is used by its path without the extension, hence stem().
    EXPECT_NO_THROW(Spawn(fmt::format(R"(<node use="widgets/{}"/>)", file.path().stem().string()))) << file.path();
  }
}

TEST_F(SampleContent, AListScrollsUnderTheNamesItsScreenGives) {
  // The two attributes name the parts of the widget, and the nested node fills the part at
  // view/con.
  const auto list = Spawn(R"(
    <node use="widgets/scroll_list" viewport="view" content="con" spacing="0">
      <node name="view/con"><node use="widgets/row" size="0 100" repeat="10"/></node>
    </node>)");
  StepFrames();

  const auto content = list->GetComponent<ScrollView>()->Content();
  EXPECT_EQ(content, list->At("view/con"));
  // Ten rows of height 100 without spacing make 1000, known only once a frame has laid them out.
  EXPECT_GE(content->Size().y, 1000);
}

}  // namespace
