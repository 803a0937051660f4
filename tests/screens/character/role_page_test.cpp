/*
 * Taps through the tabs of the role window and checks that exactly one of its five pages shows
 * after each tap.
 */
#include "screens/character/on_page.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

class Window : public OnPage {
 protected:
  // The pages that show, in the window's order.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const char* name : {"package", "roleWearing", "skillPage", "statePage", "storagePage"}) {
      if (window->At(name)->IsActive()) shown.emplace_back(name);
    }
    return shown;
  }

  // This initialiser runs after the base constructor, so the role and the connection exist before
  // the window opens.
  Handle<Node> window = Open("prefab/role/rolePage");
};

TEST_F(Window, OpensOnTheBagAndShowsThePageOfEachTab) {
  EXPECT_THAT(Shown(), ElementsAre("package"));
  const std::pair<const char*, const char*> tabs[] = {
      {"roleBtn", "roleWearing"},    {"skillBtn", "skillPage"}, {"attributeBtn", "statePage"},
      {"storageBtn", "storagePage"}, {"packBtn", "package"},
  };
  // The bag's tab comes last, so the bag is also reached from another page.
  for (const auto& [tab, page] : tabs) {
    Tap(window->At("titleBtnGroup")->At(tab));
    EXPECT_THAT(Shown(), ElementsAre(page)) << tab;
  }
}

}  // namespace
