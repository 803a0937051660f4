// One card of the item dialog: an item's name, price and description, what wearing it needs, its base attributes
// and the actions its opener offers.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "ui/items/item_count_page.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Text;
}

// It fills itself from `equip` whenever it comes into view, and forgets its buttons when it leaves.
class ItemShowCell final : public Engine::Component {
 public:
  using Action = Engine::Action;
  using CountAction = ItemCountPage::CountAction;

  // The dialog closes, then the action runs.
  void AddBtnEvent(Action action, const std::string& btnName);
  // The count chooser opens over the dialog, up to the item's count, and hands the chosen count to the action.
  void AddBtnEvent(CountAction action, const std::string& btnName);
  void setWearing(bool wearing);
  // Without filling the card again.
  void ShowEquip(const Ref<LogicSer::Item>& item) { equip = item; }
  // Hides an attribute page and takes its height off the card.
  void closePage(Handle<Engine::Node> page);

  static constexpr float normalSize = 1000;

  Handle<Engine::Text> itemName;
  Handle<Engine::Text> itemNeed;
  Handle<Engine::Text> itemDesc;
  Handle<Engine::Node> baseAttributeContent;
  Handle<Engine::Node> superAttributeContent;
  Handle<Engine::Node> baseAttribute;
  Handle<Engine::Node> superAttribute;
  Handle<Engine::Node> btnGroup;
  Ref<LogicSer::Item> equip;
  float curHeigh = normalSize;

 private:
  struct Entry {
    Action invoke;
    std::string label;
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void RedrawButtons();

  std::vector<Entry> actionList;
};
