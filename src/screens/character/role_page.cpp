/*
 * Ties the window's tabs to its pages, so that switching a tab shows or hides its page. The
 * handles to three of the pages are looked up first and are set even when the window has no tab
 * group.
 */
#include "screens/character/role_page.h"

#include "engine/core/describe.h"
#include "engine/widgets/toggle.h"
#include "foundation/lookup.h"
#include "screens/character/role_package.h"
#include "screens/character/role_state.h"
#include "screens/character/wearing_equip.h"

using namespace Engine;

namespace {

// Each page shows while its tab is on. The page is looked up at every change, so one that a later template adds is
// found too.
void Follow(Handle<Node> tabs, std::string_view tab, Handle<Node> window, std::string page) {
  const Handle<Toggle> toggle = Utils::FindType<Toggle>(tabs, tab);
  if (!toggle) return;
  const auto show = [window, page = std::move(page)](bool on) {
    if (const Handle<Node> shown = Utils::FindNode(window, page)) shown->SetActive(on);
  };
  // The event tells only of later changes, so the present state is applied once by hand; otherwise
  // a page could start out of step with its tab.
  show(toggle->IsOn());
  toggle->onValueChanged.Add(show);
}

}  // namespace

void RolePage::Awake() {
  const Handle<Node> window = GetNode();

  equipPage = Utils::FindType<WearingEquip>(window, "roleWearing");
  packageData = Utils::FindType<RolePackage>(window, "package");
  statePage = Utils::FindType<RoleState>(window, "statePage");

  const Handle<Node> tabs = Utils::FindNode(window, "titleBtnGroup");
  if (!tabs) return;
  Follow(tabs, "packBtn", window, "package");
  Follow(tabs, "roleBtn", window, "roleWearing");
  Follow(tabs, "skillBtn", window, "skillPage");
  Follow(tabs, "attributeBtn", window, "statePage");
  Follow(tabs, "storageBtn", window, "storagePage");
  // This comes after the handlers are bound, so turning the tab on also shows the bag.
  if (const Handle<Toggle> first = Utils::FindType<Toggle>(tabs, "packBtn")) first->SetOn(true);
}

DESCRIBE(RolePage) {}
